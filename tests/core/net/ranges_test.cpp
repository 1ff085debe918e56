#include "coverage.h"
#include "net/parse.h"
#include "net/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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

std::vector<Range> Ranges(const RangeSet &set)
{
    std::vector<Range> ranges;
    set.ForEachRange([&ranges](const Range &range) { ranges.push_back(range); });
    return ranges;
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
    const std::vector<Range> ranges = Ranges(set);
    EXPECT_EQ(ranges, (std::vector<Range>{V4(0, 0xFFFFFFFF), {Family::IPv6, 0, 0}, {Family::IPv6, ~Bits{0}, ~Bits{0}}}));
}

Range V6(Bits first, Bits last)
{
    return {Family::IPv6, first, last};
}

// An IPv6 address from its high and low 64 bits.
Bits V6Address(std::uint64_t high, std::uint64_t low)
{
    return Bits{high} << 64 | low;
}

std::string Hex(Bits address)
{
    char text[40];
    std::snprintf(text, sizeof text, "%016llx:%016llx", static_cast<unsigned long long>(address >> 64),
                  static_cast<unsigned long long>(address));
    return text;
}

// Which addresses some of the ranges hold, by binary search over the ranges
// sorted by first address with the highest last address of each and those
// before it: a sort and a running maximum, apart from the code under test.
class Coverage {
public:
    explicit Coverage(std::vector<Range> ranges) : byFirst(std::move(ranges))
    {
        std::sort(byFirst.begin(), byFirst.end(), [](const Range &a, const Range &b) { return a.first < b.first; });
        Bits highest = 0;
        for (const Range &range : byFirst)
            reach.push_back(highest = std::max(highest, range.last));
    }

    bool Holds(Bits address) const
    {
        const auto after = std::upper_bound(byFirst.begin(), byFirst.end(), address,
                                            [](Bits value, const Range &range) { return value < range.first; });
        return after != byFirst.begin() && reach[static_cast<std::size_t>(after - byFirst.begin()) - 1] >= address;
    }

private:
    std::vector<Range> byFirst;
    std::vector<Bits> reach;
};

// Whether the ranges are in order and apart (no two overlap or touch), and
// hold an address exactly when one of the items does. Two unions of ranges
// that differ first differ at the first address of a range or an item, or
// just after the last address of one, so those are the addresses checked.
::testing::AssertionResult IsUnionOf(const std::vector<Range> &ranges, const std::vector<Range> &items)
{
    for (std::size_t i = 1; i < ranges.size(); ++i)
        if (ranges[i - 1].last == ~Bits{0} || ranges[i].first <= ranges[i - 1].last + 1)
            return ::testing::AssertionFailure() << "ranges " << i - 1 << " and " << i << " are out of order or meet";
    const Coverage union_(ranges), expected(items);
    for (const std::vector<Range> *set : {&ranges, &items})
        for (const Range &range : *set)
            for (const Bits address : {range.first, range.last + 1})
                if (const bool held = union_.Holds(address);
                    held != expected.Holds(address) && !(address == 0 && range.last == ~Bits{0}))
                    return ::testing::AssertionFailure() << Hex(address) << (held ? " is in no item" : " is missing");
    return ::testing::AssertionSuccess();
}

template <class Make>
std::vector<Range> Items(int count, Make make)
{
    std::vector<Range> items;
    for (int i = 0; i < count; ++i)
        items.push_back(make());
    return items;
}

