// The host of the editors below the shell: until one is handed in an inert one keeps
// an editing state of its own; a recorder handed in takes every call and gives the
// host before back when it goes.
#include <windows.h>

#include <gtest/gtest.h>

#include "editor/controls/EditorHost.h"
#include "tests/editor/support/EditorHostRecorder.h"

namespace {

TEST(EditorHostTest, AnInertHostUntilOneIsHandedInAndTheOneBeforeAfterwards)
{
    EditorHost& inert = CurrentEditorHost();
    inert.DataEdit().m_nEditTarget = EDIT_TARGET_DEFAULT;
    inert.PushUndo(HOST_UNDO_ITEMS);
    inert.OnDatabaseClosed();
    EXPECT_EQ(inert.PaletteKind(), 0);
    {
        kstest::EditorHostRecorder recorder;
        recorder.m_nPaletteKind = 1;
        EditorHost& host = CurrentEditorHost();
        EXPECT_EQ(&host, &recorder);
        EXPECT_EQ(host.PaletteKind(), 1);
        EXPECT_EQ(host.DataEdit().m_nEditTarget, EDIT_TARGET_PLACED);
        host.PushUndo(HOST_UNDO_CHARAS);
        host.SetStageModified();
        host.OnCharaDataClosed();
        EXPECT_EQ(recorder.m_Calls, (std::vector<std::string>{"PushUndo 2", "StageModified", "OnCharaDataClosed"}));
    }
    EXPECT_EQ(&CurrentEditorHost(), &inert);
    EXPECT_EQ(CurrentEditorHost().DataEdit().m_nEditTarget, EDIT_TARGET_DEFAULT);
    inert.DataEdit() = DataEditState();
}

}  // namespace
