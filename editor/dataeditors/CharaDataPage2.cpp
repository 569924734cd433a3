/*
 * Page 2 of the character data window binds the graphic, mark, flight, block and sight fields to
 * the working copy, maps its inheritance groups to their controls, and keeps enables, edit ranges
 * and two previews in step with the values. The handler table below ties each control to its
 * method. Every handler that changes enables returns at once when its control is off or its
 * group's box is ticked, so an inherited group's controls keep whatever state the base gave them.
 * Both previews are drawn from m_Work, which follows the controls as they change.
 */
#include "editor/dataeditors/CharaDataPage2.h"

#include "datamodel/DatabaseSet.h"
#include "editor/controls/NumberedNames.h"
#include "editor/dataeditors/CharaDataIds.h"
#include "editor/dataeditors/GraphicDialog.h"

namespace {
// Row n lists the controls of inheritance group n; the GROUP_ constants below are row indexes, so
// moving a row means changing them too.
const InheritGroupControlList CharaGroupControls2[CHARA_PAGE2_GROUPS] = {
    {{IDC_CHARA2_SHEET, IDC_CHARA2_GRAPHIC, IDC_CHARA2_GRAPHIC_LIST, IDC_CHARA2_SHIFT}},
    {{IDC_CHARA2_ANIME_SET}},
    {{IDC_CHARA2_Z}},
    {{IDC_CHARA2_TRANSPARENT}},
    {{IDC_CHARA2_START_EFFECT, IDC_CHARA2_START_RUN, IDC_CHARA2_START_LOOP}},
    {{IDC_CHARA2_DEATH_EFFECT, IDC_CHARA2_DEATH_RUN}},
    {{IDC_CHARA2_MARK_SHOW, IDC_CHARA2_MARK, IDC_CHARA2_MARK_LIST}},
    {{IDC_CHARA2_FIXED_DIR}},
    {{IDC_CHARA2_FLY}},
    {{IDC_CHARA2_INVINCIBLE, IDC_CHARA2_INVINCIBLE_EFFECT}},
    {{IDC_CHARA2_BLOCK}},
    {{IDC_CHARA2_GIANT}},
    {{IDC_CHARA2_SCROLL_SYNC}},
    {{IDC_CHARA2_SIGHT, IDC_CHARA2_SIGHT_RANGE}},
};

// Row indexes into the table above: 0 is the graphic row, 6 the mark row, 10 the block row and 13
// the sight row.
const int32_t GROUP_GRAPHIC = 0;
const int32_t GROUP_MARK = 6;
const int32_t GROUP_BLOCK = 10;
const int32_t GROUP_SIGHT = 13;
// The graphic sheet value for which the shift field is enabled with the sprite shift range.
const int8_t SHEET_CHARA = 1;
}  // namespace

