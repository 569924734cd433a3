#pragma once
// StageDocument: the Editor's one editing state around the open stage: which file
// is open, which of the stage, the common palette and the world map have unsaved
// changes, the object kind and pen the user works with, the brush a click places,
// the palette selection and clipboard and the state of a drag in the stage view. The stage itself is the global OpenStage; the document never
// copies it.
//
// The stage window (and the palette windows beside it) follows a change of kind or
// pen through the view hooks below, so the document itself runs without windows.
#include <cstdint>
#include <memory>
#include <string>

#include "datamodel/cEdBlock.h"
#include "datamodel/cEdChara.h"
#include "datamodel/cEdItem.h"
#include "editor/controls/EditorHost.h"
#include "editor/shell/StageUndo.h"
#include "library/core/CheckedContainers.h"

// Object kinds of the palettes and the stage view.
enum PaletteKindValue : int32_t {
    PALETTE_KIND_BLOCK = 0,
    PALETTE_KIND_CHARA = 1,
    PALETTE_KIND_ITEM = 2,
    PALETTE_KIND_COUNT = 3,
};

// Pens ("普通", "直線", "矩形", "塗り潰し", "パラメーターの編集") and the view's tools.
enum PenModeValue : int32_t {
    PEN_NORMAL = 0,
    PEN_LINE = 1,
    PEN_RECTANGLE = 2,
    PEN_FILL = 3,
    PEN_PARAMETER = 4,
    PEN_COUNT = 5,
};
const int32_t DRAW_TOOL_PICK_UP = 5;  // the view's tool while a pick-up drag runs

// Which palette a selection or clipboard entry comes from.
const int32_t PALETTE_SCOPE_COMMON = 0;
const int32_t PALETTE_SCOPE_STAGE = 1;

// The palette clipboard: the entry a cut or copy took, of each kind.
struct PaletteClipboard {
    std::shared_ptr<cEdBlock> pBlock;
    std::shared_ptr<cEdChara> pChara;
    std::shared_ptr<cEdItem> pItem;
    int32_t bValid = 0;
    int32_t nSourceIndex = 0;
    int32_t nSourceScope = 0;
    int32_t bCut = 0;
};

// The selected palette entry; index -1 when the brush was picked up from the stage.
struct PaletteSelection {
    int32_t nScope = PALETTE_SCOPE_COMMON;
    int32_t nIndex = 0;
};

// The selection and brush size a kind had when another kind became current.
struct KindSelection {
    int32_t nIndex = 0;
    int32_t nBrushWidth = 1;
    int32_t nBrushHeight = 1;
};

struct CellPoint {
    int32_t nColumn = 0;
    int32_t nRow = 0;
};

struct CellRect {
    int32_t nColumn = 0;
    int32_t nRow = 0;
    int32_t nWidth = 0;
    int32_t nHeight = 0;
};

// The document also holds the editing state of the data windows (DataEditState:
// the edit target, the edited records and the windows of each kind), which the
// editors below the shell reach through the EditorHost.
class StageDocument : public DataEditState {
public:
    StageDocument();
    StageDocument(const StageDocument&) = delete;
    StageDocument& operator=(const StageDocument&) = delete;

    // Every editing state to its default (the open file and the modified flags
    // included); the brushes hold one default record each, the clipboard is empty.
    void Reset();
    // Makes a kind current: the kind that was current keeps its selection and
    // brush size, the new one gets its own back; the windows follow; the pen is
    // set again (which ends a pick-up drag) and the clipboard is emptied. A value
    // outside the kinds only empties the clipboard.
    void SetPaletteKind(int32_t nKind);
    // The user's choice of a kind (palette commands, Space): the kind to return to
    // after editing a placed object becomes this one too.
    void SelectPaletteKind(int32_t nKind);
    // For editing a placed object of another kind: remembers the current kind to
    // return to when its data window closes.
    void SwitchPaletteKindTemporarily(int32_t nKind);
    // Blocks, characters, items, blocks.
    void CyclePaletteKind();
    // The pen and the view's tool that draws it (the parameter pen draws as the
    // fill tool); a value outside the pens leaves the tool as it was.
    void SetPenMode(int32_t nPen);
    void SetRightClickMode(int32_t nMode);
    void ClearPaletteClipboard();
    void SaveKindSelection(int32_t nKind);
    void LoadKindSelection(int32_t nKind);

    std::string m_strStagePath;          // relative to the current folder when possible
    int32_t m_bStageOpen = 0;
    int32_t m_bStageModified = 0;
    int32_t m_bCommonPaletteModified = 0;
    int32_t m_bWorldMapModified = 0;
    int32_t m_nPaletteKind = PALETTE_KIND_BLOCK;
    int32_t m_nPreviousPaletteKind = PALETTE_KIND_BLOCK;
    int32_t m_nPenMode = PEN_NORMAL;
    int32_t m_nDrawTool = PEN_NORMAL;
    int32_t m_nRightClickMode = 0;
    // The records a click places, row by row, brush width x height of each kind.
    CheckedVector<cEdBlock> m_cgBrushBlocks;
    CheckedVector<cEdChara> m_cgBrushCharas;
    CheckedVector<cEdItem> m_cgBrushItems;
    PaletteClipboard m_Clipboard;
    PaletteSelection m_Selection;
    CellPoint m_BrushOrigin;             // first corner of a pick-up drag
    int32_t m_nBrushWidth = 1;
    int32_t m_nBrushHeight = 1;
    int32_t m_bDragActive = 0;
    CellPoint m_LineStart;
    CellRect m_RectangleOrigin;
    KindSelection m_SavedKindSelection[PALETTE_KIND_COUNT];
    // The undo and redo history of the placed objects. Reset leaves it alone: a
    // changed stage sets it up for itself before the stage window is rebuilt.
    StageUndo m_Undo;
};

// The Editor's document.
extern StageDocument StageDoc;

// What the windows do when the document changes; set by the stage window while it
// exists (null: nothing to follow).
struct StageDocumentViews {
    // The kind changed: menu checks, toolbar buttons, which palettes show.
    void (*pfnPaletteKindChanged)() = nullptr;
    // The pen was set again: the palettes of the current kind update their buttons.
    void (*pfnPenChanged)() = nullptr;
};
extern StageDocumentViews StageDocViews;
