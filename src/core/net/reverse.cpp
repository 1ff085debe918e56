#include "reverse.h"

namespace velnorix::net {

namespace {

// Each nibble's hexadecimal digit and a dot, laid out as the octets' decimal
// texts are, so that one writer takes the labels of both families.
constexpr std::array<OctetText, 16> MakeNibbleTexts()
{
    std::array<OctetText, 16> nibbles{};
    for (int value = 0; value < 16; ++value)
        nibbles[value] = {{"0123456789abcdef"[value], '.'}, 1};
    return nibbles;
}

constexpr std::array<OctetText, 16> NibbleTexts = MakeNibbleTexts();

// How a family's reverse names are spelt: labels of 8 bits in decimal under
// in-addr.arpa, or of 4 bits in hexadecimal under ip6.arpa.
struct Spelling {
    int width;
    int labelBits;
    const OctetText *texts;
    std::string_view suffix;

    // The index-th label of an address, from its most significant end.
    const OctetText &Label(Bits address, int index) const
    {
        const Bits label = (address >> (width - labelBits * (index + 1))) & ((1u << labelBits) - 1);
        return texts[static_cast<std::size_t>(label)];
    }
};

constexpr Spelling InAddrArpa{32, 8, OctetTexts.data(), "in-addr.arpa"};
constexpr Spelling Ip6Arpa{128, 4, NibbleTexts.data(), "ip6.arpa"};

} // namespace

ReverseNames::ReverseNames(const Block &block)
{
    const Spelling &spelling = block.family() == Family::IPv4 ? InAddrArpa : Ip6Arpa;
    // A single address, or a non-contiguous mask, names the address.
    const int prefix = block.Prefix().value_or(spelling.width);
    const Bits first = prefix == spelling.width ? block.address.value : block.Lowest().value;
    int labels = (prefix + spelling.labelBits - 1) / spelling.labelBits; // that a zone's name holds
    char *end = tail.data();
    if (block.family() == Family::IPv4 && prefix > 24 && prefix < 32) {
        // Classless: the first label spans the block's last octets.
        end = WriteLabel(end, spelling.Label(first, --labels));
        end[-1] = '-';
        end = WriteLabel(end, spelling.Label(block.Highest().value, labels));
    } else if (labels * spelling.labelBits > prefix) {
        // Off a label boundary: the zones of the next one cover the block.
        count = std::size_t{1} << (labels * spelling.labelBits - prefix);
        firstLabels = &spelling.Label(first, --labels);
    }
    // The labels, last first, then the suffix.
    for (int label = labels - 1; label >= 0; --label)
        end = WriteLabel(end, spelling.Label(first, label));
    std::memcpy(end, spelling.suffix.data(), spelling.suffix.size());
    tailSize = static_cast<std::size_t>(end - tail.data()) + spelling.suffix.size();
}

} // namespace velnorix::net
