#include "ranges.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <span>
#include <type_traits>
#include <vector>

namespace velnorix::net {

int LargestBlockBits(Family family, Bits first, Bits last)
{
    const Bits span = last - first; // the range's size less one
    const int fitting = span == ~Bits{0} ? 128 : BitWidth(span + 1) - 1;
    return std::min({TrailingZeros(first), fitting, Width(family)});
}

void RangeSet::Add(const Range &range)
{
    if (range.family == Family::IPv4)
        v4.push_back({static_cast<std::uint32_t>(range.first), static_cast<std::uint32_t>(range.last)});
    else
        v6.push_back({range.first, range.last});
}

namespace {

// The digit of `DigitBits` bits of a first address that starts at bit `shift`.
template <int DigitBits, class Value>
std::size_t Digit(Value first, int shift)
{
    return static_cast<std::size_t>(first >> shift) & ((std::size_t{1} << DigitBits) - 1);
}

// Where the run of each digit starts once the intervals are dealt out by it.
template <int DigitBits, class Interval>
std::array<std::size_t, std::size_t{1} << DigitBits> RunStarts(std::span<const Interval> intervals, int shift)
{
    std::array<std::size_t, std::size_t{1} << DigitBits> starts{};
    for (const Interval &interval : intervals)
        ++starts[Digit<DigitBits>(interval.first, shift)];
    std::exclusive_scan(starts.begin(), starts.end(), starts.begin(), std::size_t{0});
    return starts;
}

// Stable counting passes through `buffer`, as large, on the bits of the first
// addresses from `low` up to `high`, lowest digit first.
template <int DigitBits, class Interval>
void CountingPasses(std::span<Interval> intervals, std::span<Interval> buffer, int low, int high)
{
    std::span<Interval> from = intervals, to = buffer.first(intervals.size());
    for (int shift = low; shift < high; shift += DigitBits) {
        auto next = RunStarts<DigitBits>(std::span<const Interval>(from), shift);
        for (const Interval &interval : from)
            to[next[Digit<DigitBits>(interval.first, shift)]++] = interval;
        std::swap(from, to);
    }
    if (from.data() != intervals.data())
        std::copy(from.begin(), from.end(), intervals.begin());
}

// IPv6 intervals, 32 bytes each, would need twelve such passes, and a buffer
// as large again costs time of its own as the system hands it out page by
// page. They are sorted in place, highest digit first: dealt by swaps into 256
// runs by the highest 8 bits in which their first addresses differ, and each
// run sorted the same way, down to runs short enough for a comparison sort.
// A million route-like prefixes take half of std::sort's time. Whatever the
// input, the intervals of a run share every bit from its digit up, so each
// level takes at least 8 bits away: at most 16 levels, never a wrong order.
template <class Interval>
void SortInPlaceByRuns(std::span<Interval> intervals)
{
    constexpr int DigitBits = 8;
    constexpr std::size_t ShortRun = 64;
    if (intervals.size() <= ShortRun) {
        std::sort(intervals.begin(), intervals.end(),
                  [](const Interval &a, const Interval &b) { return a.first < b.first; });
        return;
    }
    Bits differing = 0;
    for (const Interval &interval : intervals)
        differing |= interval.first ^ intervals.front().first;
    if (differing == 0)
        return;
    const int shift = std::max(BitWidth(differing) - DigitBits, 0);
    const auto starts = RunStarts<DigitBits>(std::span<const Interval>(intervals), shift);
    auto next = starts; // the first place in each run not yet holding one of its own
    for (std::size_t digit = 0; digit < starts.size(); ++digit) {
        const std::size_t end = digit + 1 < starts.size() ? starts[digit + 1] : intervals.size();
        while (next[digit] < end) {
            Interval &interval = intervals[next[digit]];
            const std::size_t home = Digit<DigitBits>(interval.first, shift);
            if (home == digit)
                ++next[digit];
            else
                std::swap(interval, intervals[next[home]++]);
        }
    }
    for (std::size_t digit = 0; digit < starts.size(); ++digit)
        SortInPlaceByRuns(intervals.subspan(starts[digit], next[digit] - starts[digit]));
}

// Sorts by first address. IPv4 intervals go through three stable counting
// passes of 11 bits each: linear time, where a comparison sort of a million
// route blocks took most of aggregate's time and grew faster than the input
// once the blocks no longer fit the processor's cache.
template <class Interval>
void SortByFirst(std::span<Interval> intervals)
{
    if constexpr (std::is_same_v<decltype(Interval::first), std::uint32_t>) {
        std::vector<Interval> buffer(intervals.size());
        CountingPasses<11>(intervals, std::span(buffer), 0, 32);
    } else {
        SortInPlaceByRuns(intervals);
    }
}

// Sorts by first address and folds each interval into the one before it when
// they overlap or touch; the last address of a family touches nothing after.
template <class Interval>
void SortAndMerge(GrowingArray<Interval> &intervals)
{
    if (intervals.empty())
        return;
    SortByFirst(std::span(intervals.begin(), intervals.end()));
    auto kept = intervals.begin();
    for (auto next = kept + 1; next != intervals.end(); ++next) {
        if (kept->last == decltype(kept->last)(~0) || next->first <= kept->last + 1)
            kept->last = std::max(kept->last, next->last);
        else
            *++kept = *next;
    }
    intervals.resize(static_cast<std::size_t>(kept + 1 - intervals.begin()));
}

} // namespace

void RangeSet::Merge()
{
    SortAndMerge(v4);
    SortAndMerge(v6);
}

} // namespace velnorix::net
