/*
 * Checks the text conversions against tables of inputs. StrToInt must read decimal, $ hex or 0x
 * hex whole numbers with an optional sign and leading spaces. Any other text must raise
 * EConvertError quoting it. LfLineEnds must turn CR LF, lone CR and lone LF each into one LF.
 */
#include "window/conversion.h"
#include "window/exceptions.h"

#include <gtest/gtest.h>

using namespace velnorix;

namespace {

TEST(StrToInt, ReadsWholeNumbers)
{
    // Prefixes work with a sign too ("-$10" gives -16), and the bounds show the range is exactly
    // std::int32_t's; leading zeros do not count against it.
    const std::pair<std::string_view, std::int32_t> cases[] = {
        {"0", 0},
        {"1", 1},
        {"-3", -3},
        {"+42", 42},
        {"   7", 7},
        {"007", 7},
        {"$10", 16},
        {"0x1F", 31},
        {"0XfF", 255},
        {"-$10", -16},
        {"-0x10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$7FFFFFFF", 2147483647},
        {"-$80000000", -2147483647 - 1},
        {"0000000000000000000000000000000000000012", 12},
    };
    for (const auto &[text, value] : cases)
        EXPECT_EQ(StrToInt(text), value) << "text: '" << text << "'";
}

TEST(StrToInt, RefusesWhatIsNotAWholeNumberNamingTheText)
{
    // The refused texts include a tab before the number, a space after it, a sign after a prefix,
    // values one past either bound, and full-width digits.
    for (std::string_view text :
         {"", " ", "abc", "1.5", "1 ", "\t1", "24a", "-", "+", "--1", "+-1", "$", "0x", "x10", "$-1", "0x-1", "1e3",
          "2147483648", "-2147483649", "$80000000", "99999999999999999999", "１２"}) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError &error) {
            EXPECT_EQ(error.Message(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

TEST(TryStrToInt, GivesNothingForTextThatIsNotANumber)
{
    EXPECT_EQ(TryStrToInt("yes"), std::nullopt);
    EXPECT_EQ(TryStrToInt("0x0"), 0);
}

TEST(LfLineEnds, TurnsEachKindOfLineEndIntoOneLf)
{
    EXPECT_EQ(LfLineEnds("a\r\nb\rc\nd"), "a\nb\nc\nd");
    // The input splits as CR, CR LF, LF, CR: four line ends, so four LFs.
    EXPECT_EQ(LfLineEnds("\r\r\n\n\r"), "\n\n\n\n");
    // An LF followed by a CR is two line ends, not one pair.
    EXPECT_EQ(LfLineEnds("\n\r"), "\n\n");
}

} // namespace
