#pragma once

#include "output.h"
#include "records.h"

#include <array>
#include <cstring>

namespace velnorix::commands {

// Writes text as a JSON string, quotes included, always valid UTF-8: the
// quote, the backslash and control characters are escaped, and each byte that
// is no part of valid UTF-8 becomes U+FFFD.
void WriteJsonString(Output &out, std::string_view text);

// One JSON object per record, one a line (JSON Lines). Counts are numbers up
// to 2^53, which every JSON reader holds exactly, and strings of their decimal
// digits above it. The small members are defined here, so that a record
// written through a template of this type is built in place: info's records
// run to a gigabyte a million.
class JsonWriter final : public RecordWriter {
public:
    explicit JsonWriter(Output &out) : out(out) {}

    void BeginRecord() override
    {
        depth = 0;
        Open('{');
    }
    void EndRecord() override
    {
        Close('}');
        out.Put('\n');
    }
    void Null(std::string_view key) override { Literal(key, "null"); }
    void String(std::string_view key, std::string_view value) override
    {
        Key(key);
        WriteJsonString(out, value);
    }
    void Integer(std::string_view key, std::int64_t value) override;
    void Number(std::string_view key, net::Count value) override;
    void Bool(std::string_view key, bool value) override
    {
        if (value)
            Literal(key, "true");
        else
            Literal(key, "false");
    }
    void BeginList(std::string_view key) override
    {
        Key(key);
        Open('[');
    }
    void Item(std::string_view value) override
    {
        Separate();
        WriteJsonString(out, value);
    }
    void EndList() override { Close(']'); }
    void BeginGroup(std::string_view key) override
    {
        Key(key);
        Open('{');
    }
    void EndGroup() override { Close('}'); }
    // An object as an item of the open list.
    void BeginItem()
    {
        Separate();
        Open('{');
    }
    void EndItem() { Close('}'); }
    void Finish() override { out.Flush(); }

    template <class Write>
    void PlainString(std::string_view key, std::size_t room, Write write)
    {
        char *at = Key(key, room + 2);
        *at++ = '"';
        at = write(at);
        *at++ = '"';
        out.Commit(at);
    }
    template <class Write>
    void PlainItem(std::size_t room, Write write)
    {
        char *at = out.Room(room + 3);
        if (!empty[depth])
            *at++ = ',';
        empty[depth] = false;
        *at++ = '"';
        at = write(at);
        *at++ = '"';
        out.Commit(at);
    }

private:
    Output &out;
    // Whether the object or list open at each depth has no member yet.
    std::array<bool, 4> empty{};
    std::size_t depth = 0;

    void Open(char bracket)
    {
        out.Put(bracket);
        empty[++depth] = true;
    }
    void Close(char bracket)
    {
        out.Put(bracket);
        --depth;
    }
    void Separate()
    {
        if (!empty[depth])
            out.Put(',');
        empty[depth] = false;
    }
    // Writes the separator and "key": with room for `valueRoom` more after
    // it, in one reservation; returns where the value goes.
    char *Key(std::string_view key, std::size_t valueRoom = 0)
    {
        char *at = out.Room(key.size() + 4 + valueRoom);
        if (!empty[depth])
            *at++ = ',';
        empty[depth] = false;
        *at++ = '"';
        std::memcpy(at, key.data(), key.size());
        at += key.size();
        *at++ = '"';
        *at++ = ':';
        if (valueRoom == 0)
            out.Commit(at);
        return at;
    }
    template <std::size_t Length>
    void Literal(std::string_view key, const char (&text)[Length])
    {
        char *at = Key(key, Length - 1);
        std::memcpy(at, text, Length - 1);
        out.Commit(at + Length - 1);
    }
};

} // namespace velnorix::commands
