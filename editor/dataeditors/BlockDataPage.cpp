/*
 * Runs the block data page. The constructor wires fourteen handlers and binds the edited block.
 * BindFields fills the inheritance and item name lists from the chosen palettes before binding the
 * field table, and attaching adds the condition list and two previews. Stepping to another record
 * resets the last shown action, so the next OnAction keeps the stored X. OnAction and OnItemKind
 * do nothing while their group is inherited, and paint draws both previews from the working
 * record.
 */
#include "editor/dataeditors/BlockDataPage.h"

#include "datamodel/DatabaseSet.h"
#include "editor/controls/CellDrawing.h"
#include "editor/controls/ValueEditCtrl.h"
#include "editor/dataeditors/BlockDataFields.h"
#include "editor/dataeditors/BlockDataIds.h"
#include "editor/dataeditors/GraphicDialog.h"

// Indexed by the action value m_cAction. A row whose min and max are both 0 marks an action
// without X, which OnAction disables. Row 1, for example, bounds X to 1..20 and puts in 7 when the
// user picks it.
const BlockActionRange BlockActionRanges[BLOCK_ACTION_ROWS] = {
    {0, 0, 0},      // なし
    {1, 20, 7},     // ジャンプ
    {0, 0, 0},      // ジャンプ禁止
    {0, 500, 200},  // 移動速度変更
    {1, 200, 30},   // 左移動
    {1, 200, 30},   // 右移動
};

namespace {
// Width and height, in the same unit, given to both preview descriptors.
const int32_t PREVIEW_SIZE = 32;

// Indexed by inheritance group, in the same numbering as BlockDataRows. Each entry lists the
// controls that group's box governs. Group 1 also holds the condition list and its buttons, which
// are not rows of the field table.
const InheritGroupControlList BlockGroupControls[BLOCK_INHERIT_BOX_COUNT] = {
    {{IDC_BLOCK_NAME}},
    {{IDC_CONDITION_LIST, IDC_CONDITION_INSERT, IDC_CONDITION_EDIT, IDC_CONDITION_DELETE, IDC_BLOCK_JUDGE,
      IDC_BLOCK_LATCH}},
    {{IDC_BLOCK_SHEET, IDC_BLOCK_GRAPHIC, IDC_BLOCK_GRAPHIC_LIST, IDC_BLOCK_FRAME}},
    {{IDC_BLOCK_FRONT}},
    {{IDC_BLOCK_TRANSPARENT}},
    {{IDC_BLOCK_MARK_SHOW, IDC_BLOCK_MARK, IDC_BLOCK_MARK_LIST}},
    {{IDC_BLOCK_TYPE}},
    {{IDC_BLOCK_IMMUNE}},
    {{IDC_BLOCK_ACTION, IDC_BLOCK_ACTION_X}},
    {{IDC_BLOCK_ITEM_KIND, IDC_BLOCK_ITEM_INDEX}},
    {{IDC_BLOCK_NO_SUMMON}},
};

// The item palette of a source kind (1 common, 2 stage), or null.
const CheckedVector<cEdItem>* ItemPaletteOf(int8_t cKind)
{
    if (cKind == 1) return &ProjectCommonPalette.m_cgItem;
    if (cKind == 2) return &OpenStage.m_cgItemPalette;
    // Any other kind, 0 included, gives null; OnItemKind then disables the item index combo, and
    // BindFields leaves the item names as they were.
    return nullptr;
}
}  // namespace