// IPv6 items for every path of the sort by first address: more of them than
// fill a short group, and more than its scratch buffer holds (65,536), with
// first addresses that are all equal, equal in their high 64 bits, many the
// same, on both sides of a digit's edge, at both ends of the space, or spread
// as a routing table's.
std::vector<std::pair<const char *, std::vector<Range>>> IPv6SortCases()
{
    std::mt19937_64 random(18);
    const Bits db8 = V6Address(0x20010DB800000000, 0);
    std::vector<Range> edges{V6(0, 0)};
    for (int bit = 0; bit < 128; ++bit)
        for (const Bits first : {(Bits{1} << bit) - 1, Bits{1} << bit, ~Bits{0} << bit})
            edges.push_back(V6(first, first));
    std::vector<Range> oneRun = Items(100000, [&] {
        const Bits first = db8 + random() % (1 << 24);
        return V6(first, first + random() % 16);
    });
    oneRun.push_back(V6(0, 0));
    oneRun.push_back(V6(~Bits{0}, ~Bits{0}));
    std::vector<Range> withAll = Items(300, [&] { return V6(V6Address(random(), random()), ~Bits{0}); });
    withAll.push_back(V6(0, ~Bits{0}));
    return {
        {"one first address", Items(300, [&] { return V6(db8, db8 + random() % 1000); })},
        {"one high half, low halves anywhere", Items(300, [&] {
             const Bits first = db8 | random();
             return V6(first, first + random() % 4);
         })},
        {"one high half, low halves close", Items(70000, [&] {
             const Bits first = db8 + random() % 5000;
             return V6(first, first + random() % 8);
         })},
        {"both sides of every bit", edges},
        {"one run and the ends of the space", oneRun},
        {"::/0 among ranges to the top", withAll},
        {"route-like prefixes", Items(100000, [&] {
             const int freeBits = 128 - static_cast<int>(16 + random() % 49);
             const Bits first = V6Address(random() >> 3 | 1ull << 61, random()) & ~LowOnes(freeBits);
             return V6(first, first + LowOnes(freeBits));
         })},
        {"ranges anywhere", Items(1000, [&] {
             const Bits first = V6Address(random(), random());
             return V6(first, first + (~first >> random() % 128));
         })},
    };
}

TEST(RangeSet, SortsIPv6ItemsOfAnyShapeIntoTheirUnion)
{
    for (const auto &[name, items] : IPv6SortCases()) {
        RangeSet set;
        for (const Range &item : items)
            set.Add(item);
        set.Merge();
        const std::vector<Range> ranges = Ranges(set);
        EXPECT_TRUE(IsUnionOf(ranges, items)) << name;
    }
}

// Blocks spread over each family's space, more than fill an array of
// MergeFloor: merges happen on the way, and the visits fold the ranges added
// after the last one into the union as they go. Its gaps in the whole space
// are exactly what lies between its ranges.
TEST(RangeSet, VisitsTheUnionWithTheRangesAddedSinceTheLastMerge)
{
    std::mt19937_64 random(19);
    for (const Family family : {Family::IPv4, Family::IPv6}) {
        const Bits all = LowOnes(Width(family));
        const std::vector<Range> items = Items(5000, [&] {
            const Bits size = LowOnes(static_cast<int>(random() % (Width(family) / 4)));
            const Bits first = V6Address(random(), random()) & all & ~size;
            return Range{family, first, first + size};
        });
        RangeSet set;
        for (const Range &item : items)
            set.Add(item);
        set.Merge();
        const std::vector<Range> ranges = Ranges(set);
        EXPECT_TRUE(IsUnionOf(ranges, items));
        std::vector<Range> tiles = ranges;
        set.ForEachGap({family, 0, all}, [&tiles](const Range &gap) { tiles.push_back(gap); });
        std::sort(tiles.begin(), tiles.end(), [](const Range &a, const Range &b) { return a.first < b.first; });
        Bits next = 0;
        for (const Range &tile : tiles) {
            ASSERT_EQ(tile.first, next) << Hex(next);
            next = tile.last + 1;
        }
        EXPECT_EQ(tiles.back().last, all);
    }
}

// Memory follows the union, not the input: the same thousand ranges of each
// family a hundred times over, in a new order each time, never take room for
// more than four times as many, and still give exactly themselves.
TEST(RangeSet, TakesRoomForAtMostFourTimesItsUnionHoweverOftenItemsRepeat)
{
    std::vector<Range> distinct;
    for (Bits index = 0; index < 1000; ++index) {
        distinct.push_back(V4(index * 4, index * 4 + 1)); // apart: no two merge
        distinct.push_back(V6(index << 64, (index << 64) + 7));
    }
    std::mt19937 random(18);
    RangeSet set;
    std::size_t mostRoom = 0;
    for (int copy = 0; copy < 100; ++copy) {
        std::shuffle(distinct.begin(), distinct.end(), random);
        for (const Range &range : distinct) {
            set.Add(range);
            mostRoom = std::max(mostRoom, set.Room());
        }
    }
    EXPECT_LE(mostRoom, 4 * distinct.size());
    set.Merge();
    const std::vector<Range> ranges = Ranges(set);
    std::sort(distinct.begin(), distinct.end(), [](const Range &a, const Range &b) {
        return std::pair(a.family, a.first) < std::pair(b.family, b.first);
    });
    EXPECT_EQ(ranges, distinct);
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
