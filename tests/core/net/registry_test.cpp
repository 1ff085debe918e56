// The IPv6 address types against the registry spelt out here: each block as
// its first and last address in groups, an address's names those of every
// block that holds it in table order, and a multicast address's scope read
// from its first group; an address no block holds is named by the space it
// lies in. Every block and space is probed at both ends and just outside.

#include "ipv6.h"
#include "net/registry.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace velnorix::net;
using namespace velnorix::net::testing;

namespace {

using Names = std::vector<std::string>;

constexpr std::uint16_t F = 0xffff;

struct SpecialRange {
    Bits first, last;
    const char *name;
};

// Outer blocks before those inside them.
const SpecialRange SpecialRanges[] = {
    {Groups({}), Groups({}), "unspecified"},
    {Groups({0, 0, 0, 0, 0, 0, 0, 1}), Groups({0, 0, 0, 0, 0, 0, 0, 1}), "loopback"},
    {Groups({0, 0, 0, 0, 0, F}), Groups({0, 0, 0, 0, 0, F}, F), "ipv4-mapped"},
    {Groups({0x64, 0xff9b}), Groups({0x64, 0xff9b, 0, 0, 0, 0}, F), "ipv4-ipv6-translation"},
    {Groups({0x64, 0xff9b, 1}), Groups({0x64, 0xff9b, 1}, F), "local-ipv4-ipv6-translation"},
    {Groups({0x100}), Groups({0x100, 0, 0, 0}, F), "discard-only"},
    {Groups({0x100, 0, 0, 1}), Groups({0x100, 0, 0, 1}, F), "dummy-prefix"},
    {Groups({0x2001}), Groups({0x2001, 0x1ff}, F), "ietf-protocol"},
    {Groups({0x2001}), Groups({0x2001, 0}, F), "teredo"},
    {Groups({0x2001, 1, 0, 0, 0, 0, 0, 1}), Groups({0x2001, 1, 0, 0, 0, 0, 0, 1}), "pcp-anycast"},
    {Groups({0x2001, 1, 0, 0, 0, 0, 0, 2}), Groups({0x2001, 1, 0, 0, 0, 0, 0, 2}), "turn-anycast"},
    {Groups({0x2001, 1, 0, 0, 0, 0, 0, 3}), Groups({0x2001, 1, 0, 0, 0, 0, 0, 3}), "srp-anycast"},
    {Groups({0x2001, 2}), Groups({0x2001, 2, 0}, F), "benchmarking"},
    {Groups({0x2001, 3}), Groups({0x2001, 3}, F), "amt"},
    {Groups({0x2001, 4, 0x112}), Groups({0x2001, 4, 0x112}, F), "as112"},
    {Groups({0x2001, 0x10}), Groups({0x2001, 0x1f}, F), "orchid"},
    {Groups({0x2001, 0x20}), Groups({0x2001, 0x2f}, F), "orchid-v2"},
    {Groups({0x2001, 0x30}), Groups({0x2001, 0x3f}, F), "drone-remote-id"},
    {Groups({0x2001, 0xdb8}), Groups({0x2001, 0xdb8}, F), "documentation"},
    {Groups({0x2002}), Groups({0x2002}, F), "6to4"},
    {Groups({0x2620, 0x4f, 0x8000}), Groups({0x2620, 0x4f, 0x8000}, F), "as112"},
    {Groups({0x3fff}), Groups({0x3fff, 0xfff}, F), "documentation"},
    {Groups({0x5f00}), Groups({0x5f00}, F), "srv6-sid"},
    {Groups({0xfc00}), Groups({0xfdff}, F), "unique-local"},
    {Groups({0xfe80}), Groups({0xfebf}, F), "link-local"},
    {Groups({0xfec0}), Groups({0xfeff}, F), "site-local"},
    {Groups({0xff00}), Groups({}, F), "multicast"},
};

// What names an address no special block holds: the deprecated
// IPv4-compatible block (RFC 4291) and global unicast 2000::/3; the rest of
// the space is reserved by the IETF.
const SpecialRange UnlistedRanges[] = {
    {Groups({}), Groups({0, 0, 0, 0, 0, 0}, F), "ipv4-compatible"},
    {Groups({0x2000}), Groups({0x3fff}, F), "global"},
};

// The scopes of RFC 4291 and RFC 7346 by the low digit of the first group;
// the digits not named here are unassigned.
const std::map<unsigned, std::string> Scopes = {
    {0x0, "reserved-scope"},     {0x1, "interface-local-scope"}, {0x2, "link-local-scope"},
    {0x3, "realm-local-scope"},  {0x4, "admin-local-scope"},     {0x5, "site-local-scope"},
    {0x8, "organization-local-scope"}, {0xe, "global-scope"},   {0xf, "reserved-scope"},
};

bool Within(const SpecialRange &range, Bits address)
{
    return range.first <= address && address <= range.last;
}

Names Expected(Bits address)
{
    Names names;
    for (const SpecialRange &range : SpecialRanges)
        if (Within(range, address))
            names.push_back(range.name);
    const unsigned firstGroup = static_cast<unsigned>(address >> 112);
    if (firstGroup >= 0xff00) {
        const auto scope = Scopes.find(firstGroup & 0xf);
        names.push_back(scope == Scopes.end() ? "unassigned-scope" : scope->second);
    }
    if (!names.empty())
        return names;
    for (const SpecialRange &range : UnlistedRanges)
        if (Within(range, address))
            return {range.name};
    return {"reserved"};
}

Names Written(Bits address)
{
    Names names;
    for (const std::string_view name : TypesOf(IPv6(address)))
        names.emplace_back(name);
    return names;
}

TEST(TypesOfIPv6, EveryBlockAtBothEndsAndJustOutside)
{
    std::mt19937_64 random(616);
    std::vector<SpecialRange> ranges(std::begin(SpecialRanges), std::end(SpecialRanges));
    ranges.insert(ranges.end(), std::begin(UnlistedRanges), std::end(UnlistedRanges));
    for (const SpecialRange &range : ranges) {
        std::vector<Bits> probes = {range.first, range.last};
        if (range.first != 0)
            probes.push_back(range.first - 1);
        if (range.last != ~Bits{0})
            probes.push_back(range.last + 1);
        // And a few inside, anywhere from one end to the other.
        const Bits span = range.last - range.first;
        for (int sample = 0; sample < 8 && span > 0; ++sample) {
            const Bits offset = (Bits{random()} << 64 | random()) % span;
            probes.push_back(range.first + offset);
        }
        for (const Bits address : probes)
            EXPECT_EQ(Written(address), Expected(address)) << FullText(address) << " near " << range.name;
    }
}

TEST(TypesOfIPv6, RandomAddressesAndEveryLeadingGroup)
{
    std::mt19937_64 random(4291);
    for (int sample = 0; sample < 100000; ++sample) {
        const Bits address = Bits{random()} << 64 | random();
        ASSERT_EQ(Written(address), Expected(address)) << FullText(address);
    }
    // Every first group, so that each block's first digits and the multicast
    // flags and scopes are all met.
    for (unsigned group = 0; group <= 0xffff; ++group) {
        const Bits address = Bits{group} << 112 | random();
        ASSERT_EQ(Written(address), Expected(address)) << FullText(address);
    }
}

TEST(TypesOfIPv6, WellKnownAddresses)
{
    const std::pair<Bits, Names> cases[] = {
        {Groups({0, 0, 0, 0, 0, 0, 0, 1}), {"loopback"}},
        {Groups({0, 0, 0, 0, 0, 0xffff, 0xc000, 0x0201}), {"ipv4-mapped"}},
        {Groups({0, 0, 0, 0, 0, 0, 0xc000, 0x0201}), {"ipv4-compatible"}},
        {Groups({0, 0, 0, 0, 0, 0, 0, 2}), {"ipv4-compatible"}},
        {Groups({0, 0, 0, 0, 0, 1}), {"reserved"}},
        {Groups({0x100, 0, 0, 2}), {"reserved"}},
        {Groups({0x1fff}, F), {"reserved"}},
        {Groups({0x2000}), {"global"}},
        {Groups({0x3fff, 0x1000}), {"global"}},
        {Groups({0x4000, 0, 0, 0, 0, 0, 0, 1}), {"reserved"}},
        {Groups({0x5f00, 1}), {"srv6-sid"}},
        {Groups({0xe000}), {"reserved"}},
        {Groups({0xfe00}), {"reserved"}},
        {Groups({0x2001, 0, 0, 0, 0, 0, 0, 1}), {"ietf-protocol", "teredo"}},
        {Groups({0x2001, 1, 0, 0, 0, 0, 0, 1}), {"ietf-protocol", "pcp-anycast"}},
        {Groups({0x2001, 1, 0, 0, 0, 0, 0, 4}), {"ietf-protocol"}},
        {Groups({0x2001, 0xdb8, 0, 0, 0, 0, 0, 1}), {"documentation"}},
        {Groups({0x2001, 0x4860, 0, 0, 0, 0, 0, 0x8888}), {"global"}},
        {Groups({0xfd12, 0x3456}), {"unique-local"}},
        {Groups({0xff02, 0, 0, 0, 0, 0, 0, 1}), {"multicast", "link-local-scope"}},
        {Groups({0xff05, 0, 0, 0, 0, 0, 1, 3}), {"multicast", "site-local-scope"}},
        {Groups({0xff0e, 0, 0, 0, 0, 0, 0, 0x101}), {"multicast", "global-scope"}},
        {Groups({0xff3e, 0x30, 0x2001, 0xdb8}), {"multicast", "global-scope"}}, // flags aside
        {Groups({0xff06}), {"multicast", "unassigned-scope"}},
        {Groups({0xff0f}), {"multicast", "reserved-scope"}},
    };
    for (const auto &[address, names] : cases)
        EXPECT_EQ(Written(address), names) << FullText(address);
}

} // namespace
