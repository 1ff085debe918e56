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
std::vector<std::size_t> PlacementOrder(const std::vector<int> &hostBits)
{
    std::vector<std::size_t> order(hostBits.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&hostBits](std::size_t a, std::size_t b) { return hostBits[a] > hostBits[b]; });
    return order;
}

} // namespace

Plan PlaceSubnets(const Block &block, std::span<const std::uint64_t> hosts, PointToPoint rule)
{
    const Family family = block.family();
    const int blockBits = Width(family) - block.Prefix().value();
    Plan plan{BlockAt(family, block.Lowest().value, blockBits), {}, std::nullopt, std::nullopt};

    std::vector<int> hostBits(hosts.size());
    std::transform(hosts.begin(), hosts.end(), hostBits.begin(),
                   [rule](std::uint64_t count) { return HostBitsFor(count, rule); });
    // The free addresses less one while `full` is false: a whole ::/0 has
    // 2^128 of them, one more than 128 bits hold.
    Bits spare = LowOnes(blockBits);
    bool full = false;
    plan.subnets.reserve(hosts.size());
    for (const std::size_t request : PlacementOrder(hostBits)) {
        const int bits = hostBits[request];
        if (full || bits > blockBits || LowOnes(bits) > spare) {
            const Count left = full ? Count{} : Count{spare + 1, spare == ~Bits{0}};
            plan.unplaced = Unplaced{request, hosts[request], bits, left};
            plan.subnets.clear();
            return plan;
        }
        const Bits start = plan.block.address.value + (LowOnes(blockBits) - spare);
        plan.subnets.push_back({request, hosts[request], BlockAt(family, start, bits)});
        full = LowOnes(bits) == spare;
        spare -= full ? spare : LowOnes(bits) + 1;
    }
    if (!full)
        plan.free = Range{family, plan.block.address.value + (LowOnes(blockBits) - spare), RangeOf(plan.block).last};
    return plan;
}

} // namespace velnorix::net
