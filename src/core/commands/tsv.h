#pragma once

#include "output.h"
#include "records.h"

#include <string>

namespace velnorix::commands {

// A header line of column names, then one row per record. Null is an empty
// field, a list its items joined by ",", a group's fields are the columns
// "group.key". In text, tab, line feed, carriage return and backslash are
// written \t, \n, \r and \\, so a field never breaks its row.
class TsvWriter final : public RecordWriter {
public:
    explicit TsvWriter(Output &out) : out(out) {}

    void BeginRecord() override;
    void EndRecord() override;
    void Null(std::string_view key) override;
    void String(std::string_view key, std::string_view value) override;
    void Integer(std::string_view key, std::int64_t value) override;
    void Number(std::string_view key, net::Count value) override;
    void Bool(std::string_view key, bool value) override;
    void BeginList(std::string_view key) override;
    void Item(std::string_view value) override;
    void EndList() override;
    void BeginGroup(std::string_view key) override;
    void EndGroup() override;
    void Finish() override { out.Flush(); }

private:
    Output &out;
    // The header is known once the first record has named its columns, so
    // that record's row waits here until then.
    bool headerWritten = false;
    std::string header, firstRow;
    std::string_view group;
    bool firstField = true, firstItem = true;

    void Column(std::string_view key);
    void Emit(std::string_view text);
    void EmitEscaped(std::string_view text);
};

} // namespace velnorix::commands
