#pragma once

#include "block.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>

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

// An array of plain values that grows by realloc. Once it is large, glibc's
// realloc moves its pages to their new place (mremap) where a std::vector
// would copy them into fresh ones, each of which the system hands out with a
// page fault: a million IPv6 intervals, 32 MB, are gathered with half the
// faults and no copying, which saves aggregate 8 % of its time.
template <class Value>
class GrowingArray {
    static_assert(std::is_trivially_copyable_v<Value>);

public:
    GrowingArray() = default;
    GrowingArray(const GrowingArray &) = delete;
    GrowingArray &operator=(const GrowingArray &) = delete;
    ~GrowingArray() { std::free(values); }

    void push_back(const Value &value)
    {
        if (count == room)
            Grow();
        values[count++] = value;
    }
    // Keeps the first `size` values; never grows.
    void resize(std::size_t size) { count = std::min(count, size); }

    bool empty() const { return count == 0; }
    std::size_t size() const { return count; }
    Value *begin() { return values; }
    Value *end() { return values + count; }
    const Value *begin() const { return values; }
    const Value *end() const { return values + count; }

private:
    Value *values = nullptr;
    std::size_t count = 0, room = 0;

    void Grow()
    {
        room = std::max<std::size_t>(2 * room, 64);
        void *grown = std::realloc(values, room * sizeof(Value));
        if (grown == nullptr)
            throw std::bad_alloc();
        values = static_cast<Value *>(grown);
    }
};

// The union of many ranges. They are gathered, and sorted and merged each
// time those held have doubled since the last merge: only the ranges added
// since are sorted, then merged into the others. Memory thus follows the
// union, at most twice its ranges (or MergeFloor), however often items
// repeat, and n ranges still take n log n time, whatever their order or
// overlap. IPv4 ranges are held in 32 bits, a quarter of the room.
class RangeSet {
public:
    // Fewer ranges of a family than this are never merged before Merge:
    // too few to be worth a sort.
    static constexpr std::size_t MergeFloor = 1024;

    void Add(const Range &range);

    // Sorts and merges what was added, so that the ranges are apart: no two
    // overlap or touch. Adding more afterwards needs another call.
    void Merge();

    // The ranges held, merged or not.
    std::size_t Held() const { return v4.intervals.size() + v6.intervals.size(); }

    // After Merge, each range of the union in address order, IPv4 first.
    template <class Visit>
    void ForEachRange(Visit visit) const
    {
        for (const auto &[first, last] : v4.intervals)
            visit(Range{Family::IPv4, first, last});
        for (const auto &[first, last] : v6.intervals)
            visit(Range{Family::IPv6, first, last});
    }

    // After Merge, the parts of `within` outside the union, in address order.
    template <class Visit>
    void ForEachGap(const Range &within, Visit visit) const
    {
        if (within.family == Family::IPv4)
            Gaps(v4.intervals, within, visit);
        else
            Gaps(v6.intervals, within, visit);
    }

private:
    template <class Value>
    struct Interval {
        Value first, last;
    };
    // The ranges of one family: the first `merged` sorted and apart, the
    // others as they were added.
    template <class Value>
    struct FamilyIntervals {
        GrowingArray<Interval<Value>> intervals;
        std::size_t merged = 0;
    };
    FamilyIntervals<std::uint32_t> v4;
    FamilyIntervals<Bits> v6;

    template <class Value>
    static void AddTo(FamilyIntervals<Value> &held, Interval<Value> interval);
    template <class Value>
    static void MergeHeld(FamilyIntervals<Value> &held);

    template <class Value, class Visit>
    static void Gaps(const GrowingArray<Interval<Value>> &intervals, const Range &within, Visit visit)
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
