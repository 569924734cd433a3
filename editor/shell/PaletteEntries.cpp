// The palette windows' entry operations: selecting an entry into the brush, the
// palette clipboard (cut, copy, paste over, insert), new and deleted entries and the
// data count. They work on the document and the palettes only; the windows repaint
// afterwards.
#include <algorithm>

#include "editor/shell/EditorIds.h"
#include "editor/shell/EditorParts.h"
#include "editor/shell/PaletteKindAccess.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/ToolWindows.h"

namespace {
// The position the append commands pass. InsertNew and PasteOver clamp it to the last index, so
// they act on the new last entry, and a clipboard source below it is not shifted.
const int32_t APPEND_INDEX = 999;
}  // namespace

// Returns 0 for a kind ForPaletteKind does not handle, because the lambda then never runs.
int32_t PaletteWindow::EntryCount() const
{
    int32_t n = 0;
    ForPaletteKind(m_nKind, [&](auto tag) {
        using T = typename decltype(tag)::Record;
        n = ScopePalette<T>(m_nScope).Count();
    });
    return n;
}

void PaletteWindow::SelectAtCursor()
{
    SelectIndex(IndexAtCursor());
}

void PaletteWindow::SelectIndex(int32_t nIndex)
{
    if (nIndex < 0 || nIndex >= EntryCount()) return;
    StageDoc.m_Selection.nScope = m_nScope;
    StageDoc.m_Selection.nIndex = nIndex;
    LoadBrush();
}

// Copies the selected entry into brush slot 0 with its placement inheritance and makes the brush 1
// by 1. A selection past the end falls back to entry 0, which is copied without setting its
// source. With an empty palette, slot 0 keeps its old record. A selection of -1 changes nothing.
void PaletteWindow::LoadBrush()
{
    PaletteSelection& sel = StageDoc.m_Selection;
    if (sel.nIndex == -1) return;
    ForPaletteKind(m_nKind, [&](auto tag) {
        using T = typename decltype(tag)::Record;
        CheckedVector<T>& palette = ScopePalette<T>(sel.nScope);
        CheckedVector<T>& brush = KindPlaces<T>::Brush();
        if (brush.Count() < 1) brush.Resize(1);
        if (sel.nIndex >= palette.Count()) {
            sel.nIndex = 0;
            if (palette.Count() > 0) brush[0] = palette[0];
        } else {
            brush[0] = palette[sel.nIndex];
            SetPlacementSource(brush[0], sel.nScope, sel.nIndex);
        }
    });
    StageDoc.m_nBrushWidth = 1;
    StageDoc.m_nBrushHeight = 1;
}

// Also records which palette is edited (1 stage, 2 common) and points the edited record at the
// entry itself, while the brush gets a copy. Returns false for a bad index or a kind without a
// data window.
bool PaletteWindow::OpenEntryEditor(int32_t nIndex)
{
    if (nIndex < 0 || nIndex >= EntryCount() || !PaletteDataWindowAvailable(m_nKind)) return false;
    StageDoc.m_Selection.nScope = m_nScope;
    StageDoc.m_Selection.nIndex = nIndex;
    StageDoc.m_nBrushWidth = 1;
    StageDoc.m_nBrushHeight = 1;
    StageDoc.m_nEditTarget = m_nScope == PALETTE_SCOPE_STAGE ? 1 : 2;
    StageDoc.m_nEditedPaletteIndex = nIndex;
    ForPaletteKind(m_nKind, [&](auto tag) {
        using T = typename decltype(tag)::Record;
        CheckedVector<T>& palette = ScopePalette<T>(m_nScope);
        CheckedVector<T>& brush = KindPlaces<T>::Brush();
        if (brush.Count() < 1) brush.Resize(1);
        brush[0] = palette[nIndex];
        KindPlaces<T>::Edited() = &palette[nIndex];
    });
    return OpenPaletteDataWindow(this, m_nKind);
}

