#include "batch.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace velnorix::commands {

LineReader::LineReader(int fd) : fd(fd), buffer(std::make_unique_for_overwrite<char[]>(Size)) {}

// Moves what is left of the buffer to its start and reads after it; false
// at the end of the input or on an error.
bool LineReader::Fill()
{
    if (atEnd)
        return false;
    std::copy(buffer.get() + begin, buffer.get() + end, buffer.get());
    end -= begin;
    begin = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.get() + end, Size - end);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            error = got < 0 ? errno : 0;
            atEnd = true;
            return false;
        }
        end += static_cast<std::size_t>(got);
        return true;
    }
}

std::optional<LineReader::Line> LineReader::Next()
{
    for (;;) {
        char *const first = buffer.get() + begin;
        char *const last = buffer.get() + end;
        char *const lineEnd = std::find(first, last, '\n');
        const std::size_t length = static_cast<std::size_t>(lineEnd - first);
        if (skipping) {
            begin = lineEnd == last ? end : begin + length + 1;
            skipping = lineEnd == last;
            if (skipping && !Fill())
                return std::nullopt;
            continue;
        }
        if (length > Longest) {
            skipping = true;
            begin += Longest;
            return Line{{first, Longest}, true};
        }
        if (lineEnd != last) {
            begin += length + 1;
            return Line{{first, length}, false};
        }
        if (!Fill()) {
            if (length == 0)
                return std::nullopt;
            // The last line, without a line end; Fill moved it to the start.
            const std::string_view text(buffer.get() + begin, length);
            begin = end;
            return Line{text, false};
        }
    }
}

namespace {

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view Blanks = " \t\r\v\f";
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// Whether the caller wants more, and the errno of a failed read.
struct Reading {
    bool more = true;
    int error = 0;
};

Reading ReadLines(int inputFd, const BatchHandlers &handlers)
{
    LineReader reader(inputFd);
    std::size_t number = 0;
    while (const auto line = reader.Next()) {
        const Origin origin{Origin::Kind::Line, ++number};
        if (line->tooLong) {
            handlers.tooLong(line->text, origin);
            continue;
        }
        const std::string_view text = Trimmed(line->text);
        if (!text.empty() && !text.starts_with('#') && !handlers.record(text, origin))
            return {false, 0};
    }
    return {true, reader.Error()};
}

} // namespace

int RunBatch(std::span<const std::string> arguments, int inputFd, const BatchHandlers &handlers)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != "-") {
            if (!handlers.record(Trimmed(arguments[i]), Origin{Origin::Kind::Argument, i + 1}))
                return 0;
            continue;
        }
        const Reading reading = ReadLines(inputFd, handlers);
        if (!reading.more || reading.error != 0)
            return reading.error;
    }
    return 0;
}

} // namespace velnorix::commands
