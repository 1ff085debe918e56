#include "reverse.h"

#include <charconv>
#include <cstring>

namespace velnorix::net {

namespace {

constexpr char Suffix[] = "in-addr.arpa";

// Whole octets the zones of a contiguous prefix name: a prefix off an octet
// boundary is covered by the zones of the next one.
int ZoneOctets(int prefix)
{
    return (prefix + 7) / 8;
}

bool Classless(int prefix)
{
    return prefix > 24 && prefix < 32;
}

char *WriteOctet(char *out, std::uint32_t address, int octet)
{
    return std::to_chars(out, out + 3, (address >> (24 - 8 * octet)) & 0xFF).ptr;
}

// The first `octets` octets of the address, last first, then the suffix.
char *WriteZone(char *out, std::uint32_t address, int octets)
{
    for (int octet = octets - 1; octet >= 0; --octet) {
        out = WriteOctet(out, address, octet);
        *out++ = '.';
    }
    std::memcpy(out, Suffix, sizeof Suffix - 1);
    return out + sizeof Suffix - 1;
}

} // namespace

std::size_t ReverseNameCount(const Block &block)
{
    const std::optional<int> prefix = block.Prefix();
    if (!prefix || *prefix % 8 == 0 || Classless(*prefix))
        return 1;
    return std::size_t{1} << (8 * ZoneOctets(*prefix) - *prefix);
}

char *WriteReverseName(char *out, const Block &block, std::size_t index)
{
    const std::optional<int> prefix = block.Prefix();
    const std::uint32_t address = static_cast<std::uint32_t>(block.address.value);
    if (!prefix)
        return WriteZone(out, address, 4);
    const std::uint32_t network = static_cast<std::uint32_t>(block.Lowest().value);
    if (Classless(*prefix)) {
        out = WriteOctet(out, network, 3);
        *out++ = '-';
        out = WriteOctet(out, static_cast<std::uint32_t>(block.Highest().value), 3);
        *out++ = '.';
        return WriteZone(out, network, 3);
    }
    const int octets = ZoneOctets(*prefix);
    // The index counts zones at the octet boundary; 64 bits, as /0 shifts it by 32.
    const std::uint64_t step = std::uint64_t{index} << (32 - 8 * octets);
    const std::uint32_t zone = octets == 4 ? address : network + static_cast<std::uint32_t>(step);
    return WriteZone(out, zone, octets);
}

} // namespace velnorix::net
