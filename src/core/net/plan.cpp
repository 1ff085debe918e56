#include "plan.h"

#include <algorithm>
#include <numeric>

namespace velnorix::net {

int HostBitsFor(std::uint64_t hosts, PointToPoint rule)
{
    if (rule == PointToPoint::Rfc3021 && hosts <= 2)
        return hosts == 2 ? 1 : 0;
    // The smallest 2^k of at least hosts + 2 addresses: 2^k > hosts + 1.
    return BitWidth(Bits{hosts} + 1);
}

namespace {

// The requests' positions, largest block first; equal blocks keep the order
// they were asked in.
std::vector<std::size_t> PlacementOrder(std::span<const int> hostBits)
{
    std::vector<std::size_t> order(hostBits.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&hostBits](std::size_t a, std::size_t b) { return hostBits[a] > hostBits[b]; });
    return order;
}

} // namespace

Plan PlaceSubnets(const Block &block, std::span<const int> hostBits)
{
    const Family family = block.family();
    const int blockBits = Width(family) - block.Prefix().value();
    Plan plan{BlockAt(family, block.Lowest().value, blockBits), {}, std::nullopt, std::nullopt};

    // The first free address while `full` is false; a block that ends at the
    // family's last address, once full, leaves no address to point at.
    const Bits last = RangeOf(plan.block).last;
    Bits next = plan.block.address.value;
    bool full = false;
    plan.subnets.reserve(hostBits.size());
    for (const std::size_t request : PlacementOrder(hostBits)) {
        const int bits = hostBits[request];
        if (full || bits > blockBits || LowOnes(bits) > last - next) {
            const Count left = full ? Count{} : Count{last - next + 1, last - next == ~Bits{0}};
            plan.unplaced = Unplaced{request, bits, left};
            plan.subnets.clear();
            return plan;
        }
        plan.subnets.push_back({request, BlockAt(family, next, bits)});
        full = next + LowOnes(bits) == last;
        next += LowOnes(bits) + 1;
    }
    if (!full)
        plan.free = Range{family, next, last};
    return plan;
}

} // namespace velnorix::net
