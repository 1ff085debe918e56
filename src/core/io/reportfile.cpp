#include "io/reportfile.h"

#include "io/fileio.h"
#include "io/textcodec.h"
#include "window/conversion.h"
#include "window/exceptions.h"

namespace velnorix {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF"sv;
// U+FFFD, the replacement character, in each encoding used here.
constexpr std::string_view Utf8Replacement = "\xEF\xBF\xBD"sv;
constexpr std::string_view Utf32Replacement = "\xFD\xFF\0\0"sv;
constexpr std::string_view Gb18030Replacement = "\x84\x31\xA4\x37"sv;
// Code page 936 writes the euro sign as the single byte 80, which GB18030
// lacks; its own two-byte form still reads as the euro sign too.
constexpr std::string_view Euro = "\u20AC"sv;
constexpr char Cp936Euro = '\x80';

// glibc's UTF-8 decoder lets sequences beyond U+10FFFF through; its UTF-32
// encoder refuses them, so the text goes by way of UTF-32.
std::string DecodeUtf8(std::string_view bytes)
{
    const Converted utf32 = Convert(bytes, "UTF-8", "UTF-32LE", ReplaceEachByte(Utf32Replacement));
    return Convert(utf32.text, "UTF-32LE", "UTF-8", ReplaceEachByte(Utf8Replacement)).text;
}

Converted DecodeGb18030(std::string_view bytes)
{
    return Convert(bytes, "GB18030", "UTF-8", [](std::string_view rest) {
        return rest.front() == Cp936Euro ? Substitute{1, Euro, false} : Substitute{1, Utf8Replacement};
    });
}

std::string CrLfLineEnds(std::string_view text)
{
    std::string lines;
    lines.reserve(text.size());
    for (const char c : text) {
        if (c == '\n')
            lines += '\r';
        lines += c;
    }
    return lines;
}

// Every CR is followed by LF and every LF preceded by CR, as in every file
// the program writes.
bool OnlyCrLfLineEnds(std::string_view bytes)
{
    for (std::size_t at = bytes.find_first_of("\r\n"); at != std::string_view::npos;
         at = bytes.find_first_of("\r\n", at + 2))
        if (bytes[at] == '\n' || at + 1 == bytes.size() || bytes[at + 1] != '\n')
            return false;
    return true;
}

// Everyday Chinese text, a report's or a note's, keeps to GB2312's symbol
// rows (punctuation, full-width forms, pinyin, Greek, Russian) and its 3,755
// level-1 characters; the rest is rare: the level-2 characters, GBK's and
// GB18030's additions.
struct Everyday {
    std::size_t hanzi = 0;
    std::size_t beyond = 0; // characters beyond ASCII and the everyday ones
};

Everyday MeasureEveryday(std::string_view utf8)
{
    const Converted gb2312 = Convert(utf8, "UTF-8", "GB2312", ReplaceEachUtf8Character({}));
    Everyday measure{0, gb2312.replaced};
    for (std::size_t i = 0; i < gb2312.text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(gb2312.text[i]);
        if (lead < 0x80)
            continue;
        ++i; // the character's second byte
        if (lead >= 0xD8)
            ++measure.beyond;
        else if (lead >= 0xB0)
            ++measure.hanzi;
    }
    return measure;
}

// Valid UTF-8 may also be exactly what the program saves for some text, and
// then it is that text. The exception is the typical misreading: everyday
// Chinese in UTF-8 read as GB18030 turns into rare characters, so when the
// UTF-8 reading is everyday Chinese and the GB18030 one is not, it is UTF-8.
bool ReadAsSaved(std::string_view utf8Bytes, const Converted &gb18030)
{
    if (!gb18030.Exact())
        return false;
    const Everyday asUtf8 = MeasureEveryday(utf8Bytes);
    return asUtf8.beyond > 0 || asUtf8.hanzi == 0 || MeasureEveryday(gb18030.text).beyond == 0;
}

std::string TooLargeMessage(const std::string &path)
{
    const std::string limit = std::to_string(MaxReportFileSize / (1024 * 1024)) + " MiB";
    return "文件大于 " + limit + "，不能打开：" + path + "\nThe file is larger than " + limit
           + " and cannot be opened: " + path;
}

} // namespace

std::string EncodeReportText(std::string_view text)
{
    Converter toGb18030("UTF-8", "GB18030", ReplaceEachUtf8Character(Gb18030Replacement));
    const std::string lines = CrLfLineEnds(text);
    std::string_view rest = lines;
    Converted bytes;
    bytes.text.reserve(lines.size());
    for (std::size_t euro; (euro = rest.find(Euro)) != std::string_view::npos; rest.remove_prefix(euro + Euro.size())) {
        toGb18030.Append(rest.substr(0, euro), bytes);
        bytes.text += Cp936Euro;
    }
    toGb18030.Append(rest, bytes);
    return std::move(bytes.text);
}

std::string DecodeReportText(std::string_view bytes)
{
    if (bytes.starts_with(Utf8Bom))
        return LfLineEnds(DecodeUtf8(bytes.substr(Utf8Bom.size())));
    if (!IsUtf8(bytes))
        return LfLineEnds(DecodeGb18030(bytes).text);
    if (!OnlyCrLfLineEnds(bytes))
        return LfLineEnds(bytes);
    const Converted gb18030 = DecodeGb18030(bytes);
    return LfLineEnds(ReadAsSaved(bytes, gb18030) ? std::string_view(gb18030.text) : bytes);
}

void SaveReportFile(const std::string &path, std::string_view text)
{
    const WriteResult result = WriteFileAtomically(path, EncodeReportText(text));
    if (result == WriteResult::CannotCreate)
        throw Exception("Cannot create file " + path);
    if (result == WriteResult::WriteFailed)
        throw Exception("Failed to Save Stream");
}

std::string LoadReportFile(const std::string &path)
{
    std::string bytes;
    const ReadResult result = ReadFile(path, MaxReportFileSize, bytes);
    if (result == ReadResult::CannotOpen)
        throw Exception("Cannot open file " + path);
    if (result == ReadResult::TooLarge)
        throw Exception(TooLargeMessage(path));
    return DecodeReportText(bytes);
}

} // namespace velnorix
