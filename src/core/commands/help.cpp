#include "help.h"

#include "termwidth.h"

#include <algorithm>

namespace velnorix::commands {

namespace {

using Presence = OptionUse::Presence;

constexpr std::string_view Program = "velnorix-cli";
constexpr std::size_t HelpWidth = 79;

std::string OptionText(const CommandRow &row, const Option &option, ValueStyle style = ValueStyle::Usage)
{
    std::string text = "--" + std::string(option.name);
    if (option.TakesValue())
        text += " " + OptionValueName(row, option, style);
    return text;
}

std::string OperandText(const Operand &operand)
{
    const std::string name(operand.name);
    switch (operand.count) {
    case Operand::Count::One:
        return name;
    case Operand::Count::OneOrMore:
        return name + "...";
    default:
        return "[" + name + "...]";
    }
}

// The usage line that has `required` (when not null) among its options.
std::string UsageLine(const CommandRow &row, const OptionUse *required, std::size_t nameWidth, ValueStyle style)
{
    std::string name(row.name);
    name.resize(std::max(name.size(), nameWidth), ' ');
    std::string operands;
    for (const Operand &operand : row.operands)
        operands += " " + OperandText(operand);
    std::string line = std::string(Program) + " " + name + (row.operandsFirst ? operands : "");
    bool inEither = false;
    for (const OptionUse &use : row.options) {
        if (use.presence == Presence::Required && &use != required)
            continue;
        const std::string text = OptionText(row, *use.option, style);
        if (use.presence == Presence::Required)
            line += " " + text;
        else if (use.presence == Presence::Either)
            line += (inEither ? " " : " [") + text + " |";
        else
            line += (inEither ? " " : " [") + text + "]";
        inEither = use.presence == Presence::Either;
    }
    return line + (row.operandsFirst ? "" : operands);
}

// The length of the first unit `text` breaks into: a word with the blanks
// after it, or one character beyond ASCII.
std::size_t UnitLength(std::string_view text)
{
    if (static_cast<unsigned char>(text[0]) >= 0x80) {
        std::size_t length = 1;
        while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            ++length;
        return length;
    }
    std::size_t length = 0;
    while (length < text.size() && text[length] != ' ' && static_cast<unsigned char>(text[length]) < 0x80)
        ++length;
    while (length < text.size() && text[length] == ' ')
        ++length;
    return length;
}

// Chinese punctuation that no line starts with.
bool ClosesText(std::string_view unit)
{
    for (const std::string_view mark : {"，", "。", "；", "：", "、", "）", "”"})
        if (unit == mark)
            return true;
    return false;
}

// The length of the first piece of `text` that stays on one line: a unit
// with the punctuation marks after it.
std::size_t PieceLength(std::string_view text)
{
    std::size_t length = UnitLength(text);
    while (length < text.size() && ClosesText(text.substr(length, UnitLength(text.substr(length)))))
        length += UnitLength(text.substr(length));
    return length;
}

// `text` in lines of at most HelpWidth columns, each after `indent` blanks
// but the first, which follows what the caller wrote up to column `indent`.
std::string Wrapped(std::string_view text, std::size_t indent)
{
    std::string lines, line;
    std::size_t width = indent;
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view piece = text.substr(at, PieceLength(text.substr(at)));
        const std::string_view word = piece.substr(0, piece.find_last_not_of(' ') + 1);
        if (!line.empty() && width + TerminalWidth(word) > HelpWidth) {
            lines += line.substr(0, line.find_last_not_of(' ') + 1) + "\n" + std::string(indent, ' ');
            line.clear();
            width = indent;
        }
        line += piece;
        width += TerminalWidth(piece);
        at += piece.size();
    }
    return lines + line + "\n";
}

struct HelpEntry {
    std::string left, help;
};

std::string Section(std::string_view heading, const std::vector<HelpEntry> &entries)
{
    std::size_t leftWidth = 0;
    for (const HelpEntry &entry : entries)
        leftWidth = std::max(leftWidth, entry.left.size());
    std::string section = "\n" + std::string(heading) + "\n";
    for (const HelpEntry &entry : entries) {
        std::string left = "  " + entry.left;
        left.resize(leftWidth + 4, ' ');
        section += left + Wrapped(entry.help, leftWidth + 4);
    }
    return section;
}

// --format's help: the command's formats, the first the default.
std::string FormatHelp(const CommandRow &row, Language language)
{
    const bool chinese = language == Language::Chinese;
    const auto formats = row.formats->formats;
    std::string help(chinese ? "输出格式：" : "the output format: ");
    for (std::size_t index = 0; index < formats.size(); ++index) {
        if (index > 0)
            help += index + 1 < formats.size() ? (chinese ? "、" : ", ") : (chinese ? "或" : " or ");
        help += FormatName(formats[index]);
        if (index == 0)
            help += chinese ? "（初始）" : " (the default)";
    }
    return help;
}

constexpr Bilingual HelpHelp{"输出本帮助后退出", "print this help and exit"};

} // namespace

std::vector<std::string> UsageLines(const CommandRow &row, std::size_t nameWidth, ValueStyle style)
{
    std::vector<std::string> lines;
    for (const OptionUse &use : row.options)
        if (use.presence == Presence::Required)
            lines.push_back(UsageLine(row, &use, nameWidth, style));
    if (lines.empty())
        lines.push_back(UsageLine(row, nullptr, nameWidth, style));
    return lines;
}

std::string UsageText()
{
    std::size_t nameWidth = 0;
    for (const CommandRow &row : CommandTable)
        nameWidth = std::max(nameWidth, row.name.size());
    std::string usage = "Usage:\n";
    for (const CommandRow &row : CommandTable)
        for (const std::string &line : UsageLines(row, nameWidth))
            usage += "  " + line + "\n";
    return usage + "  velnorix-cli COMMAND --help\n"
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
}

std::string CommandHelp(const CommandRow &row, Language language)
{
    const bool chinese = language == Language::Chinese;
    std::string help(chinese ? "用法：\n" : "Usage:\n");
    for (const std::string &line : UsageLines(row))
        help += "  " + line + "\n";
    help += "\n" + Wrapped(row.summary.In(language), 0);

    std::vector<HelpEntry> operands;
    for (const Operand &operand : row.operands)
        operands.push_back({std::string(operand.name), std::string(operand.help.In(language))});
    if (!operands.empty())
        help += Section(chinese ? "操作数：" : "Operands:", operands);

    std::vector<HelpEntry> options;
    for (const OptionUse &use : row.options) {
        const Bilingual &text = use.help.english.empty() ? use.option->help : use.help;
        options.push_back({OptionText(row, *use.option), use.option->completion == Completion::Formats
                                                              ? FormatHelp(row, language)
                                                              : std::string(text.In(language))});
    }
    options.push_back({"-h, --help", std::string(HelpHelp.In(language))});
    return help + Section(chinese ? "选项：" : "Options:", options);
}

} // namespace velnorix::commands
