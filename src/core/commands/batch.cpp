#include "batch.h"

#include "net/parse.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

// The lines of one file; false when the caller ended the batch.
bool ReadLines(int fd, Source source, const BatchHandlers &handlers)
{
    LineReader reader(fd);
    std::size_t number = 0;
    while (const auto line = reader.Next()) {
        const Origin origin{Origin::Kind::Line, ++number, source};
        if (line->tooLong) {
            handlers.tooLong(line->text, origin);
            continue;
        }
        const std::string_view text = net::TrimBlanks(line->text);
        if (!text.empty() && !text.starts_with('#') && !handlers.record(text, origin))
            return false;
    }
    if (reader.Error() != 0)
        handlers.unreadable(source, reader.Error());
    return true;
}

// A file by its name, standard input for "-".
bool ReadFile(const std::string &name, int inputFd, const BatchHandlers &handlers)
{
    if (name == "-")
        return ReadLines(inputFd, {}, handlers);
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        handlers.unreadable(name, errno);
        return true;
    }
    const bool more = ReadLines(fd, name, handlers);
    ::close(fd);
    return more;
}

} // namespace

void RunBatch(std::span<const std::string> arguments, int inputFd, const BatchHandlers &handlers,
              std::size_t firstNumber)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const Origin origin{Origin::Kind::Argument, firstNumber + i, {}};
        const bool more = arguments[i] == "-" ? ReadLines(inputFd, {}, handlers)
                                              : handlers.record(net::TrimBlanks(arguments[i]), origin);
        if (!more)
            return;
    }
}

void RunFiles(std::span<const std::string> files, int inputFd, const BatchHandlers &handlers)
{
    for (const std::string &name : files)
        if (!ReadFile(name, inputFd, handlers))
            return;
}

} // namespace velnorix::commands
