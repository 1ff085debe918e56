#include "io/inifile.h"

#include "tempfolder.h"
#include "window/exceptions.h"

#include <gtest/gtest.h>

using namespace velnorix;

namespace {

class IniFileTest : public testing::Test {
protected:
    TempFolder folder;
    std::string path = folder / "velnorix.ini";

    TIniFile Ini(const std::string &content)
    {
        WriteBytes(path, content);
        return TIniFile(path);
    }
};

struct BoolCase {
    std::string value;
    bool expected;
};

class ReadBoolValues : public IniFileTest, public testing::WithParamInterface<BoolCase> {};

TEST_P(ReadBoolValues, NonZeroNumbersAreTrueAndUnreadableTextGivesTheDefault)
{
    const auto &[value, expected] = GetParam();
    const TIniFile ini = Ini("[Setting]\r\nbChinese=" + value + "\r\n");
    EXPECT_EQ(ini.ReadBool("Setting", "bChinese", true), expected) << "value '" << value << "'";
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadBoolValues,
                         testing::Values(BoolCase{"1", true}, BoolCase{"2", true}, BoolCase{"-1", true},
                                         BoolCase{"0x1F", true}, BoolCase{"$10", true}, BoolCase{"0", false},
                                         BoolCase{"00", false}, BoolCase{"0x0", false}, BoolCase{" 0 ", false},
                                         BoolCase{"\"0\"", false}, BoolCase{"true", true}, BoolCase{"false", true},
                                         BoolCase{"yes", true}, BoolCase{"", true}));

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesTheDefault)
{
    EXPECT_TRUE(TIniFile(folder / "missing.ini").ReadBool("Setting", "bChinese", true));
    EXPECT_FALSE(TIniFile(folder / "missing.ini").ReadBool("Setting", "bChinese", false));
    EXPECT_TRUE(Ini("[Other]\nbChinese=0\n").ReadBool("Setting", "bChinese", true));
    EXPECT_TRUE(Ini("[Setting]\nbEnglish=0\n").ReadBool("Setting", "bChinese", true));
    EXPECT_TRUE(TIniFile(folder.path().string()).ReadBool("Setting", "bChinese", true));
}

TEST_F(IniFileTest, NamesMatchWithoutRegardToCaseOrBlanks)
{
    EXPECT_EQ(Ini("  [ SETTING ]  \n  BCHINESE  =  0  \n").ReadString("Setting", "bChinese", "d"), "0");
}

TEST_F(IniFileTest, TheFirstSectionAndTheFirstKeyOfANameCount)
{
    const TIniFile ini = Ini("[Setting]\nbChinese=0\nbChinese=1\n[Setting]\nother=2\n");
    EXPECT_EQ(ini.ReadString("Setting", "bChinese", "d"), "0");
    EXPECT_EQ(ini.ReadString("Setting", "other", "d"), "d");
}

TEST_F(IniFileTest, KeysOfOtherSectionsAreNotRead)
{
    EXPECT_EQ(Ini("bChinese=0\n[Other]\nbChinese=0\n[Setting]\n").ReadString("Setting", "bChinese", "d"), "d");
}

TEST_F(IniFileTest, WritingCreatesTheFileWithItsSection)
{
    TIniFile(path).WriteBool("Setting", "bChinese", true);
    EXPECT_EQ(ReadBytes(path), "[Setting]\r\nbChinese=1\r\n");
}

TEST_F(IniFileTest, WritingReplacesTheValueInPlaceAndKeepsEveryOtherByte)
{
    const std::string before = "; notes\r\n[Other]\r\nbChinese=7\r\n\r\n[setting]\r\nx=1\r\n BChinese = 1 \r\ny=2\r\n[Last]\r\nz";
    Ini(before).WriteBool("Setting", "bChinese", false);
    EXPECT_EQ(ReadBytes(path),
              "; notes\r\n[Other]\r\nbChinese=7\r\n\r\n[setting]\r\nx=1\r\n BChinese =0\r\ny=2\r\n[Last]\r\nz");
}

TEST_F(IniFileTest, AMissingKeyGoesAfterTheLastLineOfItsSection)
{
    Ini("[Setting]\nx=1\n\n[Other]\ny=2\n").WriteBool("Setting", "bChinese", true);
    EXPECT_EQ(ReadBytes(path), "[Setting]\nx=1\nbChinese=1\n\n[Other]\ny=2\n");
}

