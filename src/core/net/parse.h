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
    MixedFamilies, // the range's last address `found` is not of its first's family
    // IPv6 only:
    EmptyGroup,    // the address `found` has a lone colon at an end, or three in a row
    NotAGroup,     // `found` is no group of one to four hexadecimal digits
    GroupCount,    // the address `found` makes more or fewer than eight groups
    TwoGaps,       // the address `found` has "::" more than once
    BadZone,       // the zone index `found` is empty, too long or of other characters
    Count,         // not a problem: how many there are
};

enum class Piece : std::uint8_t { Address, Mask, Prefix, Range, Zone, Count /* not a piece: how many */ };

struct ParseError {
    Problem problem = Problem::Missing;
    Piece piece = Piece::Address;
    std::string_view found;
    Family family = Family::IPv4; // of the text, as far as it went: its limits and forms

    friend bool operator==(const ParseError &, const ParseError &) = default;
};

// The block a text names, or why it names none.
struct Parsed {
    Block block;
    std::optional<ParseError> error;
    std::string_view zone; // an IPv6 address's zone index, without the "%"
};

// The longest zone index taken: an interface's name or number.
inline constexpr std::size_t ZoneRoom = 32;

// Reads "A.B.C.D", "A.B.C.D/N", "A.B.C.D/NETMASK" or "A.B.C.D/WILDCARD" and
// nothing else: four decimal numbers of 0 to 255 without leading zeros, a
// prefix length of 0 to 32, no blanks. A bare address is a /32. A dotted mask
// whose ones are all at the high end (0.0.0.0 and 255.255.255.255 included) is
// a netmask; otherwise one whose ones are all at the low end is a wildcard;
// any other is a netmask when its first bit is set and a wildcard when not,
// as no wildcard frees the first bit and no netmask but /0 lacks it.
//
// Text whose first letters and digits (none, for "::") are followed by a colon
// is IPv6 (RFC 4291): eight groups of one to four hexadecimal digits in either
// case, "::" once for a run of zero groups, the last two groups perhaps as a
// dotted IPv4 address
// ("::ffff:192.0.2.1"); then perhaps a zone index, "%eth0" (RFC 4007: 1 to
// ZoneRoom letters, digits, "-", ".", "_" or "~"), kept for display; then
// perhaps "/N" of 0 to 128. A bare IPv6 address is a /128.
Parsed ParseBlock(std::string_view text);

// ParseBlock's reading, refusing a mask that is not contiguous.
Parsed ParseContiguousBlock(std::string_view text);

struct ParsedRange {
    Range range;
    std::optional<ParseError> error;
    bool twoEnds = false; // given as FIRST-LAST rather than as a block
};

// The blanks ignored around an argument, a line and a range's dash: space,
// tab, line feed, vertical tab, form feed and carriage return, the ASCII
// white space.
inline constexpr std::string_view Blanks = " \t\n\v\f\r";

// The text without the blanks around it.
std::string_view TrimBlanks(std::string_view text);

// Reads what ParseBlock reads, with a contiguous mask, as the addresses it
// matches, or "FIRST-LAST": two addresses of one family, blanks allowed
// around the dash, the first not above the last. A zone index may hold a
// dash, so text with a "%" is read as a block if it is one, else as the
// range split at the first dash that leaves two addresses, else refused as
// split at its first dash. Linear in the text's length, however many dashes.
ParsedRange ParseRange(std::string_view text);

// The longest text that is one end of a range: six IPv6 groups of four
// digits and a dotted end ("ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255",
// 45 characters), then "%" and a zone index.
inline constexpr std::size_t RangeEndRoom = 45 + 1 + ZoneRoom;

// One end of a range as ParseRange reads it: an address alone, without a
// mask or prefix; the zone index is left out of `address`.
std::optional<ParseError> ReadRangeEnd(std::string_view text, Address &address);

// ParseRange with the reader of its ends given, so that a test can count
// the text it reads; ParseRange itself passes ReadRangeEnd.
using RangeEndReader = std::optional<ParseError> (*)(std::string_view text, Address &address);
ParsedRange ParseRange(std::string_view text, RangeEndReader readEnd);

} // namespace velnorix::net