BlockDataPage::BlockDataPage(WindowBase* lpOwner, WindowGroup* lpGroup)
    : PaletteGraphicPageOf(IDD_BLOCK_DATA, lpOwner, lpGroup, 0, nullptr)
{
    // All 14 slots, 0..13, are filled to match BLOCK_HANDLER_COUNT; the record is bound only after
    // the handler table and its count are set.
    m_Handlers[0].Set(HANDLER_BUTTON, IDC_PDATA_BACK, &BlockDataPage::OnStepBack);
    m_Handlers[1].Set(HANDLER_BUTTON, IDC_PDATA_FORWARD, &BlockDataPage::OnStepForward);
    m_Handlers[2].Set(HANDLER_COMBO, IDC_PDATA_INHERIT_KIND, &BlockDataPage::OnInheritKind);
    m_Handlers[3].Set(HANDLER_COMBO, IDC_PDATA_INHERIT_INDEX, &BlockDataPage::OnInheritIndex);
    m_Handlers[4].Set(HANDLER_COMBO, IDC_BLOCK_SHEET, &BlockDataPage::OnGraphicSheet);
    // The graphic number, frame and mark number each redraw the previews when their values change.
    m_Handlers[5].Set(HANDLER_VALUE, IDC_BLOCK_GRAPHIC, &BlockDataPage::OnRedrawPreviews);
    m_Handlers[6].Set(HANDLER_BUTTON, IDC_BLOCK_GRAPHIC_LIST, &BlockDataPage::OnGraphicChooser);
    m_Handlers[7].Set(HANDLER_VALUE, IDC_BLOCK_FRAME, &BlockDataPage::OnRedrawPreviews);
    m_Handlers[8].Set(HANDLER_COMBO, IDC_BLOCK_MARK_SHOW, &BlockDataPage::OnMarkShow);
    m_Handlers[9].Set(HANDLER_VALUE, IDC_BLOCK_MARK, &BlockDataPage::OnRedrawPreviews);
    m_Handlers[10].Set(HANDLER_BUTTON, IDC_BLOCK_MARK_LIST, &BlockDataPage::OnMarkChooser);
    m_Handlers[11].Set(HANDLER_COMBO, IDC_BLOCK_ACTION, &BlockDataPage::OnAction);
    m_Handlers[12].Set(HANDLER_COMBO, IDC_BLOCK_ITEM_KIND, &BlockDataPage::OnItemKind);
    // The item index combo has a handler slot but no action of its own.
    m_Handlers[13].Set(HANDLER_COMBO, IDC_BLOCK_ITEM_INDEX, &BlockDataPage::OnNothing);
    m_lpHandlers = m_Handlers;
    m_nHandlers = BLOCK_HANDLER_COUNT;
    BindRecord(PaletteDataKind<cEdBlock>::Edited(CurrentEditorHost().DataEdit()));
}

BlockDataPage::~BlockDataPage()
{
    DestroyModeless();
}

void BlockDataPage::BindFields()
{
    // Inheritance kind 1 lists the common block palette and kind 2 the stage block palette; for
    // any other kind the name list is not rebuilt. Both lists are filled before Bind, which takes
    // m_Locals for the list combos.
    if (const CheckedVector<cEdBlock>* lpSource = m_Work.m_cInheritKind == 1   ? &ProjectCommonPalette.m_cgBlock
                                                  : m_Work.m_cInheritKind == 2 ? &OpenStage.m_cgBlockPalette
                                                                               : nullptr)
        BuildNumberedNameListSkipFirst(&m_Locals.cgInheritNames, lpSource);
    if (const CheckedVector<cEdItem>* lpItems = ItemPaletteOf(m_Work.m_cTakeItemKind))
        BuildNumberedNameListSkipFirst(&m_Locals.cgItemNames, lpItems);
    m_Fields.Bind(BlockDataFields, &m_Work, &m_Locals);
}

// The sources a target offers: a common entry or a default record has no stage
// palette, and only a placed block inherits from the stage palette. Attaching sets a
// combo's items from its row, so these follow every attach.
void BlockDataPage::SetTargetItems()
{
    const int32_t nTarget = Target();
    // A combo that the bound table lacks is skipped, because FindAs gives null.
    if (auto* lpCombo = m_Fields.FindAs<BoundCombo<int8_t>>(IDC_PDATA_INHERIT_KIND))
        lpCombo->SetItems(InheritSourceItems(nTarget));
    if (auto* lpCombo = m_Fields.FindAs<BoundCombo<int8_t>>(IDC_BLOCK_ITEM_KIND))
        lpCombo->SetItems(ItemSourceItems(nTarget));
}

void BlockDataPage::AfterBind()
{
    // Points the condition list at the newly bound record's conditions. The combo items are set
    // here only when a window exists; otherwise AttachPageControls sets them.
    m_Conditions.Rebind(&m_Work.m_cgAppearCond);
    if (HasWindow()) SetTargetItems();
}

void BlockDataPage::AttachPageControls()
{
    // The target's combo items go in first, then the conditions are attached to the record, then
    // both previews get their descriptors before being attached.
    SetTargetItems();
    m_Conditions.Attach(this, &m_Work.m_cgAppearCond, BlockConditionList);
    m_Preview.m_Desc.Set(IDC_BLOCK_PREVIEW, PREVIEW_SIZE, PREVIEW_SIZE);
    m_Preview2.m_Desc.Set(IDC_BLOCK_PREVIEW_2, PREVIEW_SIZE, PREVIEW_SIZE);
    AttachOneUnlisted(&m_Preview);
    AttachOneUnlisted(&m_Preview2);
}

void BlockDataPage::AfterLoad()
{
    // Selects the first condition, only when the list window exists.
    if (m_Conditions.List().m_hWnd) m_Conditions.List().SetCurSel(0, TRUE);
}

