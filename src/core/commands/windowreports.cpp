#include "windowreports.h"

#include "json.h"
#include "messages.h"
#include "net/address.h"
#include "tsv.h"
#include "window/calculations.h"
#include "window/exceptions.h"
#include "window/panelappend.h"
#include "window/reports.h"

#include <memory>

namespace velnorix::commands {

namespace {

// Writes the report as it is spilt, holding back line breaks until text
// follows them, so that the trailing empty lines are never written.
class TrimmedText {
public:
    explicit TrimmedText(Output &out) : out(out) {}

    void Write(std::string_view piece)
    {
        const std::size_t end = piece.find_last_not_of('\n');
        if (end == std::string_view::npos) {
            heldBreaks += piece.size();
            return;
        }
        for (; heldBreaks > 0; --heldBreaks)
            out.Put('\n');
        out.Write(piece.substr(0, end + 1));
        heldBreaks = piece.size() - end - 1;
        wroteText = true;
    }

    // The last line ends with its break.
    void Finish()
    {
        if (wroteText)
            out.Put('\n');
    }

private:
    Output &out;
    std::size_t heldBreaks = 0;
    bool wroteText = false;
};

AddressFields Fields(const Request &request)
{
    return {request.Address, request.Mask, request.Gate, request.Segments};
}

TIPAddress AddressRecord(const Request &request)
{
    TIPAddress address;
    ReadAddressFields(address, Fields(request));
    address.ComputeNet();
    return address;
}

void AddTextReport(const Request &request, PanelAppender &panel)
{
    switch (request.command) {
    case Command::Network: {
        TIPAddress address;
        const bool chinese = request.language.value_or(Language::Chinese) == Language::Chinese;
        panel.Add(NetworkReport(address, Fields(request), chinese));
        break;
    }
    case Command::Broadcast: {
        TIPAddress address = AddressRecord(request);
        panel.Add(BroadcastReport(address));
        break;
    }
    case Command::Subnet:
        SubnetReport(SubnetDivision::FromFields(request.Segments, request.BeginBits, request.BeginAddress), panel);
        break;
    case Command::Mask:
        MaskReport(ComputerMask::FromField(request.Computers), panel);
        break;
    default: // the commands of the net model have no window report
        break;
    }
}

void WriteText(const Request &request, Output &out)
{
    TrimmedText text(out);
    PanelAppender panel(false, [&text](std::string_view piece) { text.Write(piece); });
    AddTextReport(request, panel);
    panel.Flush();
    text.Finish();
}

void Dotted(RecordWriter &writer, std::string_view key, std::uint32_t address)
{
    AddressField(writer, key, net::IPv4(address));
}

// Empty texts of the window (no class, no default mask) are null.
void TextOrNull(RecordWriter &writer, std::string_view key, std::string_view text)
{
    if (text.empty() || text == NoClassText)
        writer.Null(key);
    else
        writer.String(key, text);
}

void NetworkRecord(const Request &request, RecordWriter &writer)
{
    const TIPAddress address = AddressRecord(request);
    const std::string kind = TIPAddress::GetKind(address.AddrBytes[3]);
    writer.BeginRecord();
    Dotted(writer, "address", AddressNumber(address.AddrBytes));
    Dotted(writer, "mask", AddressNumber(address.MaskBytes));
    Dotted(writer, "gate", AddressNumber(address.GateBytes));
    writer.Integer("segments", address.IPSegCount);
    Dotted(writer, "network", AddressNumber(address.NetBytes));
    TextOrNull(writer, "class", kind);
    TextOrNull(writer, "default_mask", TIPAddress::GetDefaultMask(kind));
    writer.EndRecord();
}

void BroadcastRecord(const Request &request, RecordWriter &writer)
{
    TIPAddress address = AddressRecord(request);
    writer.BeginRecord();
    writer.String("broadcast", address.GetBroadcastText());
    writer.EndRecord();
}

void SubnetRecords(const Request &request, RecordWriter &writer)
{
    const SubnetDivision division =
        SubnetDivision::FromFields(request.Segments, request.BeginBits, request.BeginAddress);
    for (std::uint32_t group = 0; group < division.GroupCount(); ++group) {
        const std::uint32_t start = division.GroupStart(group);
        writer.BeginRecord();
        writer.Integer("group", group);
        Dotted(writer, "start", start);
        Dotted(writer, "end", division.GroupEnd(start));
        Dotted(writer, "broadcast", division.GroupBroadcast(start));
        Dotted(writer, "mask", division.Mask());
        writer.Integer("subnet_bits", division.SubnetBits);
        writer.Integer("begin_bits", division.BeginBits);
        writer.Integer("total_bits", division.TotalBits());
        writer.Integer("per_segment", division.PerSegmentCount());
        writer.EndRecord();
    }
}

void MaskRecord(const Request &request, RecordWriter &writer)
{
    const ComputerMask computers = ComputerMask::FromField(request.Computers);
    writer.BeginRecord();
    writer.Integer("computers", computers.Computers());
    writer.Integer("addresses", computers.AddressTotal);
    Dotted(writer, "mask", computers.Mask());
    writer.EndRecord();
}

void WriteRecords(const Request &request, RecordWriter &writer)
{
    switch (request.command) {
    case Command::Network:
        return NetworkRecord(request, writer);
    case Command::Broadcast:
        return BroadcastRecord(request, writer);
    case Command::Subnet:
        return SubnetRecords(request, writer);
    case Command::Mask:
        return MaskRecord(request, writer);
    default:
        return;
    }
}

} // namespace

bool WriteWindowReport(const Request &request, Output &out, std::string &refusal)
{
    try {
        if (request.format == Format::Text) {
            WriteText(request, out);
        } else if (request.format == Format::Json) {
            JsonWriter writer(out);
            WriteRecords(request, writer);
        } else {
            TsvWriter writer(out);
            WriteRecords(request, writer);
        }
    } catch (const EConvertError &error) { // the box shows the text as typed, a terminal must not
        refusal = ExceptionBoxText(EConvertError::MessageQuoting(Quoted(error.Text())));
        return false;
    } catch (const Exception &error) {
        refusal = ExceptionBoxText(error.Message());
        return false;
    }
    return true;
}

} // namespace velnorix::commands
