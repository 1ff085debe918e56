#include "suggestion.h"

#include <algorithm>
#include <vector>

namespace velnorix::commands {

namespace {

// Edits from `a` to `b` (the optimal string alignment distance): a table of
// (a.size() + 1) x (b.size() + 1), which the caller keeps small.
std::size_t EditDistance(std::string_view a, std::string_view b)
{
    const std::size_t columns = b.size() + 1;
    std::vector<std::size_t> d((a.size() + 1) * columns);
    const auto at = [&](std::size_t i, std::size_t j) -> std::size_t & { return d[i * columns + j]; };
    for (std::size_t i = 0; i <= a.size(); ++i)
        at(i, 0) = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        at(0, j) = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t changed = a[i - 1] == b[j - 1] ? 0 : 1;
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + changed});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
        }
    return at(a.size(), b.size());
}

} // namespace

std::optional<std::string_view> ClosestName(std::string_view typed, std::span<const std::string_view> known)
{
    std::optional<std::string_view> closest;
    std::size_t closestDistance = 0;
    for (const std::string_view name : known) {
        const std::size_t allowed = std::max<std::size_t>(1, name.size() / 3);
        const std::size_t lengthGap = typed.size() > name.size() ? typed.size() - name.size() : name.size() - typed.size();
        if (lengthGap > allowed)
            continue;
        const std::size_t distance = EditDistance(typed, name);
        if (distance <= allowed && (!closest || distance < closestDistance)) {
            closest = name;
            closestDistance = distance;
        }
    }
    return closest;
}

} // namespace velnorix::commands
