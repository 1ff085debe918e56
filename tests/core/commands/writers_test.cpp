// The three record formats: what each makes of every kind of field, and the
// escaping that keeps a record one valid JSON line or one TSV row.

#include "capture.h"
#include "commands/json.h"
#include "commands/textrecord.h"
#include "commands/tsv.h"
#include "net/reverse.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

using namespace velnorix;
using namespace velnorix::commands;

namespace {

// One record with a field of every kind; its text is `text`.
void SampleRecord(RecordWriter &writer, std::string_view text)
{
    writer.BeginRecord();
    writer.String("input", text);
    writer.Null("broadcast");
    writer.Integer("segments", -3);
    writer.Number("addresses", net::Count::PowerOfTwo(53));
    writer.Number("hosts", net::Count::PowerOfTwo(128));
    writer.Bool("contiguous", false);
    writer.BeginList("type");
    writer.Item("reserved");
    writer.Item("limited-broadcast");
    writer.EndList();
    writer.BeginGroup("hex");
    writer.String("address", "ffffffff");
    writer.EndGroup();
    writer.EndRecord();
}

TEST(JsonWriter, OneObjectALineWithLargeCountsAsStrings)
{
    const std::string lines = Captured([](Output &out) {
        JsonWriter writer(out);
        SampleRecord(writer, "a");
        SampleRecord(writer, "b");
    });
    EXPECT_EQ(lines.substr(0, lines.find('\n') + 1),
              R"({"input":"a","broadcast":null,"segments":-3,"addresses":9007199254740992,)"
              R"("hosts":"340282366920938463463374607431768211456","contiguous":false,)"
              R"("type":["reserved","limited-broadcast"],"hex":{"address":"ffffffff"}})"
              "\n");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2);
}

TEST(JsonWriter, EscapesWhatJsonMustAndReplacesBrokenUtf8)
{
    const std::pair<std::string, std::string> cases[] = {
        {"plain 1.2.3.4", "plain 1.2.3.4"},
        {"quote \" backslash \\ tab \t line \n cr \r bell \x07 del \x7f", "quote \" backslash \\ tab \t line \n cr \r bell \x07 del \x7f"},
        {"中文 é 😀", "中文 é 😀"},
        {"lone \xff byte", "lone \xEF\xBF\xBD byte"},
        {"cut \xE4\xB8", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {std::string("nul \0 byte", 10), std::string("nul \0 byte", 10)},
    };
    for (const auto &[text, decoded] : cases) {
        const std::string written = Captured([&](Output &out) { WriteJsonString(out, text); });
        EXPECT_EQ(nlohmann::json::parse(written), decoded) << written;
        EXPECT_EQ(written.find_first_of("\n\r\t"), std::string::npos) << written;
    }
}

TEST(TsvWriter, HeaderOnceThenRowsWithEscapedTextAndFlatGroups)
{
    const std::string table = Captured([](Output &out) {
        TsvWriter writer(out);
        SampleRecord(writer, "a\tb\\c\nd");
        SampleRecord(writer, "e");
    });
    EXPECT_EQ(table, "input\tbroadcast\tsegments\taddresses\thosts\tcontiguous\ttype\thex.address\n"
                     "a\\tb\\\\c\\nd\t\t-3\t9007199254740992\t340282366920938463463374607431768211456\tfalse\t"
                     "reserved,limited-broadcast\tffffffff\n"
                     "e\t\t-3\t9007199254740992\t340282366920938463463374607431768211456\tfalse\t"
                     "reserved,limited-broadcast\tffffffff\n");
    EXPECT_EQ(Captured([](Output &out) { TsvWriter(out).Finish(); }), ""); // no record, no header
}

TEST(TsvWriter, TakesTheLongestPlainTextThroughItsCopy)
{
    // An IPv6 PTR name, 72 bytes, in the room its writer asks for.
    const net::Block block{{net::Family::IPv6, ~net::Bits{0}}, ~net::Bits{0}, net::MaskForm::Prefix};
    const net::ReverseNames names(block);
    const std::string table = Captured([&names](Output &out) {
        TsvWriter writer(out);
        writer.BeginRecord();
        writer.BeginList("reverse");
        writer.PlainItem(net::ReverseNames::Room, [&names](char *at) { return names.Write(at, 0); });
        writer.EndList();
        writer.EndRecord();
    });
    std::string name;
    for (int nibble = 0; nibble < 32; ++nibble)
        name += "f.";
    EXPECT_EQ(table, "reverse\n" + name + "ip6.arpa\n");
}

TEST(TextWriter, LabelsInEitherLanguageWithValuesInOneColumn)
{
    const auto text = [](Language language) {
        return Captured([language](Output &out) {
            TextWriter writer(out, language);
            SampleRecord(writer, "a");
            SampleRecord(writer, "b");
        });
    };
    const std::string english = text(Language::English);
    EXPECT_TRUE(english.starts_with("Input:            a\nBroadcast:        none\n")) << english;
    EXPECT_NE(english.find("\nType:             reserved\n                  limited-broadcast\n"), std::string::npos);
    EXPECT_NE(english.find("\nHex address:      ffffffff\n\nInput:            b\n"), std::string::npos) << english;
    EXPECT_NE(english.find("no: the mask is not contiguous"), std::string::npos);

    const std::string chinese = text(Language::Chinese);
    EXPECT_TRUE(chinese.starts_with("输入：            a\n广播地址：        无\n")) << chinese;
    EXPECT_NE(chinese.find("地址类型：        保留 (reserved)\n                  受限广播 (limited-broadcast)\n"),
              std::string::npos);
}

// The writer keeps each field's line start at its place in the record: a
// record whose fields stand elsewhere, or in a group, still has their labels.
TEST(TextWriter, LabelsFollowTheFieldsWhereverTheyStand)
{
    const std::string text = Captured([](Output &out) {
        TextWriter writer(out, Language::English);
        const auto record = [&writer](std::string_view first, std::string_view second, std::string_view group) {
            writer.BeginRecord();
            writer.String(first, "1");
            writer.BeginGroup(group);
            writer.String(second, "2");
            writer.EndGroup();
            writer.EndRecord();
        };
        record("network", "address", "");
        record("network", "address", "hex");
        record("address", "network", "");
    });
    EXPECT_EQ(text, "Network:          1\nAddress:          2\n\n"
                    "Network:          1\nHex address:      2\n\n"
                    "Address:          1\nNetwork:          2\n");
}

// Whatever way a command writes, the first write that fails ends it: nothing
// more is made for output that cannot take it.
TEST(Output, TheFirstFailedWriteEndsTheWriting)
{
    const std::string half(Output::Size / 2, 'x');
    const std::function<void(Output &)> writers[] = {
        [&half](Output &out) { out.Write(half); },
        [](Output &out) { out.Put('x'); },
        [](Output &out) { out.Commit(out.Room(100) + 100); },
        [](Output &out) { out.Write(std::string(Output::Size + 1, 'x')); },
    };
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    for (const auto &write : writers) {
        Output out(full);
        std::size_t made = 0;
        try {
            for (; made < 10 * Output::Size; ++made)
                write(out);
            out.Flush();
            ADD_FAILURE() << "no failure after " << made << " writes";
        } catch (const WriteFailed &failure) {
            EXPECT_EQ(failure.code().value(), ENOSPC);
        }
        // The buffer's worth and one more at most.
        EXPECT_LE(made, Output::Size + 1);
    }
    ::close(full);
}

} // namespace
