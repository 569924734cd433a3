#include <string>

#include <gtest/gtest.h>

#include "library/core/DbcsText.h"
#include "library/window/DlgItemString.h"
#include "library/core/StringUtil.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(DbcsTextTest, PairsFollowTheSystemCodePage)
{
    EXPECT_TRUE(IsDbcsPair("表"));      // 95 5C: the trail byte is a backslash
    EXPECT_TRUE(IsDbcsPair("ソ"));      // 83 5C
    EXPECT_FALSE(IsDbcsPair("a表"));
    EXPECT_FALSE(IsDbcsPair("ｱ"));      // half-width katakana is one byte
    EXPECT_FALSE(IsDbcsPair("\x95"));   // a lead byte before the NUL
    EXPECT_FALSE(IsDbcsPair(""));
}

TEST(DbcsTextTest, CountCharsCountsPairsOnceAndSkipsNewlines)
{
    struct Case {
        const char* text;
        int32_t count;
    } cases[] = {
        {"ab\n表", 3},
        {"", 0},
        {"ソ表示", 3},
        {"ｱｲ\n\n", 2},
        {"a\x95", 2},   // a lead byte cut off from its trail byte counts alone
        {"\\\\", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(c.count, CountChars(c.text)) << c.text;
    EXPECT_EQ(0, CountChars(nullptr));
}

TEST(FormatStringTest, LongTextIsCutToTheBufferWithoutSplittingACharacter)
{
    std::string str;
    FormatString(str, "%s", std::string(6000, 'x').c_str());
    EXPECT_EQ(FORMAT_BUFFER_SIZE - 1, str.size());

    std::string strWide;
    for (int i = 0; i < 2560; ++i) strWide += "表";  // 5120 bytes
    FormatString(str, "%s", strWide.c_str());
    ASSERT_EQ(5118u, str.size());
    EXPECT_EQ(strWide.substr(0, 5118), str);

    FormatString(str, "%d-%s", 7, "ソ");
    EXPECT_EQ("7-ソ", str);
}

// A hidden window with one edit control standing in for a dialog.
class DlgItemStringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hDlg = CreateWindowExA(0, "STATIC", "dlg", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, m_hDlg);
        HWND hEdit = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 50, 20, m_hDlg,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(ID_EDIT)), GetModuleHandleA(nullptr),
                                     nullptr);
        ASSERT_NE(nullptr, hEdit);
    }
    void TearDown() override { DestroyWindow(m_hDlg); }
    static const int ID_EDIT = 100;
    HWND m_hDlg = nullptr;
};

TEST_F(DlgItemStringTest, TextsGoBothWaysAndReadsStayInTheBuffer)
{
    std::string str = "old";
    SetDlgItemString(m_hDlg, ID_EDIT, "表示ソ");
    GetDlgItemString(m_hDlg, ID_EDIT, str, 256);
    EXPECT_EQ("表示ソ", str);

    SetDlgItemString(m_hDlg, ID_EDIT, std::string());
    GetDlgItemString(m_hDlg, ID_EDIT, str, 256);
    EXPECT_EQ("", str);

    // A maximum beyond the 5120-byte buffer is held to the buffer.
    SetWindowTextA(GetDlgItem(m_hDlg, ID_EDIT), std::string(7000, 'a').c_str());
    GetDlgItemString(m_hDlg, ID_EDIT, str, 100000);
    EXPECT_EQ(FORMAT_BUFFER_SIZE - 1, str.size());
    GetDlgItemString(m_hDlg, ID_EDIT, str, 4);
    EXPECT_EQ("aaa", str);
}

}  // namespace
