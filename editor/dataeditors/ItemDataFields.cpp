/*
 * Declares the field tables of item data pages 1 and 2: each row ties a control id to a cEdItem
 * member, with its range, name list or spin box, and the inherit boxes tie check boxes to flags of
 * m_bbInherit. ItemSoundNames supplies the sound combo's list, built from the project's sound
 * database.
 */
#include "editor/dataeditors/ItemDataFields.h"

#include "datamodel/ConditionVocabulary.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/DefinitionVocabulary.h"
#include "editor/controls/NumberedNames.h"
#include "editor/dataeditors/BlockDataFields.h"
#include "editor/dataeditors/ItemDataIds.h"

namespace {
using F = FieldsOf<cEdItem, PaletteDataLocals>;

const int32_t SOUND_DIGITS = 2;

// Box n's check box has id IDC_PDATA_INHERIT_BOX_0 + n and edits flag nFlag; page 1 pairs them one
// to one, while page 2 reuses boxes 0 to 4 for flags from ITEM_PAGE2_FIRST_FLAG on, so the same
// box id edits a different flag on each page.
constexpr FieldRow InheritBox(int32_t nBox, int32_t nFlag)
{
    return CheckRow(static_cast<WORD>(IDC_PDATA_INHERIT_BOX_0 + nBox), F::Element<&cEdItem::m_bbInherit>(nFlag));
}

// Rows that share a Group number go together, such as sheet, graphic number and frame count in
// group 4; the shifts allow -ITEM_SHIFT_LIMIT to ITEM_SHIFT_LIMIT, the graphic number starts at 1
// and the mark number at 0.
const FieldRow ItemPage1Rows[] = {
    ComboRow(IDC_PDATA_INHERIT_KIND, F::Member<&cEdItem::m_cInheritKind>(), InheritSourceNames).Keep(),
    ListComboRow(IDC_PDATA_INHERIT_INDEX, F::Member<&cEdItem::m_nInheritIndex>(),
                 F::LocalList<&PaletteDataLocals::cgInheritNames>(), 1)
        .Keep(),
    InheritBox(0, 0),
    InheritBox(1, 1),
    InheritBox(2, 2),
    InheritBox(3, 3),
    InheritBox(4, 4),
    InheritBox(5, 5),
    InheritBox(6, 6),
    InheritBox(7, 7),
    TextRow(IDC_ITEM_NAME, F::Member<&cEdItem::m_strName>(), 20, 1).Group(0),
    ComboRow(IDC_ITEM_JUDGE, F::Member<&cEdItem::m_cAppearJudge>(), ConditionJudgeNames).Keep().Group(1),
    CheckRow(IDC_ITEM_LATCH, F::Member<&cEdItem::m_bAppearLatch>()).Group(1),
    ValueRow(IDC_ITEM_SHIFT_X, F::Member<&cEdItem::m_nShiftX>(), -ITEM_SHIFT_LIMIT, ITEM_SHIFT_LIMIT,
             IDC_ITEM_SHIFT_X_SPIN)
        .Group(2),
    ValueRow(IDC_ITEM_SHIFT_Y, F::Member<&cEdItem::m_nShiftY>(), -ITEM_SHIFT_LIMIT, ITEM_SHIFT_LIMIT,
             IDC_ITEM_SHIFT_Y_SPIN)
        .Group(3),
    ComboRow(IDC_BLOCK_SHEET, F::Member<&cEdItem::m_cGraphicKind>(), BlockGraphicSheetNames).Keep().Group(4),
    ValueRow(IDC_BLOCK_GRAPHIC, F::Member<&cEdItem::m_nGraphicNo>(), 1, BLOCK_GRAPHIC_MAX, IDC_BLOCK_GRAPHIC_SPIN)
        .Group(4),
    ValueRow(IDC_BLOCK_FRAME, F::Member<&cEdItem::m_nFrameCount>(), 0, 999, IDC_BLOCK_FRAME_SPIN).Group(4),
    ValueRow(IDC_ITEM_DEPTH, F::Member<&cEdItem::m_cZ>(), 0, ITEM_DEPTH_MAX, IDC_ITEM_DEPTH_SPIN).Group(5),
    ComboRow(IDC_ITEM_TRANSPARENT, F::Member<&cEdItem::m_bTransparent>(), TransparentNames).Keep().Group(6),
    ComboRow(IDC_BLOCK_MARK_SHOW, F::Member<&cEdItem::m_cEmblemShow>(), EmblemShowNames).Keep().Group(7),
    ValueRow(IDC_BLOCK_MARK, F::Member<&cEdItem::m_nEmblemNo>(), 0, BLOCK_GRAPHIC_MAX, IDC_BLOCK_MARK_SPIN).Group(7),
};

// Its groups continue from 8, after page 1's 0 to 7.
const FieldRow ItemPage2Rows[] = {
    InheritBox(0, ITEM_PAGE2_FIRST_FLAG + 0),
    InheritBox(1, ITEM_PAGE2_FIRST_FLAG + 1),
    InheritBox(2, ITEM_PAGE2_FIRST_FLAG + 2),
    InheritBox(3, ITEM_PAGE2_FIRST_FLAG + 3),
    InheritBox(4, ITEM_PAGE2_FIRST_FLAG + 4),
    ComboRow(IDC_ITEM_GIANT, F::Member<&cEdItem::m_cGiant>(), GiantSizeNames, 1).Keep().Group(8),
    ComboRow(IDC_ITEM_TAKE_TYPE, F::Member<&cEdItem::m_cTakeType>(), TakeTypeNames).Keep().Group(9),
    CheckRow(IDC_ITEM_SHOW_ON_TAKE, F::Member<&cEdItem::m_bShowOnTake>()).Group(10),
    // A sound past the database (its records went) is kept as it is.
    ListComboRow(IDC_ITEM_SOUND, F::Member<&cEdItem::m_nTakeSound>(), ItemSoundNames).Keep().Group(11),
};

// The list the sound combo shows lives as long as the program: the combo fills its
// items from it again whenever it is attached.
CheckedVector<StringEx> s_cgSoundNames;
}  // namespace

CheckedVector<StringEx>* ItemSoundNames(const FieldBindTarget&)
{
    // Rebuilt from the sound database on every call, so the combo sees the current records; the
    // argument is not used.
    BuildNumberedNameList(&s_cgSoundNames, &ProjectDatabases.m_cgSound, "なし", 0, SOUND_DIGITS, 0);
    // A pointer to the namespace-level list, which stays valid after the return.
    return &s_cgSoundNames;
}

const FieldTable<cEdItem, PaletteDataLocals> ItemPage1Fields = TableOf<cEdItem, PaletteDataLocals>(ItemPage1Rows);
const FieldTable<cEdItem, PaletteDataLocals> ItemPage2Fields = TableOf<cEdItem, PaletteDataLocals>(ItemPage2Rows);
