#include "commands/batch.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <thread>
#include <unistd.h>

using namespace velnorix::commands;

namespace {

// A pipe fed from another thread, so that input of any size can be read.
class Input {
public:
    explicit Input(std::string bytes)
    {
        if (pipe(fds) != 0)
            throw std::runtime_error("pipe");
        writer = std::thread([this, bytes = std::move(bytes)] {
            for (std::string_view rest = bytes; !rest.empty();) {
                const ssize_t written = ::write(fds[1], rest.data(), rest.size());
                if (written <= 0)
                    break;
                rest.remove_prefix(static_cast<std::size_t>(written));
            }
            ::close(fds[1]);
        });
    }
    ~Input()
    {
        writer.join();
        ::close(fds[0]);
    }
    int fd() const { return fds[0]; }

private:
    int fds[2];
    std::thread writer;
};

struct Seen {
    std::vector<std::string> records; // "where:text", where is a<N>, l<N> or FILE:l<N>
    std::vector<std::string> tooLong;
    std::vector<std::string> unreadable; // "source:errno", "-" the source of standard input
};

std::string Named(Source source)
{
    return source ? std::string(*source) : "-";
}

// Handlers that note what they are handed; the record handler asks for no
// more after `stopAfter` records.
BatchHandlers Noting(Seen &seen, std::size_t stopAfter = SIZE_MAX)
{
    const auto where = [](Origin origin) {
        const std::string source = origin.source ? std::string(*origin.source) + ":" : "";
        return source + (origin.kind == Origin::Kind::Line ? "l" : "a") + std::to_string(origin.number);
    };
    return {
        [&seen, where, stopAfter](std::string_view text, Origin origin) {
            seen.records.push_back(where(origin) + ":" + std::string(text));
            return seen.records.size() < stopAfter;
        },
        [&seen, where](std::string_view start, Origin origin) {
            seen.tooLong.push_back(where(origin) + ":" + std::to_string(start.size()));
        },
        [&seen](Source source, int error) {
            seen.unreadable.push_back(Named(source) + ":" + std::to_string(error));
        },
    };
}

Seen Batch(std::vector<std::string> arguments, std::string input, std::size_t stopAfter = SIZE_MAX)
{
    Input pipe(std::move(input));
    Seen seen;
    RunBatch(arguments, pipe.fd(), Noting(seen, stopAfter));
    EXPECT_TRUE(seen.unreadable.empty());
    return seen;
}

TEST(RunBatch, ArgumentsInOrderWithStandardInputInPlaceOfTheDash)
{
    // Blanks around an argument or a line are the same: all ASCII white space.
    const Seen seen = Batch({"1.1.1.1", "-", "\n 2.2.2.2\t\r\n"},
                            "10.0.0.1\r\n\n  # a comment\n \t \n\v10.0.0.2/8 \f\n10.0.0.3");
    EXPECT_EQ(seen.records, (std::vector<std::string>{"a1:1.1.1.1", "l1:10.0.0.1", "l5:10.0.0.2/8", "l6:10.0.0.3",
                                                      "a3:2.2.2.2"}));
    EXPECT_TRUE(seen.tooLong.empty());
    // The last line, without a line end, right after a short one: found by
    // fuzz_info, when it came back from where it was before the buffer moved.
    EXPECT_EQ(Batch({"-"}, "\n1.2.3.4").records, std::vector<std::string>{"l2:1.2.3.4"});
    // An empty argument is handed on, to be refused as an address.
    EXPECT_EQ(Batch({""}, "").records, std::vector<std::string>{"a1:"});
}

TEST(RunBatch, SkipsTheRestOfATooLongLineAndGoesOn)
{
    const std::string longLine(LineReader::Longest + 1, '1');
    const std::string longest(LineReader::Longest, '2');
    const std::string huge(300000, '3'); // several buffers without a line end
    const Seen seen = Batch({"-"}, longLine + "\n" + longest + "\n" + huge + "\nlast\n" + huge);
    ASSERT_EQ(seen.records.size(), 2u);
    EXPECT_EQ(seen.records[0], "l2:" + longest);
    EXPECT_EQ(seen.records[1], "l4:last");
    EXPECT_EQ(seen.tooLong, (std::vector<std::string>{"l1:4096", "l3:4096", "l5:4096"}));
}

TEST(RunBatch, CountsAMillionLinesAcrossItsBufferAndStopsWhenAsked)
{
    std::string input;
    for (int line = 0; line < 1000000; ++line)
        input += "1.2.3." + std::to_string(line % 256) + "\n";
    std::size_t count = 0, last = 0;
    Input pipe(input);
    RunBatch(std::vector<std::string>{"-"}, pipe.fd(),
             {[&](std::string_view text, Origin origin) {
                  EXPECT_EQ(text, "1.2.3." + std::to_string((origin.number - 1) % 256));
                  ++count, last = origin.number;
                  return true;
              },
              [](std::string_view, Origin) { ADD_FAILURE(); }, [](Source, int) { ADD_FAILURE(); }});
    EXPECT_EQ(count, 1000000u);
    EXPECT_EQ(last, 1000000u);

    EXPECT_EQ(Batch({"a", "-", "b"}, "c\nd\n", 2).records, (std::vector<std::string>{"a1:a", "l1:c"}));
}

TEST(RunBatch, SkipsAByteOrderMarkAndEndsLinesAtCrLfLfOrALoneCr)
{
    // A mark only at the start of an input; lines numbered by the line ends
    // counted (a lone CR, then LF CR, end two lines).
    EXPECT_EQ(Batch({"-"}, "\xEF\xBB\xBF" "1\r2\r\n3\n\r4\r\r\n5").records,
              (std::vector<std::string>{"l1:1", "l2:2", "l3:3", "l5:4", "l7:5"}));
    EXPECT_EQ(Batch({"-"}, "\xEF\xBB\xBF").records, std::vector<std::string>{});
    EXPECT_EQ(Batch({"-"}, "\xEF\xBB").records, std::vector<std::string>{"l1:\xEF\xBB"});
    EXPECT_EQ(Batch({"-"}, "1\n\xEF\xBB\xBF" "2\n").records, (std::vector<std::string>{"l1:1", "l2:\xEF\xBB\xBF" "2"}));
    // A too long line ends at a lone CR as well.
    const Seen seen = Batch({"-"}, std::string(LineReader::Longest + 1, '1') + "\r2\r");
    EXPECT_EQ(seen.tooLong, std::vector<std::string>{"l1:4096"});
    EXPECT_EQ(seen.records, std::vector<std::string>{"l2:2"});

    TempFolder folder;
    WriteBytes(folder / "a", "\xEF\xBB\xBF" "3\r4");
    Input pipe("\xEF\xBB\xBF" "5\r\n");
    Seen files;
    RunFiles(std::vector<std::string>{folder / "a", "-"}, pipe.fd(), Noting(files));
    EXPECT_EQ(files.records, (std::vector<std::string>{folder / "a" + ":l1:3", folder / "a" + ":l2:4", "l1:5"}));
}

TEST(LineReader, TakesALineEndingInCrAtOnceAndItsLfFromTheNextRead)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    LineReader reader(fds[0]);
    const auto write = [&fds](std::string_view bytes) {
        ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    };
    // Nothing follows the CR yet: the line is handed over without waiting.
    write("a\r");
    auto line = reader.Next();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text, "a");
    // The LF of that CR LF arrives with the next read: no empty line.
    write("\nb\r");
    ::close(fds[1]);
    line = reader.Next();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text, "b");
    EXPECT_FALSE(reader.Next());
    ::close(fds[0]);
}

