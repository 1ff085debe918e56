#pragma once

#include "ranges.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velnorix::net {

// The free bits of the smallest block that holds `hosts` (at least 1) usable
// addresses: the hosts with a network and a broadcast address beside them,
// as the window's mask for N computers counts, or, under RFC 3021, one host
// alone in a /32 and two on a /31 link.
int HostBitsFor(std::uint64_t hosts, PointToPoint rule);

// One request of a plan placed: its position in the list (from 0) and its
// block.
struct PlacedSubnet {
    std::size_t request = 0;
    Block block;
};

// A request that found no room: how large a block it needs, and how many
// addresses were left when its turn came.
struct Unplaced {
    std::size_t request = 0;
    int hostBits = 0;
    Count freeAddresses;
};

struct Plan {
    Block block; // at its network address, with a prefix
    std::vector<PlacedSubnet> subnets; // in address order
    std::optional<Range> free;          // what is left, at the top of the block
    std::optional<Unplaced> unplaced;   // set when the requests do not all fit
};

// Gives each request a block of 2^hostBits addresses (HostBitsFor its hosts,
// or the family's width less a prefix length), placed largest first, each at
// the lowest free address. As the sizes are powers of two and
// come in falling order, each start is aligned for the next, so the blocks
// pack without holes and every request set whose blocks add up to no more
// than `block` is placed. When one does not fit, `unplaced` names the first
// in that order and nothing is placed. `block` needs a contiguous mask.
Plan PlaceSubnets(const Block &block, std::span<const int> hostBits);

} // namespace velnorix::net
