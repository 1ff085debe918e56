#include "records.h"

#include "net/text.h"

namespace velnorix::commands {

void RecordWriter::Address(std::string_view key, const std::optional<net::Address> &address)
{
    if (!address)
        return Null(key);
    char text[net::AddressRoom];
    String(key, {text, net::WriteAddress(text, *address)});
}

void RecordWriter::OptionalNumber(std::string_view key, const std::optional<net::Count> &count)
{
    if (count)
        Number(key, *count);
    else
        Null(key);
}

} // namespace velnorix::commands
