#pragma once

#include "block.h"

#include <cstddef>
#include <array>
#include <cstdint>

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

    // The index-th name; `out` needs Room bytes.
    static constexpr std::size_t Room = 48;
    char *Write(char *out, std::size_t index) const;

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

} // namespace velnorix::net
