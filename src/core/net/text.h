#pragma once

#include "block.h"

#include "Uipaddress.h"

#include <cstddef>
#include <string>

namespace velnorix::net {

// The writers put their text at `out` and return its end; `out` needs the
// room given beside each, which may be more than the text (whole words are
// stored at a time).

// Dotted decimal, "192.0.2.1".
inline constexpr std::size_t AddressRoom = DottedRoom;
inline char *WriteAddress(char *out, Address address)
{
    return WriteDotted(out, static_cast<std::uint32_t>(address.value));
}

// Each octet in eight binary digits, dotted: "11000000.00000000.00000010.00000001".
inline constexpr std::size_t BinaryRoom = 36;
char *WriteBinary(char *out, Address address);

// Two lower-case hexadecimal digits an octet: "c0000201".
inline constexpr std::size_t HexRoom = 8;
char *WriteHex(char *out, Address address);

// In decimal, exactly, up to 2^128 (39 digits).
inline constexpr std::size_t CountRoom = 40;
char *WriteCount(char *out, Count count);

// The block as BlockText gives it.
inline constexpr std::size_t BlockRoom = 2 * AddressRoom + 1;
char *WriteBlock(char *out, const Block &block);

// The block as ParseBlock reads it back: "A.B.C.D/N" when the mask is
// contiguous, "A.B.C.D/NETMASK" when not (such a netmask has its first bit
// set, so it is read back as a netmask).
std::string BlockText(const Block &block);

} // namespace velnorix::net