void PaletteWindow::CopyToClipboard(int32_t nIndex)
{
    if (nIndex < 0 || nIndex >= EntryCount()) return;
    ForPaletteKind(m_nKind, [&](auto tag) {
        using T = typename decltype(tag)::Record;
        KindPlaces<T>::Clip() = std::make_shared<T>(ScopePalette<T>(m_nScope)[nIndex]);
    });
}

// The target is clamped to the last entry. A negative target, an empty palette or an empty
// clipboard slot for this kind does nothing.
void PaletteWindow::PasteOver(int32_t b)
{
    ForPaletteKind(m_nKind, [&](auto tag) {
        using T = typename decltype(tag)::Record;
        CheckedVector<T>& palette = ScopePalette<T>(m_nScope);
        const std::shared_ptr<T>& clip = KindPlaces<T>::Clip();
        if (!clip || palette.Count() == 0) return;
        const int32_t n = std::min(b, palette.Count() - 1);
        if (n < 0) return;
        T& entry = palette[n];
        entry = *clip;
        // A common entry never inherits; a stage entry only from the common palette.
        if (m_nScope == PALETTE_SCOPE_COMMON || entry.m_cInheritKind == SOURCE_STAGE)
            entry.m_cInheritKind = SOURCE_NONE;
    });
}

// A negative position becomes 0. The clipboard source moves up when it is at or after the insert,
// so it still names the same entry.
void PaletteWindow::InsertNew(int32_t a)
{
    if (a < 0) a = 0;
    ForPaletteKind(m_nKind, [&](auto tag) {
        using T = typename decltype(tag)::Record;
        CheckedVector<T>& palette = ScopePalette<T>(m_nScope);
        palette.Insert(static_cast<uint32_t>(a), KindPlaces<T>::Default());
        if (m_nScope == PALETTE_SCOPE_STAGE) {
            const int32_t n = std::min(a, palette.Count() - 1);
            SetStageEntrySource(palette[n], n);
        }
    });
    PaletteClipboard& clip = StageDoc.m_Clipboard;
    if (clip.bValid && clip.nSourceScope == m_nScope && clip.nSourceIndex >= a) ++clip.nSourceIndex;
}

// For example, cut entry 2 and insert at 1: InsertNew moves the source to 3, the copy lands at 1,
// and entry 3 is deleted. If no window exists for the source scope and that scope differs from
// this one, nothing is deleted, but the clipboard still empties.
void PaletteWindow::InsertCopied(int32_t b)
{
    InsertNew(b);
    PasteOver(b);
    PaletteClipboard& clip = StageDoc.m_Clipboard;
    if (!clip.bCut) return;
    // A cut and insert moves the entry: the source goes (from the palette window of
    // its scope, whose selection and clipboard follow), and the clipboard with it.
    const int32_t nSource = clip.nSourceIndex;
    PaletteWindow* lpSource = PaletteWindowOf(clip.nSourceScope, m_nKind);
    if (lpSource) {
        lpSource->DeleteEntry(nSource);
    } else if (clip.nSourceScope == m_nScope) {
        DeleteEntry(nSource);
    }
    clip.bValid = 0;
    clip.bCut = 0;
}

// The clipboard and selection are adjusted only when EraseAt removed something. For example, a
// selection of 4 becomes 3 after deleting 2, and the brush reloads. A selection at 0 never moves.
void PaletteWindow::DeleteEntry(int32_t b)
{
    bool bErased = false;
    ForPaletteKind(m_nKind, [&](auto tag) {
        using T = typename decltype(tag)::Record;
        bErased = ScopePalette<T>(m_nScope).EraseAt(static_cast<uint32_t>(b)) != 0;
    });
    if (!bErased) return;
    PaletteClipboard& clip = StageDoc.m_Clipboard;
    if (clip.bValid && clip.nSourceScope == m_nScope) {
        if (b == clip.nSourceIndex) {
            clip.bValid = 0;
            clip.bCut = 0;
        } else if (b < clip.nSourceIndex) {
            --clip.nSourceIndex;
        }
    }
    PaletteSelection& sel = StageDoc.m_Selection;
    if (sel.nIndex >= 1 && sel.nScope == m_nScope) {
        if (b == sel.nIndex) {
            sel.nIndex = 0;
            LoadBrush();
        } else if (b < sel.nIndex) {
            --sel.nIndex;
            LoadBrush();
        }
    }
}

