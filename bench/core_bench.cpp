// The core's report builders and readers, timed by Google Benchmark. The
// counters give the cost of one group or one report line, and how often the
// builders reach the heap once the report's buffer has grown.

#include "allocations.h"

#include "commands/info.h"
#include "commands/json.h"
#include "commands/textrecord.h"
#include "commands/tsv.h"
#include "net/ranges.h"
#include "window/Uipaddress.h"
#include "window/calculations.h"
#include "window/conversion.h"
#include "window/reports.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <random>
#include <unistd.h>

using namespace velnorix;

namespace {

// Lines of a subnet report: five headings and three per group.
constexpr double SubnetLines(std::int64_t groups)
{
    return 5.0 + 3.0 * static_cast<double>(groups);
}

// Streams the report as the command line does, through the spill, so that
// only the line building and the appending are timed.
void SubnetReportPerGroup(benchmark::State &state)
{
    const std::int64_t groups = state.range(0);
    const SubnetDivision division = SubnetDivision::FromFields(std::to_string(groups), "8", "10.0.0.0");
    std::size_t bytes = 0;
    std::size_t allocations = 0;
    for (auto _ : state) {
        PanelAppender panel(false, [&bytes](std::string_view piece) { bytes += piece.size(); });
        const std::size_t before = HeapAllocations();
        SubnetReport(division, panel);
        panel.Flush();
        allocations += HeapAllocations() - before;
    }
    state.SetItemsProcessed(state.iterations() * groups);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.counters["ns_per_line"] = benchmark::Counter(SubnetLines(groups) * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Constant from one group count to the next when no line reaches the heap.
    state.counters["allocs_per_report"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(SubnetReportPerGroup)->Arg(1)->Arg(256)->Arg(4096)->Arg(65536)->Unit(benchmark::kMicrosecond);

void MaskReportWhole(benchmark::State &state)
{
    const ComputerMask computers = ComputerMask::FromField("1000");
    for (auto _ : state) {
        PanelAppender panel(false);
        MaskReport(computers, panel);
        benchmark::DoNotOptimize(panel.Text().data());
    }
}
BENCHMARK(MaskReportWhole);

// The readers behind every field: the integer fields, the lenient dotted
// addresses and the begin-address scan.
void ReadIntegerField(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(StrToInt("65536"));
}
BENCHMARK(ReadIntegerField);

void ReadDottedAddress(benchmark::State &state)
{
    OctetArray bytes{};
    for (auto _ : state) {
        TIPAddress::TextToBytes("192.168.100.200", bytes);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(ReadDottedAddress);

void ScanBeginAddressField(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanBeginAddress("192.168.100.200"));
}
BENCHMARK(ScanBeginAddressField);

// Info records of random blocks, as the command writes them, in each format:
// the hand-written JSON writer against nlohmann/json building each record and
// dumping it, the measure behind keeping the writer by hand; and text and
// TSV, which goal 11 holds to JSON's time.
std::vector<net::Block> RandomBlocks()
{
    std::mt19937 random(14);
    std::vector<net::Block> blocks;
    for (int i = 0; i < 1000; ++i) {
        const int prefix = static_cast<int>(random() % 33);
        blocks.push_back({net::IPv4(random()), net::PrefixMask(net::Family::IPv4, prefix), net::MaskForm::Prefix});
    }
    return blocks;
}

// Output to /dev/null, written out before the file is closed.
class NullOutput {
public:
    NullOutput() : out(file) {}
    ~NullOutput()
    {
        out.Flush();
        close(file);
    }
    commands::Output &Out() { return out; }

private:
    int file = open("/dev/null", O_WRONLY);
    commands::Output out;
};

// Writes the records through `writer` as the command reaches it, per record.
template <class Writer>
void InfoRecords(benchmark::State &state, Writer &writer)
{
    const std::vector<net::Block> blocks = RandomBlocks();
    for (auto _ : state)
        for (const net::Block &block : blocks)
            commands::WriteInfoRecord(writer, "10.0.0.1/24", block, net::PointToPoint::Rfc3021);
    writer.Finish();
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(blocks.size()));
}

void InfoRecordJsonByHand(benchmark::State &state)
{
    NullOutput null;
    commands::JsonWriter writer(null.Out());
    InfoRecords(state, writer);
}
BENCHMARK(InfoRecordJsonByHand);

void InfoRecordText(benchmark::State &state, commands::Language language)
{
    NullOutput null;
    commands::TextWriter writer(null.Out(), language);
    InfoRecords(state, writer);
}
BENCHMARK_CAPTURE(InfoRecordText, English, commands::Language::English);
BENCHMARK_CAPTURE(InfoRecordText, Chinese, commands::Language::Chinese);

void InfoRecordTsv(benchmark::State &state)
{
    NullOutput null;
    commands::TsvWriter writer(null.Out());
    InfoRecords(state, writer);
}
BENCHMARK(InfoRecordTsv);

// The same record handed to nlohmann/json field by field, and dumped.
class NlohmannWriter final : public commands::RecordWriter {
public:
    explicit NlohmannWriter(commands::Output &out) : out(out) {}

    void BeginRecord() override { record = nlohmann::ordered_json::object(); }
    void EndRecord() override
    {
        out.Write(record.dump());
        out.Put('\n');
    }
    void Null(std::string_view key) override { Field(key) = nullptr; }
    void String(std::string_view key, std::string_view value) override { Field(key) = value; }
    void Integer(std::string_view key, std::int64_t value) override { Field(key) = value; }
    void Number(std::string_view key, net::Count value) override
    {
        Field(key) = static_cast<std::uint64_t>(value.low);
    }
    void Bool(std::string_view key, bool value) override { Field(key) = value; }
    void BeginList(std::string_view key) override { list = &(Field(key) = nlohmann::ordered_json::array()); }
    void Item(std::string_view value) override { list->push_back(value); }
    void EndList() override {}
    void BeginGroup(std::string_view key) override { group = &(record[std::string(key)] = nlohmann::ordered_json::object()); }
    void EndGroup() override { group = nullptr; }
    void Finish() override {}

private:
    commands::Output &out;
    nlohmann::ordered_json record;
    nlohmann::ordered_json *list = nullptr, *group = nullptr;
    nlohmann::ordered_json &Field(std::string_view key) { return (group ? *group : record)[std::string(key)]; }
};

void InfoRecordJsonNlohmann(benchmark::State &state)
{
    NullOutput null;
    NlohmannWriter writer(null.Out());
    InfoRecords<commands::RecordWriter>(state, writer);
}
BENCHMARK(InfoRecordJsonNlohmann);

// Random route-like prefixes of a family: network addresses without host
// bits, IPv6 ones inside 2000::/3, with lengths weighted roughly as in a
// routing table (/24 for most IPv4 ones, /48 then /32 for IPv6).
std::vector<net::Range> RandomRoutes(net::Family family, std::int64_t count)
{
    const bool v4 = family == net::Family::IPv4;
    using Shares = std::vector<std::pair<int, double>>; // prefix length, share in percent
    const Shares shares = v4 ? Shares{{16, 2}, {20, 4}, {22, 11}, {23, 9}, {24, 73}, {32, 1}}
                             : Shares{{29, 3}, {32, 14}, {36, 4}, {40, 7}, {44, 9}, {48, 62}, {64, 1}};
    std::vector<double> weights(net::Width(family) + 1);
    for (const auto &[length, share] : shares)
        weights[length] = share;
    std::discrete_distribution<int> prefixLength(weights.begin(), weights.end());
    std::mt19937_64 random(16);
    std::vector<net::Range> routes;
    for (std::int64_t i = 0; i < count; ++i) {
        const net::Bits hostBits = net::LowOnes(net::Width(family) - prefixLength(random));
        const net::Bits address = v4 ? net::Bits{random() >> 32} : net::Bits{random() >> 3 | 1ull << 61} << 64 | random();
        routes.push_back({family, address & ~hostBits, address | hostBits});
    }
    return routes;
}

// The union of route-like prefixes as aggregate gathers, merges and visits
// them, without the reading and writing: the sort, and how its time grows.
void MergeRoutes(benchmark::State &state)
{
    const std::vector<net::Range> routes =
        RandomRoutes(state.range(0) == 4 ? net::Family::IPv4 : net::Family::IPv6, state.range(1));
    for (auto _ : state) {
        net::RangeSet set;
        for (const net::Range &route : routes)
            set.Add(route);
        set.Merge();
        std::size_t ranges = 0;
        set.ForEachRange([&ranges](const net::Range &) { ++ranges; });
        benchmark::DoNotOptimize(ranges);
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
}
BENCHMARK(MergeRoutes)
    ->ArgNames({"family", "routes"})
    ->Args({4, 1000000})
    ->Args({6, 250000})
    ->Args({6, 1000000})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
