#include "commandline.h"

#include "messages.h"

#include <array>
#include <charconv>
#include <limits>
#include <vector>

namespace velnorix::commands {

const std::string_view Usage =
    "Usage:\n"
    "  velnorix-cli network   [--address TEXT] [--mask TEXT] [--gate TEXT] [--segments TEXT] [--lang zh|en] [--format F]\n"
    "  velnorix-cli broadcast [--address TEXT] [--mask TEXT] [--gate TEXT] [--segments TEXT] [--format F]\n"
    "  velnorix-cli subnet    [--segments TEXT] [--begin-bits TEXT] [--begin-address TEXT] [--format F]\n"
    "  velnorix-cli mask      [--computers TEXT] [--format F]\n"
    "  velnorix-cli info      [--format F] [--lang zh|en] [--rfc3021 | --classic] ADDRESS...\n"
    "  velnorix-cli plan      BLOCK --hosts N[,N...] [--rfc3021 | --classic] [--lang zh|en] [--format L]\n"
    "  velnorix-cli plan      BLOCK --prefixes P[,P...] [--rfc3021 | --classic] [--lang zh|en] [--format L]\n"
    "  velnorix-cli range     [--lang zh|en] [--format L] FIRST-LAST|BLOCK...\n"
    "  velnorix-cli aggregate [--lang zh|en] [--format L] [FILE...]\n"
    "  velnorix-cli exclude   [--lang zh|en] [--format L] [--from FILE] BLOCK [EXCLUDED...]\n"
    "  velnorix-cli --help | --version\n"
    "\n"
    "network, broadcast, subnet and mask print the report the calculator's window\n"
    "shows for the same field texts. Options may also be written --name=TEXT. Left\n"
    "out, a field keeps its initial text: address 172.16.1.2, mask 255.255.0.0,\n"
    "gate 172.16.1.1, segments 1, begin-bits 24, begin-address 172.64.3.0,\n"
    "computers 64; lang zh.\n"
    "\n"
    "info prints every fact of each ADDRESS: A.B.C.D, A.B.C.D/N, A.B.C.D/NETMASK,\n"
    "A.B.C.D/WILDCARD, or IPv6 X:X::X or X:X::X/N; \"-\" reads one a line from\n"
    "standard input. --lang defaults to the locale's language; --rfc3021 (the\n"
    "default) counts a /31 as two hosts without broadcast, --classic as the window\n"
    "does.\n"
    "\n"
    "plan gives each host count the smallest block that holds it (--rfc3021: 1 host\n"
    "a /32, 2 a /31), or each prefix length its block (the only way for IPv6),\n"
    "places them in BLOCK largest first at the lowest free address, and lists them\n"
    "in address order with the space left.\n"
    "\n"
    "range turns FIRST-LAST into the fewest CIDR blocks that cover it, and a block\n"
    "into its first and last address. aggregate prints the fewest blocks covering\n"
    "exactly the addresses, blocks and FIRST-LAST ranges of its FILEs, one a line\n"
    "(standard input when none), IPv4 first, then IPv6. exclude prints the fewest\n"
    "blocks of BLOCK without the EXCLUDED ones and those of --from FILE. \"-\" reads\n"
    "standard input. Each takes IPv4 and IPv6.\n"
    "\n"
    "F is text (the default), json (one object a line) or tsv (a header, then rows);\n"
    "L is text (one block a line) or json.\n";

namespace {

constexpr unsigned Bit(Command command)
{
    return 1u << static_cast<unsigned>(command);
}

constexpr unsigned AddressReports = Bit(Command::Network) | Bit(Command::Broadcast);
constexpr unsigned ListCommands = Bit(Command::Range) | Bit(Command::Aggregate) | Bit(Command::Exclude);
// The commands that give a list of blocks or a plan, and take no TSV.
constexpr unsigned NetCommands = Bit(Command::Plan) | ListCommands;
constexpr unsigned AllCommands =
    AddressReports | Bit(Command::Subnet) | Bit(Command::Mask) | Bit(Command::Info) | NetCommands;
// The commands that speak to people beyond the window's network report.
constexpr unsigned Speaking = Bit(Command::Info) | NetCommands;
constexpr unsigned CountingHosts = Bit(Command::Info) | Bit(Command::Plan);

[[noreturn]] void Refuse(std::string_view problem, std::string_view what)
{
    throw UsageError(std::string(problem) + " " + Quoted(what));
}

void SetLanguage(Request &request, std::string_view value)
{
    if (value != "zh" && value != "en")
        Refuse("--lang takes zh or en, not", value);
    request.language = value == "zh" ? Language::Chinese : Language::English;
}

void SetFormat(Request &request, std::string_view value)
{
    if (value == "text")
        request.format = Format::Text;
    else if (value == "json")
        request.format = Format::Json;
    else if (value == "tsv")
        request.format = Format::Tsv;
    else
        Refuse("--format takes text, json or tsv, not", value);
}

// Numbers from `smallest` to `largest`, decimal without leading zeros,
// separated by commas; `refusal` names what else was found.
template <class Number>
std::vector<Number> NumberList(std::string_view value, Number smallest, Number largest, std::string_view refusal)
{
    std::vector<Number> numbers;
    for (std::string_view rest = value;;) {
        const std::string_view text = rest.substr(0, rest.find(','));
        Number number = 0;
        const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (text.empty() || (text[0] == '0' && text.size() > 1) || problem != std::errc()
            || end != text.data() + text.size() || number < smallest || number > largest)
            Refuse(refusal, text);
        numbers.push_back(number);
        if (text.size() == rest.size())
            return numbers;
        rest.remove_prefix(text.size() + 1);
    }
}

void SetHosts(Request &request, std::string_view value)
{
    constexpr std::uint64_t Largest = std::numeric_limits<std::int64_t>::max();
    request.hosts = NumberList<std::uint64_t>(
        value, 1, Largest, "--hosts takes host counts from 1 to " + std::to_string(Largest) + " separated by commas, not");
}

void SetFrom(Request &request, std::string_view value)
{
    request.from = std::string(value);
}

void SetPrefixes(Request &request, std::string_view value)
{
    request.prefixes = NumberList(value, 0, 128, "--prefixes takes prefix lengths from 0 to 128 separated by commas, not");
}

struct Option {
    std::string_view name;
    unsigned commands; // the commands that take the option
    std::string Request::*field = nullptr; // the field whose text it sets, or
    void (*set)(Request &, std::string_view value) = nullptr; // what it sets from its value, or
    net::PointToPoint flag = {}; // without a value: the /31 rule it chooses
};

const std::array<Option, 14> Options = {{
    {"address", AddressReports, &Request::Address},
    {"mask", AddressReports, &Request::Mask},
    {"gate", AddressReports, &Request::Gate},
    {"segments", AddressReports | Bit(Command::Subnet), &Request::Segments},
    {"begin-bits", Bit(Command::Subnet), &Request::BeginBits},
    {"begin-address", Bit(Command::Subnet), &Request::BeginAddress},
    {"computers", Bit(Command::Mask), &Request::Computers},
    {"lang", Bit(Command::Network) | Speaking, nullptr, SetLanguage},
    {"format", AllCommands, nullptr, SetFormat},
    {"rfc3021", CountingHosts, nullptr, nullptr, net::PointToPoint::Rfc3021},
    {"classic", CountingHosts, nullptr, nullptr, net::PointToPoint::Classic},
    {"hosts", Bit(Command::Plan), nullptr, SetHosts},
    {"prefixes", Bit(Command::Plan), nullptr, SetPrefixes},
    {"from", Bit(Command::Exclude), nullptr, SetFrom},
}};

const std::array<std::pair<std::string_view, Command>, 9> Commands = {{
    {"network", Command::Network},
    {"broadcast", Command::Broadcast},
    {"subnet", Command::Subnet},
    {"mask", Command::Mask},
    {"info", Command::Info},
    {"plan", Command::Plan},
    {"range", Command::Range},
    {"aggregate", Command::Aggregate},
    {"exclude", Command::Exclude},
}};

Command CommandNamed(std::string_view name)
{
    for (const auto &[commandName, command] : Commands)
        if (commandName == name)
            return command;
    Refuse("unknown command", name);
}

const Option &OptionNamed(std::string_view name, Command command)
{
    for (const Option &option : Options)
        if (option.name == name && (option.commands & Bit(command)))
            return option;
    Refuse("unknown option", "--" + std::string(name));
}

bool IsHelp(std::string_view argument)
{
    return argument == "--help" || argument == "-h";
}

constexpr std::string_view VersionFlag = "--version";

// "--help=TEXT" and "--version=TEXT": flags known, with a value they never take.
void RefuseValuedFlag(std::string_view argument)
{
    const std::string_view name = argument.substr(0, argument.find('='));
    if (name.size() < argument.size() && (IsHelp(name) || name == VersionFlag))
        Refuse("no value is taken by", argument);
}

bool TakesValue(const Option &option)
{
    return option.field || option.set;
}

// The option at arguments[i] (its "--" removed) and its value; moves i past
// a value given as the next argument.
void ReadOption(Request &request, const std::vector<std::string_view> &arguments, std::size_t &i)
{
    RefuseValuedFlag(arguments[i]);
    if (arguments[i] == VersionFlag)
        throw UsageError("--version is given alone, not after a command");
    std::string_view argument = arguments[i].substr(2);
    const std::size_t equals = argument.find('=');
    const Option &option = OptionNamed(argument.substr(0, equals), request.command);
    if (!TakesValue(option)) {
        if (equals != std::string_view::npos)
            Refuse("no value is taken by", arguments[i]);
        request.pointToPoint = option.flag;
        return;
    }
    std::string_view value;
    if (equals != std::string_view::npos)
        value = argument.substr(equals + 1);
    else if (i + 1 < arguments.size())
        value = arguments[++i];
    else
        Refuse("missing text after", arguments[i]);

    if (option.field)
        request.*option.field = std::string(value);
    else
        option.set(request, value);
}

// What a command asks of its operands and options once all are read.
void CheckComplete(Request &request)
{
    const Command command = request.command;
    if (request.format == Format::Tsv && (Bit(command) & NetCommands))
        throw UsageError("--format tsv is not taken by plan, range, aggregate and exclude; they give text or json");
    const bool noOperand = request.operands.empty();
    switch (command) {
    case Command::Info:
        if (noOperand)
            throw UsageError("no ADDRESS given; \"-\" reads them from standard input");
        return;
    case Command::Range:
        if (noOperand)
            throw UsageError("no FIRST-LAST or BLOCK given; \"-\" reads them from standard input");
        return;
    case Command::Aggregate:
        if (noOperand)
            request.operands.emplace_back("-");
        return;
    case Command::Exclude:
        if (noOperand)
            throw UsageError("no BLOCK given");
        if (request.operands.size() == 1 && !request.from)
            throw UsageError("nothing to exclude; name EXCLUDED blocks or --from FILE");
        return;
    case Command::Plan:
        if (request.operands.size() != 1)
            throw UsageError(noOperand ? "no BLOCK given" : "plan takes one BLOCK, not also " + Quoted(request.operands[1]));
        if (request.hosts.empty() == request.prefixes.empty())
            throw UsageError(request.hosts.empty() ? "no --hosts or --prefixes given"
                                                   : "plan takes --hosts or --prefixes, not both");
        return;
    default:
        return;
    }
}

} // namespace

Request ParseCommandLine(const std::vector<std::string_view> &arguments)
{
    Request request;
    if (arguments.empty())
        throw UsageError("no command named");
    const std::string_view first = arguments[0];
    if (IsHelp(first) || first == VersionFlag) {
        if (arguments.size() > 1)
            Refuse(std::string(first) + " takes no arguments; unexpected argument", arguments[1]);
        request.action = IsHelp(first) ? Request::Action::Help : Request::Action::Version;
        return request;
    }
    RefuseValuedFlag(first);
    request.command = CommandNamed(first);
    const bool takesOperands = Bit(request.command) & (Bit(Command::Info) | NetCommands);

    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (!optionsEnded && IsHelp(argument)) {
            request.action = Request::Action::Help;
            return request;
        }
        if (!optionsEnded && argument == "--" && takesOperands)
            optionsEnded = true;
        else if (!optionsEnded && argument.starts_with("--"))
            ReadOption(request, arguments, i);
        else if (takesOperands)
            request.operands.emplace_back(argument);
        else
            Refuse("unexpected argument", argument);
    }
    CheckComplete(request);
    return request;
}

} // namespace velnorix::commands
