#include "textrecord.h"

namespace velnorix::commands {

namespace {

// Columns a label takes on a terminal: the CJK characters of the labels,
// three bytes each in UTF-8, take two.
std::size_t Columns(std::string_view text)
{
    std::size_t columns = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            ++columns;
        else if (byte >= 0xE0)
            columns += 2;
    }
    return columns;
}

// The label, its colon and the spaces up to the values' column.
std::string LineStart(Language language, std::string_view label, std::size_t valueColumn)
{
    const std::string_view colon = language == Language::Chinese ? "：" : ":";
    std::string start = std::string(label).append(colon);
    const std::size_t columns = Columns(start);
    if (columns < valueColumn)
        start.append(valueColumn - columns, ' ');
    return start;
}

} // namespace

TextWriter::TextWriter(Output &out, Language language) : out(out), language(language), none(NoneText(language)) {}

void TextWriter::Meet(std::string_view key)
{
    const std::string path = group.empty() ? std::string(key) : std::string(group).append(".").append(key);
    const FieldText text = FieldTextOf(path);
    Field field{std::string(group), std::string(key), LineStart(language, text.label.In(language), ValueColumn),
                text.valueText, text.no.In(language), text.yes.In(language)};
    if (next == fields.size())
        fields.push_back(std::move(field));
    else
        fields[next] = std::move(field);
}

} // namespace velnorix::commands
