/*
 * Holds the kind step shared by both effect-kind pages, and the two pages themselves.
 * ApplyEffectKind reads the kind the combo shows. It writes that kind's note and labels and
 * enables each edit that has a label. For a kind the family knows, it can also set ranges and
 * defaults. WidenParamRanges opens the edits before a load. The character page adds a swatch that
 * is shown only for kind 13 and filled with the palette colour of parameter 4. The create
 * functions allocate with nothrow, so a failure reaches Build as null.
 */
#include "editor/dataeditors/EffectKindPage.h"

#include <algorithm>
#include <new>

#include "datamodel/DatabaseSet.h"
#include "datamodel/EffectKinds.h"
#include "editor/controls/BoundCombo.h"
#include "editor/controls/PaletteColour.h"
#include "editor/controls/ValueEditCtrl.h"

namespace {
// The rows of RecordListConfigs.
const int32_t LIST_CHARA_EFFECTS = 9;
const int32_t LIST_SCR_EFFECTS = 11;
const int32_t WIDE_PARAM_LIMIT = 9999;
const int32_t SWATCH_SIZE = 32;
// "色変化": parameter 4 ("色") is a palette number.
const int32_t KIND_COLOUR_CHANGE = 13;
const int32_t COLOUR_PARAM = 3;

ValueEditCtrl<int32_t>* ParamEdit(FieldBinding& fields, int32_t nParam)
{
    return fields.FindAs<ValueEditCtrl<int32_t>>(EffectParamEditIds[nParam]);
}

int32_t KindShown(FieldBinding& fields)
{
    // Without the combo, the kind shown is 0.
    auto* lpKind = fields.FindAs<BoundCombo<int32_t>>(IDC_KIND);
    return lpKind ? lpKind->GetCurData() : 0;
}
}  // namespace

const WORD EffectParamEditIds[EFFECT_PARAM_COUNT] = {IDC_PARAM1, IDC_PARAM2, IDC_PARAM3, IDC_PARAM4, IDC_PARAM5};
const WORD EffectParamLabelIds[EFFECT_PARAM_COUNT] = {IDC_PARAM1_LABEL, IDC_PARAM2_LABEL, IDC_PARAM3_LABEL,
                                                      IDC_PARAM4_LABEL, IDC_PARAM5_LABEL};

int32_t ApplyEffectKind(HWND hPage, FieldBinding& fields, const EffectKindFamily& family, bool bRanges,
                        bool bDefaults, int32_t nLastKind)
{
    const int32_t nKind = KindShown(fields);
    const bool bKnown = family.IsKind(nKind);
    SetDlgItemTextA(hPage, IDC_KIND_NOTE, family.SpeedNote(nKind));
    // Defaults are applied only when asked for, after a first kind step has run, and when the kind
    // really changed. Picking the same kind again keeps the values the user typed.
    const bool bNewKind = bDefaults && nLastKind != -1 && nLastKind != nKind;
    for (int32_t i = 0; i < EFFECT_PARAM_COUNT; ++i) {
        const ParamLabelRow& row = family.Param(nKind, i);
        SetDlgItemTextA(hPage, EffectParamLabelIds[i], row.m_strLabel);
        ValueEditCtrl<int32_t>* lpEdit = ParamEdit(fields, i);
        if (!lpEdit) continue;
        lpEdit->Enable(row.m_strLabel[0] != '\0');
        // For an unknown kind only the labels and enabling change; the ranges stay widened and the
        // values stay as stored.
        if (!bKnown) continue;
        if (bRanges) {
            lpEdit->SetRange(row.m_nMin, row.m_nMax);
            // Setting the value just read again after SetRange holds a value loaded under the
            // widened range to the kind's range before it can be stored.
            lpEdit->SetValue(lpEdit->ReadValue());
        }
        // Defaults come after the ranges, so each default is set within its new range.
        if (bNewKind) lpEdit->SetValue(row.m_nDefault);
    }
    return nKind;
}

