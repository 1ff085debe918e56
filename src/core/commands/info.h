#pragma once

#include "net/block.h"
#include "records.h"

#include <string_view>

namespace velnorix::commands {

// The info command's record of one block, every fact in a fixed order (the
// README lists the keys):
// input, family, address, prefix, netmask, wildcard, contiguous, network,
// broadcast, first_host, last_host, lowest, highest, addresses, hosts, class,
// default_mask, type, reverse, binary {address, netmask}, hex {address, netmask}.
void WriteInfoRecord(RecordWriter &writer, std::string_view input, const net::Block &block, net::PointToPoint rule);

} // namespace velnorix::commands
