#include "io/inifile.h"

#include "io/fileio.h"
#include "io/textcodec.h"
#include "window/conversion.h"
#include "window/exceptions.h"

#include <optional>
#include <unistd.h>

namespace velnorix {

namespace {

using namespace std::string_view_literals;

constexpr std::u16string_view Blanks = u" \t";
constexpr std::u16string_view LineBreaks = u"\r\n";

std::u16string Widened(std::string_view bytes)
{
    std::u16string units;
    for (const char byte : bytes)
        units += static_cast<char16_t>(static_cast<unsigned char>(byte));
    return units;
}

std::string Narrowed(std::u16string_view units)
{
    std::string bytes;
    for (const char16_t unit : units)
        bytes += static_cast<char>(unit);
    return bytes;
}

// The file's text as the profile functions see it: a unit a byte in an ANSI
// file, two bytes a unit after a UTF-16 byte-order mark, which keeps the file
// Unicode. All the parser looks for is ASCII, so one parser serves both, and
// every unit is written back as it was read.
class ProfileText {
public:
    std::u16string units;

    ProfileText() = default;
    explicit ProfileText(std::string_view bytes);
    std::string Bytes() const;

    // Between the caller's text (UTF-8, or bytes for an ANSI file) and units.
    std::u16string UnitsOf(std::string_view text) const;
    std::string TextOf(std::u16string_view text) const;

private:
    enum class Encoding { Ansi, Utf16Le, Utf16Be };
    Encoding encoding = Encoding::Ansi;
    std::string_view mark; // the byte-order mark, kept in front
    std::string strayByte; // a UTF-16 file's odd last byte, kept at the end

    std::string Utf16Bytes(std::u16string_view text) const;
    std::u16string Utf16Units(std::string_view bytes) const;
    const char *Utf16Name() const { return encoding == Encoding::Utf16Le ? "UTF-16LE" : "UTF-16BE"; }
};

ProfileText::ProfileText(std::string_view bytes)
{
    // A UTF-8 mark changes nothing but that the first line starts after it.
    constexpr std::pair<std::string_view, Encoding> marks[] = {
        {"\xFF\xFE"sv, Encoding::Utf16Le}, {"\xFE\xFF"sv, Encoding::Utf16Be}, {"\xEF\xBB\xBF"sv, Encoding::Ansi}};
    for (const auto &[candidate, kind] : marks)
        if (bytes.starts_with(candidate)) {
            mark = candidate;
            encoding = kind;
            break;
        }
    bytes.remove_prefix(mark.size());
    if (encoding == Encoding::Ansi) {
        units = Widened(bytes);
        return;
    }
    units = Utf16Units(bytes.substr(0, bytes.size() & ~std::size_t{1}));
    strayByte = bytes.substr(units.size() * 2);
}

std::u16string ProfileText::Utf16Units(std::string_view bytes) const
{
    const std::size_t high = encoding == Encoding::Utf16Le ? 1 : 0;
    std::u16string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i + high]) << 8
                                      | static_cast<unsigned char>(bytes[i + 1 - high]));
    return text;
}

std::string ProfileText::Utf16Bytes(std::u16string_view text) const
{
    std::string bytes;
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += encoding == Encoding::Utf16Le ? low : high;
        bytes += encoding == Encoding::Utf16Le ? high : low;
    }
    return bytes;
}

std::string ProfileText::Bytes() const
{
    if (encoding == Encoding::Ansi)
        return std::string(mark) + Narrowed(units);
    return std::string(mark) + Utf16Bytes(units) + strayByte;
}

std::u16string ProfileText::UnitsOf(std::string_view text) const
{
    if (encoding == Encoding::Ansi)
        return Widened(text);
    // Only the program's own names and values come here: ASCII.
    return Utf16Units(Convert(text, "UTF-8", Utf16Name(), ReplaceEachByte({})).text);
}

std::string ProfileText::TextOf(std::u16string_view text) const
{
    if (encoding == Encoding::Ansi)
        return Narrowed(text);
    return Convert(Utf16Bytes(text), Utf16Name(), "UTF-8",
                   [](std::string_view rest) { return Substitute{std::min<std::size_t>(2, rest.size()), "\uFFFD"}; })
        .text;
}

