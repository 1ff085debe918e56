#pragma once

// Helpers shared by the fuzz targets: a broken invariant aborts, so libFuzzer
// keeps the input that broke it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#define REQUIRE(condition)                                                                                  \
    do {                                                                                                    \
        if (!(condition)) {                                                                                 \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition);           \
            std::abort();                                                                                   \
        }                                                                                                   \
    } while (0)

inline std::string_view AsText(const std::uint8_t *data, std::size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}

// The input cut at every NUL byte: the fields of a form or the arguments of a
// command line. At most `limit` pieces; the last one keeps the rest.
inline std::vector<std::string_view> Pieces(std::string_view text, std::size_t limit)
{
    std::vector<std::string_view> pieces;
    while (pieces.size() + 1 < limit) {
        const std::size_t nul = text.find('\0');
        if (nul == std::string_view::npos)
            break;
        pieces.push_back(text.substr(0, nul));
        text.remove_prefix(nul + 1);
    }
    pieces.push_back(text);
    return pieces;
}

// The lines of an input as the batch reader takes them, written here apart
// from it: after a UTF-8 byte-order mark at the start, each ended by CR LF,
// LF or a lone CR; the last one may be empty.
inline std::vector<std::string_view> BatchLines(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t end = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return lines;
        text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
    }
}

// A dotted address as a report prints it: four decimal numbers of 0..255
// without leading zeros, nothing else. Anything else is not an address.
inline std::optional<std::uint32_t> StrictDotted(std::string_view text)
{
    std::uint32_t address = 0;
    for (int octet = 0; octet < 4; ++octet) {
        if (octet > 0) {
            if (!text.starts_with('.'))
                return std::nullopt;
            text.remove_prefix(1);
        }
        std::size_t digits = 0;
        std::uint32_t number = 0;
        while (digits < text.size() && digits < 4 && text[digits] >= '0' && text[digits] <= '9')
            number = number * 10 + static_cast<std::uint32_t>(text[digits++] - '0');
        if (digits == 0 || number > 255 || (digits > 1 && text[0] == '0'))
            return std::nullopt;
        address = address << 8 | number;
        text.remove_prefix(digits);
    }
    return text.empty() ? std::optional(address) : std::nullopt;
}

// The address after `label` on a report line: the line must hold exactly the
// label and a well-formed address.
inline std::uint32_t AddressAfter(std::string_view line, std::string_view label)
{
    REQUIRE(line.starts_with(label));
    const auto address = StrictDotted(line.substr(label.size()));
    REQUIRE(address.has_value());
    return *address;
}

// The code points of strict UTF-8 text (shortest forms, no surrogates, nothing
// past U+10FFFF), or nothing when it is not such text.
inline std::optional<std::u32string> CodePoints(std::string_view text)
{
    constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    std::u32string codePoints;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return std::nullopt;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            c = c << 6 | (next & 0x3F);
        }
        if (c < Least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return std::nullopt;
        codePoints += c;
        i += length;
    }
    return codePoints;
}

// A line of a message as a terminal gets it: UTF-8 without a control
// character (C0, DEL, C1), a bidirectional control or mark, a line or
// paragraph separator or a byte-order mark, so that it neither steers the
// terminal nor shows other than it holds.
inline bool Inert(std::string_view line)
{
    const auto codePoints = CodePoints(line);
    if (!codePoints)
        return false;
    for (const char32_t c : *codePoints)
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F
            || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF)
            return false;
    return true;
}

// Report text split at its CR LF line ends.
inline std::vector<std::string_view> CrLfLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (std::size_t end; (end = text.find("\r\n")) != std::string_view::npos; text.remove_prefix(end + 2))
        lines.push_back(text.substr(0, end));
    lines.push_back(text);
    return lines;
}