// n is the highest index, so the palette gets n+1 entries; for example 6 entries with n = 10 gives
// 11 entries, with 6 to 10 taking the defaults. For the stage palette the new entries get
// stage-entry inheritance and placed objects re-inherit. The clipboard is always cleared.
void PaletteWindow::SetDataCount(int32_t n)
{
    if (n < 1 || n > 999) return;
    ForPaletteKind(m_nKind, [&](auto tag) {
        using T = typename decltype(tag)::Record;
        CheckedVector<T>& palette = ScopePalette<T>(m_nScope);
        const int32_t nOld = palette.Count();
        palette.Resize(n + 1, KindPlaces<T>::Default());
        if (m_nScope == PALETTE_SCOPE_COMMON) {
            KindPlaces<T>::RefreshStage();
            StageDoc.m_bCommonPaletteModified = 1;
        } else {
            for (int32_t i = nOld; i < palette.Count(); ++i) SetStageEntrySource(palette[i], i);
            KindPlaces<T>::InheritPlaced();
            StageDoc.m_bStageModified = 1;
        }
    });
    StageDoc.ClearPaletteClipboard();
}

// Refreshes every kind in both palettes, not only this window's kind.
void PaletteWindow::RefreshPalettes()
{
    ProjectCommonPalette.RefreshAll(1);
    OpenStage.RefreshAll(1);
    OpenStage.RefreshBlocks();
    OpenStage.RefreshCharas();
    OpenStage.RefreshItems();
}

// nSel is the document's selection index, whichever window set it. A plain paste is refused while
// a cut is pending, because a cut only completes through an insert or append paste.
void PaletteWindow::OnPopupCommand(WORD wId)
{
    const int32_t nSel = StageDoc.m_Selection.nIndex;
    PaletteClipboard& clip = StageDoc.m_Clipboard;
    switch (wId) {
    case CMD_PALETTE_EDIT:
        if (!OpenEntryEditor(nSel)) break;
        RefreshPalettes();
        StageDoc.ClearPaletteClipboard();
        if (CurrentStageWindow) CurrentStageWindow->OnPaint();
        break;
    case CMD_PALETTE_CUT:
    case CMD_PALETTE_COPY:
        if (nSel < 0 || nSel >= EntryCount()) break;
        CopyToClipboard(nSel);
        clip.bValid = 1;
        clip.bCut = wId == CMD_PALETTE_CUT ? 1 : 0;
        clip.nSourceIndex = nSel;
        clip.nSourceScope = StageDoc.m_Selection.nScope;
        break;
    case CMD_PALETTE_PASTE:
        if (!clip.bValid || clip.bCut) break;
        PasteOver(nSel);
        AfterEntryChange(true);
        break;
    case CMD_PALETTE_PASTE_INSERT:
        if (!clip.bValid) break;
        InsertCopied(nSel);
        AfterEntryChange(true);
        break;
    case CMD_PALETTE_PASTE_APPEND:
        if (!clip.bValid) break;
        InsertCopied(APPEND_INDEX);
        AfterEntryChange(false);
        break;
    case CMD_PALETTE_INSERT:
        InsertNew(nSel);
        AfterEntryChange(true);
        break;
    case CMD_PALETTE_APPEND:
        InsertNew(APPEND_INDEX);
        AfterEntryChange(false);
        break;
    case CMD_PALETTE_CLEAR:
        DeleteEntry(nSel);
        AfterEntryChange(true);
        break;
    default:
        break;
    }
}

// The refresh runs before LoadBrush so the brush copies the entry as refreshed. The append
// commands pass false and keep the brush unchanged.
void PaletteWindow::AfterEntryChange(bool bReloadBrush)
{
    RefreshPalettes();
    UpdateScroll();
    if (CurrentStageWindow) CurrentStageWindow->OnPaint();
    if (bReloadBrush) LoadBrush();
}
