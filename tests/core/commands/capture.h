#pragma once

#include "commands/output.h"

#include <cstdio>
#include <functional>
#include <string>

// What a writer puts through an Output, read back from a temporary file.
inline std::string Captured(const std::function<void(velnorix::commands::Output &)> &write)
{
    std::FILE *file = std::tmpfile();
    {
        velnorix::commands::Output out(fileno(file));
        write(out);
        out.Flush();
    }
    std::string text;
    std::rewind(file);
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, got);
    std::fclose(file);
    return text;
}
