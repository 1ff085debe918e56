#include "tsv.h"

#include <algorithm>

namespace velnorix::commands {

namespace {

constexpr bool Special(char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == '\\';
}

} // namespace

void TsvWriter::EmitEscaped(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t plain = static_cast<std::size_t>(std::find_if(text.begin(), text.end(), Special) - text.begin());
        Emit(text.substr(0, plain));
        if (plain == text.size())
            return;
        const char c = text[plain];
        Emit(c == '\t' ? "\\t" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\\\");
        text.remove_prefix(plain + 1);
    }
}

// The column's name in the header, while the first record names them.
void TsvWriter::Name(std::string_view key)
{
    if (!firstField)
        header += '\t';
    if (!group.empty())
        header.append(group).append(".");
    header.append(key);
}

void TsvWriter::EndRecord()
{
    Emit('\n');
    if (!headerWritten) {
        header += '\n';
        out.Write(header);
        out.Write(firstRow);
        headerWritten = true;
    }
}

} // namespace velnorix::commands
