// The ip6.arpa names of IPv6 blocks against the rule spelt out here with
// plain 128-bit arithmetic: a /128 names its 32 nibbles lowest first, any
// other prefix the zones of the next nibble boundary that cover it.

#include "ipv6.h"
#include "net/reverse.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace velnorix::net;
using namespace velnorix::net::testing;

namespace {

using Names = std::vector<std::string>;

Bits Mask(int prefix)
{
    return prefix == 0 ? 0 : ~Bits{0} << (128 - prefix);
}

Block PrefixBlock(Bits address, int prefix)
{
    return {IPv6(address), Mask(prefix), MaskForm::Prefix};
}

// The first `nibbles` nibbles of the address as labels, last first.
std::string Zone(Bits address, int nibbles)
{
    std::string name;
    for (int nibble = nibbles - 1; nibble >= 0; --nibble) {
        name += "0123456789abcdef"[static_cast<unsigned>(address >> (124 - 4 * nibble)) & 0xf];
        name += '.';
    }
    return name + "ip6.arpa";
}

Names Expected(Bits address, int prefix)
{
    if (prefix == 128)
        return {Zone(address, 32)};
    if (prefix == 0)
        return {"ip6.arpa"}; // the root zone; a zone of no nibble would shift by 128 below
    const int nibbles = (prefix + 3) / 4;
    const Bits network = address & Mask(prefix);
    Names zones;
    for (Bits zone = 0; zone < Bits{1} << (4 * nibbles - prefix); ++zone)
        zones.push_back(Zone(network + (zone << (128 - 4 * nibbles)), nibbles));
    return zones;
}

// Each name written into a buffer of exactly Room bytes, so that the sanitizer
// build catches a write past it.
Names Written(const Block &block)
{
    const ReverseNames names(block);
    Names written;
    for (std::size_t index = 0; index < names.Count(); ++index) {
        std::vector<char> room(ReverseNames::Room);
        written.emplace_back(room.data(), names.Write(room.data(), index));
    }
    return written;
}

TEST(ReverseNamesIPv6, SingleAddressesZonesAndCoveringZones)
{
    const Bits documentation = Groups({0x2001, 0xdb8});
    const std::tuple<Bits, int, Names> cases[] = {
        {Groups({0x2001, 0xdb8, 0, 0, 0, 0, 0, 1}), 128,
         {"1.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa"}},
        {Groups({}, 0xffff), 128, {"f.f.f.f.f.f.f.f.f.f.f.f.f.f.f.f.f.f.f.f.f.f.f.f.f.f.f.f.f.f.f.f.ip6.arpa"}},
        {documentation, 32, {"8.b.d.0.1.0.0.2.ip6.arpa"}},
        {documentation + 0x1234, 32, {"8.b.d.0.1.0.0.2.ip6.arpa"}}, // the host bits aside
        {documentation, 30,
         {"8.b.d.0.1.0.0.2.ip6.arpa", "9.b.d.0.1.0.0.2.ip6.arpa", "a.b.d.0.1.0.0.2.ip6.arpa",
          "b.b.d.0.1.0.0.2.ip6.arpa"}},
        {documentation, 29, {"8.b.d.0.1.0.0.2.ip6.arpa", "9.b.d.0.1.0.0.2.ip6.arpa", "a.b.d.0.1.0.0.2.ip6.arpa",
                             "b.b.d.0.1.0.0.2.ip6.arpa", "c.b.d.0.1.0.0.2.ip6.arpa", "d.b.d.0.1.0.0.2.ip6.arpa",
                             "e.b.d.0.1.0.0.2.ip6.arpa", "f.b.d.0.1.0.0.2.ip6.arpa"}},
        {Groups({0x2001, 0xdb8, 0xabcd, 0x12}), 63, {"2.1.0.0.d.c.b.a.8.b.d.0.1.0.0.2.ip6.arpa",
                                                    "3.1.0.0.d.c.b.a.8.b.d.0.1.0.0.2.ip6.arpa"}},
        {Groups({0xfe80}), 10, {"8.e.f.ip6.arpa", "9.e.f.ip6.arpa", "a.e.f.ip6.arpa", "b.e.f.ip6.arpa"}},
        {Groups({0x2001}), 0, {"ip6.arpa"}},
        {Groups({0x8000}), 1, {"8.ip6.arpa", "9.ip6.arpa", "a.ip6.arpa", "b.ip6.arpa", "c.ip6.arpa", "d.ip6.arpa",
                               "e.ip6.arpa", "f.ip6.arpa"}},
        {Groups({0x2001, 0xdb8, 0, 0, 0, 0, 0, 0xff}), 127,
         {"e.f.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa",
          "f.f.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa"}},
    };
    for (const auto &[address, prefix, names] : cases)
        EXPECT_EQ(Written(PrefixBlock(address, prefix)), names) << FullText(address) << "/" << prefix;
}

TEST(ReverseNamesIPv6, EveryPrefixOfRandomAddresses)
{
    std::mt19937_64 random(3596);
    for (int sample = 0; sample < 200; ++sample) {
        const Bits address = Bits{random()} << 64 | random();
        for (int prefix = 0; prefix <= 128; ++prefix)
            ASSERT_EQ(Written(PrefixBlock(address, prefix)), Expected(address, prefix))
                << FullText(address) << "/" << prefix;
    }
    // At the ends of the space, where a carry into the next zone would show.
    for (const Bits address : {Bits{0}, ~Bits{0}})
        for (int prefix = 0; prefix <= 128; ++prefix)
            ASSERT_EQ(Written(PrefixBlock(address, prefix)), Expected(address, prefix))
                << FullText(address) << "/" << prefix;
}

} // namespace
