#include "io/textcodec.h"

#include <gtest/gtest.h>

using namespace velnorix;

namespace {

TEST(IsUtf8, TakesShortestFormsUpToU10FFFFAndNothingElse)
{
    const std::pair<std::string_view, bool> cases[] = {
        {"", true},
        {"a\x7F", true},
        {"\xC2\x80 \xDF\xBF", true},          // U+0080, U+07FF
        {"\xE0\xA0\x80 \xEF\xBF\xBF", true},  // U+0800, U+FFFF
        {"\xF0\x90\x80\x80 \xF4\x8F\xBF\xBF", true}, // U+10000, U+10FFFF
        {"\xC0\xAF", false},                  // overlong "/"
        {"\xE0\x9F\xBF", false},              // overlong U+07FF
        {"\xF0\x8F\xBF\xBF", false},          // overlong U+FFFF
        {"\xED\xA0\x80", false},              // surrogate U+D800
        {"\xF4\x90\x80\x80", false},          // U+110000
        {"\xF5\x80\x80\x80", false},
        {"\x80", false},                      // continuation without a lead
        {"\xE4\xB8", false},                  // cut short at the end
        {"\xE4\xB8" "a", false},
    };
    for (const auto &[bytes, valid] : cases)
        EXPECT_EQ(IsUtf8(bytes), valid) << testing::PrintToString(std::string(bytes));
}

TEST(Convert, GoesOnPastWhatDoesNotConvertAndCountsIt)
{
    const Converted text = Convert("a\xFF" "b\x81", "GB18030", "UTF-8", ReplaceEachByte("?"));
    EXPECT_EQ(text.text, "a?b?");
    EXPECT_EQ(text.replaced, 2u);
    // A whole character the target lacks stands as one replacement.
    EXPECT_EQ(Convert("a😀b", "UTF-8", "GB2312", ReplaceEachUtf8Character("?")).text, "a?b");
}

} // namespace
