#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// The one writer of dotted decimal, "192.0.2.1", for both address models: the
// command line's (net/) and the window's record, whose reports write millions
// of addresses. It stays in the outer namespace because both name it.
namespace velnorix {

// Every octet's decimal digits followed by a dot, with the length of the
// digits: long reports and records write four octets an address, and a table
// look-up and one four-byte copy each are far cheaper than a division loop.
struct OctetText {
    std::array<char, 4> text;
    std::uint8_t digits;
};

constexpr std::array<OctetText, 256> MakeOctetTexts()
{
    std::array<OctetText, 256> octets{};
    for (int value = 0; value < 256; ++value) {
        OctetText &octet = octets[value];
        octet.digits = value >= 100 ? 3 : value >= 10 ? 2 : 1;
        for (int place = octet.digits - 1, rest = value; place >= 0; --place, rest /= 10)
            octet.text[place] = static_cast<char>('0' + rest % 10);
        octet.text[octet.digits] = '.';
    }
    return octets;
}

inline constexpr std::array<OctetText, 256> OctetTexts = MakeOctetTexts();

// Writes "%d.%d.%d.%d" of a 32-bit address, most significant octet first, at
// `out` and returns the end of the text. It stores whole four-byte pieces, so
// `out` needs room for DottedRoom bytes although the text is at most 15 long.
inline constexpr std::size_t DottedRoom = 16;
inline char *WriteDotted(char *out, std::uint32_t address)
{
#pragma GCC unroll 4
    for (int shift = 24; shift >= 0; shift -= 8) {
        const OctetText &octet = OctetTexts[(address >> shift) & 0xFF];
        std::memcpy(out, octet.text.data(), octet.text.size());
        out += octet.digits + (shift > 0 ? 1 : 0); // the dot stays after all but the last
    }
    return out;
}

// Appends "%d.%d.%d.%d" of a 32-bit address, most significant octet first.
inline void AppendDotted(std::string &text, std::uint32_t address)
{
    char dotted[DottedRoom];
    text.append(dotted, WriteDotted(dotted, address));
}

} // namespace velnorix
