// The report-file decoder, fed whatever a file may hold. The text it gives is
// UTF-8 with LF line ends; a GB18030 file with CR LF line ends saves back byte
// for byte, and panel text saved and loaded again is the same text, or, for
// text no one writes, the everyday Chinese its bytes spell in UTF-8.

#include "check.h"
#include "io/reportfile.h"
#include "io/textcodec.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

using namespace velnorix;

namespace {

const std::string Utf8Bom = "\xEF\xBB\xBF";

// Whether iconv converts every byte, asked directly.
bool ConvertsExactly(std::string_view bytes, const char *from, const char *to)
{
    const iconv_t converter = ::iconv_open(to, from);
    REQUIRE(converter != reinterpret_cast<iconv_t>(-1));
    char *in = const_cast<char *>(bytes.data());
    std::size_t inLeft = bytes.size();
    char buffer[4096];
    bool exact = true;
    while (exact && inLeft > 0) {
        char *out = buffer;
        std::size_t outLeft = sizeof buffer;
        exact = ::iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1) || errno == E2BIG;
    }
    ::iconv_close(converter);
    return exact;
}

std::size_t CodePointCount(std::string_view utf8)
{
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Every CR is followed by LF and every LF preceded by CR.
bool OnlyCrLfLineEnds(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return false;
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return false;
    }
    return true;
}

// Everyday Chinese: GB2312's symbol rows and its level-1 characters, asked
// of iconv one character at a time.
bool EverydayText(std::string_view utf8)
{
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = 1;
        while (i + length < utf8.size() && (static_cast<unsigned char>(utf8[i + length]) & 0xC0) == 0x80)
            ++length;
        const std::string_view character = utf8.substr(i, length);
        i += length;
        if (length == 1)
            continue;
        char bytes[8];
        char *in = const_cast<char *>(character.data()), *out = bytes;
        std::size_t inLeft = character.size(), outLeft = sizeof bytes;
        const iconv_t converter = ::iconv_open("GB2312", "UTF-8");
        REQUIRE(converter != reinterpret_cast<iconv_t>(-1));
        const bool converted = ::iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
        ::iconv_close(converter);
        if (!converted || static_cast<unsigned char>(bytes[0]) >= 0xD8)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes = AsText(data, size);
    const std::string text = DecodeReportText(bytes);
    REQUIRE(IsUtf8(text));
    REQUIRE(text.find('\r') == std::string::npos);

    // Not valid UTF-8, so read as GB18030: nothing decodable may be lost. The
    // euro sign alone has two forms; it is written as code page 936's 80.
    if (!bytes.starts_with(Utf8Bom) && !IsUtf8(bytes) && ConvertsExactly(bytes, "GB18030", "UTF-8")
        && OnlyCrLfLineEnds(bytes) && text.find("\u20AC") == std::string::npos)
        REQUIRE(EncodeReportText(text) == bytes);

    // The same bytes taken as what a panel holds, saved and loaded again:
    // everyday text is itself again; any other text is itself or, where its
    // bytes spell everyday Chinese in UTF-8, that. Each character the
    // encoding lacks becomes U+FFFD: the few private-use characters whose
    // GB18030 codes went to standard characters.
    if (IsUtf8(bytes) && bytes.find('\r') == std::string_view::npos) {
        const std::string saved = EncodeReportText(bytes);
        const std::string loaded = DecodeReportText(saved);
        const bool readAsUtf8 = IsUtf8(saved) && EverydayText(saved) && loaded == DecodeReportText(Utf8Bom + saved);
        if (EverydayText(bytes))
            REQUIRE(loaded == bytes);
        else if (ConvertsExactly(bytes, "UTF-8", "GB18030"))
            REQUIRE(loaded == bytes || readAsUtf8);
        else
            REQUIRE(CodePointCount(loaded) == CodePointCount(bytes) || readAsUtf8);
    }
    return 0;
}
