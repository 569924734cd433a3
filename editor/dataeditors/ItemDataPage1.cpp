/*
 * Page 1 of the item data window. It binds the working cEdItem to ItemPage1Fields, keeps the
 * appearance-condition list and the two previews on that same working copy, and sorts the page's
 * controls into eight inheritance groups governed by its boxes. The constructor fills the handler
 * table and binds the host's edited item before any window exists. AttachPageControls and
 * AfterLoad then tie the list and previews to the window, and AfterBind re-points them at each new
 * record. Stepping stores the shown entry, binds the next one and reruns the value handlers so
 * previews and enables follow it.
 */
#include "editor/dataeditors/ItemDataPage1.h"

#include "editor/controls/CellDrawing.h"
#include "editor/dataeditors/ItemDataIds.h"

namespace {
const int32_t PREVIEW_SIZE = 32;

// One entry per group, in flag order 0..7. Each list ends at its first zero id, and aggregate
// initialisation leaves the rest of each 24-slot array zero.
const InheritGroupControlList ItemPage1GroupControls[ITEM_PAGE1_GROUP_COUNT] = {
    {{IDC_ITEM_NAME}},
    {{IDC_CONDITION_LIST, IDC_CONDITION_INSERT, IDC_CONDITION_EDIT, IDC_CONDITION_DELETE, IDC_ITEM_JUDGE,
      IDC_ITEM_LATCH}},
    {{IDC_ITEM_SHIFT_X}},
    {{IDC_ITEM_SHIFT_Y}},
    {{IDC_BLOCK_SHEET, IDC_BLOCK_GRAPHIC, IDC_BLOCK_GRAPHIC_LIST, IDC_BLOCK_FRAME}},
    {{IDC_ITEM_DEPTH}},
    {{IDC_ITEM_TRANSPARENT}},
    {{IDC_BLOCK_MARK_SHOW, IDC_BLOCK_MARK, IDC_BLOCK_MARK_LIST}},
};
}  // namespace

// Page index 0 makes this the first page: the base copies the target's palette into this page, and
// this page applies and runs the closing step for the window.
ItemDataPage1::ItemDataPage1(WindowBase* lpOwner, WindowGroup* lpGroup)
    : PaletteGraphicPageOf(IDD_ITEM_DATA_1, lpOwner, lpGroup, 0, nullptr)
{
    // RunValueHandlers calls every non-button entry in this order after a load, so the graphic and
    // mark handlers run after the inheritance combos.
    m_Handlers[0].Set(HANDLER_BUTTON, IDC_PDATA_BACK, &ItemDataPage1::OnStepBack);
    m_Handlers[1].Set(HANDLER_BUTTON, IDC_PDATA_FORWARD, &ItemDataPage1::OnStepForward);
    m_Handlers[2].Set(HANDLER_COMBO, IDC_PDATA_INHERIT_KIND, &ItemDataPage1::OnInheritKind);
    m_Handlers[3].Set(HANDLER_COMBO, IDC_PDATA_INHERIT_INDEX, &ItemDataPage1::OnInheritIndex);
    m_Handlers[4].Set(HANDLER_COMBO, IDC_BLOCK_SHEET, &ItemDataPage1::OnGraphicSheet);
    m_Handlers[5].Set(HANDLER_VALUE, IDC_BLOCK_GRAPHIC, &ItemDataPage1::OnRedrawPreviews);
    m_Handlers[6].Set(HANDLER_BUTTON, IDC_BLOCK_GRAPHIC_LIST, &ItemDataPage1::OnGraphicChooser);
    m_Handlers[7].Set(HANDLER_VALUE, IDC_BLOCK_FRAME, &ItemDataPage1::OnRedrawPreviews);
    m_Handlers[8].Set(HANDLER_COMBO, IDC_BLOCK_MARK_SHOW, &ItemDataPage1::OnMarkShow);
    m_Handlers[9].Set(HANDLER_VALUE, IDC_BLOCK_MARK, &ItemDataPage1::OnRedrawPreviews);
    m_Handlers[10].Set(HANDLER_BUTTON, IDC_BLOCK_MARK_LIST, &ItemDataPage1::OnMarkChooser);
    m_lpHandlers = m_Handlers;
    // The count must match the array, since the base walks exactly m_nHandlers entries.
    m_nHandlers = ITEM_PAGE1_HANDLER_COUNT;
    // With no edited item, BindRecord leaves m_Work as constructed and still binds the fields.
    BindRecord(PaletteDataKind<cEdItem>::Edited(CurrentEditorHost().DataEdit()));
}

ItemDataPage1::~ItemDataPage1()
{
    DestroyModeless();
}

