#include "tsv.h"

#include "net/text.h"

#include <charconv>

namespace velnorix::commands {

void TsvWriter::Emit(std::string_view text)
{
    if (headerWritten)
        out.Write(text);
    else
        firstRow.append(text);
}

void TsvWriter::EmitEscaped(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t special = text.find_first_of("\t\n\r\\");
        Emit(text.substr(0, special));
        if (special == std::string_view::npos)
            return;
        const char c = text[special];
        Emit(c == '\t' ? "\\t" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\\\");
        text.remove_prefix(special + 1);
    }
}

void TsvWriter::Column(std::string_view key)
{
    if (!firstField)
        Emit("\t");
    if (!headerWritten) {
        if (!firstField)
            header += '\t';
        if (!group.empty())
            header.append(group).append(".");
        header.append(key);
    }
    firstField = false;
}

void TsvWriter::BeginRecord()
{
    firstField = true;
}

void TsvWriter::EndRecord()
{
    Emit("\n");
    if (!headerWritten) {
        header += '\n';
        out.Write(header);
        out.Write(firstRow);
        headerWritten = true;
    }
}

void TsvWriter::Null(std::string_view key)
{
    Column(key);
}

void TsvWriter::String(std::string_view key, std::string_view value)
{
    Column(key);
    EmitEscaped(value);
}

void TsvWriter::Integer(std::string_view key, std::int64_t value)
{
    Column(key);
    char text[20];
    Emit({text, std::to_chars(text, text + sizeof text, value).ptr});
}

void TsvWriter::Number(std::string_view key, net::Count value)
{
    Column(key);
    char text[net::CountRoom];
    Emit({text, net::WriteCount(text, value)});
}

void TsvWriter::Bool(std::string_view key, bool value)
{
    Column(key);
    Emit(value ? "true" : "false");
}

void TsvWriter::BeginList(std::string_view key)
{
    Column(key);
    firstItem = true;
}

void TsvWriter::Item(std::string_view value)
{
    if (!firstItem)
        Emit(",");
    firstItem = false;
    EmitEscaped(value);
}

void TsvWriter::EndList() {}

void TsvWriter::BeginGroup(std::string_view key)
{
    group = key;
}

void TsvWriter::EndGroup()
{
    group = {};
}

} // namespace velnorix::commands
