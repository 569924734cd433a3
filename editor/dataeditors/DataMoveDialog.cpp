/*
 * Runs the data-move dialog. The request binds to its controls through DataMoveFields, and the
 * edits get their ranges from the palette count read at construction. OK's AfterStore applies
 * ApplyDataMove to the palette chosen by kind and scope, then clamps the selection, updates the
 * open stage, empties the clipboard and sets the modified flag. WithPalette and
 * UpdateStageAfterMove pick their target by the same kind and scope switch.
 */
#include "editor/dataeditors/DataMoveDialog.h"

#include "datamodel/PaletteData.h"
#include "datamodel/StageData.h"
#include "editor/controls/EditorHost.h"
#include "editor/controls/ValueEditCtrl.h"
#include "editor/dataeditors/DataMoveIds.h"

namespace {
const char* const DataMoveOperationNames[] = {"移動", "コピー＆挿入", "削除", ""};

using F = FieldsOf<DataMoveRequest>;
// AttachOwnControls replaces the 1..1 ranges given here with ranges from m_nCount once the edits
// exist.
const FieldRow DataMoveRows[] = {
    ValueRow(IDC_MOVE_FIRST, F::Member<&DataMoveRequest::nFirst>(), 1, 1, IDC_MOVE_FIRST_SPIN),
    ValueRow(IDC_MOVE_LAST, F::Member<&DataMoveRequest::nLast>(), 1, 1, IDC_MOVE_LAST_SPIN),
    ValueRow(IDC_MOVE_TARGET, F::Member<&DataMoveRequest::nTarget>(), 1, 1, IDC_MOVE_TARGET_SPIN),
    ComboRow(IDC_MOVE_OPERATION, F::Member<&DataMoveRequest::nOperation>(), DataMoveOperationNames),
};
const FieldTable<DataMoveRequest> DataMoveFields = TableOf<DataMoveRequest>(DataMoveRows);

// Calls fn with the palette vector of the kind and scope, and after a change the
// open stage's step for that palette.
template <class F>
void WithPalette(int32_t nKind, int32_t nScope, F fn)
{
    // Only DATA_MOVE_SCOPE_STAGE selects the stage palette; any other scope value addresses the
    // common palette, and an unknown kind never calls fn.
    const bool bStage = nScope == DATA_MOVE_SCOPE_STAGE;
    switch (nKind) {
    case DATA_MOVE_KIND_BLOCK:
        fn(bStage ? OpenStage.m_cgBlockPalette : ProjectCommonPalette.m_cgBlock);
        break;
    case DATA_MOVE_KIND_CHARA:
        fn(bStage ? OpenStage.m_cgCharaPalette : ProjectCommonPalette.m_cgChara);
        break;
    case DATA_MOVE_KIND_ITEM:
        fn(bStage ? OpenStage.m_cgItemPalette : ProjectCommonPalette.m_cgItem);
        break;
    default:
        break;
    }
}

// A stage palette change makes the stage inherit its placed entries again; a common palette change
// refreshes the stage's records.
void UpdateStageAfterMove(int32_t nKind, int32_t nScope)
{
    const bool bStage = nScope == DATA_MOVE_SCOPE_STAGE;
    switch (nKind) {
    case DATA_MOVE_KIND_BLOCK:
        bStage ? OpenStage.InheritPlacedBlocks() : OpenStage.RefreshBlocks();
        break;
    case DATA_MOVE_KIND_CHARA:
        bStage ? OpenStage.InheritPlacedCharas() : OpenStage.RefreshCharas();
        break;
    case DATA_MOVE_KIND_ITEM:
        bStage ? OpenStage.InheritPlacedItems() : OpenStage.RefreshItems();
        break;
    default:
        break;
    }
}
}  // namespace

// Stays 0 for an unknown kind, because WithPalette then never calls the lambda.
int32_t DataMovePaletteCount(int32_t nKind, int32_t nScope)
{
    int32_t n = 0;
    WithPalette(nKind, nScope, [&](auto& palette) { n = static_cast<int32_t>(palette.size()); });
    return n;
}

void ApplyDataMoveToPalette(int32_t nKind, int32_t nScope, const DataMoveRequest& request,
                            int32_t* lpSelectionIndex)
{
    int32_t n = 0;
    WithPalette(nKind, nScope, [&](auto& palette) {
        ApplyDataMove(palette, request);
        n = static_cast<int32_t>(palette.size());
    });
    // With 10 entries and selection 9, deleting 3 leaves n = 7 and the selection becomes 6; an
    // emptied palette gives 0.
    if (lpSelectionIndex && *lpSelectionIndex > n - 1) *lpSelectionIndex = n > 0 ? n - 1 : 0;
    UpdateStageAfterMove(nKind, nScope);
    EditorHost& host = CurrentEditorHost();
    host.ClearPaletteClipboard();
    if (nScope == DATA_MOVE_SCOPE_STAGE) host.SetStageModified();
    else host.SetCommonPaletteModified();
}

DataMoveDialog::DataMoveDialog(WORD wTemplateId, WindowBase* lpOwner, int32_t nMode, WindowGroup* lpGroup,
                               int32_t nKind, int32_t nScope, int32_t x, int32_t y, int32_t* lpSelectionIndex)
    : FieldDialog(wTemplateId, lpOwner, nMode, lpGroup, x, y),
      m_nKind(nKind),
      m_nScope(nScope),
      m_nCount(DataMovePaletteCount(nKind, nScope)),
      m_lpSelectionIndex(lpSelectionIndex)
{
}

void DataMoveDialog::BindFields()
{
    m_Fields.Bind(DataMoveFields, &m_Request);
}

void DataMoveDialog::AttachOwnControls()
{
    // Entry 0 is never addressed: A and B reach the last entry, C one past it.
    for (WORD wId : {IDC_MOVE_FIRST, IDC_MOVE_LAST})
        if (auto* lpEdit = m_Fields.FindAs<ValueEditCtrl<int32_t>>(wId)) lpEdit->SetRange(1, m_nCount - 1);
    // With 10 entries (0..9), A and B range over 1..9 and C over 1..10, where C 10 inserts after
    // the last entry.
    if (auto* lpEdit = m_Fields.FindAs<ValueEditCtrl<int32_t>>(IDC_MOVE_TARGET)) lpEdit->SetRange(1, m_nCount);
}

void DataMoveDialog::UpdateEnables()
{
    BoundControl* lpOperation = m_Fields.Find(IDC_MOVE_OPERATION);
    // Reads the combo's current selection rather than m_Request, and compares the index with
    // DATA_MOVE_DELETE because the operation names follow the enum's order.
    const bool bDelete = lpOperation && lpOperation->m_hWnd &&
                         SendMessageA(lpOperation->m_hWnd, CB_GETCURSEL, 0, 0) == DATA_MOVE_DELETE;
    m_Fields.Enable(IDC_MOVE_TARGET, !bDelete);
}

void DataMoveDialog::AfterStore()
{
    // Runs after the controls have been stored into m_Request, so the palette changes only on OK.
    ApplyDataMoveToPalette(m_nKind, m_nScope, m_Request, m_lpSelectionIndex);
}
