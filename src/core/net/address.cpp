#include "address.h"

#include <bit>

namespace velnorix::net {

int OneBits(Bits bits)
{
    return std::popcount(static_cast<std::uint64_t>(bits)) + std::popcount(static_cast<std::uint64_t>(bits >> 64));
}

Count Count::PowerOfTwo(int exponent)
{
    return exponent == 128 ? Count{0, true} : Count{Bits{1} << exponent, false};
}

Count Count::Minus(unsigned subtrahend) const
{
    const bool borrow = low < subtrahend;
    return {low - subtrahend, carry && !borrow};
}

} // namespace velnorix::net
