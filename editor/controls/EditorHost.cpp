/*
 * Holds the current EditorHost reached through CurrentEditorHost. Until SetEditorHost installs
 * one, or after it is set back to null, a do-nothing host answers, so callers need no null check.
 */
#include "editor/controls/EditorHost.h"

namespace {
// The host of a program part that runs without the stage editor.
class InertEditorHost : public EditorHost {
public:
    // Keeps its own state, so DataEdit still returns a real object.
    DataEditState& DataEdit() override { return m_State; }
    int32_t PaletteKind() const override { return 0; }
    void SetStageModified() override {}
    void SetCommonPaletteModified() override {}
    void ClearPaletteClipboard() override {}
    void PushUndo(int32_t) override {}
    void RedrawPalettes() override {}
    void RedrawStage() override {}
    void OnBlockDataClosed() override {}
    void OnCharaDataClosed() override {}
    void OnItemDataClosed() override {}
    void OnDatabaseClosed() override {}

private:
    DataEditState m_State;
};

InertEditorHost s_InertHost;
EditorHost* s_lpHost = nullptr;
}  // namespace

EditorHost& CurrentEditorHost()
{
    return s_lpHost ? *s_lpHost : s_InertHost;
}

EditorHost* SetEditorHost(EditorHost* lpHost)
{
    // Returns the previous host so the caller can restore it.
    EditorHost* lpOld = s_lpHost;
    s_lpHost = lpHost;
    return lpOld;
}
