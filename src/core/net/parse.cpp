#include "parse.h"

#include <algorithm>
#include <array>

namespace velnorix::net {

namespace {

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool IsAlphanumeric(char c)
{
    const char lower = static_cast<char>(c | 0x20);
    return IsDigit(c) || (lower >= 'a' && lower <= 'z');
}

// The characters from `text`'s start up to one of `stops` (or the end).
std::string_view UpTo(std::string_view text, std::string_view stops)
{
    return text.substr(0, text.find_first_of(stops));
}

// Why the digits at the start of `text` are no number for the piece: none,
// a leading zero, or too large (in that order). Kept apart from the reading,
// which most text passes.
[[gnu::cold]] ParseError NumberError(std::string_view text, std::size_t digits, Piece piece)
{
    if (digits == 0) {
        const std::string_view found = UpTo(text, "./");
        return {found.empty() ? Problem::Missing : Problem::NotANumber, piece, found};
    }
    const std::string_view number = text.substr(0, digits);
    return {number[0] == '0' ? Problem::LeadingZero : Problem::TooLarge, piece, number};
}

// Reads a decimal number of at most `largest` from the start of `text`;
// consumes its digits or reports why there is none.
std::optional<ParseError> ReadNumber(std::string_view &text, std::uint32_t largest, Piece piece, std::uint32_t &value)
{
    constexpr std::uint32_t Beyond = 1000; // above any largest, and no overflow however many digits
    std::size_t digits = 0;
    std::uint32_t number = 0;
    for (; digits < text.size() && IsDigit(text[digits]); ++digits)
        number = std::min(number * 10 + static_cast<std::uint32_t>(text[digits] - '0'), Beyond);
    if (digits == 0 || number > largest || (digits > 1 && text[0] == '0'))
        return NumberError(text, digits, piece);
    value = number;
    text.remove_prefix(digits);
    return std::nullopt;
}

// Four dot-separated octets at the start of `text`, consumed.
std::optional<ParseError> ReadDotted(std::string_view &text, Piece piece, std::uint32_t &value)
{
    const std::string_view start = text;
    value = 0;
    for (int octet = 0; octet < 4; ++octet) {
        if (octet > 0) {
            if (!text.starts_with('.'))
                return ParseError{Problem::TooFewNumbers, piece, UpTo(start, "/")};
            text.remove_prefix(1);
        }
        std::uint32_t number = 0;
        if (auto error = ReadNumber(text, 255, piece, number))
            return error;
        value = value << 8 | number;
    }
    return std::nullopt;
}

// A dotted mask as netmask or wildcard; see ParseBlock.
void SetDottedMask(Block &block, std::uint32_t mask)
{
    const Bits bits = mask;
    const bool firstBitSet = mask >> 31;
    const bool netmask = OnesAtHighEnd(Family::IPv4, bits) || (!OnesAtLowEnd(bits) && firstBitSet);
    block.form = netmask ? MaskForm::Netmask : MaskForm::Wildcard;
    block.netmask = netmask ? bits : ~bits & AllOnes(Family::IPv4);
}

std::optional<ParseError> ReadMask(std::string_view &text, Block &block)
{
    if (text.find('.') != std::string_view::npos) {
        std::uint32_t mask = 0;
        if (auto error = ReadDotted(text, Piece::Mask, mask))
            return error;
        SetDottedMask(block, mask);
        return std::nullopt;
    }
    std::uint32_t prefix = 0;
    if (auto error = ReadNumber(text, 32, Piece::Prefix, prefix))
        return error;
    block.form = MaskForm::Prefix;
    block.netmask = PrefixMask(Family::IPv4, static_cast<int>(prefix));
    return std::nullopt;
}

// A decimal number of one to three digits without a leading zero, at most
// `largest`, at `at`, consumed; false for anything else.
[[gnu::always_inline]] inline bool ReadPlainNumber(const char *&at, const char *end, std::uint32_t largest,
                                                   std::uint32_t &value)
{
    if (at == end || !IsDigit(*at))
        return false;
    value = static_cast<std::uint32_t>(*at++ - '0');
    if (value == 0)
        return at == end || !IsDigit(*at);
    for (int more = 0; more < 2 && at != end && IsDigit(*at); ++more)
        value = value * 10 + static_cast<std::uint32_t>(*at++ - '0');
    return value <= largest && (at == end || !IsDigit(*at));
}

// The common case at speed: four octets, then nothing or "/" and a prefix
// length, each number of one to three digits without a leading zero and in
// range. Anything else (a dotted mask, any fault) is left to the readers
// above, which name what is wrong.
bool ReadPlainCidr(std::string_view text, Block &block)
{
    const char *at = text.data(), *const end = at + text.size();
    std::uint32_t address = 0;
    for (int octet = 0; octet < 4; ++octet) {
        std::uint32_t value = 0;
        if ((octet > 0 && (at == end || *at++ != '.')) || !ReadPlainNumber(at, end, 255, value))
            return false;
        address = address << 8 | value;
    }
    const bool withPrefix = at != end;
    std::uint32_t prefix = 32;
    if (withPrefix && (*at++ != '/' || !ReadPlainNumber(at, end, 32, prefix) || at != end))
        return false;
    block = {IPv4(address), PrefixMask(Family::IPv4, static_cast<int>(prefix)),
             withPrefix ? MaskForm::Prefix : MaskForm::None};
    return true;
}

// Each character's value as a hexadecimal digit, or -1.
constexpr std::array<std::int8_t, 256> HexDigits = [] {
    std::array<std::int8_t, 256> digits{};
    digits.fill(-1);
    for (int c = 0; c < 256; ++c) {
        const int lower = c | 0x20;
        if (IsDigit(static_cast<char>(c)))
            digits[c] = static_cast<std::int8_t>(c - '0');
        else if (lower >= 'a' && lower <= 'f')
            digits[c] = static_cast<std::int8_t>(lower - 'a' + 10);
    }
    return digits;
}();

ParseError IPv6Error(Problem problem, Piece piece, std::string_view found)
{
    return {problem, piece, found, Family::IPv6};
}

// The groups an IPv6 address's text gives, and where its "::" stands.
// The groups before the "::" gather in `head`, those after it in `tail`.
struct Groups {
    Bits head = 0, tail = 0;
    int count = 0;
    int gap = -1; // how many groups come before the "::"; -1 for none

