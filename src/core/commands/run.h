#pragma once

#include "commandline.h"

namespace velnorix::commands {

// The file descriptors a command reads and writes.
struct Streams {
    int in = 0, out = 1, err = 2;
};

// Carries out a parsed command line and returns the exit code: 0 when all
// went well, 1 when a field, a record or a file was refused, an input is the
// output's own file (see FileReachedByOutput), memory ran out, or the output
// could not be written (which ends the command at once). `localeLanguage` is
// the language of the commands that speak, but for the window's reports,
// when --lang is not given.
// A refusal of the command's row (a plan's BLOCK that cannot take what is
// asked) gives 2 before anything is read.
int Run(const Request &request, const Streams &streams, Language localeLanguage);

// The runners of info and of the window's four reports, as Run calls them
// through the command table.
int RunInfo(const Request &request, const Streams &streams, Language language);
int RunWindowReport(const Request &request, const Streams &streams, Language language);

} // namespace velnorix::commands