TEST(RunBatch, ReportsAFailedReadAndNumbersFromWhereAsked)
{
    const int directory = ::open("/", O_RDONLY);
    Seen seen;
    RunBatch(std::vector<std::string>{"x", "-", "y"}, directory, Noting(seen), 2);
    ::close(directory);
    EXPECT_EQ(seen.records, (std::vector<std::string>{"a2:x", "a4:y"}));
    EXPECT_EQ(seen.unreadable, std::vector<std::string>{"-:" + std::to_string(EISDIR)});
}

TEST(RunFiles, ReadsEachFileNamingItAndGoesOnPastOneThatCannotBeOpened)
{
    TempFolder folder;
    WriteBytes(folder / "a", "1\n# skipped\n2");
    WriteBytes(folder / "b", "\n3\n");
    Input pipe("4\n");
    Seen seen;
    RunFiles(std::vector<std::string>{folder / "a", folder / "missing", "-", "", folder / "b"}, pipe.fd(), Noting(seen));
    EXPECT_EQ(seen.records, (std::vector<std::string>{folder / "a" + ":l1:1", folder / "a" + ":l3:2", "l1:4",
                                                      folder / "b" + ":l2:3"}));
    // An empty name is a file's name that cannot be opened, not standard input.
    const std::string missing = ":" + std::to_string(ENOENT);
    EXPECT_EQ(seen.unreadable, (std::vector<std::string>{folder / "missing" + missing, missing}));
}

} // namespace
