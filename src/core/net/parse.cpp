#include "parse.h"

#include <algorithm>

namespace velnorix::net {

namespace {

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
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

// The common case at speed: four octets, then nothing or "/" and a prefix
// length, each number of one to three digits without a leading zero and in
// range. Anything else (a dotted mask, any fault) is left to the readers
// above, which name what is wrong.
bool ReadPlainCidr(std::string_view text, Block &block)
{
    const char *at = text.data(), *const end = at + text.size();
    const auto number = [&at, end](std::uint32_t largest, std::uint32_t &value) {
        if (at == end || !IsDigit(*at))
            return false;
        value = static_cast<std::uint32_t>(*at++ - '0');
        if (value == 0)
            return at == end || !IsDigit(*at);
        for (int more = 0; more < 2 && at != end && IsDigit(*at); ++more)
            value = value * 10 + static_cast<std::uint32_t>(*at++ - '0');
        return value <= largest && (at == end || !IsDigit(*at));
    };
    std::uint32_t address = 0;
    for (int octet = 0; octet < 4; ++octet) {
        std::uint32_t value = 0;
        if ((octet > 0 && (at == end || *at++ != '.')) || !number(255, value))
            return false;
        address = address << 8 | value;
    }
    const bool withPrefix = at != end;
    std::uint32_t prefix = 32;
    if (withPrefix && (*at++ != '/' || !number(32, prefix) || at != end))
        return false;
    block = {IPv4(address), PrefixMask(Family::IPv4, static_cast<int>(prefix)),
             withPrefix ? MaskForm::Prefix : MaskForm::None};
    return true;
}

} // namespace

Parsed ParseBlock(std::string_view text)
{
    Parsed parsed;
    if (ReadPlainCidr(text, parsed.block))
        return parsed;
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

namespace {

std::string_view TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// One end of a range: an address alone.
std::optional<ParseError> ReadRangeEnd(std::string_view text, Bits &value)
{
    const Parsed parsed = ParseBlock(text);
    if (parsed.error)
        return parsed.error;
    if (parsed.block.form != MaskForm::None)
        return ParseError{Problem::TrailingText, Piece::Address, text.substr(text.find('/'))};
    value = parsed.block.address.value;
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

ParsedRange ParseRange(std::string_view text)
{
    ParsedRange parsed;
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        const Parsed block = ParseContiguousBlock(text);
        parsed.error = block.error;
        parsed.range = RangeOf(block.block);
        return parsed;
    }
    parsed.twoEnds = true;
    const std::string_view lastText = TrimBlanks(text.substr(dash + 1));
    Range &range = parsed.range;
    if ((parsed.error = ReadRangeEnd(TrimBlanks(text.substr(0, dash)), range.first))
        || (parsed.error = ReadRangeEnd(lastText, range.last)))
        return parsed;
    if (range.last < range.first)
        parsed.error = ParseError{Problem::Reversed, Piece::Range, lastText};
    return parsed;
}

} // namespace velnorix::net
