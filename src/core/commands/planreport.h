#pragma once

#include "run.h"

namespace velnorix::commands {

// plan: the subnets placed for the host counts, in address order, and the
// space left, as a table for people or one JSON object; a set that does not
// fit is refused before anything is written.
int RunPlan(const Request &request, const Streams &streams, Language language);

} // namespace velnorix::commands
