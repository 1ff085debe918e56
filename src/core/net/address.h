#pragma once

#include <cstdint>

namespace velnorix::net {

// Wide enough for an IPv6 address, so that IPv4 and IPv6 share every type and
// every algorithm below; an IPv4 address lives in the low 32 bits.
__extension__ typedef unsigned __int128 Bits;

enum class Family : std::uint8_t { IPv4 = 4, IPv6 = 6 };

constexpr int Width(Family family)
{
    return family == Family::IPv4 ? 32 : 128;
}

// Every bit of an address of the family set.
constexpr Bits AllOnes(Family family)
{
    return family == Family::IPv4 ? Bits{0xFFFFFFFFu} : ~Bits{0};
}

struct Address {
    Family family = Family::IPv4;
    Bits value = 0;

    friend bool operator==(const Address &, const Address &) = default;
};

inline Address IPv4(std::uint32_t value)
{
    return {Family::IPv4, value};
}

// A mask with the first `prefix` bits of the family's width set.
constexpr Bits PrefixMask(Family family, int prefix)
{
    const int width = Width(family);
    return prefix == 0 ? Bits{0} : (AllOnes(family) << (width - prefix)) & AllOnes(family);
}

// Whether the ones of a mask all sit at its high end (none at all counts).
constexpr bool OnesAtHighEnd(Family family, Bits mask)
{
    const Bits free = ~mask & AllOnes(family);
    return (free & (free + 1)) == 0;
}

// Whether the ones of a mask all sit at its low end (none at all counts).
constexpr bool OnesAtLowEnd(Bits mask)
{
    return (mask & (mask + 1)) == 0;
}

int OneBits(Bits bits);

// The zero bits below the lowest one (128 for none) and the bits up to the
// highest one (0 for none); the standard's versions stop at 64 bits.
int TrailingZeros(Bits bits);
int BitWidth(Bits bits);

// The lowest `count` bits set (0 to 128): a block of 2^count addresses, less one.
constexpr Bits LowOnes(int count)
{
    return count == 128 ? ~Bits{0} : (Bits{1} << count) - 1;
}

// How many addresses: a power of two up to 2^128, or such a count less one or
// two, so one bit beyond 128 ("carry") holds the largest.
struct Count {
    Bits low = 0;
    bool carry = false; // 2^128 is added

    static Count PowerOfTwo(int exponent);
    Count Minus(Bits subtrahend) const; // not above the count

    friend bool operator==(const Count &, const Count &) = default;
};

} // namespace velnorix::net
