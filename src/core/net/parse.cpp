#include "parse.h"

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

// Reads a decimal number of at most `largest` from the start of `text`;
// consumes its digits or reports why there is none.
std::optional<ParseError> ReadNumber(std::string_view &text, std::uint32_t largest, Piece piece, std::uint32_t &value)
{
    std::size_t digits = 0;
    while (digits < text.size() && IsDigit(text[digits]))
        ++digits;
    const std::string_view number = text.substr(0, digits);
    if (digits == 0) {
        const std::string_view found = UpTo(text, "./");
        return ParseError{found.empty() ? Problem::Missing : Problem::NotANumber, piece, found};
    }
    if (digits > 1 && number[0] == '0')
        return ParseError{Problem::LeadingZero, piece, number};
    value = 0;
    for (const char digit : number) {
        value = value * 10 + static_cast<std::uint32_t>(digit - '0');
        if (value > largest)
            return ParseError{Problem::TooLarge, piece, number};
    }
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

} // namespace

Parsed ParseBlock(std::string_view text)
{
    Parsed parsed;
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

} // namespace velnorix::net