std::u16string_view Trim(std::u16string_view text)
{
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::u16string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

bool SameName(std::u16string_view a, std::u16string_view b)
{
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

// The name of a "[Section]" line; a "[" without its "]" starts no section.
std::optional<std::u16string_view> SectionName(std::u16string_view content)
{
    const std::size_t close = content.rfind(u']');
    if (!content.starts_with(u'[') || close == std::u16string_view::npos)
        return std::nullopt;
    return Trim(content.substr(1, close - 1));
}

// Where one section and one key stand in the file's text, as offsets.
struct Location {
    bool sectionFound = false;
    std::size_t sectionEnd = 0; // just after the section's last non-blank line
    std::optional<std::size_t> valueBegin; // just after the key's "="
    std::size_t valueEnd = 0; // the end of the key's line, before its line break
};

// CR LF, LF and a lone CR each end a line.
std::size_t NextLine(std::u16string_view text, std::size_t lineBreak)
{
    if (lineBreak == std::u16string_view::npos)
        return text.size();
    return lineBreak + (text.substr(lineBreak).starts_with(u"\r\n") ? 2 : 1);
}

Location Find(std::u16string_view text, std::u16string_view section, std::u16string_view ident)
{
    Location where;
    bool inSection = false;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t lineBreak = text.find_first_of(LineBreaks, begin);
        const std::size_t next = NextLine(text, lineBreak);
        const std::u16string_view line = text.substr(begin, std::min(lineBreak, text.size()) - begin);
        const std::u16string_view content = Trim(line);

        if (const auto name = SectionName(content)) {
            if (where.sectionFound)
                break; // only the first section of the name counts
            inSection = SameName(*name, section);
            where.sectionFound = inSection;
            where.sectionEnd = next;
        } else if (inSection && !content.empty()) {
            where.sectionEnd = next;
            const auto equals = line.find(u'=');
            if (equals != std::u16string_view::npos && SameName(Trim(line.substr(0, equals)), ident)) {
                where.valueBegin = begin + equals + 1;
                where.valueEnd = begin + line.size();
                break;
            }
        }
        begin = next;
    }
    return where;
}

std::u16string_view Unquote(std::u16string_view value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// New lines follow the line breaks the file already uses: CR LF where it has
// any, as in a file without breaks; otherwise LF, or CR in a file of CRs.
std::u16string_view LineBreakOf(std::u16string_view text)
{
    if (text.find(u"\r\n") != std::u16string_view::npos)
        return u"\r\n";
    if (text.find(u'\n') != std::u16string_view::npos)
        return u"\n";
    return text.find(u'\r') != std::u16string_view::npos ? u"\r" : u"\r\n";
}

} // namespace

TIniFile::TIniFile(std::string fileName) : fileName(std::move(fileName)) {}

std::string TIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view def) const
{
    const auto bytes = ReadWholeFile(fileName);
    if (!bytes)
        return std::string(def);
    const ProfileText file(*bytes);
    const std::u16string_view text = file.units;
    const Location where = Find(text, file.UnitsOf(section), file.UnitsOf(ident));
    if (!where.valueBegin)
        return std::string(def);
    return file.TextOf(Unquote(Trim(text.substr(*where.valueBegin, where.valueEnd - *where.valueBegin))));
}

bool TIniFile::ReadBool(std::string_view section, std::string_view ident, bool def) const
{
    const auto number = TryStrToInt(ReadString(section, ident, {}));
    return number ? *number != 0 : def;
}

void TIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value)
{
    const auto failure = [this] { return EIniFileException("Unable to write to " + fileName); };
    ProfileText file;
    if (const auto existing = ReadWholeFile(fileName))
        file = ProfileText(*existing);
    else if (::access(fileName.c_str(), F_OK) == 0)
        throw failure(); // there, but not a file we can read: never replace it blindly

    std::u16string &text = file.units;
    const std::u16string lineBreak(LineBreakOf(text));
    const std::u16string sectionName = file.UnitsOf(section), identName = file.UnitsOf(ident);
    const Location where = Find(text, sectionName, identName);
    if (where.valueBegin) {
        text.replace(*where.valueBegin, where.valueEnd - *where.valueBegin, file.UnitsOf(value));
    } else {
        std::u16string lines;
        const std::size_t at = where.sectionFound ? where.sectionEnd : text.size();
        if (at > 0 && LineBreaks.find(text[at - 1]) == std::u16string_view::npos)
            lines += lineBreak;
        if (!where.sectionFound)
            lines.append(u"[").append(sectionName).append(u"]").append(lineBreak);
        lines.append(identName).append(u"=").append(file.UnitsOf(value)).append(lineBreak);
        text.insert(at, lines);
    }
    if (WriteFileAtomically(fileName, file.Bytes()) != WriteResult::Written)
        throw failure();
}

void TIniFile::WriteBool(std::string_view section, std::string_view ident, bool value)
{
    WriteString(section, ident, value ? "1" : "0");
}

} // namespace velnorix
