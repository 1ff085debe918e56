#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace velnorix {

// What stands where the converter meets something it cannot convert: `length`
// input bytes give `text`; `replaced` counts it as a loss.
struct Substitute {
    std::size_t length;
    std::string_view text;
    bool replaced = true;
};

// Called with the rest of the input, from the first byte that did not convert.
using Fallback = std::function<Substitute(std::string_view rest)>;

// The usual fallbacks: one replacement character for each byte that does not
// decode, or for each whole UTF-8 character the target encoding has no form for.
Fallback ReplaceEachByte(std::string_view replacement);
Fallback ReplaceEachUtf8Character(std::string_view replacement);

struct Converted {
    std::string text;
    std::size_t replaced = 0; // how many substitutes stand for a loss
    bool Exact() const { return replaced == 0; }
};

// Converts bytes between two encodings the C library's iconv knows, carrying
// on past whatever does not convert. One converter serves any number of
// pieces of a text, each appended to the last.
class Converter {
public:
    // Raises Exception when the C library has no such conversion.
    Converter(const char *from, const char *to, Fallback fallback);
    ~Converter();
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    void Append(std::string_view bytes, Converted &into);

private:
    void *iconv;
    Fallback fallback;
};

Converted Convert(std::string_view bytes, const char *from, const char *to, const Fallback &fallback);

// Strict UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view bytes);
// The length of the strict UTF-8 character at the start of `bytes`, 1 for
// ASCII; 0 when none starts there.
std::size_t Utf8CharacterAt(std::string_view bytes);

} // namespace velnorix
