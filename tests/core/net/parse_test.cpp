#include "net/parse.h"
#include "net/text.h"

#include <gtest/gtest.h>

using namespace velnorix::net;

namespace {

struct Accepted {
    const char *text;
    std::uint32_t address, netmask;
    MaskForm form;
};

TEST(ParseBlock, ReadsEveryFormOfMaskAndTellsNetmaskFromWildcard)
{
    const Accepted cases[] = {
        {"192.0.2.1", 0xC0000201, 0xFFFFFFFF, MaskForm::None},
        {"0.0.0.0/0", 0, 0, MaskForm::Prefix},
        {"10.0.0.1/24", 0x0A000001, 0xFFFFFF00, MaskForm::Prefix},
        {"10.0.0.1/255.255.255.0", 0x0A000001, 0xFFFFFF00, MaskForm::Netmask},
        {"10.0.0.1/0.0.0.255", 0x0A000001, 0xFFFFFF00, MaskForm::Wildcard},
        // All zeros and all ones have their ones at the high end: netmasks.
        {"10.0.0.1/0.0.0.0", 0x0A000001, 0, MaskForm::Netmask},
        {"10.0.0.1/255.255.255.255", 0x0A000001, 0xFFFFFFFF, MaskForm::Netmask},
        // Non-contiguous: the first bit set makes a netmask, clear a wildcard.
        {"1.2.3.4/255.0.255.0", 0x01020304, 0xFF00FF00, MaskForm::Netmask},
        {"10.1.2.3/0.0.63.63", 0x0A010203, 0xFFFFC0C0, MaskForm::Wildcard},
        {"10.1.2.3/128.0.0.1", 0x0A010203, 0x80000001, MaskForm::Netmask},
    };
    for (const Accepted &accepted : cases) {
        const Parsed parsed = ParseBlock(accepted.text);
        ASSERT_FALSE(parsed.error) << accepted.text;
        EXPECT_EQ(parsed.block.address, IPv4(accepted.address)) << accepted.text;
        EXPECT_TRUE(parsed.block.netmask == accepted.netmask) << accepted.text;
        EXPECT_EQ(parsed.block.form, accepted.form) << accepted.text;
    }
}

TEST(ParseBlock, RefusesNamingTheProblemThePieceAndTheCharacters)
{
    const std::pair<const char *, ParseError> cases[] = {
        {"", {Problem::Missing, Piece::Address, ""}},
        {"10.0.0.256", {Problem::TooLarge, Piece::Address, "256"}},
        {"10.0.0.99999999999", {Problem::TooLarge, Piece::Address, "99999999999"}},
        {"10.0.0", {Problem::TooFewNumbers, Piece::Address, "10.0.0"}},
        {"10.0.0/24", {Problem::TooFewNumbers, Piece::Address, "10.0.0"}},
        {"10..0.1", {Problem::Missing, Piece::Address, ""}},
        {"010.0.0.1", {Problem::LeadingZero, Piece::Address, "010"}},
        {"a.b.c.d", {Problem::NotANumber, Piece::Address, "a"}},
        {"1.2.3.-4", {Problem::NotANumber, Piece::Address, "-4"}},
        {" 1.2.3.4", {Problem::NotANumber, Piece::Address, " 1"}},
        {"1.2.3.4.5", {Problem::TrailingText, Piece::Address, ".5"}},
        {"1.2.3.4 ", {Problem::TrailingText, Piece::Address, " "}},
        {"10.0.0.1/33", {Problem::TooLarge, Piece::Prefix, "33"}},
        {"10.0.0.1/", {Problem::Missing, Piece::Prefix, ""}},
        {"10.0.0.1/08", {Problem::LeadingZero, Piece::Prefix, "08"}},
        {"10.0.0.1/24/8", {Problem::TrailingText, Piece::Prefix, "/8"}},
        {"10.0.0.1/x", {Problem::NotANumber, Piece::Prefix, "x"}},
        {"1.2.3.4/255.0.255.0x", {Problem::TrailingText, Piece::Mask, "x"}},
        {"1.2.3.4/255.255.0", {Problem::TooFewNumbers, Piece::Mask, "255.255.0"}},
        {"1.2.3.4/255.256.0.0", {Problem::TooLarge, Piece::Mask, "256"}},
    };
    for (const auto &[text, error] : cases) {
        const Parsed parsed = ParseBlock(text);
        ASSERT_TRUE(parsed.error) << text;
        EXPECT_EQ(*parsed.error, error) << text << ": found '" << parsed.error->found << "'";
    }
}

TEST(ParseRange, ReadsBlocksAndFirstLastAndRefusesWhatNamesNoRange)
{
    const std::pair<const char *, Range> accepted[] = {
        {"10.0.0.5/24", {Family::IPv4, 0x0A000000, 0x0A0000FF}},
        {"10.0.0.0/0.0.0.255", {Family::IPv4, 0x0A000000, 0x0A0000FF}},
        {"10.0.0.7", {Family::IPv4, 0x0A000007, 0x0A000007}},
        {"10.0.0.1-10.0.0.6", {Family::IPv4, 0x0A000001, 0x0A000006}},
        {"10.0.0.1 \t- 10.0.0.1", {Family::IPv4, 0x0A000001, 0x0A000001}},
        {"10.0.0.1\r\n-\v\f10.0.0.2", {Family::IPv4, 0x0A000001, 0x0A000002}},
        {"0.0.0.0-255.255.255.255", {Family::IPv4, 0, 0xFFFFFFFF}},
    };
    for (const auto &[text, range] : accepted) {
        const ParsedRange parsed = ParseRange(text);
        ASSERT_FALSE(parsed.error) << text;
        EXPECT_EQ(parsed.range, range) << text;
        EXPECT_EQ(parsed.twoEnds, std::string_view(text).find('-') != std::string_view::npos) << text;
    }
    const std::pair<const char *, ParseError> refused[] = {
        {"10.0.0.9-10.0.0.1", {Problem::Reversed, Piece::Range, "10.0.0.1"}},
        {"1.2.3.4/255.0.255.0", {Problem::NotContiguous, Piece::Mask, "255.0.255.0"}},
        {"10.0.0.0/24-10.0.1.0", {Problem::TrailingText, Piece::Address, "/24"}},
        {"10.0.0.0-10.0.1.0/24", {Problem::TrailingText, Piece::Address, "/24"}},
        {"10.0.0.0-", {Problem::Missing, Piece::Address, ""}},
        {"-10.0.0.0", {Problem::Missing, Piece::Address, ""}},
        {"10.0.0.0-10.0.0.1-10.0.0.2", {Problem::TrailingText, Piece::Address, "-10.0.0.2"}},
    };
    for (const auto &[text, error] : refused) {
        const ParsedRange parsed = ParseRange(text);
        ASSERT_TRUE(parsed.error) << text;
        EXPECT_EQ(*parsed.error, error) << text << ": found '" << parsed.error->found << "'";
    }
}

TEST(BlockText, ParsesBackToTheSameBlock)
{
    for (const char *text : {"10.0.0.1/24", "0.0.0.0/0", "1.2.3.4/32", "10.1.2.3/0.0.63.63", "1.2.3.4/255.0.255.0",
                             "9.9.9.9/0.0.0.255", "9.9.9.9"}) {
        const Block block = ParseBlock(text).block;
        const Parsed again = ParseBlock(BlockText(block));
        ASSERT_FALSE(again.error) << BlockText(block);
        EXPECT_EQ(again.block.address, block.address) << text;
        EXPECT_TRUE(again.block.netmask == block.netmask) << text;
    }
    EXPECT_EQ(BlockText(ParseBlock("10.1.2.3/0.0.63.63").block), "10.1.2.3/255.255.192.192");
    EXPECT_EQ(BlockText(ParseBlock("9.9.9.9").block), "9.9.9.9/32");
}

TEST(WriteCount, WritesEveryPowerOfTwoUpTo2To128Exactly)
{
    const std::pair<Count, const char *> cases[] = {
        {Count{0}, "0"},
        {Count::PowerOfTwo(32), "4294967296"},
        {Count::PowerOfTwo(32).Minus(2), "4294967294"},
        {Count::PowerOfTwo(64), "18446744073709551616"},
        {Count::PowerOfTwo(127), "170141183460469231731687303715884105728"},
        {Count::PowerOfTwo(128), "340282366920938463463374607431768211456"},
        {Count::PowerOfTwo(128).Minus(2), "340282366920938463463374607431768211454"},
    };
    for (const auto &[count, decimal] : cases) {
        char text[CountRoom];
        EXPECT_EQ(std::string(text, WriteCount(text, count)), decimal);
    }
}

} // namespace
