/*
 * Builds the three field tables of the character data window, one per page, each binding controls
 * to cEdChara members and tagging them with the group whose box governs them. Page 1's nine boxes
 * are the fixed controls 1024..1032 on flags 0..8. Pages 2 and 3 reuse the group-numbered box
 * controls, so a box for group g edits flag 9+g or 23+g. Row groups follow one numbering across
 * the pages: 0..8 on page 1, 9..22 on page 2, 23..35 on page 3.
 */
#include "editor/dataeditors/CharaDataFields.h"

#include "datamodel/ConditionVocabulary.h"
#include "datamodel/DefinitionVocabulary.h"
#include "datamodel/FlowVocabulary.h"
#include "datamodel/PathTable.h"
#include "editor/dataeditors/CharaDataIds.h"

namespace {
using F = FieldsOf<cEdChara, PaletteDataLocals>;

// Binds check box wId to flag nFlag of m_bbInherit. Flag numbers run across all pages, so one
// control can edit different flags on different pages.
constexpr FieldRow Box(WORD wId, int32_t nFlag)
{
    return CheckRow(wId, F::Element<&cEdChara::m_bbInherit>(nFlag));
}
// Groups 0..11 sit at IDC_PDATA_INHERIT_BOX_0 + g, so group 5 is 1029; groups 12 and 13 have their
// own ids, and only page 2 reaches group 13.
constexpr WORD LaterBox(int32_t nGroup)
{
    return nGroup == 12 ? IDC_CHARA_INHERIT_BOX_12
                        : nGroup == 13 ? IDC_CHARA_INHERIT_BOX_13 : static_cast<WORD>(IDC_PDATA_INHERIT_BOX_0 + nGroup);
}
// Box2(4) is control 1028 bound to flag 13, while Box3(4) is the same control bound to flag 27.
constexpr FieldRow Box2(int32_t nGroup) { return Box(LaterBox(nGroup), CHARA_PAGE2_FIRST_FLAG + nGroup); }
constexpr FieldRow Box3(int32_t nGroup) { return Box(LaterBox(nGroup), CHARA_PAGE3_FIRST_FLAG + nGroup); }

// Page 1's row groups match the index of CharaGroupControls1 on the page. Faction is bound to
// 0..7, id to 0..99, clones to 0..32 and every shift to -640..640. Shift X, its per-clone step and
// its mirror share group 7, and the three Y controls share group 8.
const FieldRow CharaRows1[] = {
    ComboRow(IDC_PDATA_INHERIT_KIND, F::Member<&cEdChara::m_cInheritKind>(), InheritSourceNames).Keep(),
    ListComboRow(IDC_PDATA_INHERIT_INDEX, F::Member<&cEdChara::m_nInheritIndex>(),
                 F::LocalList<&PaletteDataLocals::cgInheritNames>(), 1)
        .Keep(),
    Box(1024, 0),
    Box(1025, 1),
    Box(1026, 2),
    Box(1027, 3),
    Box(1028, 4),
    Box(1029, 5),
    Box(1030, 6),
    Box(1031, 7),
    Box(1032, 8),
    TextRow(IDC_CHARA1_NAME, F::Member<&cEdChara::m_strName>(), 20, 1).Group(0),
    ComboRow(IDC_CHARA1_CONTROL, F::Member<&cEdChara::m_cControl>(), CharaControlNames).Keep().Group(1),
    ComboRow(IDC_CHARA1_PLAYER, F::Member<&cEdChara::m_cPlayerNo>(), PlayerNumberNames).Keep().Group(1),
    ValueRow(IDC_CHARA1_FACTION, F::Member<&cEdChara::m_cFaction>(), 0, 7, IDC_CHARA1_FACTION_SPIN).Group(2),
    ValueRow(IDC_CHARA1_ID, F::Member<&cEdChara::m_cCharaId>(), 0, 99, IDC_CHARA1_ID_SPIN).Group(3),
    ComboRow(IDC_CHARA1_JUDGE, F::Member<&cEdChara::m_cAppearJudge>(), ConditionJudgeNames).Keep().Group(4),
    CheckRow(IDC_CHARA1_LATCH, F::Member<&cEdChara::m_bAppearLatch>()).Group(4),
    CheckRow(IDC_CHARA1_RIGHT, F::Member<&cEdChara::m_bFaceRight>()).Group(5),
    ValueRow(IDC_CHARA1_CLONES, F::Member<&cEdChara::m_cCloneCount>(), 0, 32, IDC_CHARA1_CLONES_SPIN).Group(6),
    ValueRow(IDC_CHARA1_SHIFT_X, F::Member<&cEdChara::m_nShiftX>(), -640, 640, IDC_CHARA1_SHIFT_X_SPIN).Group(7),
    ValueRow(IDC_CHARA1_SHIFT_X_CLONE, F::Member<&cEdChara::m_nShiftXPerClone>(), -640, 640,
             IDC_CHARA1_SHIFT_X_CLONE_SPIN)
        .Group(7),
    CheckRow(IDC_CHARA1_MIRROR_X, F::Member<&cEdChara::m_bMirrorShiftX>()).Group(7),
    ValueRow(IDC_CHARA1_SHIFT_Y, F::Member<&cEdChara::m_nShiftY>(), -640, 640, IDC_CHARA1_SHIFT_Y_SPIN).Group(8),
    ValueRow(IDC_CHARA1_SHIFT_Y_CLONE, F::Member<&cEdChara::m_nShiftYPerClone>(), -640, 640,
             IDC_CHARA1_SHIFT_Y_CLONE_SPIN)
        .Group(8),
    CheckRow(IDC_CHARA1_MIRROR_Y, F::Member<&cEdChara::m_bMirrorShiftY>()).Group(8),
};

// Page 2 binds the graphic number to 1..CHARA_GRAPHIC_MAX and its shift to plus or minus
// CHARA_SHIFT_BIND_MAX (999). The start effect, its run mode and loop share group 13, and the
// death effect and run share 14. The invincibility mode and its colour share 18, and the sight
// shape with its 0..40 range shares 22. The anime set and effect combos list names from the
// locals, which must be filled before binding.
const FieldRow CharaRows2[] = {
    Box2(0),
    Box2(1),
    Box2(2),
    Box2(3),
    Box2(4),
    Box2(5),
    Box2(6),
    Box2(7),
    Box2(8),
    Box2(9),
    Box2(10),
    Box2(11),
    Box2(12),
    Box2(13),
    ComboRow(IDC_CHARA2_SHEET, F::Member<&cEdChara::m_cGraphicKind>(), GraphicSheetNames).Keep().Group(9),
    ValueRow(IDC_CHARA2_GRAPHIC, F::Member<&cEdChara::m_nGraphicNo>(), 1, CHARA_GRAPHIC_MAX, IDC_CHARA2_GRAPHIC_SPIN)
        .Group(9),
    ValueRow(IDC_CHARA2_SHIFT, F::Member<&cEdChara::m_nGraphicShift>(), -CHARA_SHIFT_BIND_MAX, CHARA_SHIFT_BIND_MAX,
             IDC_CHARA2_SHIFT_SPIN)
        .Group(9),
    ListComboRow(IDC_CHARA2_ANIME_SET, F::Member<&cEdChara::m_nAnimeSet>(),
                 F::LocalList<&PaletteDataLocals::cgAnimeSetNames>())
        .Keep()
        .Group(10),
    ValueRow(IDC_CHARA2_Z, F::Member<&cEdChara::m_cZ>(), 0, 7, IDC_CHARA2_Z_SPIN).Group(11),
    ComboRow(IDC_CHARA2_TRANSPARENT, F::Member<&cEdChara::m_bTransparent>(), CharaOnOffNames).Keep().Group(12),
    ListComboRow(IDC_CHARA2_START_EFFECT, F::Member<&cEdChara::m_nStartEffect>(),
                 F::LocalList<&PaletteDataLocals::cgCharaEffectNames>())
        .Keep()
        .Group(13),
    ComboRow(IDC_CHARA2_START_RUN, F::Member<&cEdChara::m_cStartEffectRun>(), EffectPlayModeNames).Keep().Group(13),
    CheckRow(IDC_CHARA2_START_LOOP, F::Member<&cEdChara::m_bStartEffectLoop>()).Group(13),
    ListComboRow(IDC_CHARA2_DEATH_EFFECT, F::Member<&cEdChara::m_nDeathEffect>(),
                 F::LocalList<&PaletteDataLocals::cgCharaEffectNames>())
        .Keep()
        .Group(14),
    ComboRow(IDC_CHARA2_DEATH_RUN, F::Member<&cEdChara::m_cDeathEffectRun>(), EffectPlayModeNames).Keep().Group(14),
    ComboRow(IDC_CHARA2_MARK_SHOW, F::Member<&cEdChara::m_cEmblemShow>(), EmblemShowNames).Keep().Group(15),
    ValueRow(IDC_CHARA2_MARK, F::Member<&cEdChara::m_nEmblemNo>(), 0, CHARA_GRAPHIC_MAX, IDC_CHARA2_MARK_SPIN)
        .Group(15),
    CheckRow(IDC_CHARA2_FIXED_DIR, F::Member<&cEdChara::m_bFixedDirection>()).Group(16),
    ComboRow(IDC_CHARA2_FLY, F::Member<&cEdChara::m_cFly>(), FlyModeNames).Keep().Group(17),
    ComboRow(IDC_CHARA2_INVINCIBLE, F::Member<&cEdChara::m_cInvincible>(), InvincibleModeNames).Keep().Group(18),
    ComboRow(IDC_CHARA2_INVINCIBLE_EFFECT, F::Member<&cEdChara::m_cInvincibleEffect>(), ColourNameTable)
        .Keep()
        .Group(18),
    ComboRow(IDC_CHARA2_BLOCK, F::Member<&cEdChara::m_bBlock>(), CharaOnOffNames).Keep().Group(19),
    ComboRow(IDC_CHARA2_GIANT, F::Member<&cEdChara::m_cGiant>(), GiantSizeNames, 1).Keep().Group(20),
    CheckRow(IDC_CHARA2_SCROLL_SYNC, F::Member<&cEdChara::m_bScrollSync>()).Group(21),
    ComboRow(IDC_CHARA2_SIGHT, F::Member<&cEdChara::m_cSightShape>(), SightShapeNames).Keep().Group(22),
    ValueRow(IDC_CHARA2_SIGHT_RANGE, F::Member<&cEdChara::m_cSightRange>(), 0, 40, IDC_CHARA2_SIGHT_RANGE_SPIN)
        .Group(22),
};

// Page 3 binds HP from 1 while SP and defence start at 0, up to 999999; body power and score allow
// values down to -999999. Body impact spans -20..20 and impact resistance 0..20. Act range and
// judge share group 32, and the group box and its number 0..59 share group 33.
const FieldRow CharaRows3[] = {
    Box3(0),
    Box3(1),
    Box3(2),
    Box3(3),
    Box3(4),
    Box3(5),
    Box3(6),
    Box3(7),
    Box3(8),
    Box3(9),
    Box3(10),
    Box3(11),
    Box3(12),
    ValueRow(IDC_CHARA3_HP, F::Member<&cEdChara::m_nHP>(), 1, 999999, IDC_CHARA3_HP_SPIN).Group(23),
    ValueRow(IDC_CHARA3_SP, F::Member<&cEdChara::m_nSP>(), 0, 999999, IDC_CHARA3_SP_SPIN).Group(24),
    ComboRow(IDC_CHARA3_BODY_RANGE, F::Member<&cEdChara::m_cBodyHitRange>(), BodyHitRangeNames).Keep().Group(25),
    ValueRow(IDC_CHARA3_BODY_POWER, F::Member<&cEdChara::m_nBodyPower>(), -999999, 999999,
             IDC_CHARA3_BODY_POWER_SPIN)
        .Group(26),
    ValueRow(IDC_CHARA3_BODY_IMPACT, F::Member<&cEdChara::m_cBodyImpact>(), -20, 20, IDC_CHARA3_BODY_IMPACT_SPIN)
        .Group(27),
    ListComboRow(IDC_CHARA3_BODY_EFFECT, F::Member<&cEdChara::m_nBodyEffect>(),
                 F::LocalList<&PaletteDataLocals::cgEffectNames>())
        .Keep()
        .Group(28),
    ValueRow(IDC_CHARA3_DEFENSE, F::Member<&cEdChara::m_nDefense>(), 0, 999999, IDC_CHARA3_DEFENSE_SPIN).Group(29),
    ValueRow(IDC_CHARA3_IMPACT_RESIST, F::Member<&cEdChara::m_cImpactResist>(), 0, 20,
             IDC_CHARA3_IMPACT_RESIST_SPIN)
        .Group(30),
    ValueRow(IDC_CHARA3_INERTIA, F::Member<&cEdChara::m_nInertiaStop>(), 0, 200, IDC_CHARA3_INERTIA_SPIN).Group(31),
    ComboRow(IDC_CHARA3_ACT_RANGE, F::Member<&cEdChara::m_cActRange>(), ActRangeNames).Keep().Group(32),
    ComboRow(IDC_CHARA3_ACT_JUDGE, F::Member<&cEdChara::m_cActJudge>(), ActJudgeNames).Keep().Group(32),
    CheckRow(IDC_CHARA3_GROUP, F::Member<&cEdChara::m_bGroup>()).Group(33),
    ValueRow(IDC_CHARA3_GROUP_NO, F::Member<&cEdChara::m_nGroupNo>(), 0, 59, IDC_CHARA3_GROUP_NO_SPIN).Group(33),
    ValueRow(IDC_CHARA3_SCORE, F::Member<&cEdChara::m_nScore>(), -999999, 999999, IDC_CHARA3_SCORE_SPIN).Group(34),
    CheckRow(IDC_CHARA3_HOLD_ITEM, F::Member<&cEdChara::m_bHoldItem>()).Group(35),
};
}  // namespace

// One table per page, in page order; each page binds its own.
const FieldTable<cEdChara, PaletteDataLocals> CharaDataFields1 = TableOf<cEdChara, PaletteDataLocals>(CharaRows1);
const FieldTable<cEdChara, PaletteDataLocals> CharaDataFields2 = TableOf<cEdChara, PaletteDataLocals>(CharaRows2);
const FieldTable<cEdChara, PaletteDataLocals> CharaDataFields3 = TableOf<cEdChara, PaletteDataLocals>(CharaRows3);

// Gives pages the box id of a later-page group: group 3 gives 1027, group 12 gives
// IDC_CHARA_INHERIT_BOX_12.
WORD CharaLaterPageBox(int32_t nGroup)
{
    return LaterBox(nGroup);
}
