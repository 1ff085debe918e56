#include "registry.h"

namespace velnorix::net {

namespace {

constexpr SpecialBlock V4(unsigned a, unsigned b, unsigned c, unsigned d, int prefix, std::string_view name)
{
    return {Bits{a << 24 | b << 16 | c << 8 | d}, PrefixMask(Family::IPv4, prefix), name};
}

// The IANA IPv4 Special-Purpose Address Registry row by row, and multicast;
// sorted by address, a block inside another after it.
constexpr SpecialBlock IPv4Blocks[] = {
    V4(0, 0, 0, 0, 8, "this-network"),                // RFC 791
    V4(0, 0, 0, 0, 32, "this-host"),                  // RFC 1122
    V4(10, 0, 0, 0, 8, "private"),                    // RFC 1918
    V4(100, 64, 0, 0, 10, "shared"),                  // RFC 6598, carrier-grade NAT
    V4(127, 0, 0, 0, 8, "loopback"),                  // RFC 1122
    V4(169, 254, 0, 0, 16, "link-local"),             // RFC 3927
    V4(172, 16, 0, 0, 12, "private"),                 // RFC 1918
    V4(192, 0, 0, 0, 24, "ietf-protocol"),            // RFC 6890
    V4(192, 0, 0, 0, 29, "ipv4-service-continuity"),  // RFC 7335, DS-Lite
    V4(192, 0, 0, 8, 32, "dummy-address"),            // RFC 7600
    V4(192, 0, 0, 9, 32, "pcp-anycast"),              // RFC 7723
    V4(192, 0, 0, 10, 32, "turn-anycast"),            // RFC 8155
    V4(192, 0, 0, 170, 32, "nat64-discovery"),        // RFC 8880, RFC 7050
    V4(192, 0, 0, 171, 32, "nat64-discovery"),        // RFC 8880, RFC 7050
    V4(192, 0, 2, 0, 24, "documentation"),            // RFC 5737, TEST-NET-1
    V4(192, 31, 196, 0, 24, "as112"),                 // RFC 7535
    V4(192, 52, 193, 0, 24, "amt"),                   // RFC 7450
    V4(192, 88, 99, 0, 24, "6to4-relay-anycast"),     // RFC 3068, deprecated by RFC 7526
    V4(192, 88, 99, 2, 32, "6a44-relay-anycast"),     // RFC 6751
    V4(192, 168, 0, 0, 16, "private"),                // RFC 1918
    V4(192, 175, 48, 0, 24, "as112"),                 // RFC 7534, direct delegation
    V4(198, 18, 0, 0, 15, "benchmarking"),            // RFC 2544
    V4(198, 51, 100, 0, 24, "documentation"),         // RFC 5737, TEST-NET-2
    V4(203, 0, 113, 0, 24, "documentation"),          // RFC 5737, TEST-NET-3
    V4(224, 0, 0, 0, 4, "multicast"),                 // RFC 5771
    V4(240, 0, 0, 0, 4, "reserved"),                  // RFC 1112
    V4(255, 255, 255, 255, 32, "limited-broadcast"),  // RFC 919
};

// The eight 16-bit groups of the address, the missing ones zero.
constexpr SpecialBlock V6(std::array<std::uint16_t, 8> groups, int prefix, std::string_view name)
{
    Bits network = 0;
    for (const std::uint16_t group : groups)
        network = network << 16 | group;
    return {network, PrefixMask(Family::IPv6, prefix), name};
}

constexpr SpecialBlock IPv6Multicast = V6({0xff00}, 8, "multicast"); // RFC 4291

// The IANA IPv6 Special-Purpose Address Registry and the blocks of the
// addressing architecture beside it; sorted as the IPv4 table is.
constexpr SpecialBlock IPv6Blocks[] = {
    V6({}, 128, "unspecified"),                                      // RFC 4291
    V6({0, 0, 0, 0, 0, 0, 0, 1}, 128, "loopback"),                   // RFC 4291
    V6({0, 0, 0, 0, 0, 0xffff}, 96, "ipv4-mapped"),                  // RFC 4291
    V6({0x64, 0xff9b}, 96, "ipv4-ipv6-translation"),                 // RFC 6052, NAT64
    V6({0x64, 0xff9b, 1}, 48, "local-ipv4-ipv6-translation"),        // RFC 8215
    V6({0x100}, 64, "discard-only"),                                 // RFC 6666
    V6({0x100, 0, 0, 1}, 64, "dummy-prefix"),                        // RFC 9780
    V6({0x2001}, 23, "ietf-protocol"),                               // RFC 2928
    V6({0x2001}, 32, "teredo"),                                      // RFC 4380
    V6({0x2001, 1, 0, 0, 0, 0, 0, 1}, 128, "pcp-anycast"),           // RFC 7723
    V6({0x2001, 1, 0, 0, 0, 0, 0, 2}, 128, "turn-anycast"),          // RFC 8155
    V6({0x2001, 1, 0, 0, 0, 0, 0, 3}, 128, "srp-anycast"),           // RFC 9665, DNS-SD registration
    V6({0x2001, 2}, 48, "benchmarking"),                             // RFC 5180
    V6({0x2001, 3}, 32, "amt"),                                      // RFC 7450
    V6({0x2001, 4, 0x112}, 48, "as112"),                             // RFC 7535
    V6({0x2001, 0x10}, 28, "orchid"),                                // RFC 4843, deprecated since 2014
    V6({0x2001, 0x20}, 28, "orchid-v2"),                             // RFC 7343
    V6({0x2001, 0x30}, 28, "drone-remote-id"),                       // RFC 9374, DRIP entity tags
    V6({0x2001, 0xdb8}, 32, "documentation"),                        // RFC 3849
    V6({0x2002}, 16, "6to4"),                                        // RFC 3056
    V6({0x2620, 0x4f, 0x8000}, 48, "as112"),                         // RFC 7534, direct delegation
    V6({0x3fff}, 20, "documentation"),                               // RFC 9637
    V6({0x5f00}, 16, "srv6-sid"),                                    // RFC 9602
    V6({0xfc00}, 7, "unique-local"),                                 // RFC 4193
    V6({0xfe80}, 10, "link-local"),                                  // RFC 4291
    V6({0xfec0}, 10, "site-local"),                                  // RFC 3879, deprecated
    IPv6Multicast,
};

// What an IPv6 address no special block holds lies in: the deprecated
// IPv4-compatible block beside :: and ::1 (RFC 4291), global unicast, or
// else the space the IETF reserves (IANA's IPv6 Address Space registry).
constexpr SpecialBlock IPv6Unlisted[] = {
    V6({}, 96, "ipv4-compatible"), // RFC 4291, deprecated
    V6({0x2000}, 3, "global"),     // RFC 4291, global unicast
};

// The multicast scopes by the 4-bit scope field (RFC 4291, RFC 7346).
constexpr std::string_view Scopes[16] = {
    "reserved-scope", "interface-local-scope", "link-local-scope", "realm-local-scope",     // 0 to 3
    "admin-local-scope", "site-local-scope", "unassigned-scope", "unassigned-scope",        // 4 to 7
    "organization-local-scope", "unassigned-scope", "unassigned-scope", "unassigned-scope", // 8 to b
    "unassigned-scope", "unassigned-scope", "global-scope", "reserved-scope",               // c to f
};

bool Holds(const SpecialBlock &block, Bits address)
{
    return (address & block.netmask) == block.network;
}

std::string_view UnlistedName(Address address)
{
    if (address.family == Family::IPv4)
        return "global";
    for (const SpecialBlock &space : IPv6Unlisted)
        if (Holds(space, address.value))
            return space.name;
    return "reserved";
}

void Add(AddressTypes &types, std::string_view name)
{
    if (types.size < types.names.size())
        types.names[types.size++] = name;
}

} // namespace

std::span<const SpecialBlock> SpecialBlocks(Family family)
{
    if (family == Family::IPv4)
        return IPv4Blocks;
    return IPv6Blocks;
}

AddressTypes TypesOf(Address address)
{
    AddressTypes types;
    for (const SpecialBlock &block : SpecialBlocks(address.family)) {
        if (block.network > address.value)
            break; // sorted: no later block holds it
        if (Holds(block, address.value))
            Add(types, block.name);
    }
    // The scope is a field of every multicast address rather than a block.
    if (address.family == Family::IPv6 && Holds(IPv6Multicast, address.value))
        Add(types, Scopes[static_cast<unsigned>(address.value >> 112) & 0xf]);
    if (types.size == 0)
        Add(types, UnlistedName(address));
    return types;
}

} // namespace velnorix::net
