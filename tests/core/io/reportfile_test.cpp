#include "io/reportfile.h"

#include "io/textcodec.h"
#include "tempfolder.h"
#include "window/exceptions.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <sys/resource.h>

using namespace velnorix;
namespace fs = std::filesystem;

namespace {

// The message of the Exception the action raises; empty when it raises none.
std::string ErrorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &error) {
        return error.Message();
    }
    return {};
}

std::size_t FilesIn(const TempFolder &folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()));
}

TEST(EncodeReportText, WritesGbkBytesWithCrLfLineEnds)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"就绪\n", "\xBE\xCD\xD0\xF7\r\n"},
        {"", ""},
        {"a\n\nb", "a\r\n\r\nb"},
        {"😀", "\x94\x39\xFC\x36"}, // outside GBK, kept by GB18030
        {"5€", "5\x80"},              // code page 936's euro, not GB18030's A2 E3
        // One of 24 private-use characters whose GB18030 codes now stand for
        // standard characters: the C library has no form for it, so U+FFFD.
        {"a\uE854b", "a\x84\x31\xA4\x37" "b"},
    };
    for (const auto &[text, bytes] : cases)
        EXPECT_EQ(EncodeReportText(text), bytes) << text;
}

TEST(DecodeReportText, ReadsGbkOrUtf8AndEveryLineEnd)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"\xBE\xCD\xD0\xF7\r\nx\r\n", "就绪\nx\n"},
        {"a\nb\n", "a\nb\n"},
        {"a\rb\r", "a\nb\n"},
        {"a\r\n\rb\n\n", "a\n\nb\n\n"},
        {"", ""},
        {"就绪\r\n", "就绪\n"},                            // valid UTF-8
        {"\xEF\xBB\xBF就绪\r\n", "就绪\n"},                 // UTF-8 with byte-order mark
        {"a\xFF" "b\x81", "a\uFFFD" "b\uFFFD"},              // not GB18030
        {"\xEF\xBB\xBF" "a\xFF", "a\uFFFD"},
        {"\xEF\xBB\xBF\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
    };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(DecodeReportText(bytes), text) << bytes;
}

TEST(DecodeReportText, ReadsTheEuroOfCodePage936AndOfGb18030)
{
    EXPECT_EQ(DecodeReportText("5\x80\r\n"), "5€\n");
    EXPECT_EQ(DecodeReportText("5\xA2\xE3"), "5€");
    EXPECT_EQ(DecodeReportText("\x80\xFF\x80"), "€\uFFFD€");
}

std::string FromGb(std::string_view bytes, const char *encoding = "GBK")
{
    const Converted text = Convert(bytes, encoding, "UTF-8", ReplaceEachByte({}));
    return text.Exact() ? text.text : std::string();
}

// Every character GBK encodes in two bytes, as UTF-8.
std::vector<std::string> GbkCharacters()
{
    std::vector<std::string> characters;
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail)
            if (std::string c = FromGb(std::string{char(lead), char(trail)}); !c.empty())
                characters.push_back(std::move(c));
    return characters;
}

// Saved texts must load back whatever their bytes also happen to be: 一 is
// D2 BB in GBK, which is valid UTF-8 for the Cyrillic һ.
TEST(ReportText, EverySavedTextLoadsBackTheSame)
{
    const std::vector<std::string> gbk = GbkCharacters();
    ASSERT_GT(gbk.size(), 21000u);
    for (const std::string &c : gbk)
        ASSERT_EQ(DecodeReportText(EncodeReportText(c)), c) << c;

    // Random short texts of the 3,755 everyday characters.
    std::vector<std::string> common;
    for (int lead = 0xB0; lead <= 0xD7; ++lead)
        for (int trail = 0xA1; trail <= 0xFE; ++trail)
            if (std::string c = FromGb(std::string{char(lead), char(trail)}, "GB2312"); !c.empty())
                common.push_back(std::move(c));
    std::mt19937 random(12);
    for (int i = 0; i < 5000; ++i) {
        std::string text;
        for (auto n = random() % 4 + 1; n > 0; --n)
            text += common[random() % common.size()];
        ASSERT_EQ(DecodeReportText(EncodeReportText(text)), text) << text;
    }
}

TEST(ReportFile, TextsWhoseBytesAreAlsoUtf8LoadBackFromTheFile)
{
    TempFolder folder;
    for (const std::string text : {"一", "目录", "陆路", "一\n目录\n", "€", "5 €\n"}) {
        SaveReportFile(folder / "r.txt", text);
        EXPECT_EQ(LoadReportFile(folder / "r.txt"), text);
    }
}

