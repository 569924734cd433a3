// The System.ini reader: the key table's words and defaults, the line rules, the
// ends of the file, and long or damaged input.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "datamodel/SystemData.h"
#include "game/base/SystemIniSettings.h"
#include "tests/support/TestSupport.h"

namespace {

// The settings after reading text as System.ini over the project defaults; nResult
// is the reader's answer.
struct ReadOutcome {
    SystemIniSettings settings;
    int32_t nResult;
};

class SystemIniReaderTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        kstest::TempDirTest::SetUp();
        m_System.SetDefaults();
    }

    ReadOutcome Read(const std::string& text)
    {
        kstest::ByteBuilder b;
        b.Raw(text.data(), text.size());
        EXPECT_TRUE(b.WriteTo("System.ini"));
        ReadOutcome out = {};
        SystemIniDefaults(out.settings, m_System.m_cgIniKeys);
        out.nResult = SystemIniReader("System.ini", out.settings, m_System.m_cgIniKeys);
        return out;
    }

    SystemData m_System;
};

TEST_F(SystemIniReaderTest, DefaultsComeFromTheKeyTable)
{
    SystemIniSettings s;
    memset(&s, 0x55, sizeof s);
    SystemIniDefaults(s, m_System.m_cgIniKeys);
    EXPECT_EQ(s.nDirect3D, 2);
    EXPECT_EQ(s.nWindowMode, 0);
    EXPECT_EQ(s.nBpp, 0);
    EXPECT_EQ(s.nVSync, 2);
    EXPECT_EQ(s.nShowFps, 1);
    EXPECT_STREQ(s.szFreeStage, "");

    m_System.m_cgIniKeys[INI_SETTING_BPP].m_nDefault = 16;
    m_System.m_cgIniKeys[INI_SETTING_FREE_STAGE].m_strDefault = "data\\stg4\\A.stg4";
    SystemIniDefaults(s, m_System.m_cgIniKeys);
    EXPECT_EQ(s.nBpp, 16);
    EXPECT_STREQ(s.szFreeStage, "data\\stg4\\A.stg4");
}

TEST_F(SystemIniReaderTest, AShortKeyTableIsAFatalError)
{
    kstest::MainWindowProbe probe;
    m_System.m_cgIniKeys.resize(4);
    SystemIniSettings s = {};
    SystemIniDefaults(s, m_System.m_cgIniKeys);
    EXPECT_GE(probe.TakeCloseRequests(), 1);
    const std::string strReport = kstest::ReadFileText("Report_Test.txt");
    EXPECT_NE(strReport.find("err V[4] ( 4 , "), std::string::npos) << strReport;
}

TEST_F(SystemIniReaderTest, EveryKeySetsItsSettingWithLfOrCrlfLines)
{
    for (const char* szEnd : {"\n", "\r\n"}) {
        std::string text;
        for (const char* szLine : {"Direct3D=1", "WindowMode=1", "Bpp=16", "VSync=0", "ShowFps=0",
                                   "FreeStage=data\\stg4\\Sample.stg4", "Exit"}) {
            text += szLine;
            text += szEnd;
        }
        const ReadOutcome r = Read(text);
        EXPECT_EQ(r.nResult, 1) << szEnd[0];
        EXPECT_EQ(r.settings.nDirect3D, 1);
        EXPECT_EQ(r.settings.nWindowMode, 1);
        EXPECT_EQ(r.settings.nBpp, 16);
        EXPECT_EQ(r.settings.nVSync, 0);
        EXPECT_EQ(r.settings.nShowFps, 0);
        // No carriage return is left at the end of the path.
        EXPECT_STREQ(r.settings.szFreeStage, "data\\stg4\\Sample.stg4");
    }
}

TEST_F(SystemIniReaderTest, TheRestOfALineIsReadAsALineOfItsOwn)
{
    // Two settings on one line, and a comment after "/".
    ReadOutcome r = Read("Direct3D=0 WindowMode=1\nShowFps=0 /frame rate off\nExit\n");
    EXPECT_EQ(r.nResult, 1);
    EXPECT_EQ(r.settings.nDirect3D, 0);
    EXPECT_EQ(r.settings.nWindowMode, 1);
    EXPECT_EQ(r.settings.nShowFps, 0);
    EXPECT_EQ(r.settings.nVSync, 2);  // untouched

    // Blanks inside a key are no part of it; a value ends at the first blank.
    r = Read(" Wind ow\tMode =1\r\nBpp=3 2\nExit");
    EXPECT_EQ(r.nResult, 1);
    EXPECT_EQ(r.settings.nWindowMode, 1);
    EXPECT_EQ(r.settings.nBpp, 3);
}

TEST_F(SystemIniReaderTest, TheFileMustEndWithExitOrANul)
{
    // Every line valid, but the file ends without "Exit": the read fails (the caller
    // then takes the defaults).
    EXPECT_EQ(Read("Direct3D=0\nWindowMode=1\n").nResult, 0);
    EXPECT_EQ(Read("Direct3D=0\nWindowMode=1").nResult, 0);
    EXPECT_EQ(Read("").nResult, 0);
    EXPECT_EQ(Read("Exi\n").nResult, 0);
    EXPECT_EQ(Read("Exit=1\n").nResult, 0);  // a key "Exit" with a value is no end
    // "Exit" as the last line, with or without its line end.
    EXPECT_EQ(Read("Direct3D=0\nExit").nResult, 1);
    EXPECT_EQ(Read("Direct3D=0\nExit\r").nResult, 1);
    EXPECT_EQ(Read("Direct3D=0\n Exit \r\n").nResult, 1);
    // A NUL character ends the file; what follows is never read.
    std::string nul("ShowFps=0\n");
    nul += '\0';
    nul += "Direct3D=1\n";
    ReadOutcome r = Read(nul);
    EXPECT_EQ(r.nResult, 1);
    EXPECT_EQ(r.settings.nShowFps, 0);
    EXPECT_EQ(r.settings.nDirect3D, 2);
    // Lines after "Exit" are not read.
    r = Read("Exit\nDirect3D=1\n");
    EXPECT_EQ(r.nResult, 1);
    EXPECT_EQ(r.settings.nDirect3D, 2);
}

