#pragma once

#include "language.h"
#include "output.h"
#include "records.h"

#include <string>

namespace velnorix::commands {

// Records for people: one labelled line per field, values in one column, the
// items of a list one under the other, records separated by an empty line.
class TextWriter final : public RecordWriter {
public:
    TextWriter(Output &out, Language language) : out(out), language(language) {}

    void BeginRecord() override;
    void EndRecord() override {}
    void Null(std::string_view key) override;
    void String(std::string_view key, std::string_view value) override;
    void Integer(std::string_view key, std::int64_t value) override;
    void Number(std::string_view key, net::Count value) override;
    void Bool(std::string_view key, bool value) override;
    void BeginList(std::string_view key) override;
    void Item(std::string_view value) override;
    void EndList() override;
    void BeginGroup(std::string_view key) override { group = key; }
    void EndGroup() override { group = {}; }
    void Finish() override { out.Flush(); }

private:
    Output &out;
    Language language;
    bool firstRecord = true;
    std::string_view group;
    std::string_view list; // the key of the open list
    bool listEmpty = true;

    void Label(std::string_view key);
    void Line(std::string_view key, std::string_view value);
};

} // namespace velnorix::commands
