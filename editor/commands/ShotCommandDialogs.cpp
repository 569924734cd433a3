/*
 * Adds the shot, sword and summon dialogs' own behaviour on top of their bound fields. Formation
 * and move-type combos relabel, re-range and enable their three parameter edits through
 * UpdateShotParams, which runs at initialisation and again on a selection change once
 * m_bInitialised is set. The shot dialog also draws the cell for its graphic number from the
 * standard shot sheet into an owner-drawn 16-dot preview, and opens a graphic picker from its list
 * button. The sword dialog keeps its time edit showing the chosen sword type's time from the
 * project databases.
 */
#include "editor/commands/ShotCommandDialogs.h"

#include "datamodel/DatabaseSet.h"
#include "datamodel/ShotVocabulary.h"
#include "editor/commands/CommandFieldRows.h"
#include "editor/commands/CommandGraphicPicker.h"
#include "editor/commands/ShotCommandDialogIds.h"
#include "editor/controls/StandardSurfaces.h"
#include "editor/controls/ValueEditCtrl.h"
#include "library/window/GlobalPalette.h"

namespace {
const int32_t SHOT_CELL = 16;             // a shot graphic's dots each way
// Cells run down a column of 30, and the next column starts 32 dots to the right; ShotGraphicCell
// does this layout.
const int32_t SHOT_CELLS_PER_COLUMN = 30;
const int32_t SHOT_COLUMN_PITCH = 32;
const int32_t SHOT_SHEET = 3;             // the graphic selection's shot sheet

// Pairs a type combo with its three labels and edits, and with the lookup that gives each type's
// label, range, default and use for each parameter.
const ShotParamSet FormationParamSet = {
    IDC_SHOT_FORMATION,
    {IDC_SHOT_FORM_LABEL1, IDC_SHOT_FORM_LABEL2, IDC_SHOT_FORM_LABEL3},
    {IDC_SHOT_FORM_PARAM1, IDC_SHOT_FORM_PARAM2, IDC_SHOT_FORM_PARAM3},
    &ShotFormationParam,
};

const ShotParamSet MoveTypeParamSet = {
    IDC_SHOT_MOVE_TYPE,
    {IDC_SHOT_MOVE_LABEL1, IDC_SHOT_MOVE_LABEL2, IDC_SHOT_MOVE_LABEL3},
    {IDC_SHOT_MOVE_PARAM1, IDC_SHOT_MOVE_PARAM2, IDC_SHOT_MOVE_PARAM3},
    &ShotMoveTypeParam,
};

// Formations that aim by themselves: "落雷" and "包囲" always at the target, "爆発"
// never; the others leave it to the user.
const int32_t FORMATION_THUNDER = 3;
const int32_t FORMATION_EXPLOSION = 4;
const int32_t FORMATION_SURROUND = 5;
// Only "直進A" and "拡散" shift the launch position with the angle.
const int32_t FORMATION_STRAIGHT_A = 0;
const int32_t FORMATION_SPREAD = 2;

bool IsSelectionChange(WPARAM wParam, WORD wId)
{
    // In a WM_COMMAND's wParam, LOWORD is the control ID and HIWORD the notification code.
    return LOWORD(wParam) == wId && HIWORD(wParam) == CBN_SELCHANGE;
}
}  // namespace

POINT ShotGraphicCell(int32_t nGraphic)
{
    // The column comes from division and the row from the remainder: graphic 45 is in column 1,
    // row 15, so its cell is at (32, 240).
    return POINT{(nGraphic / SHOT_CELLS_PER_COLUMN) * SHOT_COLUMN_PITCH, (nGraphic % SHOT_CELLS_PER_COLUMN) * SHOT_CELL};
}

