#include "commands/commandtable.h"
#include "commands/help.h"
#include "commands/suggestion.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace velnorix::commands;

namespace {

// What the command line is refused with, "accepted" if it is not.
std::string Refusal(std::vector<std::string_view> arguments)
{
    try {
        ParseCommandLine(arguments);
    } catch (const UsageError &error) {
        return error.what();
    }
    return "accepted";
}

TEST(ClosestName, SuggestsANameAFewEditsAwayAndNothingFarther)
{
    const std::string_view names[] = {"network", "broadcast", "info", "range", "format", "from"};
    const std::pair<std::string_view, std::optional<std::string_view>> cases[] = {
        {"infp", "info"},       // changed
        {"inf", "info"},        // removed
        {"infoo", "info"},      // inserted
        {"nfio", std::nullopt}, // two edits in four letters
        {"ifno", "info"},       // neighbours swapped
        {"netwrok", "network"}, // swapped
        {"braodcats", "broadcast"},
        {"fromat", "format"},   // swapped, and not "from"
        {"frmo", "from"},
        {"rang", "range"},
        {"", std::nullopt},
        {"x", std::nullopt},
        {"aggregate", std::nullopt},
    };
    for (const auto &[typed, closest] : cases)
        EXPECT_EQ(ClosestName(typed, names), closest) << typed;
}

TEST(ClosestName, TakesNoTimeForAHugeName)
{
    const std::string_view names[] = {"network", "broadcast", "info"};
    const std::string huge(1 << 20, 'i');
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ClosestName(huge, names), std::nullopt);
    EXPECT_EQ(Refusal({huge}).substr(0, 17), "unknown command '");
    EXPECT_EQ(Refusal({"info", "--" + huge}).substr(0, 16), "unknown option '");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(ParseCommandLine, NamesTheClosestCommandOrOptionOrTheCommandsThatTakeAnOption)
{
    const std::pair<std::vector<std::string_view>, std::string> cases[] = {
        {{"infp"}, "unknown command 'infp'; did you mean 'info'?"},
        {{"agregate"}, "unknown command 'agregate'; did you mean 'aggregate'?"},
        {{"netmask"}, "unknown command 'netmask'"},
        {{"info", "--fromat", "json"}, "unknown option '--fromat'; did you mean '--format'?"},
        {{"subnet", "--begin-adress", "1.2.3.4"}, "unknown option '--begin-adress'; did you mean '--begin-address'?"},
        {{"plan", "10.0.0.0/8", "--host", "1"}, "unknown option '--host'; did you mean '--hosts'?"},
        {{"info", "--xyz"}, "unknown option '--xyz'"},
        {{"aggregate", "--hosts", "1"}, "unknown option '--hosts'; it is an option of plan"},
        {{"network", "--computers", "5"}, "unknown option '--computers'; it is an option of mask"},
        {{"subnet", "--rfc3021"}, "unknown option '--rfc3021'; it is an option of info and plan"},
        {{"broadcast", "--lang", "en"},
         "unknown option '--lang'; it is an option of network, info, plan, range, aggregate and exclude"},
    };
    for (const auto &[arguments, message] : cases)
        EXPECT_EQ(Refusal(arguments), message);
}

TEST(ParseCommandLine, AsksForTheCommandsHelpWithTheLanguageGivenBeforeIt)
{
    const Request help = ParseCommandLine({"plan", "--lang", "en", "--help", "--lang", "zh"});
    EXPECT_EQ(help.action, Request::Action::Help);
    EXPECT_TRUE(help.commandHelp);
    EXPECT_EQ(help.command, Command::Plan);
    EXPECT_EQ(help.language, Language::English);
    EXPECT_FALSE(ParseCommandLine({"--help"}).commandHelp);
    EXPECT_FALSE(ParseCommandLine({"-h"}).commandHelp);
}

// Whether the text holds a Chinese character (U+4E00 to U+9FFF).
bool HasChinese(std::string_view text)
{
    for (std::size_t at = 0; at + 2 < text.size(); ++at) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead >= 0xE4 && lead <= 0xE9)
            return true;
    }
    return false;
}

TEST(CommandHelp, GivesEachCommandsUsageOperandsAndOptionsInBothLanguages)
{
    for (const CommandRow &row : CommandTable)
        for (const auto &[language, usage, options] :
             {std::tuple{Language::English, "Usage:\n", "\nOptions:\n"}, std::tuple{Language::Chinese, "用法：\n", "\n选项：\n"}}) {
            const std::string help = CommandHelp(row, language);
            EXPECT_TRUE(help.starts_with(std::string(usage) + "  velnorix-cli " + std::string(row.name) + " "))
                << help;
            EXPECT_EQ(HasChinese(help), language == Language::Chinese) << help;
            ASSERT_NE(help.find(options), std::string::npos) << help;
            const std::string listed = help.substr(help.find(options));
            for (const OptionUse &use : row.options)
                EXPECT_NE(listed.find("\n  --" + std::string(use.option->name) + " "), std::string::npos)
                    << row.name << " --" << use.option->name;
            EXPECT_NE(listed.find("\n  -h, --help "), std::string::npos);
            for (const Operand &operand : row.operands)
                EXPECT_NE(help.find("\n  " + std::string(operand.name) + " "), std::string::npos) << operand.name;
            // Wrapped to 79 columns, but for the usage lines.
            for (std::size_t end = 0, begin = 0; (end = help.find('\n', begin)) != std::string::npos; begin = end + 1) {
                const std::string_view line = std::string_view(help).substr(begin, end - begin);
                if (!line.starts_with("  velnorix-cli ")) {
                    EXPECT_LE(DisplayWidth(line), 79u) << line;
                }
            }
        }
}

TEST(CommandHelp, ListsTheFormatsTheCommandWrites)
{
    EXPECT_NE(CommandHelp(RowOf(Command::Info), Language::English).find("text (the default), json or tsv\n"),
              std::string::npos);
    EXPECT_NE(CommandHelp(RowOf(Command::Range), Language::Chinese).find("text（初始）或json\n"), std::string::npos);
}

TEST(UsageText, HasEachCommandsUsageLinesInTheTablesOrder)
{
    const std::string usage = UsageText();
    std::size_t at = 0;
    for (const CommandRow &row : CommandTable)
        for (const std::string &line : UsageLines(row, 9)) {
            const std::size_t found = usage.find("\n  " + line + "\n", at);
            ASSERT_NE(found, std::string::npos) << line;
            at = found;
        }
}

} // namespace
