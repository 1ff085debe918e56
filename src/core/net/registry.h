#pragma once

#include "address.h"

#include <array>
#include <span>
#include <string_view>

namespace velnorix::net {

// A block of the IANA IPv4 or IPv6 Special-Purpose Address Registry (with the
// multicast blocks and the rest of the addressing architecture beside it),
// under the short name the records give it.
struct SpecialBlock {
    Bits network;
    Bits netmask;
    std::string_view name;
};

std::span<const SpecialBlock> SpecialBlocks(Family family);

// The names of the special blocks that hold an address, in address order, the
// outer block first (255.255.255.255 is both reserved and limited-broadcast,
// 2001::1 ietf-protocol and teredo). An IPv6 multicast address also gets its
// scope: ff02::1 is multicast and link-local-scope. An address no block holds
// is "global", but for IPv6 only within 2000::/3: "ipv4-compatible" in ::/96
// (::1.2.3.4) and "reserved" elsewhere (4000::1).
struct AddressTypes {
    std::array<std::string_view, 2> names;
    std::size_t size = 0;

    const std::string_view *begin() const { return names.data(); }
    const std::string_view *end() const { return names.data() + size; }
};

AddressTypes TypesOf(Address address);

} // namespace velnorix::net
