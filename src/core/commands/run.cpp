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
        return true;
    });
    RunBatch(request.operands, streams.in, handlers);
    return complaints.ExitCode(out);
}

// Each format's writer by its own type, for records built in place.
int RunInfo(const Request &request, const Streams &streams, Language language)
{
    Output out(streams.out);
    if (request.format == Format::Json) {
        JsonWriter writer(out);
        return RunInfo(request, streams, language, writer, out);
    }
    if (request.format == Format::Tsv) {
        TsvWriter writer(out);
        return RunInfo(request, streams, language, writer, out);
    }
    TextWriter writer(out, language);
    return RunInfo(request, streams, language, writer, out);
}

// The name of an input of the command that its output could feed.
std::optional<std::string> InputReachedByOutput(const Request &request, const Streams &streams)
{
    const std::span<const std::string> operands = request.operands;
    switch (request.command) {
    case Command::Info:
    case Command::Range:
        return BatchReachedByOutput(operands, streams.in, streams.out);
    case Command::Aggregate:
        return FileReachedByOutput(operands, streams.in, streams.out);
    case Command::Exclude: {
        const auto reached = BatchReachedByOutput(operands.subspan(1), streams.in, streams.out);
        if (reached || !request.from)
            return reached;
        return FileReachedByOutput({&*request.from, 1}, streams.in, streams.out);
    }
    default:
        return std::nullopt;
    }
}

int RunCommand(const Request &request, const Streams &streams, Language language)
{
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

} // namespace

int Run(const Request &request, const Streams &streams, Language localeLanguage)
{
    const Language language = request.language.value_or(localeLanguage);
    if (const auto input = InputReachedByOutput(request, streams)) {
        Complaints(streams.err, language).Add(InputIsOutput(language, *input));
        return 1; // before anything is written
    }
    try {
        return RunCommand(request, streams, language);
    } catch (const WriteFailed &failure) {
        Complaints(streams.err, language).CannotWrite("the report", failure);
        return 1;
    }
}

} // namespace velnorix::commands
