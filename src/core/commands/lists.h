#pragma once

#include "run.h"

namespace velnorix::commands {

// range, aggregate and exclude: lists of blocks, one a line as text, or as
// JSON arrays of strings. range gives one list for each of its items.
int RunList(const Request &request, const Streams &streams, Language language);

} // namespace velnorix::commands
