#include "ranges.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <type_traits>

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

// Sorts by first address. IPv4 intervals go through three stable counting
// passes of 11 bits each, lowest first: linear time, where a comparison sort
// of a million route blocks took most of aggregate's time and grew faster
// than the input once the blocks no longer fit the processor's cache.
template <class Interval>
void SortByFirst(std::vector<Interval> &intervals)
{
    if constexpr (std::is_same_v<decltype(Interval::first), std::uint32_t>) {
        constexpr int DigitBits = 11;
        constexpr std::uint32_t Digits = 1u << DigitBits;
        std::vector<Interval> sorted(intervals.size());
        for (int shift = 0; shift < 32; shift += DigitBits) {
            std::array<std::size_t, Digits> starts{};
            for (const Interval &interval : intervals)
                ++starts[(interval.first >> shift) & (Digits - 1)];
            std::exclusive_scan(starts.begin(), starts.end(), starts.begin(), std::size_t{0});
            for (const Interval &interval : intervals)
                sorted[starts[(interval.first >> shift) & (Digits - 1)]++] = interval;
            intervals.swap(sorted);
        }
    } else {
        std::sort(intervals.begin(), intervals.end(),
                  [](const Interval &a, const Interval &b) { return a.first < b.first; });
    }
}

// Sorts by first address and folds each interval into the one before it when
// they overlap or touch; the last address of a family touches nothing after.
template <class Interval>
void SortAndMerge(std::vector<Interval> &intervals)
{
    if (intervals.empty())
        return;
    SortByFirst(intervals);
    auto kept = intervals.begin();
    for (auto next = kept + 1; next != intervals.end(); ++next) {
        if (kept->last == decltype(kept->last)(~0) || next->first <= kept->last + 1)
            kept->last = std::max(kept->last, next->last);
        else
            *++kept = *next;
    }
    intervals.erase(kept + 1, intervals.end());
}

} // namespace

void RangeSet::Merge()
{
    SortAndMerge(v4);
    SortAndMerge(v6);
}

} // namespace velnorix::net
