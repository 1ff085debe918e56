// aggregate, exclude and plan on arbitrary input. Before the first NUL byte,
// lines of items: their union is worked out again by a sweep over the ranges'
// ends, and the blocks of aggregate must cover exactly that union, aligned,
// in order, without two that make one; the first accepted item is also an
// exclude BLOCK with the others taken out of it; the aggregate command's text
// must list the same blocks. After the NUL, bytes that make a plan's block,
// /31 rule and host counts: it must place a set exactly when it fits, pack
// the blocks largest first from the block's start, and leave the rest free.

#include "check.h"
#include "commands/batch.h"
#include "commands/run.h"
#include "net/parse.h"
#include "net/plan.h"
#include "net/text.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace velnorix;
using net::Bits;
using net::Range;

namespace {

// Where the ranges' ends are, weighted: +1 where one starts, -1 after it ends.
using Events = std::vector<std::pair<Bits, int>>;

void AddEvents(Events &events, const Range &range, int weight)
{
    events.push_back({range.first, weight});
    events.push_back({range.last + 1, -weight});
}

// The maximal runs of addresses where `inside` holds for the summed weights.
template <class Inside>
std::vector<Range> Sweep(Events events, Inside inside)
{
    std::sort(events.begin(), events.end());
    std::vector<Range> runs;
    int depth = 0;
    for (std::size_t i = 0; i < events.size();) {
        const Bits at = events[i].first;
        const bool before = inside(depth);
        for (; i < events.size() && events[i].first == at; ++i)
            depth += events[i].second;
        if (!before && inside(depth))
            runs.push_back({net::Family::IPv4, at, at});
        else if (before && !inside(depth))
            runs.back().last = at - 1;
    }
    return runs;
}

// Blocks that must be aligned, in order, apart and with no two halves of one
// larger block; joined into their maximal runs.
std::vector<Range> Runs(const std::vector<net::Block> &blocks)
{
    std::vector<Range> runs;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const net::Block &block = blocks[i];
        REQUIRE(block.Prefix().has_value() && block.address == block.Lowest());
        const Range range = net::RangeOf(block);
        if (i > 0) {
            const net::Block &before = blocks[i - 1];
            REQUIRE(range.first > net::RangeOf(before).last);
            const int bits = 32 - *before.Prefix();
            REQUIRE(!(before.netmask == block.netmask && net::RangeOf(before).last + 1 == range.first
                      && ((range.first >> bits) & 1) == 1));
        }
        if (!runs.empty() && runs.back().last + 1 == range.first)
            runs.back().last = range.last;
        else
            runs.push_back(range);
    }
    return runs;
}

std::vector<net::Block> CoverEach(const std::vector<Range> &ranges)
{
    std::vector<net::Block> blocks;
    for (const Range &range : ranges)
        net::CoverRange(range, [&blocks](const net::Block &block) { blocks.push_back(block); });
    return blocks;
}

// What the aggregate command prints for `text` on its standard input.
std::string AggregateCommand(std::string_view text)
{
    const int in = memfd_create("in", 0), out = memfd_create("out", 0), err = open("/dev/null", O_WRONLY);
    REQUIRE(in >= 0 && out >= 0 && err >= 0);
    REQUIRE(::write(in, text.data(), text.size()) == static_cast<ssize_t>(text.size()));
    REQUIRE(::lseek(in, 0, SEEK_SET) == 0);
    commands::Request request;
    request.command = commands::Command::Aggregate;
    request.operands = {"-"};
    commands::Run(request, commands::Streams{in, out, err}, commands::Language::English);
    std::string printed(static_cast<std::size_t>(::lseek(out, 0, SEEK_END)), '\0');
    REQUIRE(::pread(out, printed.data(), printed.size(), 0) == static_cast<ssize_t>(printed.size()));
    ::close(in), ::close(out), ::close(err);
    return printed;
}

