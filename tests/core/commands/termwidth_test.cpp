#include "commands/termwidth.h"

#include <gtest/gtest.h>

using namespace velnorix::commands;

namespace {

TEST(TerminalWidth, CountsColumnsAsATerminalDrawsTheText)
{
    const struct {
        const char *text;
        std::size_t width;
    } cases[] = {
        {"", 0},
        {"Broadcast", 9},
        {"广播地址", 8},
        {"IP版本", 6},
        {"地址：", 6},          // the fullwidth colon U+FF1A
        {"（/24）", 7},         // fullwidth parentheses U+FF08, U+FF09
        {"「」、。", 8},        // CJK punctuation
        {"한국", 4},            // Hangul syllables
        {"ｶ", 1},               // a halfwidth form is narrow
        {"e\xCC\x81", 1},       // e and a combining acute accent
        {"é", 1},               // a two-byte character is narrow
        {"\xF0\xA0\x80\x80", 2}, // U+20000, an ideograph beyond the first plane
        {"a\xFF" "b", 3},       // a byte that starts no character shows as one
        {"\xE5\xB9", 2},        // a character cut short: each byte alone
        {"\xC0\xAF", 2},        // an overlong form
    };
    for (const auto &[text, width] : cases)
        EXPECT_EQ(TerminalWidth(text), width) << text;
}

} // namespace
