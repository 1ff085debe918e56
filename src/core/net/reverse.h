#pragma once

#include "block.h"

#include "Uipaddress.h"

#include <cstddef>
#include <array>
#include <cstdint>
#include <cstring>

namespace velnorix::net {

// The reverse-DNS names of a block, for PTR records and their zones:
// - a single address (/32) or a non-contiguous mask: the address's PTR name,
//   "4.3.2.1.in-addr.arpa";
// - a prefix on an octet boundary: its one zone, "2.1.in-addr.arpa" for
//   1.2.0.0/16 ("in-addr.arpa" itself for /0);
// - a longer prefix of /25 to /31: the RFC 2317 classless zone named after
//   the block's first and last last octet, "64-127.2.0.192.in-addr.arpa";
// - any other prefix: the zones of the next octet boundary that cover it, in
//   address order, 2 to 128 of them.
class ReverseNames {
public:
    explicit ReverseNames(const Block &block);

    std::size_t Count() const { return count; }

    // The index-th name; `out` needs Room bytes. Inline: a /1 has 128.
    static constexpr std::size_t Room = 48;
    char *Write(char *out, std::size_t index) const;

    static std::uint8_t Octet(std::uint32_t address, int index)
    {
        return static_cast<std::uint8_t>(address >> (24 - 8 * index));
    }

private:
    std::uint32_t first = 0; // the address named, or the first zone's
    int octets = 4;          // the octets a zone's name holds
    std::size_t count = 1;
    // Names differ in their first label alone, so the rest is written once:
    // a classless zone's first label too, as there is only one.
    std::array<char, 16> label{};
    std::size_t labelSize = 0;
    std::array<char, 32> tail{};
    std::size_t tailSize = 0;
};

inline char *ReverseNames::Write(char *out, std::size_t index) const
{
    // Whole arrays are copied, a few moves, and the end set after the text.
    if (labelSize > 0) {
        std::memcpy(out, label.data(), label.size());
        out += labelSize;
    } else if (octets > 0) {
        // The index counts zones at the octet boundary.
        const std::uint32_t zone = first + (static_cast<std::uint32_t>(index) << (32 - 8 * octets));
        out = WriteOctetAndDot(out, Octet(zone, octets - 1));
    }
    std::memcpy(out, tail.data(), tail.size());
    return out + tailSize;
}

} // namespace velnorix::net
