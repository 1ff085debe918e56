#pragma once

#include "address.h"

#include <bit>
#include <optional>

namespace velnorix::net {

// How the text gave the mask: not at all (a single address), as a prefix
// length, as a dotted netmask or as a dotted wildcard (ACL) mask.
enum class MaskForm : std::uint8_t { None, Prefix, Netmask, Wildcard };

// An address with the mask it came with. Whatever the form, `netmask` holds
// the bits every matched address shares with `address`, so a wildcard is
// stored as its complement; it need not be contiguous.
struct Block {
    Address address;
    Bits netmask = 0;
    MaskForm form = MaskForm::None;

    Family family() const { return address.family; }
    bool Contiguous() const { return OnesAtHighEnd(family(), netmask); }
    // The prefix length of a contiguous mask; none for any other. The free
    // bits of such a mask are its trailing zeros, which one instruction
    // counts; an IPv4 mask in 32 bits, inline, as each record asks thrice.
    std::optional<int> Prefix() const
    {
        if (family() == Family::IPv4) {
            const auto mask = static_cast<std::uint32_t>(netmask), free = ~mask;
            if ((free & (free + 1)) != 0)
                return std::nullopt;
            return 32 - std::countr_zero(mask);
        }
        if (!Contiguous())
            return std::nullopt;
        return 128 - TrailingZeros(netmask);
    }
    Bits Wildcard() const { return ~netmask & AllOnes(family()); }
    // The lowest and highest address the mask matches: the window's network
    // (address AND mask) and broadcast (network OR the mask's complement).
    Address Lowest() const { return {family(), address.value & netmask}; }
    Address Highest() const { return {family(), address.value | Wildcard()}; }
    // How many addresses the mask matches: 2 to the power of its free bits.
    Count Size() const { return Count::PowerOfTwo(OneBits(Wildcard())); }

    friend bool operator==(const Block &, const Block &) = default;
};

// How a two-address block (/31) is counted: as a point-to-point link of two
// hosts without a broadcast address (RFC 3021), or as any other block, whose
// network and broadcast addresses leave no host.
enum class PointToPoint : std::uint8_t { Rfc3021, Classic };

// The usable hosts of a block. Fields without a value do not exist for it: a
// single address, an RFC 3021 link and IPv6 have no broadcast address, a
// classic /31 has no hosts, and a non-contiguous mask matches addresses that
// form no range. An IPv6 subnet's hosts leave out its first address, the
// Subnet-Router anycast, but for a /127 or /128.
struct HostRange {
    std::optional<Address> broadcast, first, last;
    std::optional<Count> hosts;
};

HostRange Hosts(const Block &block, PointToPoint rule);

} // namespace velnorix::net
