#pragma once

#include "ranges.h"

#include <optional>
#include <string_view>

namespace velnorix::net {

// What is wrong with a text the strict parser refuses, which piece of it, and
// the characters at fault, so that a message can quote them in any language.
enum class Problem : std::uint8_t {
    Missing,       // a number is missing: the text ends, or a dot or slash comes first
    NotANumber,    // a number was expected where `found` stands
    LeadingZero,   // `found` has a leading zero, which some tools read as octal
    TooLarge,      // `found` is above 255 (an octet) or the width (a prefix)
    TooFewNumbers, // `found` has fewer than four numbers
    TrailingText,  // `found` follows a complete piece
    NotContiguous, // the mask `found` matches addresses that form no range
    Reversed,      // the range's last address `found` is below its first
};

enum class Piece : std::uint8_t { Address, Mask, Prefix, Range };

struct ParseError {
    Problem problem = Problem::Missing;
    Piece piece = Piece::Address;
    std::string_view found;

    friend bool operator==(const ParseError &, const ParseError &) = default;
};

// The block a text names, or why it names none.
struct Parsed {
    Block block;
    std::optional<ParseError> error;
};

// Reads "A.B.C.D", "A.B.C.D/N", "A.B.C.D/NETMASK" or "A.B.C.D/WILDCARD" and
// nothing else: four decimal numbers of 0 to 255 without leading zeros, a
// prefix length of 0 to 32, no blanks. A bare address is a /32. A dotted mask
// whose ones are all at the high end (0.0.0.0 and 255.255.255.255 included) is
// a netmask; otherwise one whose ones are all at the low end is a wildcard;
// any other is a netmask when its first bit is set and a wildcard when not,
// as no wildcard frees the first bit and no netmask but /0 lacks it.
Parsed ParseBlock(std::string_view text);

// ParseBlock's reading, refusing a mask that is not contiguous.
Parsed ParseContiguousBlock(std::string_view text);

struct ParsedRange {
    Range range;
    std::optional<ParseError> error;
    bool twoEnds = false; // given as FIRST-LAST rather than as a block
};

// Reads what ParseBlock reads, with a contiguous mask, as the addresses it
// matches, or "FIRST-LAST": two addresses, blanks allowed around the dash,
// the first not above the last.
ParsedRange ParseRange(std::string_view text);

} // namespace velnorix::net
