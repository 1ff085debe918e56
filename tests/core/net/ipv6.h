#pragma once

// IPv6 addresses in the tests, built from their 16-bit groups by plain shifts
// rather than read from text, and spelt back in full for failure messages.

#include "net/address.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace velnorix::net::testing {

// The leading groups as given, the ones after them all `rest`:
// Groups({0x2001, 0xdb8}) is 2001:db8::, Groups({0x2001, 0xdb8}, 0xffff)
// 2001:db8:ffff:ffff:ffff:ffff:ffff:ffff.
inline Bits Groups(std::initializer_list<std::uint16_t> leading, std::uint16_t rest = 0)
{
    Bits value = 0;
    for (const std::uint16_t group : leading)
        value = value << 16 | group;
    for (std::size_t missing = leading.size(); missing < 8; ++missing)
        value = value << 16 | rest;
    return value;
}

inline Address IPv6(Bits value)
{
    return {Family::IPv6, value};
}

// All eight groups, four digits each: "2001:0db8:0000:...".
inline std::string FullText(Bits value)
{
    std::string text;
    for (int shift = 112; shift >= 0; shift -= 16) {
        char group[6];
        std::snprintf(group, sizeof group, shift ? "%04x:" : "%04x", static_cast<unsigned>(value >> shift & 0xffff));
        text += group;
    }
    return text;
}

} // namespace velnorix::net::testing
