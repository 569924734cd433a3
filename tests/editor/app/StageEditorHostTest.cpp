// The stage editor as the host of the editors below the shell: the editing state and
// the flags are the stage document's, and an undo level pushed through the host is
// the stage window's own (Ctrl+Z takes it back).
#include <windows.h>

#include <gtest/gtest.h>

#include "datamodel/StageData.h"
#include "editor/shell/EditorFrame.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/StageEditorHost.h"
#include "editor/shell/StageUndo.h"
#include "tests/editor/app/EditorAppSupport.h"

namespace {

// The host's undo kinds must be the same numbers as the stage history's, so a kind pushed through
// the host reaches the history unchanged.
static_assert(HOST_UNDO_BLOCKS == UNDO_BLOCKS && HOST_UNDO_CHARAS == UNDO_CHARAS && HOST_UNDO_ITEMS == UNDO_ITEMS,
              "the host's undo kinds are the stage history's");

class StageEditorHostTest : public kstest::EditorFrameTest {
protected:
    // The stage host is installed for each test and the host that was current is kept for
    // TearDown.
    void SetUp() override
    {
        kstest::EditorFrameTest::SetUp();
        m_lpPrevious = SetEditorHost(&StageHost);
    }
    void TearDown() override
    {
        // The previous host comes back before the frame is torn down, so no later code reaches the
        // stage host.
        SetEditorHost(m_lpPrevious);
        kstest::EditorFrameTest::TearDown();
    }

    EditorHost* m_lpPrevious = nullptr;
};

TEST_F(StageEditorHostTest, TheEditingStateAndTheFlagsAreTheDocuments)
{
    EditorHost& host = CurrentEditorHost();
    // DataEdit gives the document itself through its DataEditState base, so every write through
    // the host lands in StageDoc.
    EXPECT_EQ(&host.DataEdit(), static_cast<DataEditState*>(&StageDoc));
    cEdChara chara;
    host.DataEdit().m_nEditTarget = EDIT_TARGET_COMMON_PALETTE;
    host.DataEdit().m_lpEditedChara = &chara;
    EXPECT_EQ(StageDoc.m_nEditTarget, EDIT_TARGET_COMMON_PALETTE);
    EXPECT_EQ(StageDoc.m_lpEditedChara, &chara);
    // The chara is a local of this test while StageDoc outlives it, so the pointer is cleared
    // before the test ends.
    StageDoc.m_lpEditedChara = nullptr;
    StageDoc.SetPaletteKind(PALETTE_KIND_ITEM);
    EXPECT_EQ(host.PaletteKind(), PALETTE_KIND_ITEM);
    // SetStageModified raises only the stage flag; the common palette flag stays 0 until its own
    // call.
    host.SetStageModified();
    EXPECT_EQ(StageDoc.m_bStageModified, 1);
    EXPECT_EQ(StageDoc.m_bCommonPaletteModified, 0);
    host.SetCommonPaletteModified();
    EXPECT_EQ(StageDoc.m_bCommonPaletteModified, 1);
    StageDoc.m_Clipboard.bValid = 1;
    host.ClearPaletteClipboard();
    EXPECT_EQ(StageDoc.m_Clipboard.bValid, 0);
    // Without a stage window the window's steps do nothing.
    host.PushUndo(HOST_UNDO_BLOCKS);
    host.RedrawPalettes();
    host.RedrawStage();
    // An undo count of 0 shows that PushUndo made no level while there was no stage window.
    EXPECT_EQ(StageDoc.m_Undo.UndoCount(), 0);
}

TEST_F(StageEditorHostTest, AnUndoLevelThroughTheHostIsTheStageWindowsOwn)
{
    // A 40 x 30 stage with an undo depth of 5; the history is set up before the window opens.
    OpenStage.SetSize(40, 30, 0, 0);
    OpenStage.m_nUndoDepth = 5;
    StageDoc.m_bStageOpen = 1;
    SetupStageUndo();
    OpenStageWindow();
    StageEditWindow* w = EditorFrameWindow.m_lpStageWindow;
    ASSERT_NE(nullptr, w);
    // Cell (2, 3) holds 4 when the host pushes the level, then 9; one level exists, and
    // UndoEdit(0) on the window brings back 4, so the host's push went into the window's own
    // history.
    const int32_t nCell = OpenStage.CellIndex(2, 3);
    OpenStage.m_cgBlock[nCell].m_nGraphicNo = 4;
    CurrentEditorHost().PushUndo(HOST_UNDO_BLOCKS);
    OpenStage.m_cgBlock[nCell].m_nGraphicNo = 9;
    CurrentEditorHost().RedrawStage();
    CurrentEditorHost().RedrawPalettes();
    EXPECT_EQ(StageDoc.m_Undo.UndoCount(), 1);
    w->UndoEdit(0);
    EXPECT_EQ(OpenStage.m_cgBlock[nCell].m_nGraphicNo, 4);
}

}  // namespace
