#pragma once

#include "messages.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velnorix::commands {

// Lines of a file descriptor, read in a buffer of fixed size whatever the
// input's, so that memory stays flat for any number of lines. Line ends are LF
// (a CR before it is left to the caller); the last line may lack one.
class LineReader {
public:
    // Longer lines are not held: their first Longest bytes come back marked.
    static constexpr std::size_t Longest = 4096;

    struct Line {
        std::string_view text; // valid until the next call of Next
        bool tooLong = false;
    };

    explicit LineReader(int fd);

    // The next line, or nothing at the end of the input or on a read error.
    std::optional<Line> Next();
    // The errno of a failed read, 0 when none failed.
    int Error() const { return error; }

private:
    static constexpr std::size_t Size = 64 * 1024;
    int fd;
    std::unique_ptr<char[]> buffer;
    std::size_t begin = 0, end = 0;
    bool skipping = false; // the rest of a line that was too long
    bool atEnd = false;
    int error = 0;

    bool Fill();
};

// What a batch hands its caller: each record with where it came from, the
// blanks around it removed by net::TrimBlanks, as an argument's are (false
// back ends the batch), the lines too long to read, and the files that could
// not be opened or read, with the errno.
struct BatchHandlers {
    std::function<bool(std::string_view text, Origin origin)> record;
    std::function<void(std::string_view start, Origin origin)> tooLong;
    std::function<void(Source source, int error)> unreadable;
};

// The arguments in order as records, numbered from `firstNumber`, with the
// lines of `inputFd` in place of each "-"; empty lines and lines starting
// with "#" are skipped.
void RunBatch(std::span<const std::string> arguments, int inputFd, const BatchHandlers &handlers,
              std::size_t firstNumber = 1);

// The lines of each file in order, read as RunBatch reads standard input,
// which stands in for "-".
void RunFiles(std::span<const std::string> files, int inputFd, const BatchHandlers &handlers);

} // namespace velnorix::commands