// Chinese UTF-8 written without a byte-order mark, with the line ends of
// either system or none, also decodes as GB18030 more often than not.
TEST(DecodeReportText, ChineseUtf8StillLoads)
{
    const std::string texts[] = {
        "你好，世界！",
        "网络地址计算器可以计算子网。\n",
        "广播地址:10.255.255.255\nBoardCast IP Addr:10.255.255.255\n",
        "IP地址:172.16.1.2\n掩码:255.255.0.0\n网关地址:172.16.1.1\n网络分段数:1\n网络地址:172.16.0.0\n"
        "网络地址类型:B\n默认掩码：255.255.0.0\n",
    };
    for (const std::string &text : texts) {
        std::string crLf;
        for (const char c : text)
            crLf += c == '\n' ? "\r\n" : std::string(1, c);
        EXPECT_EQ(DecodeReportText(text), text);
        EXPECT_EQ(DecodeReportText(crLf), text) << "CR LF";
        EXPECT_EQ(DecodeReportText("\xEF\xBB\xBF" + crLf), text) << "byte-order mark";
    }
}

TEST(ReportFile, AGbkReportLoadsAndSavesBackByteForByte)
{
    TempFolder folder;
    WriteBytes(folder / "utf8", "IP地址:172.16.1.2\r\n网络地址类型:B\r\n默认掩码：255.255.0.0\r\n\r\n");
    // The fixture comes from another encoder, so both directions are checked against it.
    const std::string gbk = folder / "gbk.txt";
    ASSERT_EQ(std::system(("iconv -f UTF-8 -t GBK " + folder / "utf8" + " > " + gbk).c_str()), 0);

    const std::string text = LoadReportFile(gbk);
    EXPECT_EQ(text, "IP地址:172.16.1.2\n网络地址类型:B\n默认掩码：255.255.0.0\n\n");
    SaveReportFile(folder / "saved.txt", text);
    EXPECT_EQ(ReadBytes(folder / "saved.txt"), ReadBytes(gbk));
}

TEST(SaveReportFile, ReplacesAnExistingFile)
{
    TempFolder folder;
    WriteBytes(folder / "r.txt", "a much longer old text");
    SaveReportFile(folder / "r.txt", "new\n");
    EXPECT_EQ(ReadBytes(folder / "r.txt"), "new\r\n");
}

TEST(SaveReportFile, AFileThatCannotBeCreatedIsNamed)
{
    TempFolder folder;
    const std::string path = folder / "missing/r.txt";
    EXPECT_EQ(ErrorOf([&] { SaveReportFile(path, "x"); }), "Cannot create file " + path);
    EXPECT_EQ(FilesIn(folder), 0u);
}

// Run in a child process: a file-size limit makes writing fail part way, as a
// full disk does. The message goes to standard error, which the test reads
// from a file of its own, so the limit leaves room for it.
[[noreturn]] void SaveBeyondAFileSizeLimit(const std::string &path)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::cerr << ErrorOf([&] { SaveReportFile(path, std::string(1000, 'x')); });
    std::_Exit(0); // leaves the folder to the parent
}

TEST(SaveReportFile, AFailedWriteKeepsTheOldFile)
{
    TempFolder folder;
    WriteBytes(folder / "r.txt", "old");
    EXPECT_EXIT(SaveBeyondAFileSizeLimit(folder / "r.txt"), testing::ExitedWithCode(0), "^Failed to Save Stream$");
    EXPECT_EQ(ReadBytes(folder / "r.txt"), "old");
    EXPECT_EQ(FilesIn(folder), 1u);
}

TEST(LoadReportFile, AMissingFileIsNamed)
{
    TempFolder folder;
    const std::string path = folder / "missing.txt";
    EXPECT_EQ(ErrorOf([&] { LoadReportFile(path); }), "Cannot open file " + path);
}

TEST(LoadReportFile, RefusesAFileOverTheLimitInBothLanguages)
{
    TempFolder folder;
    const std::string path = folder / "big.txt";
    WriteBytes(path, "");
    fs::resize_file(path, MaxReportFileSize + 1);
    EXPECT_EQ(ErrorOf([&] { LoadReportFile(path); }),
              "文件大于 64 MiB，不能打开：" + path + "\nThe file is larger than 64 MiB and cannot be opened: " + path);
}

} // namespace
