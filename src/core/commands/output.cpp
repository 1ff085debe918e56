#include "output.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace velnorix::commands {

Output::Output(int fd) : fd(fd), buffer(std::make_unique_for_overwrite<char[]>(Size)) {}

char *Output::Drain()
{
    WriteOut({buffer.get(), used});
    used = 0;
    return buffer.get();
}

void Output::WriteOut(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw WriteFailed(written < 0 ? errno : EIO);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void Output::Write(std::string_view text)
{
    if (text.size() > Size - used) {
        Drain();
        if (text.size() >= Size) { // as large as the buffer: straight out
            WriteOut(text);
            return;
        }
    }
    std::copy(text.begin(), text.end(), buffer.get() + used);
    used += text.size();
}

} // namespace velnorix::commands
