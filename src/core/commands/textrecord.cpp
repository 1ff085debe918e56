#include "textrecord.h"

#include "messages.h"
#include "net/text.h"
#include "termwidth.h"

#include <charconv>

namespace velnorix::commands {

namespace {

// Where the values start, in terminal columns: after the longest label.
constexpr std::size_t ValueColumn = 18;

// Columns a label takes on a terminal: the CJK characters of the labels,
// three bytes each in UTF-8, take two.
std::size_t Columns(std::string_view text)
{
    return TerminalWidth(text);
}

void Pad(Output &out, std::size_t columns)
{
    for (; columns < ValueColumn; ++columns)
        out.Put(' ');
}

} // namespace

void TextWriter::BeginRecord()
{
    if (!firstRecord)
        out.Put('\n');
    firstRecord = false;
}

void TextWriter::Label(std::string_view key)
{
    const std::string path = group.empty() ? std::string(key) : std::string(group) + "." + std::string(key);
    const std::string_view label = FieldLabel(language, path);
    out.Write(label);
    out.Write(language == Language::Chinese ? "：" : ":");
    Pad(out, Columns(label) + (language == Language::Chinese ? 2 : 1));
}

void TextWriter::Line(std::string_view key, std::string_view value)
{
    Label(key);
    out.Write(value);
    out.Put('\n');
}

void TextWriter::Null(std::string_view key)
{
    Line(key, NoneText(language));
}

void TextWriter::String(std::string_view key, std::string_view value)
{
    Line(key, value);
}

void TextWriter::Integer(std::string_view key, std::int64_t value)
{
    char text[20];
    Line(key, {text, std::to_chars(text, text + sizeof text, value).ptr});
}

void TextWriter::Number(std::string_view key, net::Count value)
{
    char text[net::CountRoom];
    Line(key, {text, net::WriteCount(text, value)});
}

void TextWriter::Bool(std::string_view key, bool value)
{
    Line(key, BoolText(language, key, value));
}

void TextWriter::BeginList(std::string_view key)
{
    Label(key);
    list = key;
    listEmpty = true;
}

void TextWriter::Item(std::string_view value)
{
    if (!listEmpty)
        Pad(out, 0);
    listEmpty = false;
    out.Write(list == "type" ? TypeName(language, value) : value);
    out.Put('\n');
}

void TextWriter::EndList()
{
    if (listEmpty) {
        out.Write(NoneText(language));
        out.Put('\n');
    }
}

} // namespace velnorix::commands