void UpdateShotParams(CommandDialog& dialog, const ShotParamSet& set, int8_t& cShown)
{
    const int32_t nRow = dialog.ComboValue(set.wCombo);
    // A cShown of -1 means nothing has been shown yet, so the first call keeps the values the
    // command stores; only a later switch to another type resets each edit to that type's default.
    const bool bChanged = cShown != -1 && cShown != nRow;
    for (int32_t p = 0; p < SHOT_PARAM_COUNT; ++p) {
        const ParamLabelRow& row = set.pfnParam(nRow, p);
        // The label is set even when the matching edit is not found.
        SetWindowTextA(dialog.Item(set.wLabels[p]), row.m_strLabel);
        auto* lpEdit = dialog.Fields().FindAs<ValueEditCtrl<int16_t>>(set.wEdits[p]);
        if (!lpEdit) continue;
        lpEdit->SetRange(row.m_nMin, row.m_nMax);
        lpEdit->SetValue(bChanged ? row.m_nDefault : lpEdit->ReadValue());
        lpEdit->Enable(row.IsUsed());
    }
    // Stored after the loop so the next call can tell whether the type changed.
    cShown = static_cast<int8_t>(nRow);
}

// ---- the formation ----

void FormationCommandDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CommandDialog::OnInitDialog(wParam, lParam);
    UpdateFormationParams();
}

void FormationCommandDialog::UpdateFormationParams()
{
    UpdateShotParams(*this, FormationParamSet, m_cFormationShown);
}

void FormationCommandDialog::OnOwnCommand(WPARAM wParam, LPARAM lParam)
{
    CommandDialog::OnOwnCommand(wParam, lParam);
    // Selection changes before initialisation are ignored, because OnInitDialog does the first
    // update.
    if (m_bInitialised && IsSelectionChange(wParam, IDC_SHOT_FORMATION)) UpdateFormationParams();
}

// ---- the shot ----

LRESULT ShotCommandDialog::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = FormationCommandDialog::MsgProc(hWnd, uMsg, wParam, lParam);
    // For WM_DRAWITEM, wParam is the control ID; the base procedure runs first, and a dialog
    // procedure passes its result back through DWLP_MSGRESULT.
    if (uMsg == WM_DRAWITEM && wParam == IDC_SHOT_PREVIEW) {
        // The picture's own paint: the graphic is drawn again over it.
        DrawPreview();
        SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, TRUE);
        return TRUE;
    }
    return lResult;
}

void ShotCommandDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    FormationCommandDialog::OnInitDialog(wParam, lParam);
    UpdateMoveTypeParams();
}

void ShotCommandDialog::OnPaint()
{
    DrawPreview();
}

void ShotCommandDialog::UpdateFormationParams()
{
    const int32_t nFormation = ComboValue(IDC_SHOT_FORMATION);
    // Thunder and surround turn aiming at the target on and explosion turns it off, and in all
    // three cases the box is locked; types 0 to 2 unlock it and keep its state; any other value
    // leaves the box alone.
    if (nFormation == FORMATION_THUNDER || nFormation == FORMATION_SURROUND || nFormation == FORMATION_EXPLOSION) {
        CheckDlgButton(m_hWnd, IDC_SHOT_AIM_TARGET, nFormation == FORMATION_EXPLOSION ? BST_UNCHECKED : BST_CHECKED);
        m_Fields.Enable(IDC_SHOT_AIM_TARGET, FALSE);
    } else if (nFormation >= 0 && nFormation < FORMATION_THUNDER) {
        m_Fields.Enable(IDC_SHOT_AIM_TARGET, TRUE);
    }
    m_Fields.Enable(IDC_SHOT_POS_BY_ANGLE, nFormation == FORMATION_STRAIGHT_A || nFormation == FORMATION_SPREAD);
    // The base relabels the parameters after the aim box has been set.
    FormationCommandDialog::UpdateFormationParams();
}

void ShotCommandDialog::UpdateMoveTypeParams()
{
    UpdateShotParams(*this, MoveTypeParamSet, m_cMoveTypeShown);
}

