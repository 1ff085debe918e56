#include "info.h"

#include "Uipaddress.h"
#include "net/registry.h"
#include "net/reverse.h"
#include "net/text.h"

namespace velnorix::commands {

namespace {

// The class and default mask as the window's network report gives them; no
// class (first octets 248 to 255) and no default mask (D, E) are null.
void WriteClass(RecordWriter &writer, net::Address address)
{
    const std::string kind = TIPAddress::GetKind(static_cast<std::uint8_t>(address.value >> 24));
    const std::string mask = TIPAddress::GetDefaultMask(kind);
    if (kind == NoAddressKind)
        writer.Null("class");
    else
        writer.String("class", kind);
    if (mask.empty())
        writer.Null("default_mask");
    else
        writer.String("default_mask", mask);
}

void WriteTypes(RecordWriter &writer, net::Address address)
{
    writer.BeginList("type");
    for (const std::string_view name : net::TypesOf(address))
        writer.Item(name);
    writer.EndList();
}

void WriteReverse(RecordWriter &writer, const net::Block &block)
{
    writer.BeginList("reverse");
    char name[net::ReverseNameRoom];
    const std::size_t count = net::ReverseNameCount(block);
    for (std::size_t index = 0; index < count; ++index)
        writer.Item({name, net::WriteReverseName(name, block, index)});
    writer.EndList();
}

// The address and the netmask in one written form, as a group.
template <std::size_t Room>
void WriteForms(RecordWriter &writer, std::string_view group, const net::Block &block,
                char *(*write)(char *, net::Address))
{
    char text[Room];
    writer.BeginGroup(group);
    writer.String("address", {text, write(text, block.address)});
    writer.String("netmask", {text, write(text, {block.family(), block.netmask})});
    writer.EndGroup();
}

} // namespace

void WriteInfoRecord(RecordWriter &writer, std::string_view input, const net::Block &block, net::PointToPoint rule)
{
    const net::Family family = block.family();
    const net::HostRange hosts = net::Hosts(block, rule);
    const std::optional<int> prefix = block.Prefix();
    writer.BeginRecord();
    writer.String("input", input);
    writer.Integer("family", static_cast<int>(family));
    writer.Address("address", block.address);
    if (prefix)
        writer.Integer("prefix", *prefix);
    else
        writer.Null("prefix");
    writer.Address("netmask", net::Address{family, block.netmask});
    writer.Address("wildcard", net::Address{family, block.Wildcard()});
    writer.Bool("contiguous", prefix.has_value());
    writer.Address("network", block.Lowest());
    writer.Address("broadcast", hosts.broadcast);
    writer.Address("first_host", hosts.first);
    writer.Address("last_host", hosts.last);
    writer.Address("lowest", block.Lowest());
    writer.Address("highest", block.Highest());
    writer.Number("addresses", block.Size());
    writer.OptionalNumber("hosts", hosts.hosts);
    WriteClass(writer, block.address);
    WriteTypes(writer, block.address);
    WriteReverse(writer, block);
    WriteForms<net::BinaryRoom>(writer, "binary", block, net::WriteBinary);
    WriteForms<net::HexRoom>(writer, "hex", block, net::WriteHex);
    writer.EndRecord();
}

} // namespace velnorix::commands
