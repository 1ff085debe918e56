#include "run.h"

#include "batch.h"
#include "complaints.h"
#include "info.h"
#include "json.h"
#include "lists.h"
#include "messages.h"
#include "net/parse.h"
#include "output.h"
#include "planreport.h"
#include "textrecord.h"
#include "tsv.h"
#include "windowreports.h"

namespace velnorix::commands {

namespace {

template <class Writer>
int RunInfo(const Request &request, const Streams &streams, Language language, Writer &writer, Output &out)
{
    Complaints complaints(streams.err, language);
    const BatchHandlers handlers = complaints.Handlers([&](std::string_view text, Origin origin) {
        const net::Parsed parsed = net::ParseBlock(text);
        if (parsed.error)
            complaints.Add(RefusedRecord(language, origin, text, *parsed.error));
        else
            WriteInfoRecord(writer, text, parsed.block, request.pointToPoint, parsed.zone);
        return out.Error() == 0; // nothing more can be written
    });
    RunBatch(request.operands, streams.in, handlers);
    return complaints.ExitCode(out);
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
    const Language language = request.language.value_or(localeLanguage);
    switch (request.command) {
    case Command::Info:
        return RunInfo(request, streams, language);
    case Command::Plan:
        return RunPlan(request, streams, language);
    case Command::Range:
    case Command::Aggregate:
    case Command::Exclude:
        return RunList(request, streams, language);
    default:
        break;
    }
    Output out(streams.out);
    Complaints complaints(streams.err, language);
    std::string refusal;
    if (!WriteWindowReport(request, out, refusal)) {
        complaints.Add(refusal);
        return 1; // and nothing of the report is written
    }
    return complaints.ExitCode(out);
}

} // namespace velnorix::commands
