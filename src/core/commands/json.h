#pragma once

#include "output.h"
#include "records.h"

#include <array>

namespace velnorix::commands {

// Writes text as a JSON string, quotes included, always valid UTF-8: the
// quote, the backslash and control characters are escaped, and each byte that
// is no part of valid UTF-8 becomes U+FFFD.
void WriteJsonString(Output &out, std::string_view text);

// One JSON object per record, one a line (JSON Lines). Counts are numbers up
// to 2^53, which every JSON reader holds exactly, and strings of their decimal
// digits above it.
class JsonWriter final : public RecordWriter {
public:
    explicit JsonWriter(Output &out) : out(out) {}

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
    bool Finish() override { return out.Flush(); }

private:
    Output &out;
    // Whether the object or list open at each depth has no member yet.
    std::array<bool, 4> empty{};
    std::size_t depth = 0;

    void Open(char bracket);
    void Close(char bracket);
    void Separate();
    void Key(std::string_view key);
};

} // namespace velnorix::commands
