#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace velnorix::commands {

// The number of values of an enumeration whose last enumerator, Count,
// follows all the others.
template <class Enum>
inline constexpr std::size_t EnumCount = static_cast<std::size_t>(Enum::Count);

// A value for each value of an enumeration, given in its order: a table with
// one too few or one too many does not compile, so that a value added to the
// enumeration cannot be forgotten here.
template <class Enum, class Value>
class EnumTable {
public:
    template <std::size_t Size>
    consteval EnumTable(const Value (&given)[Size])
    {
        static_assert(Size == EnumCount<Enum>, "one value for each enumerator but Count");
        std::copy(given, given + Size, values.begin());
    }

    constexpr const Value &operator[](Enum key) const { return values[static_cast<std::size_t>(key)]; }

private:
    std::array<Value, EnumCount<Enum>> values{};
};

} // namespace velnorix::commands
