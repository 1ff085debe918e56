#include "commandline.h"

#include <array>

namespace velnorix::commands {

const std::string_view Usage =
    "Usage:\n"
    "  velnorix-cli network   [--address TEXT] [--mask TEXT] [--gate TEXT] [--segments TEXT] [--lang zh|en] [--format F]\n"
    "  velnorix-cli broadcast [--address TEXT] [--mask TEXT] [--gate TEXT] [--segments TEXT] [--format F]\n"
    "  velnorix-cli subnet    [--segments TEXT] [--begin-bits TEXT] [--begin-address TEXT] [--format F]\n"
    "  velnorix-cli mask      [--computers TEXT] [--format F]\n"
    "  velnorix-cli info      [--format F] [--lang zh|en] [--rfc3021 | --classic] ADDRESS...\n"
    "  velnorix-cli --help | --version\n"
    "\n"
    "network, broadcast, subnet and mask print the report the calculator's window\n"
    "shows for the same field texts. Options may also be written --name=TEXT. Left\n"
    "out, a field keeps its initial text: address 172.16.1.2, mask 255.255.0.0,\n"
    "gate 172.16.1.1, segments 1, begin-bits 24, begin-address 172.64.3.0,\n"
    "computers 64; lang zh.\n"
    "\n"
    "info prints every fact of each ADDRESS: A.B.C.D, A.B.C.D/N, A.B.C.D/NETMASK or\n"
    "A.B.C.D/WILDCARD; \"-\" reads one a line from standard input. --lang defaults to\n"
    "the locale's language; --rfc3021 (the default) counts a /31 as two hosts\n"
    "without broadcast, --classic as the window does.\n"
    "\n"
    "F is text (the default), json (one object a line) or tsv (a header, then rows).\n";

namespace {

constexpr unsigned Bit(Command command)
{
    return 1u << static_cast<unsigned>(command);
}

constexpr unsigned AddressReports = Bit(Command::Network) | Bit(Command::Broadcast);
constexpr unsigned AllCommands =
    AddressReports | Bit(Command::Subnet) | Bit(Command::Mask) | Bit(Command::Info);

[[noreturn]] void Refuse(std::string_view problem, std::string_view what)
{
    throw UsageError(std::string(problem) + " '" + std::string(what) + "'");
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

struct Option {
    std::string_view name;
    unsigned commands; // the commands that take the option
    std::string Request::*field = nullptr; // the field whose text it sets, or
    void (*set)(Request &, std::string_view value) = nullptr; // what it sets from its value, or
    net::PointToPoint flag = {}; // without a value: the /31 rule it chooses
};

const std::array<Option, 11> Options = {{
    {"address", AddressReports, &Request::Address},
    {"mask", AddressReports, &Request::Mask},
    {"gate", AddressReports, &Request::Gate},
    {"segments", AddressReports | Bit(Command::Subnet), &Request::Segments},
    {"begin-bits", Bit(Command::Subnet), &Request::BeginBits},
    {"begin-address", Bit(Command::Subnet), &Request::BeginAddress},
    {"computers", Bit(Command::Mask), &Request::Computers},
    {"lang", Bit(Command::Network) | Bit(Command::Info), nullptr, SetLanguage},
    {"format", AllCommands, nullptr, SetFormat},
    {"rfc3021", Bit(Command::Info), nullptr, nullptr, net::PointToPoint::Rfc3021},
    {"classic", Bit(Command::Info), nullptr, nullptr, net::PointToPoint::Classic},
}};

const std::array<std::pair<std::string_view, Command>, 5> Commands = {{
    {"network", Command::Network},
    {"broadcast", Command::Broadcast},
    {"subnet", Command::Subnet},
    {"mask", Command::Mask},
    {"info", Command::Info},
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

bool TakesValue(const Option &option)
{
    return option.field || option.set;
}

// The option at arguments[i] (its "--" removed) and its value; moves i past
// a value given as the next argument.
void ReadOption(Request &request, const std::vector<std::string_view> &arguments, std::size_t &i)
{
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

} // namespace

Request ParseCommandLine(const std::vector<std::string_view> &arguments)
{
    Request request;
    if (arguments.size() == 1 && (IsHelp(arguments[0]) || arguments[0] == "--version")) {
        request.action = IsHelp(arguments[0]) ? Request::Action::Help : Request::Action::Version;
        return request;
    }
    if (arguments.empty())
        throw UsageError("no command named");
    request.command = CommandNamed(arguments[0]);

    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (IsHelp(argument)) {
            request.action = Request::Action::Help;
            return request;
        }
        if (argument.starts_with("--"))
            ReadOption(request, arguments, i);
        else if (request.command == Command::Info)
            request.addresses.emplace_back(argument);
        else
            Refuse("unexpected argument", argument);
    }
    if (request.command == Command::Info && request.addresses.empty())
        throw UsageError("no ADDRESS given; \"-\" reads them from standard input");
    return request;
}

} // namespace velnorix::commands
