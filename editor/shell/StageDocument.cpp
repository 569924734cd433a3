/*
 * Defines the editor's global document and its view hooks. Reset returns every field to its
 * default. The kind setters all pass through SetPaletteKind, which saves and restores each kind's
 * selection and then calls the hooks in StageDocViews, which stay null until the stage window sets
 * them.
 */
#include "editor/shell/StageDocument.h"

StageDocument StageDoc;
StageDocumentViews StageDocViews;

StageDocument::StageDocument()
{
    Reset();
}

void StageDocument::Reset()
{
    m_strStagePath.clear();
    m_bStageOpen = 0;
    m_bStageModified = 0;
    m_bCommonPaletteModified = 0;
    m_bWorldMapModified = 0;
    m_nPaletteKind = PALETTE_KIND_BLOCK;
    m_nPreviousPaletteKind = PALETTE_KIND_BLOCK;
    m_nPenMode = PEN_NORMAL;
    m_nDrawTool = PEN_NORMAL;
    m_nRightClickMode = 0;
    // Each brush holds one default record, matching a 1 x 1 brush size. An origin of -1, -1 means
    // no pick-up corner is held.
    m_cgBrushBlocks.assign(1, cEdBlock());
    m_cgBrushCharas.assign(1, cEdChara());
    m_cgBrushItems.assign(1, cEdItem());
    ClearPaletteClipboard();
    m_Selection = PaletteSelection();
    m_BrushOrigin.nColumn = -1;
    m_BrushOrigin.nRow = -1;
    m_nBrushWidth = 1;
    m_nBrushHeight = 1;
    m_bDragActive = 0;
    m_LineStart = CellPoint();
    m_RectangleOrigin = CellRect();
    for (KindSelection& saved : m_SavedKindSelection) saved = KindSelection();
}

void StageDocument::SetPaletteKind(int32_t nKind)
{
    // A kind out of range would index m_SavedKindSelection, so it only empties the clipboard.
    if (nKind < PALETTE_KIND_BLOCK || nKind >= PALETTE_KIND_COUNT) {
        ClearPaletteClipboard();
        return;
    }
    if (nKind != m_nPaletteKind) {
        // The save must come before m_nPaletteKind changes, because it files the selection under
        // the old kind.
        SaveKindSelection(m_nPaletteKind);
        LoadKindSelection(nKind);
    }
    m_nPaletteKind = nKind;
    if (StageDocViews.pfnPaletteKindChanged) StageDocViews.pfnPaletteKindChanged();
    // Setting the current pen again restores the draw tool. For example, during a pick-up the tool
    // is 5; with pen 2 it returns to 2.
    SetPenMode(m_nPenMode);
    ClearPaletteClipboard();
}

void StageDocument::SelectPaletteKind(int32_t nKind)
{
    // Previous and current become equal, so a later data window close sees no switched kind to
    // return to.
    m_nPreviousPaletteKind = nKind;
    SetPaletteKind(nKind);
}

void StageDocument::SwitchPaletteKindTemporarily(int32_t nKind)
{
    m_nPreviousPaletteKind = m_nPaletteKind;
    SetPaletteKind(nKind);
}

void StageDocument::CyclePaletteKind()
{
    // For example, items (2) give (2 + 1) % 3 = 0, blocks.
    SelectPaletteKind((m_nPaletteKind + 1) % PALETTE_KIND_COUNT);
}

void StageDocument::SetPenMode(int32_t nPen)
{
    m_nPenMode = nPen;
    // For example, PEN_PARAMETER (4) draws with tool 3. A value of 7 changes the mode but leaves
    // the tool as it was.
    if (nPen >= PEN_NORMAL && nPen <= PEN_FILL) m_nDrawTool = nPen;
    else if (nPen == PEN_PARAMETER) m_nDrawTool = PEN_FILL;
    if (StageDocViews.pfnPenChanged) StageDocViews.pfnPenChanged();
}

void StageDocument::SetRightClickMode(int32_t nMode)
{
    m_nRightClickMode = nMode;
    ClearPaletteClipboard();
}

void StageDocument::ClearPaletteClipboard()
{
    m_Clipboard.bValid = 0;
    m_Clipboard.bCut = 0;
    m_Clipboard.pBlock.reset();
    m_Clipboard.pChara.reset();
    m_Clipboard.pItem.reset();
}

void StageDocument::SaveKindSelection(int32_t nKind)
{
    // The same range guard keeps the array index within the three kinds.
    if (nKind < PALETTE_KIND_BLOCK || nKind >= PALETTE_KIND_COUNT) return;
    KindSelection& saved = m_SavedKindSelection[nKind];
    saved.nIndex = m_Selection.nIndex;
    saved.nBrushWidth = m_nBrushWidth;
    saved.nBrushHeight = m_nBrushHeight;
}

void StageDocument::LoadKindSelection(int32_t nKind)
{
    if (nKind < PALETTE_KIND_BLOCK || nKind >= PALETTE_KIND_COUNT) return;
    const KindSelection& saved = m_SavedKindSelection[nKind];
    m_Selection.nIndex = saved.nIndex;
    m_nBrushWidth = saved.nBrushWidth;
    m_nBrushHeight = saved.nBrushHeight;
}