void BlockDataPage::BeforeInheritedLoad()
{
    // X shows the source's value; the action handler sets its range once the group is free.
    SetEditRange(IDC_BLOCK_ACTION_X, BLOCK_ACTION_X_MIN, BLOCK_ACTION_X_MAX);
}

bool BlockDataPage::PageListCommand(WPARAM wParam)
{
    // The command counts as handled unless the condition list refuses it.
    return m_Conditions.OnCommand(wParam) != LIST_REFUSED;
}

BOOL BlockDataPage::OnContextMenu(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    return m_Conditions.OnContextMenu(hWnd, wParam, lParam);
}

void BlockDataPage::OnPageDestroy()
{
    m_Conditions.OnDestroy();
}

const InheritGroupControlList* BlockDataPage::GroupControls(int32_t nGroup) const
{
    // A group outside 0..BLOCK_INHERIT_BOX_COUNT-1, such as -1 or 11, gives null.
    return nGroup >= 0 && nGroup < BLOCK_INHERIT_BOX_COUNT ? &BlockGroupControls[nGroup] : nullptr;
}

void BlockDataPage::OnStepBack()
{
    Step(-1);
    AfterStep();
}

void BlockDataPage::OnStepForward()
{
    Step(1);
    AfterStep();
}

void BlockDataPage::AfterStep()
{
    // Resetting to the none-shown mark makes the next OnAction keep the stepped-to record's stored
    // X instead of putting in the action's default.
    m_nLastAction = BLOCK_ACTION_NONE_SHOWN;
    if (m_Conditions.List().m_hWnd) m_Conditions.List().SetCurSel(0, TRUE);
    RunValueHandlers();
}

void BlockDataPage::OnAction()
{
    // While the action group is inherited, X keeps the wide range that BeforeInheritedLoad set,
    // and m_nLastAction is left unchanged.
    if (GroupInherited(IDC_BLOCK_ACTION)) return;
    const int32_t nAction = m_Work.m_cAction;
    // An action outside the table (any byte of a file): X keeps its value, disabled.
    if (nAction < 0 || nAction >= BLOCK_ACTION_ROWS) {
        m_Fields.Enable(IDC_BLOCK_ACTION_X, FALSE);
        m_nLastAction = nAction;
        return;
    }
    const BlockActionRange& range = BlockActionRanges[nAction];
    // X is enabled only when its row has a nonzero bound; for action 0 (0,0,0) it is disabled with
    // the range 0..0.
    m_Fields.Enable(IDC_BLOCK_ACTION_X, range.nMin != 0 || range.nMax != 0);
    SetEditRange(IDC_BLOCK_ACTION_X, range.nMin, range.nMax);
    // The default goes in only on a real change. After a load or step, m_nLastAction is
    // BLOCK_ACTION_NONE_SHOWN and the stored X stays; picking action 3 after action 1 puts in 200.
    if (m_nLastAction != BLOCK_ACTION_NONE_SHOWN && m_nLastAction != nAction)
        SetEditValue(IDC_BLOCK_ACTION_X, range.nDefault);
    m_nLastAction = nAction;
}

void BlockDataPage::OnItemKind()
{
    if (GroupInherited(IDC_BLOCK_ITEM_KIND)) return;
    // Kind 1 or 2 rebuilds the names from that palette and hands them to the index combo; any
    // other kind disables the index and leaves its list as it was.
    const CheckedVector<cEdItem>* lpItems = ItemPaletteOf(m_Work.m_cTakeItemKind);
    m_Fields.Enable(IDC_BLOCK_ITEM_INDEX, lpItems != nullptr);
    if (!lpItems) return;
    BuildNumberedNameListSkipFirst(&m_Locals.cgItemNames, lpItems);
    if (auto* lpCombo = m_Fields.FindAs<BoundCombo<int16_t>>(IDC_BLOCK_ITEM_INDEX)) {
        lpCombo->SetItems(&m_Locals.cgItemNames);
    }
}

void BlockDataPage::DrawPreview(ControlGroup<BitmapControl>& picture)
{
    DrawPreviewPicture(picture, [this](GdiSurface& s) {
        // Both previews draw the same block cell from the working record: sheet, graphic number,
        // frame and mark setting; the remaining arguments are fixed at null and 0.
        DrawPaletteCell(s, 0, 0, CELL_OBJECT_BLOCK, m_Work.m_cGraphicKind, m_Work.m_nGraphicNo, m_Work.m_nFrameCount,
                        nullptr, m_Work.m_cEmblemShow, m_Work.m_nEmblemNo, 0);
    });
}

void BlockDataPage::OnPaint()
{
    // Nothing is drawn until the page is initialised and has a window.
    if (!m_bInitialised || !HasWindow()) return;
    DrawPreview(m_Preview);
    DrawPreview(m_Preview2);
}
