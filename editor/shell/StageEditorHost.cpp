#include "editor/shell/StageEditorHost.h"

#include "editor/controls/EditorObjects.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"

StageEditorHost StageHost;

DataEditState& StageEditorHost::DataEdit()
{
    return StageDoc;
}

int32_t StageEditorHost::PaletteKind() const
{
    return StageDoc.m_nPaletteKind;
}

void StageEditorHost::SetStageModified()
{
    StageDoc.m_bStageModified = 1;
}

void StageEditorHost::SetCommonPaletteModified()
{
    StageDoc.m_bCommonPaletteModified = 1;
}

void StageEditorHost::ClearPaletteClipboard()
{
    StageDoc.ClearPaletteClipboard();
}

void StageEditorHost::PushUndo(int32_t nKinds)
{
    if (CurrentStageWindow) CurrentStageWindow->PushUndo(nKinds);
}

void StageEditorHost::RedrawPalettes()
{
    if (CurrentStageWindow) CurrentStageWindow->RedrawPalettes();
}

// A data window redraws the stage once it has changed it: the edit it began with
// PushUndo ends here, a level only when a cell changed.
void StageEditorHost::RedrawStage()
{
    if (!CurrentStageWindow) return;
    CurrentStageWindow->EndUndoEdit();
    CurrentStageWindow->OnPaint();
}

void StageEditorHost::StopMusic()
{
    EditorBgm.Stop();
}

// The closing steps of the stage window come with the windows that call them; until
// a kind's window exists nothing calls its step.
void StageEditorHost::OnBlockDataClosed()
{
    if (CurrentStageWindow) CurrentStageWindow->OnPaletteDataClosed(PALETTE_KIND_BLOCK);
}
void StageEditorHost::OnCharaDataClosed()
{
    if (CurrentStageWindow) CurrentStageWindow->OnPaletteDataClosed(PALETTE_KIND_CHARA);
}
void StageEditorHost::OnItemDataClosed()
{
    if (CurrentStageWindow) CurrentStageWindow->OnPaletteDataClosed(PALETTE_KIND_ITEM);
}

void StageEditorHost::OnDatabaseClosed()
{
    if (CurrentStageWindow) CurrentStageWindow->OnDatabaseClosed();
}
