#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velnorix {

// The report panel's text as a file of its own. In memory the text is UTF-8
// with lines separated by LF.
//
// Files are written as code page 936 writes them, in GB18030 for every
// character that code page lacks: GBK's bytes for every GBK character, the
// euro sign as the byte 80, four-byte forms for the rest instead of losing
// them; CR LF line ends, no byte-order mark or header.
//
// Reading puts that format first, so that whatever the program saves loads
// back as the same text:
// - after a UTF-8 byte-order mark, UTF-8;
// - bytes that are not valid UTF-8, GB18030 (80 being the euro sign), each
//   byte that does not decode becoming U+FFFD;
// - valid UTF-8 that the program could have written (it decodes as GB18030
//   and every line ends in CR LF), GB18030, unless the UTF-8 reading is
//   everyday Chinese (GB2312's symbols and level-1 characters, at least one
//   of those) while the GB18030 reading holds a rarer character: that is
//   Chinese UTF-8 misread;
// - any other valid UTF-8, UTF-8.
// CR LF, LF and CR each end a line.
std::string EncodeReportText(std::string_view text);
std::string DecodeReportText(std::string_view bytes);

// The panel lays out its whole text at once; far larger texts would stall the
// window for minutes and take gigabytes.
constexpr std::size_t MaxReportFileSize = 64 * 1024 * 1024;

// Replaces the file by the text in one step (see WriteFileAtomically). Raises
// Exception "Cannot create file <path>" or "Failed to Save Stream", leaving
// the file as it was.
void SaveReportFile(const std::string &path, std::string_view text);

// Raises Exception "Cannot open file <path>", or one in Chinese and English
// for a file larger than MaxReportFileSize.
std::string LoadReportFile(const std::string &path);

} // namespace velnorix
