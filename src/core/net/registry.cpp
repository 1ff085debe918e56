#include "registry.h"

namespace velnorix::net {

namespace {

constexpr SpecialBlock V4(unsigned a, unsigned b, unsigned c, unsigned d, int prefix, std::string_view name)
{
    return {Bits{a << 24 | b << 16 | c << 8 | d}, PrefixMask(Family::IPv4, prefix), name};
}

// Sorted by address; a block inside another follows it.
constexpr SpecialBlock IPv4Blocks[] = {
    V4(0, 0, 0, 0, 8, "this-network"),         // RFC 791
    V4(10, 0, 0, 0, 8, "private"),             // RFC 1918
    V4(100, 64, 0, 0, 10, "shared"),           // RFC 6598, carrier-grade NAT
    V4(127, 0, 0, 0, 8, "loopback"),           // RFC 1122
    V4(169, 254, 0, 0, 16, "link-local"),      // RFC 3927
    V4(172, 16, 0, 0, 12, "private"),          // RFC 1918
    V4(192, 0, 0, 0, 24, "ietf-protocol"),     // RFC 6890
    V4(192, 0, 2, 0, 24, "documentation"),     // RFC 5737, TEST-NET-1
    V4(192, 168, 0, 0, 16, "private"),         // RFC 1918
    V4(198, 18, 0, 0, 15, "benchmarking"),     // RFC 2544
    V4(198, 51, 100, 0, 24, "documentation"),  // RFC 5737, TEST-NET-2
    V4(203, 0, 113, 0, 24, "documentation"),   // RFC 5737, TEST-NET-3
    V4(224, 0, 0, 0, 4, "multicast"),          // RFC 5771
    V4(240, 0, 0, 0, 4, "reserved"),           // RFC 1112
    V4(255, 255, 255, 255, 32, "limited-broadcast"), // RFC 919
};

} // namespace

std::span<const SpecialBlock> SpecialBlocks(Family family)
{
    if (family == Family::IPv4)
        return IPv4Blocks;
    return {};
}

AddressTypes TypesOf(Address address)
{
    AddressTypes types;
    for (const SpecialBlock &block : SpecialBlocks(address.family)) {
        if (block.network > address.value)
            break; // sorted: no later block holds it
        if ((address.value & block.netmask) == block.network && types.size < types.names.size())
            types.names[types.size++] = block.name;
    }
    if (types.size == 0)
        types.names[types.size++] = "global";
    return types;
}

} // namespace velnorix::net