// The 1 matches the page index SyncPages skips for this page; lpFirstPalette is page 1's working
// palette.
CharaDataPage2::CharaDataPage2(WindowBase* lpOwner, WindowGroup* lpGroup,
                               CheckedVector<cEdChara>* lpFirstPalette)
    : CharaLaterPage(IDD_CHARA_DATA_2, lpOwner, lpGroup, 1, lpFirstPalette)
{
    // Slots 0 to 12 fill all CHARA_PAGE2_HANDLER_COUNT entries; the graphic, shift and mark values
    // and the flight, invincibility and block combos only redraw the previews.
    m_Handlers[0].Set(HANDLER_BUTTON, IDC_PDATA_BACK, &CharaDataPage2::OnStepBack);
    m_Handlers[1].Set(HANDLER_BUTTON, IDC_PDATA_FORWARD, &CharaDataPage2::OnStepForward);
    m_Handlers[2].Set(HANDLER_COMBO, IDC_CHARA2_SHEET, &CharaDataPage2::OnGraphicSheet);
    m_Handlers[3].Set(HANDLER_VALUE, IDC_CHARA2_GRAPHIC, &CharaDataPage2::OnRedrawPreviews);
    m_Handlers[4].Set(HANDLER_BUTTON, IDC_CHARA2_GRAPHIC_LIST, &CharaDataPage2::OnGraphicChooser);
    m_Handlers[5].Set(HANDLER_VALUE, IDC_CHARA2_SHIFT, &CharaDataPage2::OnRedrawPreviews);
    m_Handlers[6].Set(HANDLER_COMBO, IDC_CHARA2_MARK_SHOW, &CharaDataPage2::OnMarkShow);
    m_Handlers[7].Set(HANDLER_VALUE, IDC_CHARA2_MARK, &CharaDataPage2::OnRedrawPreviews);
    m_Handlers[8].Set(HANDLER_BUTTON, IDC_CHARA2_MARK_LIST, &CharaDataPage2::OnMarkChooser);
    m_Handlers[9].Set(HANDLER_COMBO, IDC_CHARA2_FLY, &CharaDataPage2::OnRedrawPreviews);
    m_Handlers[10].Set(HANDLER_COMBO, IDC_CHARA2_INVINCIBLE, &CharaDataPage2::OnRedrawPreviews);
    m_Handlers[11].Set(HANDLER_COMBO, IDC_CHARA2_BLOCK, &CharaDataPage2::OnRedrawPreviews);
    m_Handlers[12].Set(HANDLER_COMBO, IDC_CHARA2_SIGHT, &CharaDataPage2::OnSight);
    // The base gets the table and its length, which must stay in step with the Set calls above.
    m_lpHandlers = m_Handlers;
    m_nHandlers = CHARA_PAGE2_HANDLER_COUNT;
    BindRecord(PaletteDataKind<cEdChara>::Edited(CurrentEditorHost().DataEdit()));
}

CharaDataPage2::~CharaDataPage2()
{
    DestroyModeless();
}

// The numbered combos' items come from the databases as they are now.
void CharaDataPage2::BindFields()
{
    // The name lists are built before Bind so that the fields bound to m_Locals find their items;
    // only the effect list gets a "なし" entry.
    BuildNumberedNameList(&m_Locals.cgAnimeSetNames, &ProjectDatabases.m_cgAnimeSet, nullptr, 0, 2, 1);
    BuildNumberedNameList(&m_Locals.cgCharaEffectNames, &ProjectDatabases.m_cgCharaEffect, "なし", 0, 3, 0);
    m_Fields.Bind(CharaDataFields2, &m_Work, &m_Locals);
}

void CharaDataPage2::AttachPageControls()
{
    // Both previews are CHARA_PREVIEW_SIZE square, 32 x 32.
    m_Preview.m_Desc.Set(IDC_CHARA2_PREVIEW, CHARA_PREVIEW_SIZE, CHARA_PREVIEW_SIZE);
    m_Preview2.m_Desc.Set(IDC_CHARA2_PREVIEW_2, CHARA_PREVIEW_SIZE, CHARA_PREVIEW_SIZE);
    AttachOneUnlisted(&m_Preview);
    AttachOneUnlisted(&m_Preview2);
}

const InheritGroupControlList* CharaDataPage2::GroupControls(int32_t nGroup) const
{
    // A group outside 0 to CHARA_PAGE2_GROUPS - 1 has no controls and gives nullptr.
    return nGroup >= 0 && nGroup < CHARA_PAGE2_GROUPS ? &CharaGroupControls2[nGroup] : nullptr;
}

// Only a computer-controlled character acts as a block.
void CharaDataPage2::ApplyControlKind()
{
    // Without a window there is nothing to enable; EnableForComputer itself skips the block combo
    // while group 10 is inherited.
    if (HasWindow()) EnableForComputer(GROUP_BLOCK, {IDC_CHARA2_BLOCK});
}

