#pragma once

#include "commandline.h"
#include "output.h"

#include <string>

namespace velnorix::commands {

// The window's four reports on the command line. As text, each is what the
// report panel would hold after a clear and that report, in UTF-8 with LF line
// ends and without trailing empty lines. As records (README, "JSON and TSV"):
// network {address, mask, gate, segments, network, class, default_mask};
// broadcast {broadcast}; mask {computers, addresses, mask}; subnet one record
// a group {group, start, end, broadcast, mask, subnet_bits, begin_bits,
// total_bits, per_segment}, streamed.
// A field the window refuses leaves the output empty and the error box's
// message in `refusal`, the field's text in it quoted as every message of
// the command line quotes (Quoted); returns false then.
bool WriteWindowReport(const Request &request, Output &out, std::string &refusal);

} // namespace velnorix::commands
