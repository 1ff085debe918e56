#include "address.h"

#include <bit>

namespace velnorix::net {

int OneBits(Bits bits)
{
    return std::popcount(static_cast<std::uint64_t>(bits)) + std::popcount(static_cast<std::uint64_t>(bits >> 64));
}

int TrailingZeros(Bits bits)
{
    const auto low = static_cast<std::uint64_t>(bits);
    return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(bits >> 64));
}

int BitWidth(Bits bits)
{
    const auto high = static_cast<std::uint64_t>(bits >> 64);
    return high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(bits));
}

Count Count::PowerOfTwo(int exponent)
{
    return exponent == 128 ? Count{0, true} : Count{Bits{1} << exponent, false};
}

Count Count::Minus(Bits subtrahend) const
{
    const bool borrow = low < subtrahend;
    return {low - subtrahend, carry && !borrow};
}

} // namespace velnorix::net
