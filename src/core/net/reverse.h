#pragma once

#include "block.h"

#include <cstddef>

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
std::size_t ReverseNameCount(const Block &block);

// The index-th name; `out` needs ReverseNameRoom bytes.
inline constexpr std::size_t ReverseNameRoom = 48;
char *WriteReverseName(char *out, const Block &block, std::size_t index);

} // namespace velnorix::net
