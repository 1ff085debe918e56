#pragma once

// Plain set arithmetic over a small window of IPv4 addresses, against which
// the block lists are checked: a list is right when it covers exactly the
// expected addresses, in address order without overlap, and no two of its
// blocks are the halves of one larger block (only then is it the shortest).

#include "net/ranges.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace velnorix::net::testing {

struct Window {
    std::uint32_t first;
    std::uint32_t size;

    std::vector<bool> Empty() const { return std::vector<bool>(size, false); }
    void Mark(std::vector<bool> &set, const Range &range, bool value = true) const
    {
        for (Bits address = range.first; address <= range.last; ++address)
            set[static_cast<std::size_t>(address - first)] = value;
    }
};

inline ::testing::AssertionResult CoversExactly(const std::vector<Block> &blocks, const std::vector<bool> &expected,
                                                const Window &window)
{
    std::vector<bool> covered = window.Empty();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Range range = RangeOf(blocks[i]);
        if (range.first < window.first || range.last >= window.first + Bits{window.size})
            return ::testing::AssertionFailure() << "block " << i << " leaves the window";
        if (i > 0 && range.first <= RangeOf(blocks[i - 1]).last)
            return ::testing::AssertionFailure() << "block " << i << " is out of order or overlaps";
        if (i > 0) {
            const Block &before = blocks[i - 1];
            const int bits = 32 - *before.Prefix();
            if (before.netmask == blocks[i].netmask && bits < 32 && ((range.first >> bits) & 1) == 1
                && RangeOf(before).last + 1 == range.first)
                return ::testing::AssertionFailure() << "blocks " << i - 1 << " and " << i << " make one";
        }
        window.Mark(covered, range);
    }
    for (std::uint32_t offset = 0; offset < window.size; ++offset)
        if (covered[offset] != expected[offset])
            return ::testing::AssertionFailure()
                   << "address " << window.first + offset << (covered[offset] ? " is covered" : " is missing");
    return ::testing::AssertionSuccess();
}

} // namespace velnorix::net::testing