    void Add(unsigned group)
    {
        Bits &part = gap < 0 ? head : tail;
        part = part << 16 | group;
        ++count;
    }
    // Eight groups, or fewer and a gap that stands for one or more.
    bool Complete() const { return gap < 0 ? count == 8 : count <= 7; }
    // The zero groups the gap stands for, put in.
    Bits Value() const
    {
        if (gap < 0)
            return head;
        return (gap == 0 ? 0 : head << (16 * (8 - gap))) | tail;
    }
};

// IPv6's common case at speed: groups of one to four hexadecimal digits,
// "::" at most once, then nothing or "/" and a prefix length of 0 to 128
// without a leading zero. Anything else (a dotted end, a zone index, any
// fault) is left to ParseIPv6Block, which names what is wrong. Not inlined:
// in ParseBlock it slowed the IPv4 reading before it by an eighth.
[[gnu::noinline]] bool ReadPlainIPv6Cidr(std::string_view text, Block &block)
{
    const char *at = text.data(), *const end = at + text.size();
    Groups groups;
    if (text.starts_with("::")) {
        groups.gap = 0;
        at += 2;
    }
    while (at != end && *at != '/') {
        const char *const start = at;
        unsigned group = 0;
        for (int value; at != end && (value = HexDigits[static_cast<unsigned char>(*at)]) >= 0; ++at)
            group = group << 4 | static_cast<unsigned>(value);
        if (at == start || at - start > 4 || groups.count == 8)
            return false;
        groups.Add(group);
        if (at == end || *at == '/')
            break;
        if (*at++ != ':')
            return false;
        if (at != end && *at == ':') {
            if (groups.gap >= 0)
                return false;
            groups.gap = groups.count;
            ++at;
        } else if (at == end || *at == '/') {
            return false;
        }
    }
    if (!groups.Complete())
        return false;
    const bool withPrefix = at != end;
    std::uint32_t prefix = 128;
    if (withPrefix && (!ReadPlainNumber(++at, end, 128, prefix) || at != end))
        return false;
    block = {{Family::IPv6, groups.Value()}, PrefixMask(Family::IPv6, static_cast<int>(prefix)),
             withPrefix ? MaskForm::Prefix : MaskForm::None};
    return true;
}

// Whether the character ends an IPv6 address: a zone index or a prefix follows.
constexpr bool EndsAddress(char c)
{
    return c == '%' || c == '/';
}

// A dotted IPv4 address as the last two groups at the start of `rest`,
// consumed; it must end the address.
std::optional<ParseError> ReadEmbeddedIPv4(std::string_view &rest, std::string_view address, Groups &groups)
{
    std::uint32_t value = 0;
    if (auto error = ReadDotted(rest, Piece::Address, value)) {
        error->family = Family::IPv6;
        return error;
    }
    if (!rest.empty() && !EndsAddress(rest[0]))
        return IPv6Error(Problem::TrailingText, Piece::Address, UpTo(rest, "%/"));
    if (groups.count > 6)
        return IPv6Error(Problem::GroupCount, Piece::Address, address);
    groups.Add(value >> 16);
    groups.Add(value & 0xFFFF);
    return std::nullopt;
}

// Why the group at the start of `rest` is none: it is empty, or not one to
// four hexadecimal digits up to the next colon or the address's end.
[[gnu::cold]] ParseError GroupError(std::string_view rest, std::string_view address)
{
    const std::string_view token = UpTo(rest, ":%/");
    if (token.empty())
        return IPv6Error(Problem::EmptyGroup, Piece::Address, address);
    return IPv6Error(Problem::NotAGroup, Piece::Address, token);
}

// The groups of the IPv6 address at the start of `text`, up to a zone index,
// a prefix or the end; `length` is set to the address's. Each character is
// looked at once; only a fault looks again, to name it.
std::optional<ParseError> ReadGroups(std::string_view text, Groups &groups, std::size_t &length)
{
    const auto error = [text](Problem problem) { return IPv6Error(problem, Piece::Address, UpTo(text, "%/")); };
    const auto endsAt = [text](std::size_t at) { return at == text.size() || EndsAddress(text[at]); };
    std::size_t at = 0;
    if (text.starts_with("::")) {
        groups.gap = 0;
        at = 2;
    }
    while (!endsAt(at)) {
        std::string_view rest = text.substr(at);
        std::size_t digits = 0;
        unsigned group = 0;
        for (int value; digits < rest.size() && digits <= 4
                        && (value = HexDigits[static_cast<unsigned char>(rest[digits])]) >= 0;
             ++digits)
            group = group << 4 | static_cast<unsigned>(value);
        if (digits < rest.size() && rest[digits] == '.') {
            if (auto embedded = ReadEmbeddedIPv4(rest, UpTo(text, "%/"), groups))
                return embedded;
            at = text.size() - rest.size();
            break;
        }
        at += digits;
        if (digits == 0 || digits > 4 || !(endsAt(at) || text[at] == ':'))
            return GroupError(rest, UpTo(text, "%/"));
        if (groups.count == 8)
            return error(Problem::GroupCount);
        groups.Add(group);
        if (endsAt(at))
            break;
        if (text.substr(at).starts_with("::")) { // the colon after the group, and one more
            if (groups.gap >= 0)
                return error(Problem::TwoGaps);
            groups.gap = groups.count;
            at += 2;
        } else if (endsAt(++at)) {
            return error(Problem::EmptyGroup);
        }
    }
    if (!groups.Complete())
        return error(Problem::GroupCount);
    length = at;
    return std::nullopt;
}

// Whether the text is meant as IPv6: a colon follows its first letters and
// digits (none, for "::"), as in every IPv6 address and no IPv4 one; a
// mistyped group ("fe8g::1") is then named as such.
bool LooksIPv6(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && IsAlphanumeric(text[at]))
        ++at;
    return at < text.size() && text[at] == ':';
}

constexpr bool IsZoneCharacter(char c)
{
    return IsAlphanumeric(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// "%ZONE" at the start of `text`, consumed.
std::optional<ParseError> ReadZone(std::string_view &text, std::string_view &zone)
{
    zone = UpTo(text.substr(1), "/");
    text.remove_prefix(1 + zone.size());
    if (zone.empty() || zone.size() > ZoneRoom || !std::all_of(zone.begin(), zone.end(), IsZoneCharacter))
        return IPv6Error(Problem::BadZone, Piece::Zone, zone);
    return std::nullopt;
}

// ParseBlock's reading of IPv6 text.
Parsed ParseIPv6Block(std::string_view text)
{
    Parsed parsed;
    Block &block = parsed.block;
    Groups groups;
    std::size_t length = 0;
    if ((parsed.error = ReadGroups(text, groups, length)))
        return parsed;
    block = {{Family::IPv6, groups.Value()}, AllOnes(Family::IPv6), MaskForm::None};
    text.remove_prefix(length);
    Piece last = Piece::Address;
    if (text.starts_with('%')) {
        if ((parsed.error = ReadZone(text, parsed.zone)))
            return parsed;
        last = Piece::Zone;
    }
    if (text.starts_with('/')) {
        text.remove_prefix(1);
        std::uint32_t prefix = 0;
        if ((parsed.error = ReadNumber(text, 128, Piece::Prefix, prefix))) {
            parsed.error->family = Family::IPv6;
            return parsed;
        }
        block.form = MaskForm::Prefix;
        block.netmask = PrefixMask(Family::IPv6, static_cast<int>(prefix));
        last = Piece::Prefix;
    }
    if (!text.empty())
        parsed.error = IPv6Error(Problem::TrailingText, last, text);
    return parsed;
}

} // namespace

Parsed ParseBlock(std::string_view text)
{
    Parsed parsed;
    if (ReadPlainCidr(text, parsed.block) || ReadPlainIPv6Cidr(text, parsed.block))
        return parsed;
    if (LooksIPv6(text))
        return ParseIPv6Block(text);
    Block &block = parsed.block;
    std::uint32_t address = 0;
    if ((parsed.error = ReadDotted(text, Piece::Address, address)))
        return parsed;
    block.address = IPv4(address);
    block.netmask = AllOnes(Family::IPv4);
    Piece last = Piece::Address;
    if (text.starts_with('/')) {
        text.remove_prefix(1);
        if ((parsed.error = ReadMask(text, block)))
            return parsed;
        last = block.form == MaskForm::Prefix ? Piece::Prefix : Piece::Mask;
    }
    if (!text.empty())
        parsed.error = ParseError{Problem::TrailingText, last, text};
    return parsed;
}

std::string_view TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

namespace {

ParsedRange RangeOfBlock(const Parsed &block)
{
    return {RangeOf(block.block), block.error};
}

// FIRST-LAST, split at the dash at `dash`.
ParsedRange ReadTwoEnds(std::string_view text, std::size_t dash, RangeEndReader readEnd)
{
    ParsedRange parsed;
    parsed.twoEnds = true;
    const std::string_view lastText = TrimBlanks(text.substr(dash + 1));
    Address first, last;
    if ((parsed.error = readEnd(TrimBlanks(text.substr(0, dash)), first)) || (parsed.error = readEnd(lastText, last)))
        return parsed;
    parsed.range = {first.family, first.value, last.value};
    if (last.family != first.family)
        parsed.error = ParseError{Problem::MixedFamilies, Piece::Range, lastText, first.family};
    else if (last.value < first.value)
        parsed.error = ParseError{Problem::Reversed, Piece::Range, lastText, first.family};
    return parsed;
}

// The range split at the first dash after the first one that leaves two
// addresses, if any. Both ends of such a split fit in RangeEndRoom, so the
// dashes are tried only while the text before them does, and the ends are
// read only when the text after fits too: each dash costs the blanks beside
// it and two short readings, and the whole stays linear in the text.
std::optional<ParsedRange> SplitAtLaterDash(std::string_view text, RangeEndReader readEnd)
{
    text = TrimBlanks(text);
    for (std::size_t dash = text.find('-', text.find('-') + 1); dash != std::string_view::npos;
         dash = text.find('-', dash + 1)) {
        const std::size_t firstEnd = text.find_last_not_of(Blanks, dash - 1) + 1; // a dash stands before
        if (firstEnd > RangeEndRoom)
            break;
        const std::size_t lastBegin = text.find_first_not_of(Blanks, dash + 1);
        if (lastBegin == std::string_view::npos || text.size() - lastBegin > RangeEndRoom)
            continue;
        if (ParsedRange split = ReadTwoEnds(text, dash, readEnd); !split.error)
            return split;
    }
    return std::nullopt;
}

} // namespace

Parsed ParseContiguousBlock(std::string_view text)
{
    Parsed parsed = ParseBlock(text);
    if (!parsed.error && !parsed.block.Contiguous())
        parsed.error = ParseError{Problem::NotContiguous, Piece::Mask, text.substr(text.find('/') + 1)};
    return parsed;
}

std::optional<ParseError> ReadRangeEnd(std::string_view text, Address &address)
{
    const Parsed parsed = ParseBlock(text);
    if (parsed.error)
        return parsed.error;
    if (parsed.block.form != MaskForm::None)
        return ParseError{Problem::TrailingText, Piece::Address, text.substr(text.find('/')), parsed.block.family()};
    address = parsed.block.address;
    return std::nullopt;
}

ParsedRange ParseRange(std::string_view text, RangeEndReader readEnd)
{
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos)
        return RangeOfBlock(ParseContiguousBlock(text));
    if (text.find('%') == std::string_view::npos)
        return ReadTwoEnds(text, dash, readEnd);
    // A zone index may hold dashes; see the header.
    if (const Parsed block = ParseContiguousBlock(text); !block.error)
        return RangeOfBlock(block);
    ParsedRange atFirstDash = ReadTwoEnds(text, dash, readEnd);
    if (atFirstDash.error)
        if (std::optional<ParsedRange> split = SplitAtLaterDash(text, readEnd))
            return *split;
    return atFirstDash;
}

ParsedRange ParseRange(std::string_view text)
{
    return ParseRange(text, ReadRangeEnd);
}

} // namespace velnorix::net
