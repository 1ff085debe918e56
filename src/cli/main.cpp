// velnorix-cli: the calculator's four reports, info, plan and the block lists for
// scripts and terminals. The commands live in the core; this is the door.

#include "commands/commandline.h"
#include "commands/complaints.h"
#include "commands/help.h"
#include "commands/run.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

using namespace velnorix::commands;

namespace {

// The usage, a command's help or the version line; a failed write is said
// as a report's is.
int Print(std::string_view text, std::string_view what)
{
    const Streams streams;
    try {
        Output out(streams.out);
        out.Write(text);
        out.Flush();
        return 0;
    } catch (const WriteFailed &failure) {
        Complaints(streams.err, Language::English).CannotWrite(what, failure);
        return 1;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // Like any filter, stop quietly when the reader has gone (`| head`), even
    // where the parent left SIGPIPE ignored.
    std::signal(SIGPIPE, SIG_DFL);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const Language localeLanguage = LanguageFromEnvironment([](const char *name) { return std::getenv(name); });
    Request request;
    try {
        request = ParseCommandLine(arguments);
    } catch (const UsageError &error) {
        const Language language = error.language.value_or(localeLanguage);
        std::fputs((Complaint(error.problem.In(language)) + "\n\n" + UsageText(language)).c_str(), stderr);
        return 2;
    }
    switch (request.action) {
    case Request::Action::Help:
        if (request.commandHelp)
            return Print(CommandHelp(RowOf(request.command), request.language.value_or(localeLanguage)), "the help");
        return Print(UsageText(localeLanguage), "the usage");
    case Request::Action::Version:
        return Print(std::string(ProgramName) + " " VELNORIX_VERSION "\n", "the version");
    case Request::Action::Run:
        break;
    }
    return Run(request, Streams{}, localeLanguage);
}