void ShotCommandDialog::DrawPreview()
{
    // OnPaint and WM_DRAWITEM both call this, so it does nothing until the dialog is initialised
    // and the preview surface exists.
    if (!m_bInitialised || !HasWindow()) return;
    GdiSurface& image = m_Preview.m_Ctrl.m_Surface;
    if (!image.m_hDC) return;
    // The image is cleared to palette entry 0 first, so a missing sheet or edit leaves a blank
    // preview.
    image.FillRgb(&GlobalPalette.m_Entries[0]);
    if (auto* lpEdit = m_Fields.FindAs<ValueEditCtrl<int16_t>>(IDC_SHOT_GRAPHIC)) {
        // The number as OK would store it: a number typed past the range counts as its end.
        int16_t nGraphic = lpEdit->ReadValue();
        if (nGraphic < lpEdit->m_Min) nGraphic = lpEdit->m_Min;
        // For example, 150 typed with a maximum of 119 draws graphic 119, whose cell is at (96,
        // 464).
        if (nGraphic > lpEdit->m_Max) nGraphic = lpEdit->m_Max;
        const GdiSurface& sheet = StandardSurfaces[STANDARD_SHOT];
        const POINT cell = ShotGraphicCell(nGraphic);
        if (sheet.m_hDC) image.BltMasked(0, 0, SHOT_CELL, SHOT_CELL, sheet, cell.x, cell.y, 0);
    }
    const GdiSurface& shown = m_Preview.m_Ctrl.m_WindowSurface;
    // The image is built off-screen and then copied to the control's window surface in one blit.
    if (shown.m_hDC) BitBlt(shown.m_hDC, 0, 0, image.m_nWidth, image.m_nHeight, image.m_hDC, 0, 0, SRCCOPY);
}

void ShotCommandDialog::AttachOwnControls()
{
    FormationCommandDialog::AttachOwnControls();
    m_Preview.m_Desc.Set(IDC_SHOT_PREVIEW, SHOT_CELL, SHOT_CELL);
    AttachOne(&m_Preview);
}

void ShotCommandDialog::OnOwnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base handles the formation combo first.
    FormationCommandDialog::OnOwnCommand(wParam, lParam);
    if (!m_bInitialised) return;
    if (IsSelectionChange(wParam, IDC_SHOT_MOVE_TYPE)) UpdateMoveTypeParams();
    if (LOWORD(wParam) == IDC_SHOT_GRAPHIC_LIST && HIWORD(wParam) == BN_CLICKED) ChooseGraphic();
}

void ShotCommandDialog::ChooseGraphic()
{
    auto* lpEdit = m_Fields.FindAs<ValueEditCtrl<int16_t>>(IDC_SHOT_GRAPHIC);
    if (!lpEdit) return;
    int16_t nGraphic = lpEdit->ReadValue();
    // The picker starts from the current number and is anchored to the list button; the edit
    // changes only if the picker reports a choice.
    if (PickCommandGraphic(&nGraphic, SHOT_SHEET, this, PlainControl(IDC_SHOT_GRAPHIC_LIST))) lpEdit->SetValue(nGraphic);
}

// ---- the sword ----

void SwordCommandDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CommandDialog::OnInitDialog(wParam, lParam);
    UpdateTime();
}

void SwordCommandDialog::UpdateTime()
{
    // The time shown follows the sword type combo's current value, looked up in the project
    // databases.
    m_Time.m_Ctrl.SetValue(ProjectDatabases.SwordTypeTime(ComboValue(IDC_SWORD_TYPE)));
}

void SwordCommandDialog::AttachOwnControls()
{
    CommandDialog::AttachOwnControls();
    // Without a command there is no m_time to bind, so the time edit stays unattached.
    if (!Command()) return;
    m_Time.m_Desc.Set(IDC_COMMAND_TIME, &Command()->m_time, static_cast<int16_t>(COMMAND_TIME_MIN),
                      static_cast<int16_t>(COMMAND_TIME_MAX), IDC_COMMAND_TIME_SPIN, 1);
    AttachOne(&m_Time);
}

void SwordCommandDialog::OnOwnCommand(WPARAM wParam, LPARAM lParam)
{
    CommandDialog::OnOwnCommand(wParam, lParam);
    if (m_bInitialised && IsSelectionChange(wParam, IDC_SWORD_TYPE)) UpdateTime();
}
