#include "io/textcodec.h"

#include "window/exceptions.h"

#include <cerrno>
#include <iconv.h>

namespace velnorix {

namespace {

iconv_t AsIconv(void *handle)
{
    return static_cast<iconv_t>(handle);
}

std::size_t Utf8CharacterLength(std::string_view rest)
{
    std::size_t length = 1;
    while (length < rest.size() && length < 4 && (static_cast<unsigned char>(rest[length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

} // namespace

Fallback ReplaceEachByte(std::string_view replacement)
{
    return [replacement](std::string_view) { return Substitute{1, replacement}; };
}

Fallback ReplaceEachUtf8Character(std::string_view replacement)
{
    return [replacement](std::string_view rest) { return Substitute{Utf8CharacterLength(rest), replacement}; };
}

Converter::Converter(const char *from, const char *to, Fallback fallback)
    : iconv(::iconv_open(to, from)), fallback(std::move(fallback))
{
    if (iconv == reinterpret_cast<void *>(-1))
        throw Exception(std::string("No text conversion from ") + from + " to " + to);
}

Converter::~Converter()
{
    ::iconv_close(AsIconv(iconv));
}

void Converter::Append(std::string_view bytes, Converted &into)
{
    char *in = const_cast<char *>(bytes.data()); // iconv only reads it
    std::size_t inLeft = bytes.size();
    char buffer[65536];
    while (inLeft > 0) {
        char *out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t converted = ::iconv(AsIconv(iconv), &in, &inLeft, &out, &outLeft);
        into.text.append(buffer, static_cast<std::size_t>(out - buffer));
        if (converted == static_cast<std::size_t>(-1) && errno != E2BIG) {
            const Substitute substitute = fallback({in, inLeft});
            into.text += substitute.text;
            into.replaced += substitute.replaced ? 1 : 0;
            in += substitute.length;
            inLeft -= substitute.length;
        }
    }
}

Converted Convert(std::string_view bytes, const char *from, const char *to, const Fallback &fallback)
{
    Converted result;
    result.text.reserve(bytes.size());
    Converter(from, to, fallback).Append(bytes, result);
    return result;
}

std::size_t Utf8CharacterAt(std::string_view bytes)
{
    const auto at = [bytes](std::size_t i) -> unsigned { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0; };
    const unsigned lead = at(0);
    if (lead < 0x80)
        return bytes.empty() ? 0 : 1;
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4                      ? 4
                                                                                   : 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((at(k) & 0xC0) != 0x80)
            return 0;
    // The second byte's range rules out overlong forms, surrogates and
    // anything past U+10FFFF.
    const unsigned second = at(1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90)
        || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

bool IsUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) { // most text: no call
            ++i;
            continue;
        }
        const std::size_t length = Utf8CharacterAt(bytes.substr(i));
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

} // namespace velnorix
