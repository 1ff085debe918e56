#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <system_error>

namespace velnorix::commands {

// A write to standard output failed, with the system's error code: the
// command ends there, as nothing it makes afterwards could be written.
class WriteFailed : public std::system_error {
public:
    explicit WriteFailed(int error) : std::system_error(error, std::generic_category()) {}
};

// Buffered writing to a file descriptor, for output that may run to gigabytes:
// text is written into the buffer in place and goes out in large writes. The
// first write that fails throws WriteFailed, so that a command stops making
// output at once, wherever it is, rather than after the last of it.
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

    // Writes out what is buffered.
    void Flush() { Drain(); }

private:
    int fd;
    std::unique_ptr<char[]> buffer;
    std::size_t used = 0;

    char *Drain();
    void WriteOut(std::string_view bytes);
};

} // namespace velnorix::commands
