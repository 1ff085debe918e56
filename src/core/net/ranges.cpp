#include "ranges.h"

#include <algorithm>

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

// Sorts by first address and folds each interval into the one before it when
// they overlap or touch; the last address of a family touches nothing after.
template <class Interval>
void SortAndMerge(std::vector<Interval> &intervals)
{
    if (intervals.empty())
        return;
    std::sort(intervals.begin(), intervals.end(),
              [](const Interval &a, const Interval &b) { return a.first < b.first; });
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
