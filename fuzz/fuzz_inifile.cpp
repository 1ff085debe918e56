// The settings file's reader and writer: a start reads the language flag, the
// end of the run writes it back. Read, written and read again, the flag is the
// same, every line not about the flag keeps its bytes, and a UTF-16 file stays
// UTF-16.

#include "check.h"
#include "io/inifile.h"

#include <fstream>
#include <unistd.h>

using namespace velnorix;

namespace {

// On a memory file system when there is one, as each run writes the file
// (and syncs it) once.
const std::string &SettingsPath()
{
    static const std::string path = [] {
        std::string folder = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/velnorix-fuzz-XXXXXX";
        REQUIRE(::mkdtemp(folder.data()) != nullptr);
        return folder + "/velnorix.ini";
    }();
    return path;
}

std::string FileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool IsUtf16(std::string_view bytes)
{
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

// The file's units: 16-bit after a UTF-16 byte-order mark, bytes otherwise,
// after a UTF-8 mark if there is one.
std::u16string Units(std::string_view bytes)
{
    std::u16string units;
    const bool little = bytes.starts_with("\xFF\xFE");
    if (!IsUtf16(bytes)) {
        if (bytes.starts_with(Utf8Mark))
            bytes.remove_prefix(Utf8Mark.size());
        for (const char byte : bytes)
            units += static_cast<unsigned char>(byte);
        return units;
    }
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
        units += static_cast<char16_t>(little ? second << 8 | first : first << 8 | second);
    }
    return units;
}

std::u16string Trimmed(std::u16string_view text)
{
    const std::size_t first = text.find_first_not_of(u" \t");
    if (first == std::u16string_view::npos)
        return {};
    std::u16string trimmed(text.substr(first, text.find_last_not_of(u" \t") - first + 1));
    for (char16_t &c : trimmed)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return trimmed;
}

bool IsFlagLine(std::u16string_view line)
{
    const std::size_t equals = line.find(u'=');
    return equals != std::u16string_view::npos && Trimmed(line.substr(0, equals)) == u"bchinese";
}

// The lines between CR LF, LF or CR breaks, leaving out the flag's lines and
// the section heading the writer adds when the file has none.
std::vector<std::u16string> OtherLines(std::u16string_view text)
{
    std::vector<std::u16string> lines;
    while (!text.empty()) {
        const std::size_t lineBreak = text.find_first_of(u"\r\n");
        const std::u16string_view line = text.substr(0, lineBreak);
        const bool crLf = lineBreak != std::u16string_view::npos && text.substr(lineBreak).starts_with(u"\r\n");
        text.remove_prefix(lineBreak == std::u16string_view::npos ? text.size() : lineBreak + (crLf ? 2 : 1));
        if (!IsFlagLine(line) && Trimmed(line) != u"[setting]")
            lines.emplace_back(line);
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string before(AsText(data, size));
    const std::string &path = SettingsPath();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << before;

    TIniFile ini(path);
    const bool flag = ini.ReadBool("Setting", "bChinese", true);
    ini.WriteBool("Setting", "bChinese", flag);
    REQUIRE(ini.ReadBool("Setting", "bChinese", !flag) == flag);
    REQUIRE(ini.ReadString("Setting", "bChinese", "") == (flag ? "1" : "0"));

    // One encoding in the file: a UTF-16 file stays UTF-16, to its odd last byte.
    const std::string after = FileBytes(path);
    if (IsUtf16(before))
        REQUIRE(after.substr(0, 2) == before.substr(0, 2) && after.size() % 2 == before.size() % 2);
    REQUIRE(before.starts_with(Utf8Mark) == after.starts_with(Utf8Mark));
    REQUIRE(OtherLines(Units(before)) == OtherLines(Units(after)));
    return 0;
}