void CharaDataPage2::OnGraphicSheet()
{
    if (ControlOff(IDC_CHARA2_SHEET) || BoxTicked(GROUP_GRAPHIC)) return;
    const int8_t cSheet = m_Work.m_cGraphicKind;
    // The extra sheet takes a shift of up to CHARA_EXC_SHIFT_MAX either way and a graphic number
    // from 1 to its database's count minus 1, and has no chooser.
    if (cSheet == GRAPHIC_KIND_CHARA_EXC) {
        m_Fields.Enable(IDC_CHARA2_SHIFT, TRUE);
        SetEditRange(IDC_CHARA2_SHIFT, -CHARA_EXC_SHIFT_MAX, CHARA_EXC_SHIFT_MAX);
        SetEditRange(IDC_CHARA2_GRAPHIC, 1, ProjectDatabases.m_cgCharaExcBmp.Count() - 1);
        EnableControl(IDC_CHARA2_GRAPHIC_LIST, FALSE);
    } else {
        // Only sheet 1 takes a shift, with the sprite range; for any other sheet the shift's range
        // is left as it was and the field is disabled.
        m_Fields.Enable(IDC_CHARA2_SHIFT, cSheet == SHEET_CHARA);
        if (cSheet == SHEET_CHARA) SetEditRange(IDC_CHARA2_SHIFT, -CHARA_SPRITE_SHIFT_MAX, CHARA_SPRITE_SHIFT_MAX);
        SetEditRange(IDC_CHARA2_GRAPHIC, 1, CHARA_GRAPHIC_MAX);
        EnableControl(IDC_CHARA2_GRAPHIC_LIST, TRUE);
    }
    OnRedrawPreviews();
}

void CharaDataPage2::OnRedrawPreviews()
{
    // Handlers run while the page loads, before initialisation; painting waits until then.
    if (m_bInitialised) OnPaint();
}

void CharaDataPage2::OnGraphicChooser()
{
    const int8_t cSheet = m_Work.m_cGraphicKind;
    // The extra sheet has no chooser dialog, matching its disabled button.
    if (cSheet == GRAPHIC_KIND_CHARA_EXC) return;
    int16_t nGraphic = m_Work.m_nGraphicNo;
    // The dialog works on a local copy; only on IDOK does the number go back, through SetEditValue
    // rather than straight into m_Work.
    if (OpenGraphicDialogForKind(&nGraphic, cSheet, this, m_Fields.Find(IDC_CHARA2_GRAPHIC)) == IDOK)
        SetEditValue(IDC_CHARA2_GRAPHIC, nGraphic);
}

void CharaDataPage2::OnMarkShow()
{
    if (ControlOff(IDC_CHARA2_MARK_SHOW) || BoxTicked(GROUP_MARK)) return;
    // Any nonzero show value enables the mark number and its chooser.
    const BOOL bShow = m_Work.m_cEmblemShow != 0;
    m_Fields.Enable(IDC_CHARA2_MARK, bShow);
    EnableControl(IDC_CHARA2_MARK_LIST, bShow);
    OnRedrawPreviews();
}

void CharaDataPage2::OnMarkChooser()
{
    int16_t nMark = m_Work.m_nEmblemNo;
    if (OpenGraphicDialog(&nMark, GRAPHIC_SHEET_MARK, this, m_Fields.Find(IDC_CHARA2_MARK)) == IDOK)
        SetEditValue(IDC_CHARA2_MARK, nMark);
}

// A player character's sight; its range matters for any shape but the whole screen.
void CharaDataPage2::OnSight()
{
    if (ControlOff(IDC_CHARA2_SIGHT) || BoxTicked(GROUP_SIGHT)) return;
    // Control kind 0 is the player; the range is enabled only for a nonzero sight shape.
    const bool bPlayer = m_Work.m_cControl == 0;
    EnableControl(IDC_CHARA2_SIGHT, bPlayer);
    EnableControl(IDC_CHARA2_SIGHT_RANGE, bPlayer && m_Work.m_cSightShape != 0);
}

// The working copy follows the controls as they change, so it is what they show.
void CharaDataPage2::OnPaint()
{
    if (!m_bInitialised || !HasWindow()) return;
    DrawCharaPreview(m_Preview, m_Work);
    DrawCharaPreview(m_Preview2, m_Work);
}
