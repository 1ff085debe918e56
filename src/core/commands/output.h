#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace velnorix::commands {

// Buffered writing to a file descriptor, for output that may run to gigabytes:
// text is written into the buffer in place and goes out in large writes. The
// first failed write is kept and every later write skipped, so a caller
// checks once at the end.
class Output {
public:
    static constexpr std::size_t Size = 64 * 1024;

    explicit Output(int fd);
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;

    // Room for up to `bytes` (at most Size) at the end of the buffer; Commit
    // keeps what was written there, up to `end`.
    char *Room(std::size_t bytes) { return bytes <= Size - used ? buffer.get() + used : Drain(); }
    void Commit(char *end) { used = static_cast<std::size_t>(end - buffer.get()); }

    void Write(std::string_view text);
    void Put(char c) { *Room(1) = c; ++used; }

    // Writes out what is buffered; false once any write failed, with the
    // failing call's errno in Error().
    bool Flush();
    int Error() const { return error; }

private:
    int fd;
    std::unique_ptr<char[]> buffer;
    std::size_t used = 0;
    int error = 0;

    char *Drain();
    void WriteOut(std::string_view bytes);
};

} // namespace velnorix::commands
