#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace velnorix::commands {

// The known name closest to `typed`, if one is close enough to be what was
// meant: at most max(1, its length / 3) edits away, an edit being an
// inserted, removed or changed character or two neighbours swapped. The
// first of equally close names wins. Only names within that many characters
// of `typed`'s length are compared, so a long `typed` costs nothing.
std::optional<std::string_view> ClosestName(std::string_view typed, std::span<const std::string_view> known);

} // namespace velnorix::commands
