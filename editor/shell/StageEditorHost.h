#pragma once
// StageEditorHost: the stage editor as the host of the data windows, database pages
// and command dialogs below the shell (editor/controls/EditorHost.h): the editing
// state and the flags are the stage document's, the undo levels and redraws the
// stage window's while one exists. The Editor hands it in at start-up.
#include <cstdint>

#include "editor/controls/EditorHost.h"

class StageEditorHost : public EditorHost {
public:
    DataEditState& DataEdit() override;
    int32_t PaletteKind() const override;
    void SetStageModified() override;
    void SetCommonPaletteModified() override;
    void ClearPaletteClipboard() override;
    void PushUndo(int32_t nKinds) override;
    void RedrawPalettes() override;
    void RedrawStage() override;
    void OnBlockDataClosed() override;
    void OnCharaDataClosed() override;
    void OnItemDataClosed() override;
    void OnDatabaseClosed() override;
};

extern StageEditorHost StageHost;
