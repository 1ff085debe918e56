#pragma once

#include <string_view>

namespace velnorix {

// The texts of the window's seven fields.
struct FieldTexts {
    std::string_view Address, Mask, Gate, Segments, BeginBits, BeginAddress, Computers;
};

// What the fields hold when the window opens, and so what the command line
// takes for an option left out: a worked example of every report.
inline constexpr FieldTexts InitialFieldTexts = {
    .Address = "172.16.1.2",
    .Mask = "255.255.0.0",
    .Gate = "172.16.1.1",
    .Segments = "1",
    .BeginBits = "24",
    .BeginAddress = "172.64.3.0",
    .Computers = "64",
};

} // namespace velnorix