TEST_F(IniFileTest, AMissingSectionIsAddedAtTheEnd)
{
    Ini("[Other]\r\ny=2").WriteBool("Setting", "bChinese", false);
    EXPECT_EQ(ReadBytes(path), "[Other]\r\ny=2\r\n[Setting]\r\nbChinese=0\r\n");
}

TEST_F(IniFileTest, JunkAndNulBytesAroundTheKeySurviveAWrite)
{
    const std::string junk("\x01\xfe\0\xff garbage\n", 13);
    Ini(junk + "[Setting]\nbChinese=1\n" + junk).WriteBool("Setting", "bChinese", false);
    EXPECT_EQ(ReadBytes(path), junk + "[Setting]\nbChinese=0\n" + junk);
}

// The text with its byte-order mark, little-endian unless asked otherwise.
std::string Utf16(std::u16string_view text, bool bigEndian = false)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes.append({bigEndian ? high : low, bigEndian ? low : high});
    }
    return bytes;
}

// Files as other programs leave them: read as the profile functions read
// them, written back in their own line breaks and encoding.
struct ForeignFileCase {
    std::string name;
    std::string before;
    bool chinese;     // as read
    std::string after; // once Chinese is written
};

class ForeignFiles : public IniFileTest, public testing::WithParamInterface<ForeignFileCase> {};

TEST_P(ForeignFiles, AreReadAndWrittenInTheirOwnForm)
{
    const auto &[name, before, chinese, after] = GetParam();
    EXPECT_EQ(Ini(before).ReadBool("Setting", "bChinese", true), chinese);
    TIniFile(path).WriteBool("Setting", "bChinese", true);
    EXPECT_EQ(ReadBytes(path), after);
    EXPECT_TRUE(TIniFile(path).ReadBool("Setting", "bChinese", false));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignFiles,
    testing::Values(
        ForeignFileCase{"CrLineBreaks", "[Setting]\rbChinese=0\r[Other]\rx=1\r", false,
                        "[Setting]\rbChinese=1\r[Other]\rx=1\r"},
        ForeignFileCase{"KeyAddedWithCr", "[Other]\rx=1\r[Setting]\ry=2", true,
                        "[Other]\rx=1\r[Setting]\ry=2\rbChinese=1\r"},
        ForeignFileCase{"LoneCrAmongLfBreaks", "[Other]\rx=1\n[Setting]\n", true,
                        "[Other]\rx=1\n[Setting]\nbChinese=1\n"},
        ForeignFileCase{"UnclosedBracketStartsNoSection", "[Setting\nbChinese=0\n", true,
                        "[Setting\nbChinese=0\n[Setting]\nbChinese=1\n"},
        ForeignFileCase{"Utf8ByteOrderMark", "\xEF\xBB\xBF[Setting]\r\nbChinese=0\r\n", false,
                        "\xEF\xBB\xBF[Setting]\r\nbChinese=1\r\n"},
        ForeignFileCase{"Utf16WithMark", Utf16(u"[Setting]\r\nbChinese=0\r\n[其他]\r\n名=值\r\n"), false,
                        Utf16(u"[Setting]\r\nbChinese=1\r\n[其他]\r\n名=值\r\n")},
        ForeignFileCase{"Utf16KeyAdded", Utf16(u"; 设置\r\n[Setting]\r\n") + "\x41", true,
                        Utf16(u"; 设置\r\n[Setting]\r\nbChinese=1\r\n") + "\x41"},
        ForeignFileCase{"Utf16BigEndian", Utf16(u"[Setting]\nbChinese=0", true), false,
                        Utf16(u"[Setting]\nbChinese=1", true)}),
    [](const auto &info) { return info.param.name; });

TEST_F(IniFileTest, AUtf16ValueReadsAsUtf8)
{
    EXPECT_EQ(Ini(Utf16(u"[设置]\r\n键= 值 \r\n")).ReadString("设置", "键", "d"), "值");
}

TEST_F(IniFileTest, AnUnwritableFileRaisesTheErrorAndKeepsItsContent)
{
    for (const std::string &target : {folder / "missing/velnorix.ini", folder.path().string()}) {
        try {
            TIniFile(target).WriteBool("Setting", "bChinese", true);
            ADD_FAILURE() << "wrote " << target;
        } catch (const EIniFileException &error) {
            EXPECT_EQ(error.Message(), "Unable to write to " + target);
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
}

} // namespace
