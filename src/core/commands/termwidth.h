#pragma once

#include <cstddef>
#include <string_view>

namespace velnorix::commands {

// The code point of one strict UTF-8 character, as Utf8CharacterAt
// (textcodec.h) measures one.
char32_t CodePoint(std::string_view character);

// The columns a UTF-8 text takes on a terminal, the same in every locale:
// two for an East Asian wide or fullwidth character (CJK ideographs and
// punctuation, kana, Hangul, Yi, fullwidth forms), none for a combining mark,
// one for any other character and for each byte that starts none, which a
// terminal shows as a replacement character.
std::size_t TerminalWidth(std::string_view text);

} // namespace velnorix::commands
