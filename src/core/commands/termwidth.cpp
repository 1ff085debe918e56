#include "termwidth.h"

#include "io/textcodec.h"

#include <algorithm>
#include <span>

namespace velnorix::commands {

namespace {

struct CodeRange {
    char32_t first, last;
};

// The blocks of combining marks in use, which a terminal draws over the
// character before them; some are inside the wide blocks below, so they are
// looked up first.
constexpr CodeRange CombiningMarks[] = {
    {0x0300, 0x036F},   // combining diacritical marks
    {0x0483, 0x0489},   // Cyrillic
    {0x0591, 0x05BD},   // Hebrew points
    {0x0610, 0x061A},   // Arabic marks, vowel signs, superscript alef and Quranic marks
    {0x064B, 0x065F},
    {0x0670, 0x0670},
    {0x06D6, 0x06DC},
    {0x1AB0, 0x1AFF},   // combining diacritical marks extended
    {0x1DC0, 0x1DFF},   // and supplement
    {0x20D0, 0x20FF},   // for symbols
    {0x302A, 0x302D},   // ideographic tone marks
    {0x3099, 0x309A},   // kana voicing marks
    {0xFE00, 0xFE0F},   // variation selectors
    {0xFE20, 0xFE2F},   // combining half marks
    {0xE0100, 0xE01EF}, // variation selectors supplement
};

// The East Asian wide and fullwidth blocks.
constexpr CodeRange WideCharacters[] = {
    {0x1100, 0x115F},   // Hangul initial consonants
    {0x231A, 0x231B},   // watch, hourglass
    {0x2329, 0x232A},   // angle brackets
    {0x2E80, 0x303E},   // CJK radicals, ideographic description, CJK symbols and punctuation
    {0x3041, 0x33FF},   // kana, bopomofo, Hangul compatibility jamo, kanbun, CJK strokes and compatibility
    {0x3400, 0x4DBF},   // CJK ideographs extension A
    {0x4E00, 0x9FFF},   // CJK ideographs
    {0xA000, 0xA4CF},   // Yi
    {0xA960, 0xA97F},   // Hangul jamo extended-A
    {0xAC00, 0xD7A3},   // Hangul syllables
    {0xF900, 0xFAFF},   // CJK compatibility ideographs
    {0xFE10, 0xFE19},   // vertical forms
    {0xFE30, 0xFE6F},   // CJK compatibility forms, small form variants
    {0xFF00, 0xFF60},   // fullwidth forms
    {0xFFE0, 0xFFE6},   // fullwidth signs
    {0x20000, 0x2FFFD}, // supplementary ideographic plane
    {0x30000, 0x3FFFD}, // tertiary ideographic plane
};

// The search below needs each table in order and without overlaps.
consteval bool Ordered(std::span<const CodeRange> ranges)
{
    for (std::size_t index = 0; index < ranges.size(); ++index)
        if (ranges[index].first > ranges[index].last || (index > 0 && ranges[index - 1].last >= ranges[index].first))
            return false;
    return true;
}
static_assert(Ordered(CombiningMarks) && Ordered(WideCharacters));

bool In(std::span<const CodeRange> ranges, char32_t c)
{
    const auto range = std::ranges::lower_bound(ranges, c, {}, &CodeRange::last);
    return range != ranges.end() && range->first <= c;
}

std::size_t CharacterWidth(char32_t c)
{
    if (In(CombiningMarks, c))
        return 0;
    return In(WideCharacters, c) ? 2 : 1;
}

} // namespace

char32_t CodePoint(std::string_view character)
{
    constexpr unsigned char LeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t c = static_cast<unsigned char>(character[0]) & LeadBits[character.size()];
    for (const char next : character.substr(1))
        c = c << 6 | (static_cast<unsigned char>(next) & 0x3F);
    return c;
}

std::size_t TerminalWidth(std::string_view text)
{
    std::size_t width = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) { // most text: no decoding
            ++width;
            ++at;
            continue;
        }
        const std::size_t length = Utf8CharacterAt(text.substr(at));
        width += length == 0 ? 1 : CharacterWidth(CodePoint(text.substr(at, length)));
        at += std::max<std::size_t>(length, 1);
    }
    return width;
}

} // namespace velnorix::commands
