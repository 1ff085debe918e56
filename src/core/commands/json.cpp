#include "json.h"

#include "io/textcodec.h"
#include "net/text.h"

#include <charconv>
#include <cstring>

namespace velnorix::commands {

namespace {

constexpr bool Plain(unsigned char c)
{
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

void WriteEscaped(Output &out, unsigned char c)
{
    switch (c) {
    case '"': return out.Write("\\\"");
    case '\\': return out.Write("\\\\");
    case '\n': return out.Write("\\n");
    case '\r': return out.Write("\\r");
    case '\t': return out.Write("\\t");
    default: {
        constexpr char Digits[] = "0123456789abcdef";
        const char escape[] = {'\\', 'u', '0', '0', Digits[c >> 4], Digits[c & 0xF]};
        out.Write({escape, sizeof escape});
    }
    }
}

} // namespace

void WriteJsonString(Output &out, std::string_view text)
{
    // Most text needs no escape: it is copied as it is checked, in one pass.
    if (text.size() + 2 <= Output::Size) {
        char *at = out.Room(text.size() + 2);
        *at++ = '"';
        std::size_t plain = 0;
        while (plain < text.size() && Plain(static_cast<unsigned char>(text[plain])))
            at[plain] = text[plain], ++plain;
        if (plain == text.size()) {
            at[plain] = '"';
            return out.Commit(at + plain + 1);
        }
        out.Commit(at + plain);
        text.remove_prefix(plain);
    } else {
        out.Put('"');
    }
    while (!text.empty()) {
        std::size_t plain = 0;
        while (plain < text.size() && Plain(static_cast<unsigned char>(text[plain])))
            ++plain;
        out.Write(text.substr(0, plain));
        text.remove_prefix(plain);
        if (text.empty())
            break;
        const unsigned char c = static_cast<unsigned char>(text[0]);
        std::size_t length = 1;
        if (c < 0x80)
            WriteEscaped(out, c);
        else if ((length = Utf8CharacterAt(text)) > 0)
            out.Write(text.substr(0, length));
        else
            out.Write("\xEF\xBF\xBD"), length = 1;
        text.remove_prefix(length);
    }
    out.Put('"');
}

void JsonWriter::Integer(std::string_view key, std::int64_t value)
{
    char *at = Key(key, 20);
    out.Commit(std::to_chars(at, at + 20, value).ptr);
}

void JsonWriter::Number(std::string_view key, net::Count value)
{
    constexpr net::Bits ExactInDouble = net::Bits{1} << 53;
    const bool asString = value.carry || value.low > ExactInDouble;
    char *at = Key(key, net::CountRoom + 2);
    if (asString)
        *at++ = '"';
    at = net::WriteCount(at, value);
    if (asString)
        *at++ = '"';
    out.Commit(at);
}

} // namespace velnorix::commands
