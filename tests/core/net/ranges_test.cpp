#include "coverage.h"
#include "net/parse.h"
#include "net/text.h"

#include <gtest/gtest.h>

#include <random>

using namespace velnorix::net;
using velnorix::net::testing::CoversExactly;
using velnorix::net::testing::Window;

namespace {

std::vector<Block> Cover(const Range &range)
{
    std::vector<Block> blocks;
    CoverRange(range, [&blocks](const Block &block) { blocks.push_back(block); });
    return blocks;
}

std::vector<std::string> Texts(const std::vector<Block> &blocks)
{
    std::vector<std::string> texts;
    for (const Block &block : blocks)
        texts.push_back(BlockText(block));
    return texts;
}

Range V4(std::uint32_t first, std::uint32_t last)
{
    return {Family::IPv4, first, last};
}

// The windows at both ends of the address space and one in its middle, where
// carries and alignment go wrong first.
constexpr Window Windows[] = {{0, 1024}, {0x0A000000, 1024}, {0xFFFFFC00, 1024}};

// An item inside the window: an address, a block or a range.
Range RandomRange(std::mt19937 &random, const Window &window)
{
    std::uniform_int_distribution<std::uint32_t> offset(0, window.size - 1);
    const std::uint32_t a = window.first + offset(random), b = window.first + offset(random);
    switch (random() % 3) {
    case 0:
        return V4(a, a);
    case 1: {
        const int bits = static_cast<int>(random() % 11);
        const std::uint32_t first = a & ~static_cast<std::uint32_t>(LowOnes(bits));
        return V4(first, first + static_cast<std::uint32_t>(LowOnes(bits)));
    }
    default:
        return V4(std::min(a, b), std::max(a, b));
    }
}

TEST(CoverRange, GivesTheFewestBlocksAtTheEdgesOfTheSpace)
{
    const std::pair<Range, std::vector<std::string>> cases[] = {
        {V4(0, 0xFFFFFFFF), {"0.0.0.0/0"}},
        {V4(0xFFFFFFFF, 0xFFFFFFFF), {"255.255.255.255/32"}},
        {V4(0, 0), {"0.0.0.0/32"}},
        {V4(1, 0xFFFFFFFE), {"0.0.0.1/32", "0.0.0.2/31", "0.0.0.4/30"}}, // and on; checked by count below
        {V4(0x0A000001, 0x0A000006), {"10.0.0.1/32", "10.0.0.2/31", "10.0.0.4/31", "10.0.0.6/32"}},
        {V4(0xC0A80000, 0xC0A801FF), {"192.168.0.0/23"}},
    };
    for (const auto &[range, expected] : cases) {
        const std::vector<std::string> texts = Texts(Cover(range));
        ASSERT_GE(texts.size(), expected.size());
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), texts.begin())) << texts.front();
    }
    // 1 to 2^32 - 2: one block of each size from /32 to /1 on either side.
    EXPECT_EQ(Cover(V4(1, 0xFFFFFFFE)).size(), 62u);
    // IPv6 has a 2^128 block, whose size 128 bits cannot hold.
    EXPECT_EQ(Cover({Family::IPv6, 0, ~Bits{0}}), (std::vector<Block>{BlockAt(Family::IPv6, 0, 128)}));
    EXPECT_EQ(Cover({Family::IPv6, 1, ~Bits{0}}).size(), 128u);
}

TEST(CoverRange, CoversRandomRangesExactlyWithTheFewestBlocks)
{
    std::mt19937 random(15);
    for (const Window &window : Windows)
        for (int round = 0; round < 300; ++round) {
            const Range range = RandomRange(random, window);
            std::vector<bool> expected = window.Empty();
            window.Mark(expected, range);
            ASSERT_TRUE(CoversExactly(Cover(range), expected, window));
        }
}

std::vector<Block> Blocks(const RangeSet &set)
{
    std::vector<Block> blocks;
    set.ForEachRange([&blocks](const Range &range) {
        CoverRange(range, [&blocks](const Block &block) { blocks.push_back(block); });
    });
    return blocks;
}

TEST(RangeSet, AggregatesAnyItemsToExactlyTheirUnion)
{
    std::mt19937 random(16);
    for (const Window &window : Windows)
        for (int round = 0; round < 200; ++round) {
            RangeSet set;
            std::vector<bool> expected = window.Empty();
            for (int item = static_cast<int>(random() % 40); item > 0; --item) {
                const Range range = RandomRange(random, window);
                set.Add(range);
                window.Mark(expected, range);
            }
            set.Merge();
            ASSERT_TRUE(CoversExactly(Blocks(set), expected, window));
        }
}

TEST(RangeSet, MergesTouchingRangesUpToTheLastAddressAndKeepsFamiliesApart)
{
    RangeSet set;
    set.Add(V4(0xFFFFFFFF, 0xFFFFFFFF));
    set.Add({Family::IPv6, 0, 0});
    set.Add(V4(0, 0x7FFFFFFF));
    set.Add(V4(0x80000000, 0xFFFFFFFE));
    set.Add({Family::IPv6, ~Bits{0}, ~Bits{0}});
    set.Merge();
    EXPECT_EQ(Texts(Blocks(set)).front(), "0.0.0.0/0");
    std::vector<Range> ranges;
    set.ForEachRange([&ranges](const Range &range) { ranges.push_back(range); });
    EXPECT_EQ(ranges, (std::vector<Range>{V4(0, 0xFFFFFFFF), {Family::IPv6, 0, 0}, {Family::IPv6, ~Bits{0}, ~Bits{0}}}));
}

TEST(RangeSet, GapsAreTheBlockWithoutTheUnion)
{
    std::mt19937 random(17);
    for (const Window &window : Windows)
        for (int round = 0; round < 200; ++round) {
            const Range within = RandomRange(random, window);
            std::vector<bool> expected = window.Empty();
            window.Mark(expected, within);
            RangeSet taken;
            for (int item = static_cast<int>(random() % 10); item > 0; --item) {
                const Range range = RandomRange(random, window);
                taken.Add(range);
                window.Mark(expected, range, false);
            }
            taken.Merge();
            std::vector<Block> blocks;
            taken.ForEachGap(within, [&blocks](const Range &gap) {
                CoverRange(gap, [&blocks](const Block &block) { blocks.push_back(block); });
            });
            ASSERT_TRUE(CoversExactly(blocks, expected, window));
        }
    // Taking out everything leaves nothing; taking out nothing leaves all.
    RangeSet all;
    all.Add(V4(0, 0xFFFFFFFF));
    all.Merge();
    all.ForEachGap(V4(0, 0xFFFFFFFF), [](const Range &) { ADD_FAILURE(); });
    RangeSet none;
    none.Merge();
    std::vector<Range> gaps;
    none.ForEachGap(V4(0, 0xFFFFFFFF), [&gaps](const Range &gap) { gaps.push_back(gap); });
    EXPECT_EQ(gaps, std::vector<Range>{V4(0, 0xFFFFFFFF)});
}

} // namespace
