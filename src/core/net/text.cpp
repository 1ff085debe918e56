#include "text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace velnorix::net {

namespace {

constexpr std::array<std::array<char, 8>, 256> MakeBinaryOctets()
{
    std::array<std::array<char, 8>, 256> octets{};
    for (int value = 0; value < 256; ++value)
        for (int bit = 0; bit < 8; ++bit)
            octets[value][bit] = (value >> (7 - bit)) & 1 ? '1' : '0';
    return octets;
}

constexpr std::array<std::array<char, 8>, 256> BinaryOctets = MakeBinaryOctets();

constexpr std::array<std::array<char, 2>, 256> MakeHexOctets()
{
    constexpr char Digits[] = "0123456789abcdef";
    std::array<std::array<char, 2>, 256> octets{};
    for (int value = 0; value < 256; ++value)
        octets[value] = {Digits[value >> 4], Digits[value & 0xF]};
    return octets;
}

constexpr std::array<std::array<char, 2>, 256> HexOctets = MakeHexOctets();

std::uint32_t V4(Address address)
{
    return static_cast<std::uint32_t>(address.value);
}

} // namespace

char *WriteBinary(char *out, Address address)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        std::memcpy(out, BinaryOctets[(V4(address) >> shift) & 0xFF].data(), 8);
        out += 8;
        if (shift > 0)
            *out++ = '.';
    }
    return out;
}

char *WriteHex(char *out, Address address)
{
    for (int shift = 24; shift >= 0; shift -= 8, out += 2)
        std::memcpy(out, HexOctets[(V4(address) >> shift) & 0xFF].data(), 2);
    return out;
}

char *WriteCount(char *out, Count count)
{
    // IPv4 counts fit 32 bits, whose conversion is the quickest.
    if (!count.carry && (count.low >> 32) == 0)
        return std::to_chars(out, out + CountRoom, static_cast<std::uint32_t>(count.low)).ptr;
    if (!count.carry && (count.low >> 64) == 0)
        return std::to_chars(out, out + CountRoom, static_cast<std::uint64_t>(count.low)).ptr;
    // Beyond 64 bits: digits from the last, dividing the 129-bit number by
    // ten; 2^128 is ten times Tenth plus six.
    constexpr Bits Tenth = ~Bits{0} / 10; // 2^128 / 10, rounded down
    char digits[CountRoom];
    char *first = digits + CountRoom;
    Bits low = count.low;
    bool carry = count.carry;
    do {
        Bits quotient = low / 10;
        unsigned remainder = static_cast<unsigned>(low % 10);
        if (carry) {
            quotient += Tenth;
            remainder += 6;
            quotient += remainder / 10;
            remainder %= 10;
            carry = false;
        }
        *--first = static_cast<char>('0' + remainder);
        low = quotient;
    } while (low != 0);
    return std::copy(first, digits + CountRoom, out);
}

char *WriteBlock(char *out, const Block &block)
{
    out = WriteAddress(out, block.address);
    *out++ = '/';
    if (const auto prefix = block.Prefix())
        return std::to_chars(out, out + 3, *prefix).ptr;
    return WriteAddress(out, {block.family(), block.netmask});
}

std::string BlockText(const Block &block)
{
    char text[BlockRoom];
    return {text, WriteBlock(text, block)};
}

} // namespace velnorix::net
