#pragma once

#include "net/address.h"

#include <cstdint>
#include <optional>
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

    // Writes out what is held back; false when writing failed.
    virtual bool Finish() = 0;

    // An address in its text form, or null.
    void Address(std::string_view key, const std::optional<net::Address> &address);
    void OptionalNumber(std::string_view key, const std::optional<net::Count> &count);
};

} // namespace velnorix::commands