TEST_F(SystemIniReaderTest, AMissingFileFails)
{
    SystemIniSettings s = {};
    EXPECT_EQ(SystemIniReader("NoSuch.ini", s, m_System.m_cgIniKeys), 0);
}

TEST_F(SystemIniReaderTest, TheTenThousandthLineEndsTheFileAsRead)
{
    std::string text;
    for (int i = 0; i < SYSTEM_INI_MAX_LINES - 1; ++i) text += "X=1\n";
    text += "ShowFps=0\n";  // line 10,000: read
    text += "Bpp=16\n";     // line 10,001: never reached
    const ReadOutcome r = Read(text);
    EXPECT_EQ(r.nResult, 1);
    EXPECT_EQ(r.settings.nShowFps, 0);
    EXPECT_EQ(r.settings.nBpp, 0);
}

TEST_F(SystemIniReaderTest, NumbersAreReadAsTheyStartAndHeldToInt32)
{
    struct Case {
        const char* szValue;
        int32_t nExpected;
    };
    const Case cases[] = {
        {"16", 16},
        {"-3", -3},
        {"+7", 7},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemIniNumber(c.szValue), c.nExpected) << c.szValue;
        const ReadOutcome r = Read(std::string("Bpp=") + c.szValue + "\nExit\n");
        EXPECT_EQ(r.settings.nBpp, c.nExpected) << c.szValue;
    }
}

TEST_F(SystemIniReaderTest, TheStagePathNeedsTwoTo259Characters)
{
    m_System.m_cgIniKeys[INI_SETTING_FREE_STAGE].m_strDefault = "keep.stg4";
    EXPECT_STREQ(Read("FreeStage=a\nExit\n").settings.szFreeStage, "keep.stg4");
    EXPECT_STREQ(Read("FreeStage=ab\nExit\n").settings.szFreeStage, "ab");
    const std::string longest(259, 'p');
    EXPECT_EQ(Read("FreeStage=" + longest + "\nExit\n").settings.szFreeStage, longest);
    EXPECT_STREQ(Read("FreeStage=" + std::string(260, 'p') + "\nExit\n").settings.szFreeStage, "keep.stg4");
}

TEST_F(SystemIniReaderTest, OverLongKeysAndValuesAreCutAndTheirLinesEndWhereTheyShould)
{
    // A 5,000-character value: kept up to its limit, the rest dropped, the next lines
    // read as they stand.
    ReadOutcome r = Read("FreeStage=" + std::string(5000, 'v') + "\nShowFps=0\nExit\n");
    EXPECT_EQ(r.nResult, 1);
    EXPECT_STREQ(r.settings.szFreeStage, "");
    EXPECT_EQ(r.settings.nShowFps, 0);
    r = Read("Bpp=" + std::string(5000, '9') + "\nExit\n");
    EXPECT_EQ(r.settings.nBpp, INT_MAX);

    // A key longer than the limit matches nothing, even when it starts with a key word.
    r = Read("Direct3D" + std::string(5000, 'k') + "=0\nShowFps=0\nExit\n");
    EXPECT_EQ(r.nResult, 1);
    EXPECT_EQ(r.settings.nDirect3D, 2);
    EXPECT_EQ(r.settings.nShowFps, 0);

    // A key cut to exactly the limit still matches a table word of that length.
    const std::string word(SYSTEM_INI_TEXT_MAX, 'w');
    m_System.m_cgIniKeys[INI_SETTING_BPP].m_strKey = word;
    r = Read(word + "=32\nExit\n");
    EXPECT_EQ(r.settings.nBpp, 32);
    r = Read(word + "xyz=16\nExit\n");  // cut to the same word
    EXPECT_EQ(r.settings.nBpp, 16);
}

TEST_F(SystemIniReaderTest, TheTableNamesTheKeysAndItsPositionTheSetting)
{
    // The author renamed the colour-depth key: the old word is an unknown key.
    m_System.m_cgIniKeys[INI_SETTING_BPP].m_strKey = "色数";
    ReadOutcome r = Read("Bpp=16\nExit\n");
    EXPECT_EQ(r.nResult, 1);
    EXPECT_EQ(r.settings.nBpp, 0);
    r = Read("色数=16\nExit\n");
    EXPECT_EQ(r.settings.nBpp, 16);

    // The kind is not consulted: a number key marked as text still reads a number,
    // and the first of two equal words decides.
    m_System.m_cgIniKeys[INI_SETTING_SHOW_FPS].m_nKind = INI_KEY_TEXT;
    m_System.m_cgIniKeys[INI_SETTING_VSYNC].m_strKey = "ShowFps";
    r = Read("ShowFps=0\nExit\n");
    EXPECT_EQ(r.settings.nVSync, 0);
    EXPECT_EQ(r.settings.nShowFps, 1);

    // Keys compare case for case.
    r = Read("direct3d=0\nExit\n");
    EXPECT_EQ(r.settings.nDirect3D, 2);
}

}  // namespace
