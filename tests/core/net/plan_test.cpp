#include "coverage.h"
#include "net/parse.h"
#include "net/plan.h"
#include "net/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace velnorix::net;
using velnorix::net::testing::CoversExactly;
using velnorix::net::testing::Window;

namespace {

// The addresses a request takes, counted plainly: its hosts with a network
// and a broadcast address, rounded up to a power of two; under RFC 3021 one
// or two hosts alone.
std::uint64_t AddressesFor(std::uint64_t hosts, PointToPoint rule)
{
    if (rule == PointToPoint::Rfc3021 && hosts <= 2)
        return hosts;
    std::uint64_t size = 1;
    while (size < hosts + 2)
        size *= 2;
    return size;
}

Block BlockOf(const char *text)
{
    return ParseBlock(text).block;
}

std::vector<int> BitsFor(const std::vector<std::uint64_t> &hosts, PointToPoint rule)
{
    std::vector<int> bits;
    for (const std::uint64_t count : hosts)
        bits.push_back(HostBitsFor(count, rule));
    return bits;
}

TEST(HostBitsFor, MatchesTheWindowsMaskRuleAndRfc3021)
{
    for (const PointToPoint rule : {PointToPoint::Rfc3021, PointToPoint::Classic})
        for (const std::uint64_t hosts : {1ull, 2ull, 3ull, 6ull, 7ull, 62ull, 63ull, 254ull, 255ull, 4294967294ull,
                                          4294967295ull, (1ull << 62)})
            EXPECT_EQ(Bits{1} << HostBitsFor(hosts, rule), AddressesFor(hosts, rule)) << hosts;
}

TEST(PlaceSubnets, PlacesLargestFirstInAddressOrderAndListsTheRest)
{
    const Plan plan = PlaceSubnets(BlockOf("10.0.0.77/23"), BitsFor({20, 100, 2, 50, 1, 20}, PointToPoint::Rfc3021));
    ASSERT_FALSE(plan.unplaced);
    EXPECT_EQ(BlockText(plan.block), "10.0.0.0/23");
    ASSERT_TRUE(plan.free);
    EXPECT_EQ(*plan.free, (Range{Family::IPv4, 0x0A000103, 0x0A0001FF}));
    std::vector<std::string> placed;
    for (const PlacedSubnet &subnet : plan.subnets)
        placed.push_back(std::to_string(subnet.request) + " " + BlockText(subnet.block));
    EXPECT_EQ(placed, (std::vector<std::string>{"1 10.0.0.0/25", "3 10.0.0.128/26", "0 10.0.0.192/27",
                                                "5 10.0.0.224/27", "2 10.0.1.0/31", "4 10.0.1.2/32"}));
}

TEST(PlaceSubnets, PlacesIPv6PrefixesUpToTheWholeSpace)
{
    const Plan plan = PlaceSubnets(BlockOf("2001:db8:ff::/32"), std::vector<int>{128 - 64, 128 - 48, 128 - 56, 128 - 48});
    ASSERT_FALSE(plan.unplaced);
    std::vector<std::string> placed;
    for (const PlacedSubnet &subnet : plan.subnets)
        placed.push_back(std::to_string(subnet.request) + " " + BlockText(subnet.block));
    EXPECT_EQ(placed, (std::vector<std::string>{"1 2001:db8::/48", "3 2001:db8:1::/48", "2 2001:db8:2::/56",
                                                "0 2001:db8:2:100::/64"}));
    ASSERT_TRUE(plan.free);
    EXPECT_EQ(BlockText(BlockAt(Family::IPv6, plan.free->first, 64)), "2001:db8:2:101::/64");
    EXPECT_TRUE(plan.free->last == RangeOf(BlockOf("2001:db8::/32")).last);

    // The whole space: one /0, or its two halves and nothing free; a third half does not fit.
    EXPECT_FALSE(PlaceSubnets(BlockOf("::/0"), std::vector<int>{128}).free);
    const Plan halves = PlaceSubnets(BlockOf("::/0"), std::vector<int>{127, 127});
    ASSERT_EQ(halves.subnets.size(), 2u);
    EXPECT_EQ(BlockText(halves.subnets[1].block), "8000::/1");
    EXPECT_FALSE(halves.free);
    const Plan tooMany = PlaceSubnets(BlockOf("::/0"), std::vector<int>{127, 127, 127});
    ASSERT_TRUE(tooMany.unplaced);
    EXPECT_EQ(tooMany.unplaced->request, 2u);
    EXPECT_EQ(tooMany.unplaced->freeAddresses, Count{0});
}

TEST(PlaceSubnets, RefusesASetThatDoesNotFitNamingTheFirstRequestWithoutRoom)
{
    const std::vector<std::uint64_t> hosts{100, 120, 60, 1};
    const Plan plan = PlaceSubnets(BlockOf("10.0.0.0/24"), BitsFor(hosts, PointToPoint::Rfc3021));
    ASSERT_TRUE(plan.unplaced);
    // 100 and 120 take the two halves; 60 is the first that finds none left.
    EXPECT_EQ(plan.unplaced->request, 2u);
    EXPECT_EQ(plan.unplaced->hostBits, 6);
    EXPECT_EQ(plan.unplaced->freeAddresses, Count{0});
    EXPECT_TRUE(plan.subnets.empty());

    const std::pair<const char *, std::vector<std::uint64_t>> refused[] = {
        {"10.0.0.0/32", {2}},           // a /31 in a /32
        {"0.0.0.0/0", {4294967295ull}}, // more than the whole space
    };
    for (const auto &[block, counts] : refused)
        EXPECT_TRUE(PlaceSubnets(BlockOf(block), BitsFor(counts, PointToPoint::Rfc3021)).unplaced) << block;
    // A whole space filled to the last address leaves nothing free.
    const Plan whole = PlaceSubnets(BlockOf("0.0.0.0/0"), BitsFor({2147483646, 2147483646}, PointToPoint::Rfc3021));
    ASSERT_FALSE(whole.unplaced);
    EXPECT_FALSE(whole.free);
    EXPECT_EQ(BlockText(whole.subnets[1].block), "128.0.0.0/1");
}

TEST(PlaceSubnets, PlacesEverySetThatFitsAndCoversTheBlockExactly)
{
    std::mt19937 random(18);
    const Window window{0xFFFFFC00, 1024};
    for (int round = 0; round < 2000; ++round) {
        const int prefix = 22 + static_cast<int>(random() % 11);
        const Bits start = window.first + (random() % window.size);
        const Block block{{Family::IPv4, start}, PrefixMask(Family::IPv4, prefix), MaskForm::Prefix};
        const PointToPoint rule = random() % 2 ? PointToPoint::Rfc3021 : PointToPoint::Classic;
        std::vector<std::uint64_t> hosts(1 + random() % 8);
        for (std::uint64_t &count : hosts)
            count = 1 + random() % (random() % 2 ? 4 : 300);

        std::uint64_t total = 0;
        for (const std::uint64_t count : hosts)
            total += AddressesFor(count, rule);
        const Plan plan = PlaceSubnets(block, BitsFor(hosts, rule));
        ASSERT_EQ(!plan.unplaced, total <= (1ull << (32 - prefix))) << round;
        if (plan.unplaced)
            continue;

        std::vector<Block> subnets;
        std::vector<bool> used = window.Empty(), left = window.Empty(), requests(hosts.size(), false);
        for (const PlacedSubnet &subnet : plan.subnets) {
            ASSERT_EQ(subnet.block.Size().low, AddressesFor(hosts[subnet.request], rule));
            ASSERT_EQ(subnet.block.address, subnet.block.Lowest());
            requests[subnet.request] = true;
            subnets.push_back(subnet.block);
            window.Mark(used, RangeOf(subnet.block));
        }
        EXPECT_EQ(std::count(requests.begin(), requests.end(), true), static_cast<long>(hosts.size()));
        // Placed largest first: the sizes fall in address order.
        EXPECT_TRUE(std::is_sorted(subnets.begin(), subnets.end(), [](const Block &a, const Block &b) {
            return a.Size().low > b.Size().low;
        }));
        window.Mark(left, RangeOf(plan.block));
        std::vector<Block> free;
        for (Bits address = RangeOf(plan.block).first; address <= RangeOf(plan.block).last; ++address)
            if (used[static_cast<std::size_t>(address - window.first)])
                left[static_cast<std::size_t>(address - window.first)] = false;
        if (plan.free)
            CoverRange(*plan.free, [&free](const Block &freeBlock) { free.push_back(freeBlock); });
        ASSERT_TRUE(CoversExactly(free, left, window)) << round;
        // Subnets may be siblings (two equal requests), so only their cover is checked.
        std::vector<bool> covered = window.Empty();
        for (const Block &subnet : subnets)
            window.Mark(covered, RangeOf(subnet));
        EXPECT_EQ(covered, used);
    }
}

} // namespace
