#pragma once

#include "net/address.h"
#include "net/text.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace velnorix::commands {

// A record's fields in order, handed to the writer of one output format. Keys
// are the JSON keys; a group is a JSON object inside the record, and its
// fields are TSV columns "group.key".
class RecordWriter {
public:
    virtual ~RecordWriter() = default;

    virtual void BeginRecord() = 0;
    virtual void EndRecord() = 0;

    virtual void Null(std::string_view key) = 0;
    virtual void String(std::string_view key, std::string_view value) = 0;
    virtual void Integer(std::string_view key, std::int64_t value) = 0;
    virtual void Number(std::string_view key, net::Count value) = 0;
    virtual void Bool(std::string_view key, bool value) = 0;

    // A list of strings.
    virtual void BeginList(std::string_view key) = 0;
    virtual void Item(std::string_view value) = 0;
    virtual void EndList() = 0;

    virtual void BeginGroup(std::string_view key) = 0;
    virtual void EndGroup() = 0;

    // Writes out what is held back.
    virtual void Finish() = 0;

    // A string or a list item the program makes itself, plain ASCII of at
    // most `room` (up to PlainRoom) bytes that `write(out)` puts at `out`,
    // returning its end. A writer that can take such text in place,
    // unescaped, hides these; records written through a template of the
    // writer's type then reach its versions without a copy or a virtual call.
    // The longest is an IPv6 address in binary.
    static constexpr std::size_t PlainRoom = net::BinaryRoom;
    template <class Write>
    void PlainString(std::string_view key, std::size_t room, Write write)
    {
        char text[PlainRoom];
        String(key, {text, write(Within(room, text))});
    }
    template <class Write>
    void PlainItem(std::size_t room, Write write)
    {
        char text[PlainRoom];
        Item({text, write(Within(room, text))});
    }

protected:
    static char *Within(std::size_t room, char *text)
    {
        if (room > PlainRoom)
            throw std::length_error("plain text longer than its room");
        return text;
    }
};

// These field helpers are inlined where they are called, so that a key's
// length is known there and its copy is a few moves rather than a call.

// An address in its text form, or null.
template <class Writer>
[[gnu::always_inline]] inline void AddressField(Writer &writer, std::string_view key, const std::optional<net::Address> &address)
{
    if (address)
        writer.PlainString(key, net::AddressRoom, [&address](char *out) { return net::WriteAddress(out, *address); });
    else
        writer.Null(key);
}

// A mask in its text form, never with IPv6's dotted tail.
template <class Writer>
[[gnu::always_inline]] inline void MaskField(Writer &writer, std::string_view key, net::Address mask)
{
    writer.PlainString(key, net::AddressRoom, [mask](char *out) { return net::WriteMask(out, mask); });
}

// A fixed text of the program's own, plain ASCII: a name, a class.
template <class Writer>
[[gnu::always_inline]] inline void PlainText(Writer &writer, std::string_view key, std::string_view text)
{
    writer.PlainString(key, text.size(), [text](char *out) { return std::copy(text.begin(), text.end(), out); });
}

template <class Writer>
[[gnu::always_inline]] inline void PlainTextItem(Writer &writer, std::string_view text)
{
    writer.PlainItem(text.size(), [text](char *out) { return std::copy(text.begin(), text.end(), out); });
}

template <class Writer>
[[gnu::always_inline]] inline void OptionalNumber(Writer &writer, std::string_view key, const std::optional<net::Count> &count)
{
    if (count)
        writer.Number(key, *count);
    else
        writer.Null(key);
}

} // namespace velnorix::commands
