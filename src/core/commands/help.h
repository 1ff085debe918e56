#pragma once

#include "commandtable.h"

#include <string>

namespace velnorix::commands {

// `velnorix-cli --help`, also printed after a usage error: every command's
// usage lines, each command with its summary, and how options are written
// and formats named.
std::string UsageText(Language language);

// The help line of an option as the command takes it: for an option that
// sets a field, with the field's initial text.
std::string OptionHelp(const CommandRow &row, const OptionUse &use, Language language);

// `velnorix-cli COMMAND --help`: the command's usage lines, what it does,
// its operands and its options, each with its help line.
std::string CommandHelp(const CommandRow &row, Language language);

// The usage lines of a command, without their indent; the name padded to
// `nameWidth` columns. In ValueStyle::Manual, and without "velnorix-cli",
// they are the lines the manual pages list the command with.
std::vector<std::string> UsageLines(const CommandRow &row, std::size_t nameWidth = 0,
                                    ValueStyle style = ValueStyle::Usage);

} // namespace velnorix::commands
