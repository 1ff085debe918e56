// velnorix-cli: the calculator's four reports, info, plan and the block lists for
// scripts and terminals. The commands live in the core; this is the door.

#include "commands/commandline.h"
#include "commands/run.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

using namespace velnorix::commands;

int main(int argc, char *argv[])
{
    // Like any filter, stop quietly when the reader has gone (`| head`), even
    // where the parent left SIGPIPE ignored.
    std::signal(SIGPIPE, SIG_DFL);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    Request request;
    try {
        request = ParseCommandLine(arguments);
    } catch (const UsageError &error) {
        std::fprintf(stderr, "velnorix-cli: %s\n\n%s", error.what(), Usage.data());
        return 2;
    }
    switch (request.action) {
    case Request::Action::Help:
        std::fputs(Usage.data(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case Request::Action::Version:
        std::puts("velnorix-cli " VELNORIX_VERSION);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case Request::Action::Run:
        break;
    }
    return Run(request, Streams{}, LanguageFromEnvironment([](const char *name) { return std::getenv(name); }));
}