void CheckLists(std::string_view text)
{
    std::vector<Range> items;
    bool longLine = false;
    for (std::size_t begin = 0; begin <= text.size();) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        const std::string_view line = commands::Trimmed(text.substr(begin, end - begin));
        longLine = longLine || end - begin > commands::LineReader::Longest;
        begin = end + 1;
        if (line.empty() || line.starts_with('#'))
            continue;
        const net::ParsedRange parsed = net::ParseRange(line);
        if (!parsed.error) {
            REQUIRE(parsed.range.first <= parsed.range.last);
            items.push_back(parsed.range);
        }
    }

    net::RangeSet set;
    Events events;
    for (const Range &item : items) {
        set.Add(item);
        AddEvents(events, item, 1);
    }
    set.Merge();
    std::vector<net::Block> blocks;
    set.ForEachRange([&blocks](const Range &range) {
        net::CoverRange(range, [&blocks](const net::Block &block) { blocks.push_back(block); });
    });
    REQUIRE(Runs(blocks) == Sweep(events, [](int depth) { return depth > 0; }));

    if (!longLine) {
        std::string listed;
        for (const net::Block &block : blocks)
            listed += net::BlockText(block) + "\n";
        REQUIRE(AggregateCommand(text) == listed);
    }

    if (items.empty())
        return;
    // exclude: the first item less the others.
    net::RangeSet taken;
    Events weighted;
    AddEvents(weighted, items[0], 1000);
    for (std::size_t i = 1; i < items.size(); ++i) {
        taken.Add(items[i]);
        AddEvents(weighted, items[i], 1);
    }
    taken.Merge();
    std::vector<Range> gaps;
    taken.ForEachGap(items[0], [&gaps](const Range &gap) { gaps.push_back(gap); });
    REQUIRE(Runs(CoverEach(gaps)) == Sweep(weighted, [](int depth) { return depth == 1000; }));
}

std::uint64_t AddressesFor(std::uint64_t hosts, net::PointToPoint rule)
{
    if (rule == net::PointToPoint::Rfc3021 && hosts <= 2)
        return hosts;
    std::uint64_t size = 1;
    while (size < hosts + 2)
        size *= 2;
    return size;
}

void CheckPlan(std::string_view bytes)
{
    if (bytes.size() < 6)
        return;
    const auto byte = [&bytes](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const std::uint32_t address = std::uint32_t{byte(0)} << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    const int prefix = byte(4) % 33;
    const auto rule = byte(5) & 1 ? net::PointToPoint::Classic : net::PointToPoint::Rfc3021;
    const net::Block block{net::IPv4(address), net::PrefixMask(net::Family::IPv4, prefix), net::MaskForm::Prefix};
    std::vector<std::uint64_t> hosts;
    for (std::size_t i = 6; i + 2 < bytes.size() && hosts.size() < 1000; i += 3)
        hosts.push_back(1 + ((std::uint64_t{byte(i)} | std::uint64_t{byte(i + 1)} << 8) << (byte(i + 2) % 33)));
    if (hosts.empty())
        return;

    std::vector<int> hostBits;
    for (const std::uint64_t count : hosts)
        hostBits.push_back(net::HostBitsFor(count, rule));
    const net::Plan plan = net::PlaceSubnets(block, hostBits);
    const Bits blockSize = Bits{1} << (32 - prefix), start = block.Lowest().value;
    // Largest first, equal sizes in the order asked: where the sum first
    // passes the block's size, that request finds no room.
    std::vector<std::size_t> order(hosts.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return AddressesFor(hosts[a], rule) > AddressesFor(hosts[b], rule);
    });
    Bits total = 0;
    for (const std::size_t request : order) {
        total += AddressesFor(hosts[request], rule);
        if (total > blockSize) {
            REQUIRE(plan.unplaced && plan.unplaced->request == request && plan.subnets.empty());
            return;
        }
    }
    REQUIRE(!plan.unplaced && plan.subnets.size() == hosts.size());
    Bits next = start;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const net::PlacedSubnet &subnet = plan.subnets[i];
        const Range range = net::RangeOf(subnet.block);
        REQUIRE(subnet.request == order[i]);
        REQUIRE(range.first == next && subnet.block.address == subnet.block.Lowest());
        REQUIRE(range.last - range.first + 1 == AddressesFor(hosts[subnet.request], rule));
        next = range.last + 1;
    }
    REQUIRE(plan.free.has_value() == (next < start + blockSize));
    REQUIRE(!plan.free || (plan.free->first == next && plan.free->last == start + blockSize - 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::vector<std::string_view> parts = Pieces(AsText(data, size), 2);
    CheckLists(parts[0]);
    if (parts.size() > 1)
        CheckPlan(parts[1]);
    return 0;
}
