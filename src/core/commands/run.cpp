#include "run.h"

#include "batch.h"
#include "info.h"
#include "json.h"
#include "messages.h"
#include "net/parse.h"
#include "output.h"
#include "textrecord.h"
#include "tsv.h"
#include "windowreports.h"

#include <cstring>
#include <unistd.h>

namespace velnorix::commands {

namespace {

// One line on standard error; a failure to write there has nowhere to go.
void Complain(int fd, std::string line)
{
    line += '\n';
    for (std::string_view rest = line; !rest.empty();) {
        const ssize_t written = ::write(fd, rest.data(), rest.size());
        if (written <= 0)
            return;
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Flushes the output and says why it failed, if it did.
bool Finished(Output &out, int errFd)
{
    if (out.Flush())
        return true;
    Complain(errFd, std::string("velnorix-cli: cannot write the report: ") + std::strerror(out.Error()));
    return false;
}

template <class Writer>
int RunInfo(const Request &request, const Streams &streams, Language language, Writer &writer, Output &out)
{
    bool refused = false;
    const BatchHandlers handlers{
        [&](std::string_view text, Origin origin) {
            const net::Parsed parsed = net::ParseBlock(text);
            if (parsed.error) {
                Complain(streams.err, RefusedRecord(language, origin, text, *parsed.error));
                refused = true;
            } else {
                WriteInfoRecord(writer, text, parsed.block, request.pointToPoint);
            }
            return out.Error() == 0; // nothing more can be written
        },
        [&](std::string_view start, Origin origin) {
            Complain(streams.err, RefusedLongLine(language, origin, start, LineReader::Longest));
            refused = true;
        },
    };
    if (const int error = RunBatch(request.addresses, streams.in, handlers)) {
        Complain(streams.err, std::string("velnorix-cli: cannot read standard input: ") + std::strerror(error));
        refused = true;
    }
    return Finished(out, streams.err) && !refused ? 0 : 1;
}

// JSON by its own type, for records built in place; the others through the
// interface.
int RunInfo(const Request &request, const Streams &streams, Language language)
{
    Output out(streams.out);
    if (request.format == Format::Json) {
        JsonWriter writer(out);
        return RunInfo(request, streams, language, writer, out);
    }
    TsvWriter tsv(out);
    TextWriter text(out, language);
    RecordWriter &writer = request.format == Format::Tsv ? static_cast<RecordWriter &>(tsv) : text;
    return RunInfo(request, streams, language, writer, out);
}

} // namespace

int Run(const Request &request, const Streams &streams, Language localeLanguage)
{
    if (request.command == Command::Info)
        return RunInfo(request, streams, request.language.value_or(localeLanguage));
    Output out(streams.out);
    std::string refusal;
    if (!WriteWindowReport(request, out, refusal)) {
        Complain(streams.err, refusal);
        return 1;
    }
    return Finished(out, streams.err) ? 0 : 1;
}

} // namespace velnorix::commands
