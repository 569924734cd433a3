// The Editor's long-lived objects as they start, and the tool-bar button record.
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "editor/controls/EditorObjects.h"
#include "editor/shell/ToolbarButton.h"

namespace {

TEST(EditorObjectsTest, ObjectsStartEmptyAndIdle)
{
    // One level, all zero; a pop with fewer than two levels changes nothing.
    ASSERT_EQ(1, EditCursor.Depth());
    EditCursor.Pop(0);
    ASSERT_EQ(1, EditCursor.Depth());
    const CursorLevel& level = EditCursor.Current();
    EXPECT_EQ(0, level.m_nColumn | level.m_nRow | level.m_nX | level.m_nY);
    EXPECT_EQ(nullptr, EditCursor.Parent());

    EXPECT_EQ(0, EditorWindowGroup.m_cgWindows.Count());
    EXPECT_EQ(0, EditorWindowGroup.m_cgSheets.Count());

    // Before its first fill the preview has nothing to step.
    EXPECT_EQ(0, AnimePreviewPattern.PatternCount());
    EXPECT_EQ(0, AnimePreviewPattern.Step());
    EXPECT_EQ(0, AnimePreviewPattern.Pattern());
    EXPECT_EQ(0, AnimePreviewPattern.Entry());
    EXPECT_EQ(0, AnimePreviewPattern.Tick());

    // The player is uninitialised until the start-up's Init; its tables name the
    // free-play tracks.
    EXPECT_FALSE(EditorBgm.IsInitialised());
    EXPECT_EQ(-1, EditorBgm.CurrentTrack());
    EXPECT_STREQ("bgm\\Free.ogg", EditorOggTracks[0]);
    EXPECT_STREQ("bgm\\Free.mid", EditorMidiTracks[0]);
    EXPECT_EQ(260u, sizeof(EditorOggTracks[0]));
    EXPECT_EQ(264u, sizeof(EditorMidiTracks[0]));
}

TEST(EditorObjectsTest, PlayerNeverStartedIsDestroyedQuietly)
{
    // Release before Init, then the destructor's own Release: both find nothing.
    BgmManager* pBgm = new BgmManager();
    pBgm->Release();
    EXPECT_FALSE(pBgm->IsInitialised());
    delete pBgm;
}

TEST(EditorObjectsTest, ToolbarButtonIsZeroFilledWithTheTipAfterTheButton)
{
    static_assert(offsetof(ToolbarButton, m_Button) == 0, "the button comes first");
    static_assert(offsetof(ToolbarButton, m_szTip) == sizeof(TBBUTTON), "the tip follows the button");
    alignas(ToolbarButton) unsigned char raw[sizeof(ToolbarButton)];
    std::memset(raw, 0xCD, sizeof(raw));
    const char* szTip = "テスト";
    ToolbarButton* pButton = new (raw) ToolbarButton(4, 40053, TOOLBAR_STATE_ENABLED, TOOLBAR_STYLE_BUTTON, szTip);
    EXPECT_EQ(4, pButton->m_Button.iBitmap);
    EXPECT_EQ(40053, pButton->m_Button.idCommand);
    EXPECT_EQ(4, pButton->m_Button.fsState);
    EXPECT_EQ(0, pButton->m_Button.fsStyle);
    EXPECT_EQ(szTip, pButton->m_szTip);
    for (size_t i = 0; i < sizeof(pButton->m_Button.bReserved); ++i) EXPECT_EQ(0, pButton->m_Button.bReserved[i]) << i;
    EXPECT_EQ(0u, static_cast<uint64_t>(pButton->m_Button.dwData));
    EXPECT_EQ(0u, static_cast<uint64_t>(pButton->m_Button.iString));
    // Between the members (padding) too: nothing of the old bytes is left.
    const size_t nUsed = offsetof(TBBUTTON, bReserved);
    for (size_t i = nUsed; i < sizeof(TBBUTTON); ++i) EXPECT_EQ(0, raw[i]) << i;
}

}  // namespace
