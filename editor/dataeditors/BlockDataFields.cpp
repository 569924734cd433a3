/*
 * Builds the block page's field table as a constant: each row ties one control to a cEdBlock
 * member. The two inheritance-source rows come first, then the eleven inheritance boxes, then the
 * edited fields, each tagged with the group whose box governs it. The page binds this table to its
 * working record and locals. The two free functions pick the combo items the page sets for each
 * edit target.
 */
#include "editor/dataeditors/BlockDataFields.h"

#include "datamodel/ConditionVocabulary.h"
#include "datamodel/DefinitionVocabulary.h"
#include "editor/dataeditors/BlockDataIds.h"

namespace {
using F = FieldsOf<cEdBlock, PaletteDataLocals>;

// Group g's box is control IDC_PDATA_INHERIT_BOX_0 + g and edits element g of m_bbInherit; for
// example, group 3 is control 1027 bound to flag 3.
constexpr FieldRow InheritBox(int32_t nGroup)
{
    return CheckRow(static_cast<WORD>(IDC_PDATA_INHERIT_BOX_0 + nGroup), F::Element<&cEdBlock::m_bbInherit>(nGroup));
}

// The Group numbers here match the index of the same controls in the page's BlockGroupControls;
// group 2, for instance, is sheet, graphic and frame in both. Graphic and mark numbers are bound
// to at most BLOCK_GRAPHIC_MAX (119), the frame to 0..999, and action X to the wide -999..999 that
// the page narrows per action.
const FieldRow BlockDataRows[] = {
    ComboRow(IDC_PDATA_INHERIT_KIND, F::Member<&cEdBlock::m_cInheritKind>(), InheritSourceNames).Keep(),
    ListComboRow(IDC_PDATA_INHERIT_INDEX, F::Member<&cEdBlock::m_nInheritIndex>(),
                 F::LocalList<&PaletteDataLocals::cgInheritNames>(), 1)
        .Keep(),
    InheritBox(0),
    InheritBox(1),
    InheritBox(2),
    InheritBox(3),
    InheritBox(4),
    InheritBox(5),
    InheritBox(6),
    InheritBox(7),
    InheritBox(8),
    InheritBox(9),
    InheritBox(10),
    TextRow(IDC_BLOCK_NAME, F::Member<&cEdBlock::m_strName>(), 20, 1).Group(0),
    ComboRow(IDC_BLOCK_JUDGE, F::Member<&cEdBlock::m_cAppearJudge>(), ConditionJudgeNames).Keep().Group(1),
    CheckRow(IDC_BLOCK_LATCH, F::Member<&cEdBlock::m_bAppearLatch>()).Group(1),
    ComboRow(IDC_BLOCK_SHEET, F::Member<&cEdBlock::m_cGraphicKind>(), BlockGraphicSheetNames).Keep().Group(2),
    ValueRow(IDC_BLOCK_GRAPHIC, F::Member<&cEdBlock::m_nGraphicNo>(), 1, BLOCK_GRAPHIC_MAX, IDC_BLOCK_GRAPHIC_SPIN)
        .Group(2),
    ValueRow(IDC_BLOCK_FRAME, F::Member<&cEdBlock::m_nFrameCount>(), 0, 999, IDC_BLOCK_FRAME_SPIN).Group(2),
    CheckRow(IDC_BLOCK_FRONT, F::Member<&cEdBlock::m_bFrontOfChara>()).Group(3),
    ComboRow(IDC_BLOCK_TRANSPARENT, F::Member<&cEdBlock::m_bTransparent>(), TransparentNames).Keep().Group(4),
    ComboRow(IDC_BLOCK_MARK_SHOW, F::Member<&cEdBlock::m_cEmblemShow>(), EmblemShowNames).Keep().Group(5),
    ValueRow(IDC_BLOCK_MARK, F::Member<&cEdBlock::m_nEmblemNo>(), 0, BLOCK_GRAPHIC_MAX, IDC_BLOCK_MARK_SPIN).Group(5),
    ComboRow(IDC_BLOCK_TYPE, F::Member<&cEdBlock::m_cBlockType>(), BlockTypeNames).Keep().Group(6),
    ComboRow(IDC_BLOCK_IMMUNE, F::Member<&cEdBlock::m_cImmuneFaction>(), ImmuneFactionNames, -1).Keep().Group(7),
    ComboRow(IDC_BLOCK_ACTION, F::Member<&cEdBlock::m_cAction>(), BlockActionNames).Keep().Group(8),
    ValueRow(IDC_BLOCK_ACTION_X, F::Member<&cEdBlock::m_nActionX>(), BLOCK_ACTION_X_MIN, BLOCK_ACTION_X_MAX, IDC_BLOCK_ACTION_X_SPIN).Group(8),
    ComboRow(IDC_BLOCK_ITEM_KIND, F::Member<&cEdBlock::m_cTakeItemKind>(), ItemPaletteNames).Keep().Group(9),
    ListComboRow(IDC_BLOCK_ITEM_INDEX, F::Member<&cEdBlock::m_nTakeItemIndex>(),
                 F::LocalList<&PaletteDataLocals::cgItemNames>(), 1)
        .Keep()
        .Group(9),
    CheckRow(IDC_BLOCK_NO_SUMMON, F::Member<&cEdBlock::m_bNoSummon>()).Group(10),
};
}  // namespace

// TableOf turns the rows into the table that the page's m_Fields.Bind takes together with the
// working record and locals.
const FieldTable<cEdBlock, PaletteDataLocals> BlockDataFields = TableOf<cEdBlock, PaletteDataLocals>(BlockDataRows);

// Any target other than the two tested, including an unknown value, falls through to
// InheritNoneNames.
const char* const* InheritSourceItems(int32_t nTarget)
{
    if (nTarget == EDIT_TARGET_PLACED) return InheritSourceNames;
    if (nTarget == EDIT_TARGET_STAGE_PALETTE) return InheritCommonNames;
    return InheritNoneNames;
}

// Every target other than placed or stage palette, unknown values included, gets
// CommonItemPaletteNames.
const char* const* ItemSourceItems(int32_t nTarget)
{
    return nTarget == EDIT_TARGET_PLACED || nTarget == EDIT_TARGET_STAGE_PALETTE ? ItemPaletteNames
                                                                                 : CommonItemPaletteNames;
}
