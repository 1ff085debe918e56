#include "reverse.h"

namespace velnorix::net {

namespace {

constexpr char Suffix[] = "in-addr.arpa";

} // namespace

ReverseNames::ReverseNames(const Block &block)
{
    const std::optional<int> prefix = block.Prefix();
    first = static_cast<std::uint32_t>(block.address.value);
    if (prefix && *prefix < 32)
        first = static_cast<std::uint32_t>(block.Lowest().value);
    const bool classless = prefix && *prefix > 24 && *prefix < 32;
    if (classless) {
        char *end = WriteOctetAndDot(label.data(), Octet(first, 3));
        end[-1] = '-';
        end = WriteOctetAndDot(end, Octet(static_cast<std::uint32_t>(block.Highest().value), 3));
        labelSize = static_cast<std::size_t>(end - label.data());
        octets = 3;
    } else if (prefix && *prefix < 32) {
        // A prefix off an octet boundary is covered by the zones of the next one.
        octets = (*prefix + 7) / 8;
        count = std::size_t{1} << (8 * octets - *prefix);
    }
    // The octets after the first label, last first, then the suffix.
    char *end = tail.data();
    for (int octet = classless ? octets - 1 : octets - 2; octet >= 0; --octet)
        end = WriteOctetAndDot(end, Octet(first, octet));
    std::memcpy(end, Suffix, sizeof Suffix - 1);
    tailSize = static_cast<std::size_t>(end - tail.data()) + sizeof Suffix - 1;
}

} // namespace velnorix::net
