/*
 * Tests how errors reach the error box. ExceptionBoxText adds the closing full stop. Guarded runs
 * a body, catches whatever it throws and passes its message to the handler set by
 * SetExceptionHandler.
 */
#include "window/exceptions.h"

#include <gtest/gtest.h>

#include <vector>

using namespace velnorix;

namespace {

// Collects what reaches the application's error box for one test.
class CollectedErrors {
public:
    // Installs the collector for this object's lifetime; the destructor clears the handler so
    // later tests never push into a destroyed vector.
    CollectedErrors()
    {
        SetExceptionHandler([this](const std::string &message) { messages.push_back(message); });
    }
    ~CollectedErrors() { SetExceptionHandler({}); }
    std::vector<std::string> messages;
};

TEST(ExceptionBoxText, AddsAFullStopAfterCharactersThatSortAfterIt)
{
    EXPECT_EQ(ExceptionBoxText("'abc' is not a valid integer value"), "'abc' is not a valid integer value.");
    EXPECT_EQ(ExceptionBoxText("Unable to write to /a/b.ini"), "Unable to write to /a/b.ini.");
    // Going by these cases, a full stop is added only when the last character sorts after '.': '!'
    // (0x21) comes before it and '1' (0x31) after it, and the empty text gets none.
    EXPECT_EQ(ExceptionBoxText("done."), "done.");
    EXPECT_EQ(ExceptionBoxText("wrong!"), "wrong!");
    EXPECT_EQ(ExceptionBoxText("1"), "1.");
    EXPECT_EQ(ExceptionBoxText("不能打开"), "不能打开.");
    EXPECT_EQ(ExceptionBoxText(""), "");
}

TEST(Guarded, StopsTheBodyWhereTheErrorAroseAndReportsIt)
{
    CollectedErrors errors;
    bool finished = false;
    Guarded([&] {
        throw EConvertError("x");
        finished = true;
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ(errors.messages, std::vector<std::string>{"'x' is not a valid integer value"});
}

TEST(Guarded, ReportsForeignErrorsByTheirTextAndUnknownOnesEmpty)
{
    CollectedErrors errors;
    Guarded([] { throw std::length_error("too long"); });
    Guarded([] { throw 42; });
    Guarded([] {});
    // Two messages for three calls: the body that throws nothing reports nothing, and the thrown
    // int is reported as an empty message.
    EXPECT_EQ(errors.messages, (std::vector<std::string>{"too long", ""}));
}

} // namespace
