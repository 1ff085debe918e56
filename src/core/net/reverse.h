#pragma once

#include "block.h"
#include "dotted.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace velnorix::net {

// The reverse-DNS names of a block, for PTR records and their zones:
// - a single address (/32, /128) or a non-contiguous mask: the address's PTR
//   name, "4.3.2.1.in-addr.arpa", 32 nibbles lowest first for IPv6,
//   "1.0.0.0.(...).8.b.d.0.1.0.0.2.ip6.arpa";
// - a prefix on a label boundary (an octet, a nibble): its one zone,
//   "2.1.in-addr.arpa" for 1.2.0.0/16, "8.b.d.0.1.0.0.2.ip6.arpa" for
//   2001:db8::/32 ("in-addr.arpa" and "ip6.arpa" themselves for /0);
// - an IPv4 prefix of /25 to /31: the RFC 2317 classless zone named after the
//   block's first and last last octet, "64-127.2.0.192.in-addr.arpa";
// - any other prefix: the zones of the next label boundary that cover it, in
//   address order, 2 to 128 of them for IPv4, 2 to 8 for IPv6.
class ReverseNames {
public:
    explicit ReverseNames(const Block &block);

    std::size_t Count() const { return count; }

    // The longest name, an IPv6 PTR name: 32 nibbles, their dots, "ip6.arpa".
    static constexpr std::size_t Longest = 72;

    // The index-th name; `out` needs Room bytes. Inline: a /1 has 128.
    static constexpr std::size_t Room = sizeof(OctetText::text) + Longest;
    char *Write(char *out, std::size_t index) const;

private:
    std::size_t count = 1;
    // Several names are zones that differ in their first label alone, the
    // label's values counting up from the first zone's: its text is looked up
    // here by the name's index, and the rest, the tail, is written once. A
    // single name is all tail.
    const OctetText *firstLabels = nullptr;
    std::array<char, Longest> tail{};
    std::size_t tailSize = 0;

    static char *WriteLabel(char *out, const OctetText &label)
    {
        std::memcpy(out, label.text.data(), label.text.size());
        return out + label.digits + 1;
    }
};

inline char *ReverseNames::Write(char *out, std::size_t index) const
{
    // Whole arrays are copied, a few moves, and the end set after the text.
    if (count > 1)
        out = WriteLabel(out, firstLabels[index]);
    std::memcpy(out, tail.data(), tail.size());
    return out + tailSize;
}

} // namespace velnorix::net