void WidenParamRanges(FieldBinding& fields)
{
    for (int32_t i = 0; i < EFFECT_PARAM_COUNT; ++i) {
        ValueEditCtrl<int32_t>* lpEdit = ParamEdit(fields, i);
        // The edits accept -9999..9999 here, wider than the 0..9999 of the field rows.
        if (lpEdit) lpEdit->SetRange(-WIDE_PARAM_LIMIT, WIDE_PARAM_LIMIT);
    }
}

CharaEffectPage::CharaEffectPage(WindowBase* lpOwner, WindowGroup* lpGroup)
    : EffectKindPageOf(IDD_CHARA_EFFECT_PAGE, lpOwner, lpGroup, &ProjectDatabases.m_cgCharaEffect,
                       *FindRecordListConfig(LIST_CHARA_EFFECTS), CharaEffectFields, CharaEffectKinds)
{
    // The swatch is a 32 by 32 bitmap control over IDC_KIND_SWATCH.
    m_cgSwatch.m_Desc.Set(IDC_KIND_SWATCH, SWATCH_SIZE, SWATCH_SIZE);
}

void CharaEffectPage::AfterKind(int32_t nKind)
{
    // The swatch shows only for kind 13; for every other kind it is hidden and not drawn.
    ShowWindow(GetDlgItem(m_hWnd, IDC_KIND_SWATCH), nKind == KIND_COLOUR_CHANGE ? SW_SHOW : SW_HIDE);
    if (nKind == KIND_COLOUR_CHANGE) DrawColour();
}

int32_t CharaEffectPage::SwatchEntry()
{
    // The edit's value may be anything a damaged file or a typed number gives.
    ValueEditCtrl<int32_t>* lpColour = ParamEdit(m_Fields, COLOUR_PARAM);
    // A missing edit gives entry 0.
    return ClampPaletteIndex(lpColour ? lpColour->ReadValue() : 0);
}

void CharaEffectPage::DrawColour()
{
    // Before initialisation, without a window or without a memory DC, nothing is drawn.
    if (!m_bInitialised || !HasWindow()) return;
    GdiSurface& surface = m_cgSwatch.m_Ctrl.m_Surface;
    if (!surface.m_hDC) return;
    // The memory surface is filled first, then copied whole onto the window surface when that has
    // a DC.
    surface.FillRgb(PaletteColourEntry(SwatchEntry()));
    const GdiSurface& shown = m_cgSwatch.m_Ctrl.m_WindowSurface;
    if (shown.m_hDC) BitBlt(shown.m_hDC, 0, 0, surface.m_nWidth, surface.m_nHeight, surface.m_hDC, 0, 0, SRCCOPY);
}

LRESULT CharaEffectPage::OnPageMessage(HWND, UINT uMsg, WPARAM, LPARAM, LRESULT lResult)
{
    // The swatch is redrawn on WM_DESTROY, on WM_NOTIFY, or whenever an earlier handler gave a
    // nonzero result; the result passes on unchanged.
    if (uMsg == WM_DESTROY || uMsg == WM_NOTIFY || lResult) OnPaint();
    return lResult;
}

ScrEffectPage::ScrEffectPage(WindowBase* lpOwner, WindowGroup* lpGroup)
    : EffectKindPageOf(IDD_SCR_EFFECT_PAGE, lpOwner, lpGroup, &ProjectDatabases.m_cgScrEffect,
                       *FindRecordListConfig(LIST_SCR_EFFECTS), ScrEffectFields, ScreenEffectKinds)
{
}

DatabasePage* CreateCharaEffectPage(WindowBase* lpOwner, WindowGroup* lpGroup)
{
    return new (std::nothrow) CharaEffectPage(lpOwner, lpGroup);
}

DatabasePage* CreateScrEffectPage(WindowBase* lpOwner, WindowGroup* lpGroup)
{
    return new (std::nothrow) ScrEffectPage(lpOwner, lpGroup);
}