void ItemDataPage1::BindFields()
{
    // Kind 1 lists the common palette and kind 2 the stage palette. Any other kind leaves
    // cgInheritNames as it was.
    if (const CheckedVector<cEdItem>* lpSource = m_Work.m_cInheritKind == 1   ? &ProjectCommonPalette.m_cgItem
                                                 : m_Work.m_cInheritKind == 2 ? &OpenStage.m_cgItemPalette
                                                                              : nullptr)
        BuildNumberedNameListSkipFirst(&m_Locals.cgInheritNames, lpSource);
    m_Fields.Bind(ItemPage1Fields, &m_Work, &m_Locals);
}

void ItemDataPage1::AfterBind()
{
    // The list follows the new record's conditions on every bind, even before the window exists.
    // The combo's items are only reset once there is a window.
    m_Conditions.Rebind(&m_Work.m_cgAppearCond);
    if (!HasWindow()) return;
    if (auto* lpCombo = m_Fields.FindAs<BoundCombo<int8_t>>(IDC_PDATA_INHERIT_KIND))
        lpCombo->SetItems(InheritSourceItems(Target()));
}

void ItemDataPage1::AttachPageControls()
{
    if (auto* lpCombo = m_Fields.FindAs<BoundCombo<int8_t>>(IDC_PDATA_INHERIT_KIND))
        lpCombo->SetItems(InheritSourceItems(Target()));
    m_Conditions.Attach(this, &m_Work.m_cgAppearCond, ItemConditionList);
    // Both previews are 32 by 32 dots and are drawn in OnPaint from the working copy.
    m_Preview.m_Desc.Set(IDC_BLOCK_PREVIEW, PREVIEW_SIZE, PREVIEW_SIZE);
    m_Preview2.m_Desc.Set(IDC_BLOCK_PREVIEW_2, PREVIEW_SIZE, PREVIEW_SIZE);
    AttachOneUnlisted(&m_Preview);
    AttachOneUnlisted(&m_Preview2);
    // The template's ninth box belongs to no group of this page.
    ShowWindow(GetDlgItem(m_hWnd, IDC_ITEM_UNUSED_BOX), SW_HIDE);
}

void ItemDataPage1::AfterLoad()
{
    // Selects the first condition row, but only if the list has its window.
    if (m_Conditions.List().m_hWnd) m_Conditions.List().SetCurSel(0, TRUE);
}

bool ItemDataPage1::PageListCommand(WPARAM wParam)
{
    // Every answer but a refused paste lets HandleCommand tell the sheet of a change.
    return m_Conditions.OnCommand(wParam) != LIST_REFUSED;
}

BOOL ItemDataPage1::OnContextMenu(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    return m_Conditions.OnContextMenu(hWnd, wParam, lParam);
}

void ItemDataPage1::OnPageDestroy()
{
    m_Conditions.OnDestroy();
}

// A record without a source inherits nothing, on either page.
void ItemDataPage1::ClearInheritFlags()
{
    // Clears every flag in m_bbInherit, page 2's flags 8..12 included, not just this page's eight.
    for (int32_t i = 0; i < m_Work.m_bbInherit.Count(); ++i) m_Work.m_bbInherit[i] = 0;
}

const InheritGroupControlList* ItemDataPage1::GroupControls(int32_t nGroup) const
{
    // An out-of-range group gives null, which UpdateGroupEnable takes as nothing to enable.
    return nGroup >= 0 && nGroup < ITEM_PAGE1_GROUP_COUNT ? &ItemPage1GroupControls[nGroup] : nullptr;
}

void ItemDataPage1::OnStepBack()
{
    // Step has already enabled the groups by the new entry's boxes; AfterStep then resets the list
    // and runs the handlers on those enables.
    Step(-1);
    AfterStep();
}

void ItemDataPage1::OnStepForward()
{
    Step(1);
    AfterStep();
}

void ItemDataPage1::AfterStep()
{
    if (m_Conditions.List().m_hWnd) m_Conditions.List().SetCurSel(0, TRUE);
    // Runs last, so previews and dependent ranges read the newly bound entry.
    RunValueHandlers();
}

void ItemDataPage1::DrawPreview(ControlGroup<BitmapControl>& picture)
{
    // The working copy follows the controls: the graphic and mark as they are shown.
    DrawPreviewPicture(picture, [this](GdiSurface& s) { DrawItemCell(s, 0, 0, m_Work, 0); });
}

void ItemDataPage1::OnPaint()
{
    // OnPaint is called by MsgProc after any handled message, so it waits until OnInitDialog has
    // finished.
    if (!m_bInitialised || !HasWindow()) return;
    DrawPreview(m_Preview);
    DrawPreview(m_Preview2);
}
