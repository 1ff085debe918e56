// IPv6 text, read and written, against glibc's inet_pton and inet_ntop: a
// parser and a writer that share nothing with ours.
#include "net/parse.h"
#include "net/text.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <array>
#include <optional>
#include <random>
#include <string>

using namespace velnorix::net;

namespace {

Bits FromGroups(const std::array<unsigned, 8> &groups)
{
    Bits value = 0;
    for (const unsigned group : groups)
        value = value << 16 | group;
    return value;
}

std::optional<Bits> InetPton(const std::string &text)
{
    std::array<unsigned char, 16> bytes;
    if (inet_pton(AF_INET6, text.c_str(), bytes.data()) != 1)
        return std::nullopt;
    Bits value = 0;
    for (const unsigned char byte : bytes)
        value = value << 8 | byte;
    return value;
}

std::string InetNtop(Bits value)
{
    std::array<unsigned char, 16> bytes;
    for (int index = 15; index >= 0; --index, value >>= 8)
        bytes[index] = static_cast<unsigned char>(value);
    char text[INET6_ADDRSTRLEN];
    return inet_ntop(AF_INET6, bytes.data(), text, sizeof text);
}

std::string Written(Bits value)
{
    char text[IPv6Room];
    return {text, WriteIPv6(text, value)};
}

// Values whose groups are often zero, so that runs of every length and place
// come up, and often ffff, for the IPv4-mapped form.
Bits RandomValue(std::mt19937_64 &random)
{
    std::array<unsigned, 8> groups;
    for (unsigned &group : groups) {
        const auto kind = random() % 4;
        group = kind < 2 ? 0 : kind == 2 ? 0xFFFF : static_cast<unsigned>(random() % 0x10000 >> random() % 16);
    }
    return FromGroups(groups);
}

TEST(IPv6Text, ReadsEveryFormOfRfc4291)
{
    struct Case {
        const char *text;
        std::array<unsigned, 8> groups;
        int prefix;
        const char *zone;
    };
    const Case cases[] = {
        {"::", {}, 128, ""},
        {"::1", {0, 0, 0, 0, 0, 0, 0, 1}, 128, ""},
        {"1::", {1, 0, 0, 0, 0, 0, 0, 0}, 128, ""},
        {"2001:DB8::Ab:0001/64", {0x2001, 0xdb8, 0, 0, 0, 0, 0xab, 1}, 64, ""},
        {"2001:0db8:0000:0000:0000:0000:0000:0001", {0x2001, 0xdb8, 0, 0, 0, 0, 0, 1}, 128, ""},
        {"1:2:3:4:5:6:7::", {1, 2, 3, 4, 5, 6, 7, 0}, 128, ""},
        {"::2:3:4:5:6:7:8", {0, 2, 3, 4, 5, 6, 7, 8}, 128, ""},
        {"::ffff:192.0.2.1/96", {0, 0, 0, 0, 0, 0xffff, 0xc000, 0x201}, 96, ""},
        {"1:2:3:4:5:6:1.2.3.4", {1, 2, 3, 4, 5, 6, 0x102, 0x304}, 128, ""},
        {"::/0", {}, 0, ""},
        {"fe80::1%eth0", {0xfe80, 0, 0, 0, 0, 0, 0, 1}, 128, "eth0"},
        {"fe80::%br-lan.2_x~/10", {0xfe80, 0, 0, 0, 0, 0, 0, 0}, 10, "br-lan.2_x~"},
    };
    for (const Case &expected : cases) {
        const Parsed parsed = ParseBlock(expected.text);
        ASSERT_FALSE(parsed.error) << expected.text << ": '" << parsed.error->found << "'";
        EXPECT_EQ(parsed.block.address, (Address{Family::IPv6, FromGroups(expected.groups)})) << expected.text;
        EXPECT_EQ(parsed.block.Prefix(), expected.prefix) << expected.text;
        EXPECT_EQ(parsed.zone, expected.zone) << expected.text;
    }
}

TEST(IPv6Text, RefusesNamingTheProblemAndTheCharacters)
{
    const auto v6 = [](Problem problem, Piece piece, std::string_view found) {
        return ParseError{problem, piece, found, Family::IPv6};
    };
    const std::pair<const char *, ParseError> cases[] = {
        {":1::", v6(Problem::EmptyGroup, Piece::Address, ":1::")},
        {"1:", v6(Problem::EmptyGroup, Piece::Address, "1:")},
        {"1:::2", v6(Problem::EmptyGroup, Piece::Address, "1:::2")},
        {"12345::", v6(Problem::NotAGroup, Piece::Address, "12345")},
        {"1:g:2::", v6(Problem::NotAGroup, Piece::Address, "g")},
        {"fe8g::1/64", v6(Problem::NotAGroup, Piece::Address, "fe8g")},
        {"::1x/64", v6(Problem::NotAGroup, Piece::Address, "1x")},
        {"::1.2.3.4x/64", v6(Problem::TrailingText, Piece::Address, "x")},
        {"1:/64", v6(Problem::EmptyGroup, Piece::Address, "1:")},
        {"1:2:3:4:5:6:7", v6(Problem::GroupCount, Piece::Address, "1:2:3:4:5:6:7")},
        {"1:2:3:4::5:6:7:8", v6(Problem::GroupCount, Piece::Address, "1:2:3:4::5:6:7:8")},
        {"1:2:3:4:5:6:7:1.2.3.4", v6(Problem::GroupCount, Piece::Address, "1:2:3:4:5:6:7:1.2.3.4")},
        {"1::2::3", v6(Problem::TwoGaps, Piece::Address, "1::2::3")},
        {"::1.2.3.256", v6(Problem::TooLarge, Piece::Address, "256")},
        {"::1.2.03.4", v6(Problem::LeadingZero, Piece::Address, "03")},
        {"::1.2.3.4.5", v6(Problem::TrailingText, Piece::Address, ".5")},
        {"fe80::1%", v6(Problem::BadZone, Piece::Zone, "")},
        {"fe80::1%eth 0", v6(Problem::BadZone, Piece::Zone, "eth 0")},
        {"fe80::1%eth0%1", v6(Problem::BadZone, Piece::Zone, "eth0%1")},
        {"2001:db8::/129", v6(Problem::TooLarge, Piece::Prefix, "129")},
        {"2001:db8::/064", v6(Problem::LeadingZero, Piece::Prefix, "064")},
        {"2001:db8::/ffff::", v6(Problem::NotANumber, Piece::Prefix, "ffff::")},
        {"2001:db8::/32 ", v6(Problem::TrailingText, Piece::Prefix, " ")},
        {"2001:db8::/32%eth0", v6(Problem::TrailingText, Piece::Prefix, "%eth0")},
        // Without a colon before the mask, text is IPv4, as is its error.
        {"10.0.0.1%eth0", {Problem::TrailingText, Piece::Address, "%eth0"}},
    };
    for (const auto &[text, error] : cases) {
        const Parsed parsed = ParseBlock(text);
        ASSERT_TRUE(parsed.error) << text;
        EXPECT_EQ(*parsed.error, error) << text << ": found '" << parsed.error->found << "'";
    }
}

TEST(IPv6Text, WritesTheCanonicalFormOfRfc5952)
{
    const std::pair<std::array<unsigned, 8>, const char *> cases[] = {
        {{}, "::"},
        {{0, 0, 0, 0, 0, 0, 0, 1}, "::1"},
        {{0x2001, 0xdb8, 0, 0, 0, 0, 0, 1}, "2001:db8::1"},
        {{0x2001, 0xdb8, 0, 1, 1, 1, 1, 1}, "2001:db8:0:1:1:1:1:1"}, // one zero group stays
        {{0x2001, 0, 0, 1, 0, 0, 0, 1}, "2001:0:0:1::1"},            // the longest run
        {{0x2001, 0xdb8, 0, 0, 1, 0, 0, 1}, "2001:db8::1:0:0:1"},    // the first of equals
        {{0xABCD, 0xEF, 0, 0, 0, 0, 0, 0}, "abcd:ef::"},
        {{0, 0, 0, 0, 0, 0xffff, 0xc000, 0x201}, "::ffff:192.0.2.1"},
        {{0, 0, 0, 0, 0, 0, 0xc000, 0x201}, "::c000:201"},
        {{0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff},
         "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"},
    };
    for (const auto &[groups, text] : cases)
        EXPECT_EQ(Written(FromGroups(groups)), text);
}

// A mask is no IPv4-mapped address: every netmask and wildcard of a prefix
// in hexadecimal groups, compressed as RFC 5952 compresses addresses.
TEST(IPv6Text, WritesMasksInHexadecimalAlways)
{
    for (int prefix = 0; prefix <= 128; ++prefix) {
        const Bits netmask = PrefixMask(Family::IPv6, prefix);
        for (const Bits mask : {netmask, ~netmask}) {
            char text[IPv6Room];
            const std::string written(text, WriteMask(text, {Family::IPv6, mask}));
            EXPECT_EQ(written.find('.'), std::string::npos) << written;
            EXPECT_EQ(InetPton(written), mask) << written;
            if (mask >> 48 != 0 || mask <= 0xFFFF) { // inet_ntop dots some of the others
                EXPECT_EQ(written, InetNtop(mask));
            }
        }
    }
    const std::pair<Address, const char *> cases[] = {
        {{Family::IPv6, FromGroups({0, 0, 0, 0, 0, 0xffff, 0xffff, 0xffff})}, "::ffff:ffff:ffff"}, // /80's wildcard
        {{Family::IPv6, FromGroups({0, 0, 0, 0, 0, 0, 0xffff, 0xffff})}, "::ffff:ffff"},          // /96's
        {{Family::IPv4, 0xFFFFFF00}, "255.255.255.0"},
    };
    for (const auto &[mask, expected] : cases) {
        char text[IPv6Room];
        EXPECT_EQ(std::string(text, WriteMask(text, mask)), expected);
    }
}

// glibc writes RFC 5952's form too, but for the deprecated IPv4-compatible
// addresses ::1:0 to ::ffff:ffff, which it ends in dotted decimal.
TEST(IPv6Text, WritesAsInetNtopAndReadsBackForRandomValues)
{
    std::mt19937_64 random(20261212);
    for (int round = 0; round < 20000; ++round) {
        const Bits value = RandomValue(random);
        const std::string text = Written(value);
        if (value >> 32 != 0 || value <= 0xFFFF) {
            ASSERT_EQ(text, InetNtop(value));
        }
        const Parsed parsed = ParseBlock(text);
        ASSERT_FALSE(parsed.error) << text;
        ASSERT_TRUE(parsed.block.address.value == value) << text;
    }
}

// Every way to write a value: leading zeros, either case, any run of zero
// groups as "::", the last two groups dotted.
std::string AnyForm(Bits value, std::mt19937_64 &random)
{
    std::array<unsigned, 8> groups;
    for (int index = 0; index < 8; ++index)
        groups[index] = static_cast<unsigned>(value >> (112 - 16 * index)) & 0xFFFF;
    const bool dotted = random() % 4 == 0;
    const int count = dotted ? 6 : 8;
    int gapStart = static_cast<int>(random() % 9), gapEnd = gapStart;
    while (gapEnd < count && groups[gapEnd] == 0)
        ++gapEnd;
    const bool gap = random() % 2 == 0 && gapEnd > gapStart;
    std::string text;
    for (int index = 0; index < count; ++index) {
        if (gap && index == gapStart) {
            text += "::";
            index = gapEnd - 1;
            continue;
        }
        if (!text.empty() && text.back() != ':')
            text += ':';
        char group[8];
        const char *format = random() % 2 ? "%x" : random() % 2 ? "%04X" : "%03x";
        text += std::string(group, static_cast<std::size_t>(std::snprintf(group, sizeof group, format, groups[index])));
    }
    if (dotted) {
        if (!text.empty() && text.back() != ':')
            text += ':';
        const auto low = static_cast<std::uint32_t>(value);
        text += std::to_string(low >> 24) + '.' + std::to_string(low >> 16 & 255) + '.' + std::to_string(low >> 8 & 255)
                + '.' + std::to_string(low & 255);
    }
    return text;
}

TEST(IPv6Text, ReadsAnyFormAsInetPtonDoes)
{
    std::mt19937_64 random(4291);
    for (int round = 0; round < 20000; ++round) {
        const Bits value = RandomValue(random);
        const std::string text = AnyForm(value, random);
        const Parsed parsed = ParseBlock(text);
        ASSERT_FALSE(parsed.error) << text;
        ASSERT_TRUE(parsed.block.address.value == value) << text;
        ASSERT_TRUE(InetPton(text) == value) << text;
    }
}

// Text put together from the pieces of addresses: accepted exactly when
// inet_pton accepts it, with the same value.
TEST(IPv6Text, AcceptsExactlyWhatInetPtonAccepts)
{
    constexpr std::string_view Pieces[] = {":", "::", "0", "1", "ff", "0db8", "FFFF", "12345", "g", ".", "1.2.3.4",
                                           "256", "01"};
    std::mt19937_64 random(1998);
    int accepted = 0;
    for (int round = 0; round < 50000; ++round) {
        std::string text;
        for (auto pieces = random() % 12; pieces > 0; --pieces)
            text += Pieces[random() % std::size(Pieces)];
        if (text.find(':') == std::string::npos)
            continue; // IPv4 text
        const Parsed parsed = ParseBlock(text);
        const std::optional<Bits> reference = InetPton(text);
        ASSERT_EQ(!parsed.error, reference.has_value()) << text;
        if (reference) {
            ASSERT_TRUE(parsed.block.address.value == *reference) << text;
            ++accepted;
        }
    }
    EXPECT_GT(accepted, 500); // the pieces make valid text often enough to tell
}

TEST(IPv6Text, RangesOfOneFamilyWithZonesThatHoldADash)
{
    const std::pair<const char *, Range> accepted[] = {
        {"2001:db8::/126", {Family::IPv6, FromGroups({0x2001, 0xdb8}), FromGroups({0x2001, 0xdb8, 0, 0, 0, 0, 0, 3})}},
        {"2001:db8::1 - 2001:db8::ff", {Family::IPv6, FromGroups({0x2001, 0xdb8, 0, 0, 0, 0, 0, 1}),
                                        FromGroups({0x2001, 0xdb8, 0, 0, 0, 0, 0, 0xff})}},
        {"fe80::1%br-lan", {Family::IPv6, FromGroups({0xfe80, 0, 0, 0, 0, 0, 0, 1}),
                            FromGroups({0xfe80, 0, 0, 0, 0, 0, 0, 1})}},
        {"::-ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", {Family::IPv6, 0, ~Bits{0}}},
        {"fe80::1%br-lan-fe80::5%br-lan", {Family::IPv6, FromGroups({0xfe80, 0, 0, 0, 0, 0, 0, 1}),
                                           FromGroups({0xfe80, 0, 0, 0, 0, 0, 0, 5})}},
    };
    for (const auto &[text, range] : accepted) {
        const ParsedRange parsed = ParseRange(text);
        ASSERT_FALSE(parsed.error) << text;
        EXPECT_EQ(parsed.range, range) << text;
    }
    const std::pair<const char *, ParseError> refused[] = {
        {"10.0.0.1-2001:db8::1", {Problem::MixedFamilies, Piece::Range, "2001:db8::1", Family::IPv4}},
        {"2001:db8::1-10.0.0.1", {Problem::MixedFamilies, Piece::Range, "10.0.0.1", Family::IPv6}},
        {"2001:db8::9-2001:db8::1", {Problem::Reversed, Piece::Range, "2001:db8::1", Family::IPv6}},
        {"2001:db8::-2001:db8::/64", {Problem::TrailingText, Piece::Address, "/64", Family::IPv6}},
        // No dash leaves two addresses: refused as split at the first.
        {"fe80::1%br-lan-::g", {Problem::NotANumber, Piece::Address, "lan-::g", Family::IPv4}},
    };
    for (const auto &[text, error] : refused) {
        const ParsedRange parsed = ParseRange(text);
        ASSERT_TRUE(parsed.error) << text;
        EXPECT_EQ(*parsed.error, error) << text << ": found '" << parsed.error->found << "'";
    }
}

// The longest end of a range: six groups, a dotted end and a zone index of
// 32 characters, dashes among them.
const std::string LongestEnd = "ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255%" + std::string(16, 'a') + std::string(16, '-');

std::string_view TrimSpaces(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The reading of text with a zone index, done plainly: the block, else the
// first dash that leaves two addresses of one family in order.
std::optional<Range> EveryDashTried(std::string_view text)
{
    if (const Parsed block = ParseContiguousBlock(text); !block.error)
        return RangeOf(block.block);
    for (std::size_t dash = text.find('-'); dash != std::string_view::npos; dash = text.find('-', dash + 1)) {
        Address first, last;
        if (!ReadRangeEnd(TrimSpaces(text.substr(0, dash)), first) && !ReadRangeEnd(TrimSpaces(text.substr(dash + 1)), last)
            && first.family == last.family && first.value <= last.value)
            return Range{first.family, first.value, last.value};
    }
    return std::nullopt;
}

// Ends up to the longest, put together from pieces with dashes and blanks.
TEST(IPv6Text, RangesWithZonesAcceptWhatTryingEveryDashAccepts)
{
    ASSERT_EQ(LongestEnd.size(), RangeEndRoom);
    const std::string pieces[] = {LongestEnd, "fe80::1", "::", "%", "br-lan", "-", " ", std::string(40, ' '), "x",
                                  "%" + std::string(31, 'z')};
    std::mt19937_64 random(4007);
    int accepted = 0;
    for (int round = 0; round < 50000; ++round) {
        std::string text;
        for (auto count = 1 + random() % 8; count > 0; --count)
            text += pieces[random() % std::size(pieces)];
        if (text.find('%') == std::string::npos || text.find('-') == std::string::npos || text != TrimSpaces(text))
            continue;
        const ParsedRange parsed = ParseRange(text);
        const std::optional<Range> reference = EveryDashTried(text);
        ASSERT_EQ(!parsed.error, reference.has_value()) << text;
        if (reference) {
            ASSERT_EQ(parsed.range, *reference) << text;
            ++accepted;
        }
    }
    EXPECT_GT(accepted, 500); // most of them split at a later dash
}

std::size_t charactersRead = 0;

std::optional<ParseError> CountingReader(std::string_view text, Address &address)
{
    charactersRead += text.size();
    return ReadRangeEnd(text, address);
}

// Counted, not timed, so that no machine's speed decides: a reader that
// tried every dash would be handed n^2/2 characters for n dashes; the ends
// read must add up to at most the text once, for the split at the first
// dash, and a few short ends.
TEST(IPv6Text, RangesWithZonesReadEachCharacterAFewTimesAtMost)
{
    const std::string dashes(20000, '-'), blanks(20000, ' ');
    std::string spacedDashes = "%";
    for (int dash = 0; dash < 10000; ++dash)
        spacedDashes += " -";
    const std::pair<std::string, bool> cases[] = {
        {"%" + dashes, false},
        {spacedDashes, false},
        {"fe80::1%" + dashes + "fe80::2", false},
        {"fe80::1%a-" + dashes + "-fe80::2%b", false},
        {"fe80::1%br-lan" + blanks + "-" + blanks + "fe80::2%br-lan", true},
        {LongestEnd + blanks + "-" + blanks + LongestEnd, true},
    };
    for (const auto &[text, accepted] : cases) {
        charactersRead = 0;
        EXPECT_EQ(!ParseRange(text, CountingReader).error, accepted) << text.substr(0, 80);
        EXPECT_LE(charactersRead, text.size() + 4 * RangeEndRoom) << text.substr(0, 80);
    }
}

TEST(IPv6Text, BinaryAndHexWriteEveryDigit)
{
    const Address address{Family::IPv6, FromGroups({0x2001, 0xdb8, 0, 0, 0, 0, 0, 1})};
    char text[BinaryRoom];
    EXPECT_EQ(std::string(text, WriteHex(text, address)), "20010db8000000000000000000000001");
    EXPECT_EQ(std::string(text, WriteBinary(text, address)),
              "0010000000000001:0000110110111000:0000000000000000:0000000000000000:"
              "0000000000000000:0000000000000000:0000000000000000:0000000000000001");
}

} // namespace
