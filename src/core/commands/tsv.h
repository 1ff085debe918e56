#pragma once

#include "net/text.h"
#include "output.h"
#include "records.h"

#include <charconv>
#include <string>

namespace velnorix::commands {

// A header line of column names, then one row per record. Null is an empty
// field, a list its items joined by ",", a group's fields are the columns
// "group.key". In text, tab, line feed, carriage return and backslash are
// written \t, \n, \r and \\, so a field never breaks its row. The small
// members are defined here, so that a record written through a template of
// this type is built in place.
class TsvWriter final : public RecordWriter {
public:
    explicit TsvWriter(Output &out) : out(out) {}

    void BeginRecord() override { firstField = true; }
    void EndRecord() override;
    void Null(std::string_view key) override { Column(key); }
    void String(std::string_view key, std::string_view value) override
    {
        Column(key);
        EmitEscaped(value);
    }
    void Integer(std::string_view key, std::int64_t value) override
    {
        Column(key);
        Plain(20, [value](char *at) { return std::to_chars(at, at + 20, value).ptr; });
    }
    void Number(std::string_view key, net::Count value) override
    {
        Column(key);
        Plain(net::CountRoom, [value](char *at) { return net::WriteCount(at, value); });
    }
    void Bool(std::string_view key, bool value) override
    {
        Column(key);
        Emit(value ? "true" : "false");
    }
    void BeginList(std::string_view key) override
    {
        Column(key);
        firstItem = true;
    }
    void Item(std::string_view value) override
    {
        Separate();
        EmitEscaped(value);
    }
    void EndList() override {}
    void BeginGroup(std::string_view key) override { group = key; }
    void EndGroup() override { group = {}; }
    void Finish() override { out.Flush(); }

    template <class Write>
    void PlainString(std::string_view key, std::size_t room, Write write)
    {
        Column(key);
        Plain(room, write);
    }
    template <class Write>
    void PlainItem(std::size_t room, Write write)
    {
        Separate();
        Plain(room, write);
    }

private:
    Output &out;
    // The header is known once the first record has named its columns, so
    // that record's row waits here until then.
    bool headerWritten = false;
    std::string header, firstRow;
    std::string_view group;
    bool firstField = true, firstItem = true;

    void Column(std::string_view key)
    {
        if (!headerWritten)
            Name(key);
        if (!firstField)
            Emit('\t');
        firstField = false;
    }
    void Name(std::string_view key);
    void Separate()
    {
        if (!firstItem)
            Emit(',');
        firstItem = false;
    }
    void Emit(char c)
    {
        if (headerWritten)
            out.Put(c);
        else
            firstRow += c;
    }
    void Emit(std::string_view text)
    {
        if (headerWritten)
            out.Write(text);
        else
            firstRow.append(text);
    }
    void EmitEscaped(std::string_view text);
    // Program-made text of up to `room` bytes, unescaped, as RecordWriter's
    // PlainString has it.
    template <class Write>
    void Plain(std::size_t room, Write write)
    {
        if (headerWritten)
            return out.Commit(write(out.Room(room)));
        char text[PlainRoom];
        firstRow.append(text, write(Within(room, text)));
    }
};

} // namespace velnorix::commands
