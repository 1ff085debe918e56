#include "block.h"

namespace velnorix::net {

HostRange Hosts(const Block &block, PointToPoint rule)
{
    const Family family = block.family();
    const Address lowest = block.Lowest(), highest = block.Highest();
    const std::optional<int> prefix = block.Prefix();
    if (!prefix)
        return {highest, std::nullopt, std::nullopt, std::nullopt};
    const int hostBits = Width(family) - *prefix;
    if (family == Family::IPv6) {
        // No broadcast; the first address of a subnet is its routers' anycast
        // address (RFC 4291), except on a /127 link (RFC 6164).
        if (hostBits <= 1)
            return {std::nullopt, lowest, highest, block.Size()};
        return {std::nullopt, Address{family, lowest.value + 1}, highest, block.Size().Minus(1)};
    }
    if (hostBits == 0)
        return {std::nullopt, block.address, block.address, Count{1}};
    if (hostBits == 1 && rule == PointToPoint::Rfc3021)
        return {std::nullopt, lowest, highest, Count{2}};
    if (hostBits == 1)
        return {highest, std::nullopt, std::nullopt, Count{0}};
    return {highest, Address{family, lowest.value + 1}, Address{family, highest.value - 1}, block.Size().Minus(2)};
}

} // namespace velnorix::net
