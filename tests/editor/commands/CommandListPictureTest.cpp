// The lines as a list box shows them, in the dialogs' font: a picture for a person to
// look at (<build>/screenshots/command_list_lines.png), and the rows read back.
#include <string>
#include <vector>

#include "datamodel/CommandKinds.h"
#include "editor/commands/CommandTextFormatter.h"
#include "tests/editor/commands/CommandLinesFixture.h"
#include "tests/text/ScreenShot.h"

namespace kstest {
namespace {

// Nine commands made by CommandLinesTest::Command, so they get the same parameters and blocks as
// the case tests. This needs the fixture's globals to be filled.
std::vector<CommandRecord> SampleCommands()
{
    std::vector<CommandRecord> commands;
    auto add = [&](int32_t nKind, auto fnSet) {
        CommandRecord cmd = CommandLinesTest::Command(nKind);
        fnSet(cmd);
        commands.push_back(cmd);
    };
    add(CMD_WAIT, [](CommandRecord& c) { c.m_time = 12, c.m_parallel = 1; });
    add(CMD_MOVE_STRAIGHT, [](CommandRecord& c) {
        c.GetMove()->m_settingType = 2;
        c.GetMove()->m_speed = 20;
        c.GetMove()->m_distance = 10;
    });
    add(CMD_MOVE_CIRCLE, [](CommandRecord& c) {
        c.GetMove()->m_settingType = 1;
        c.GetMove()->m_speed = 20;
        c.GetMove()->m_distance = 360;
    });
    add(CMD_STATUS, [](CommandRecord& c) {
        c.m_parallel = 1;
        c.m_params[2] = 1;
        c.m_params[5] = 2;
    });
    add(CMD_STATUS2, [](CommandRecord& c) {
        c.m_params[0] = 2;
        c.m_params[2] = 1;
    });
    add(CMD_SHOW_PICTURE, [](CommandRecord& c) {
        c.m_params[0] = 1;
        c.m_params[8] = 1;
    });
    add(CMD_PLAY_EFFECT, [](CommandRecord&) {});
    add(CMD_SCREEN_COLOUR, [](CommandRecord& c) {
        c.m_params[5] = 999;
        c.m_params[6] = 1;
        c.m_params[7] = 99;
    });
    add(CMD_MESSAGE, [](CommandRecord& c) { c.m_text = "宝箱を見つけた！"; });
    return commands;
}

TEST_F(CommandLinesTest, AListBoxShowsTheLines)
{
    // A topmost top-level popup at the screen origin, 480 by 150. LBS_NOINTEGRALHEIGHT keeps that
    // height instead of rounding it to whole rows.
    HWND hList = CreateWindowExA(WS_EX_TOPMOST, "LISTBOX", "", WS_POPUP | WS_BORDER | WS_VISIBLE | LBS_NOINTEGRALHEIGHT,
                                 0, 0, 480, 150, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hList, nullptr);
    // Height -12 asks for a character height of 12 pixels, in the Shift JIS charset the lines
    // need.
    HFONT hFont = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ Ｐゴシック");
    SendMessageA(hList, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    std::vector<std::string> lines;
    // The list box copies each string it is given, so the vector growing does no harm; lines keeps
    // the expected texts for the count check.
    for (CommandRecord& cmd : SampleCommands()) {
        lines.push_back(Line(cmd));
        SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lines.back().c_str()));
    }
    {
        texttest::ScreenTurn turn(hList);
        // Messages are pumped so the list box paints before the capture.
        texttest::PumpMessages();
        texttest::ScreenImage image = texttest::CaptureClientArea(hList);
        EXPECT_TRUE(texttest::WritePng(std::string(KS_SHOT_DIR) + "\\command_list_lines.png", image));
    }
    ASSERT_EQ(SendMessageA(hList, LB_GETCOUNT, 0, 0), static_cast<LRESULT>(lines.size()));
    char szRow[256] = {};
    // Row 4 is the fifth sample, the second status command with parameter 0 of 2. It matches the
    // Status2System line without P-, since this command is not parallel.
    SendMessageA(hList, LB_GETTEXT, 4, reinterpret_cast<LPARAM>(szRow));
    EXPECT_STREQ(szRow, "0 ◆ ステータスの操作2 ◆ 横スクロール を オートスクロール にする");
    // The window is destroyed before the font it uses is deleted.
    DestroyWindow(hList);
    DeleteObject(hFont);
    EXPECT_TRUE(EditorAlive());
}

}  // namespace
}  // namespace kstest
