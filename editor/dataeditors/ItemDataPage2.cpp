/*
 * Page 2 of the item data window. It edits the same cEdItem as page 1 through ItemPage2Fields,
 * with the item command list and one preview. It shares page 1's working palette, so stepping on
 * either page walks one palette. Its five inheritance boxes are enabled only while the record has
 * a source. That rule is set again after the first load, each reload and each step, because the
 * source is chosen on page 1.
 */
#include "editor/dataeditors/ItemDataPage2.h"

#include "editor/controls/CellDrawing.h"
#include "editor/controls/NumberedNames.h"
#include "editor/dataeditors/ItemDataIds.h"
#include "editor/dataeditors/PaletteGraphicPage.h"

namespace {
const int32_t PREVIEW_SIZE = 32;

const InheritGroupControlList ItemPage2GroupControls[ITEM_PAGE2_GROUP_COUNT] = {
    {{IDC_ITEM_GIANT}},
    {{IDC_ITEM_TAKE_TYPE}},
    {{IDC_ITEM_SHOW_ON_TAKE}},
    {{IDC_ITEM_SOUND}},
    {{IDC_ITEM_COMMAND_INSERT, IDC_ITEM_COMMAND_EDIT, IDC_ITEM_COMMAND_DELETE, IDC_ITEM_COMMAND_LIST}},
};
}  // namespace

// As a later page the base takes the null palette argument. SharePalette then points at page 1's
// copy, or does nothing when that copy is null.
ItemDataPage2::ItemDataPage2(WindowBase* lpOwner, WindowGroup* lpGroup, CheckedVector<cEdItem>* lpFirstPalette)
    : PaletteDataPageOf(IDD_ITEM_DATA_2, lpOwner, lpGroup, 1, nullptr)
{
    SharePalette(lpFirstPalette);
    m_Handlers[0].Set(HANDLER_BUTTON, IDC_PDATA_BACK, &ItemDataPage2::OnStepBack);
    m_Handlers[1].Set(HANDLER_BUTTON, IDC_PDATA_FORWARD, &ItemDataPage2::OnStepForward);
    // A do-nothing entry for the sound combo; the sound itself is previewed in PageListCommand.
    m_Handlers[2].Set(HANDLER_COMBO, IDC_ITEM_SOUND, &ItemDataPage2::OnNothing);
    m_lpHandlers = m_Handlers;
    m_nHandlers = ITEM_PAGE2_HANDLER_COUNT;
    BindRecord(PaletteDataKind<cEdItem>::Edited(CurrentEditorHost().DataEdit()));
}

ItemDataPage2::~ItemDataPage2()
{
    DestroyModeless();
}

void ItemDataPage2::BindFields()
{
    m_Fields.Bind(ItemPage2Fields, &m_Work, &m_Locals);
}

void ItemDataPage2::AfterBind()
{
    m_Commands.Rebind(&m_Work.m_cgCommand);
}

void ItemDataPage2::AttachPageControls()
{
    m_Commands.Attach(this, &m_Work.m_cgCommand);
    m_Preview.m_Desc.Set(IDC_ITEM_PREVIEW, PREVIEW_SIZE, PREVIEW_SIZE);
    AttachOneUnlisted(&m_Preview);
}

void ItemDataPage2::AfterLoad()
{
    if (m_Commands.List().m_hWnd) m_Commands.List().SetCurSel(0, TRUE);
    EnableBoxes();
}

bool ItemDataPage2::PageListCommand(WPARAM wParam)
{
    // A refused paste returns before the sound check, so the sheet is not told.
    if (m_Commands.OnCommand(wParam) == LIST_REFUSED) return false;
    // The chosen sound is heard at once ("なし" and a sound past the database: nothing).
    if (LOWORD(wParam) == IDC_ITEM_SOUND && HIWORD(wParam) == CBN_SELCHANGE) {
        if (auto* lpCombo = m_Fields.FindAs<BoundCombo<int16_t>>(IDC_ITEM_SOUND))
            PreviewSound(m_hWnd, lpCombo->GetCurData());
    }
    return true;
}

BOOL ItemDataPage2::OnContextMenu(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    return m_Commands.OnContextMenu(hWnd, wParam, lParam);
}

void ItemDataPage2::OnPageDestroy()
{
    m_Commands.OnDestroy();
}

void ItemDataPage2::Reload()
{
    // The base reload has already refreshed the controls and group enables; the boxes follow the
    // source that page 1 may have changed.
    PaletteDataPageOf::Reload();
    EnableBoxes();
    // Each group's controls are enabled again after EnableBoxes.
    for (int32_t g = 0; g < ITEM_PAGE2_GROUP_COUNT; ++g) UpdateGroupEnable(g);
}

const InheritGroupControlList* ItemDataPage2::GroupControls(int32_t nGroup) const
{
    return nGroup >= 0 && nGroup < ITEM_PAGE2_GROUP_COUNT ? &ItemPage2GroupControls[nGroup] : nullptr;
}

void ItemDataPage2::EnableBoxes()
{
    if (!HasWindow()) return;
    // Kind 0 means "継承しない", so all five boxes, 1024..1028, are disabled.
    const BOOL bSource = m_Work.m_cInheritKind != 0;
    for (int32_t g = 0; g < ITEM_PAGE2_GROUP_COUNT; ++g)
        EnableControl(static_cast<WORD>(IDC_PDATA_INHERIT_BOX_0 + g), bSource);
}

void ItemDataPage2::OnStepBack()
{
    Step(-1);
    AfterStep();
}

void ItemDataPage2::OnStepForward()
{
    Step(1);
    AfterStep();
}

void ItemDataPage2::AfterStep()
{
    if (m_Commands.List().m_hWnd) m_Commands.List().SetCurSel(0, TRUE);
    // The boxes follow the new entry's source before the handlers run.
    EnableBoxes();
    RunValueHandlers();
}

void ItemDataPage2::OnPaint()
{
    if (!m_bInitialised || !HasWindow()) return;
    // Drawn from m_Work, so the preview shows the values as last stored from the controls.
    DrawPreviewPicture(m_Preview, [this](GdiSurface& s) { DrawItemCell(s, 0, 0, m_Work, 0); });
}
