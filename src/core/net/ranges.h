#pragma once

#include "block.h"

#include <cstdint>
#include <vector>

namespace velnorix::net {

// Every address from `first` to `last`, both included, of one family.
struct Range {
    Family family = Family::IPv4;
    Bits first = 0, last = 0;

    friend bool operator==(const Range &, const Range &) = default;
};

// The addresses a block with a contiguous mask matches.
inline Range RangeOf(const Block &block)
{
    return {block.family(), block.Lowest().value, block.Highest().value};
}

// The block of 2^`freeBits` addresses that starts at `first`.
inline Block BlockAt(Family family, Bits first, int freeBits)
{
    return {{family, first}, PrefixMask(family, Width(family) - freeBits), MaskForm::Prefix};
}

// The free bits of the largest block that starts at `first`, is aligned there
// and ends at or before `last`.
int LargestBlockBits(Family family, Bits first, Bits last);

// Hands `emit` the fewest CIDR blocks that cover exactly the range, in
// address order: from each start, the largest aligned block that fits. No
// other list is shorter, as each block is as large as its start allows.
template <class Emit>
void CoverRange(const Range &range, Emit emit)
{
    for (Bits first = range.first;;) {
        const int freeBits = LargestBlockBits(range.family, first, range.last);
        emit(BlockAt(range.family, first, freeBits));
        const Bits last = first + LowOnes(freeBits);
        if (last == range.last)
            return;
        first = last + 1;
    }
}

// The union of many ranges, gathered first and then sorted and merged once:
// n ranges take n log n time and memory for n, whatever their order or
// overlap. IPv4 ranges are held in 32 bits, a quarter of the room.
class RangeSet {
public:
    void Add(const Range &range);

    // Sorts and merges what was added, so that the ranges are apart: no two
    // overlap or touch. Adding more afterwards needs another call.
    void Merge();

    // After Merge, each range of the union in address order, IPv4 first.
    template <class Visit>
    void ForEachRange(Visit visit) const
    {
        for (const auto &[first, last] : v4)
            visit(Range{Family::IPv4, first, last});
        for (const auto &[first, last] : v6)
            visit(Range{Family::IPv6, first, last});
    }

    // After Merge, the parts of `within` outside the union, in address order.
    template <class Visit>
    void ForEachGap(const Range &within, Visit visit) const
    {
        if (within.family == Family::IPv4)
            Gaps(v4, within, visit);
        else
            Gaps(v6, within, visit);
    }

private:
    template <class Value>
    struct Interval {
        Value first, last;
    };
    std::vector<Interval<std::uint32_t>> v4;
    std::vector<Interval<Bits>> v6;

    template <class Value, class Visit>
    static void Gaps(const std::vector<Interval<Value>> &intervals, const Range &within, Visit visit)
    {
        Bits next = within.first; // the first address not yet handed over or covered
        for (const auto &[first, last] : intervals) {
            if (last < next)
                continue;
            if (first > within.last)
                break;
            if (first > next)
                visit(Range{within.family, next, Bits{first} - 1});
            if (last >= within.last)
                return;
            next = Bits{last} + 1;
        }
        visit(Range{within.family, next, within.last});
    }
};

} // namespace velnorix::net
