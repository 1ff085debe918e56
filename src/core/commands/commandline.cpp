#include "commandline.h"

#include "commandtable.h"
#include "messages.h"
#include "suggestion.h"

#include <vector>

namespace velnorix::commands {

namespace {

std::string Joined(const std::vector<std::string_view> &names)
{
    std::string joined;
    for (std::size_t index = 0; index < names.size(); ++index)
        joined += (index == 0 ? "" : index + 1 < names.size() ? ", " : " and ") + std::string(names[index]);
    return joined;
}

// "; did you mean 'NAME'?" for the closest of `known`, or nothing.
std::string Suggestion(std::string_view typed, const std::vector<std::string_view> &known, std::string_view dashes = {})
{
    const auto closest = ClosestName(typed, known);
    return closest ? "; did you mean " + Quoted(std::string(dashes) + std::string(*closest)) + "?" : "";
}

constexpr std::string_view VersionFlag = "--version";

// The command named first; a name that is none may be a misspelt command or
// one of the flags that come alone.
const CommandRow &CommandNamed(std::string_view name)
{
    std::vector<std::string_view> names;
    for (const CommandRow &row : CommandTable) {
        if (row.name == name)
            return row;
        names.push_back(row.name);
    }
    names.insert(names.end(), {"--help", VersionFlag});
    throw UsageError("unknown command " + Quoted(name) + Suggestion(name, names));
}

// An option the command does not take: the commands that take it, or the
// closest of its own.
std::string UnknownOptionHint(std::string_view name, const CommandRow &row)
{
    std::vector<std::string_view> takers;
    for (const CommandRow &other : CommandTable)
        if (other.OptionNamed(name))
            takers.push_back(other.name);
    if (!takers.empty())
        return "; it is an option of " + Joined(takers);
    std::vector<std::string_view> names;
    for (const OptionUse &use : row.options)
        names.push_back(use.option->name);
    return Suggestion(name, names, "--");
}

const Option &OptionNamed(std::string_view name, const CommandRow &row)
{
    if (const OptionUse *use = row.OptionNamed(name))
        return *use->option;
    throw UsageError("unknown option " + Quoted("--" + std::string(name)) + UnknownOptionHint(name, row));
}

bool IsHelp(std::string_view argument)
{
    return argument == "--help" || argument == "-h";
}

// "--help=TEXT" and "--version=TEXT": flags known, with a value they never take.
void RefuseValuedFlag(std::string_view argument)
{
    const std::string_view name = argument.substr(0, argument.find('='));
    if (name.size() < argument.size() && (IsHelp(name) || name == VersionFlag))
        Refuse("no value is taken by", argument);
}

// The option at arguments[i] (its "--" removed) and its value; moves i past
// a value given as the next argument.
void ReadOption(Request &request, const CommandRow &row, const std::vector<std::string_view> &arguments,
                std::size_t &i)
{
    RefuseValuedFlag(arguments[i]);
    if (arguments[i] == VersionFlag)
        throw UsageError("--version is given alone, not after a command");
    std::string_view argument = arguments[i].substr(2);
    const std::size_t equals = argument.find('=');
    const Option &option = OptionNamed(argument.substr(0, equals), row);
    if (!option.TakesValue()) {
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
void CheckComplete(Request &request, const CommandRow &row)
{
    if (!row.Takes(request.format)) {
        std::vector<std::string_view> refusing;
        for (const CommandRow &other : CommandTable)
            if (!other.Takes(request.format))
                refusing.push_back(other.name);
        throw UsageError("--format " + std::string(FormatName(request.format)) + " is not taken by " + Joined(refusing)
                         + "; they give text or json");
    }
    if (row.check)
        row.check(request);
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
    const CommandRow &row = CommandNamed(first);
    request.command = row.command;
    const bool takesOperands = row.TakesOperands();

    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (!optionsEnded && IsHelp(argument)) {
            request.action = Request::Action::Help;
            request.commandHelp = true;
            return request;
        }
        if (!optionsEnded && argument == "--" && takesOperands)
            optionsEnded = true;
        else if (!optionsEnded && argument.starts_with("--"))
            ReadOption(request, row, arguments, i);
        else if (takesOperands)
            request.operands.emplace_back(argument);
        else
            Refuse("unexpected argument", argument);
    }
    CheckComplete(request, row);
    return request;
}

} // namespace velnorix::commands
