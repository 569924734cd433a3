/*
 * Declares the binding tables of the stage settings pages. Each row ties a dialog control, and its
 * spin where there is one, to a field of StageData, of the basic page's locals or of a
 * StageBackgroundRecord, with a range or a name list. Helper functions build rows whose control
 * IDs follow a fixed step, and the KS_ macros repeat them over every edge, removal rule or hit
 * box. TableOf turns the four row arrays into the exported tables at the end, and the hit-box and
 * display ID arrays are exported beside them.
 */
#include "editor/shell/StageSettingsFields.h"

#include "datamodel/StageSettingsTables.h"
#include "editor/shell/StageSettingsIds.h"

namespace {
using S = FieldsOf<StageData, StageBasicLocals>;
using A = FieldsOf<StageData>;
using B = FieldsOf<StageBackgroundRecord>;

// The edges' limits: check, value, range.
constexpr FieldRow LimitOnRow(int32_t nEdge)
{
    // Check IDs step by one per edge.
    return CheckRow(static_cast<WORD>(IDC_STAGE_LIMIT_ON + nEdge), S::Element<&StageData::m_bScrollLimitOn>(nEdge));
}
constexpr FieldRow LimitRow(int32_t nEdge, int32_t nMin, int32_t nMax)
{
    // Value and spin IDs step by two per edge: for edge 2 they are IDC_STAGE_LIMIT + 4 and
    // IDC_STAGE_LIMIT_SPIN + 4.
    return ValueRow(static_cast<WORD>(IDC_STAGE_LIMIT + 2 * nEdge), S::Element<&StageData::m_nScrollLimit>(nEdge),
                    nMin, nMax, static_cast<WORD>(IDC_STAGE_LIMIT_SPIN + 2 * nEdge));
}
constexpr FieldRow RankingRow(int32_t i)
{
    // Ranking flag i binds element i of m_cgRankingFlags to control IDC_STAGE_RANKING + i.
    return CheckRow(static_cast<WORD>(IDC_STAGE_RANKING + i), S::Element<&StageData::m_cgRankingFlags>(i));
}

const FieldRow StageBasicRows[] = {
    TextRow(IDC_STAGE_NAME, S::Member<&StageData::m_strName>(), 30, 1),
    ValueRow(IDC_STAGE_WIDTH, S::Local<&StageBasicLocals::m_nWidth>(), 1, STAGE_MAX_CELLS, IDC_STAGE_WIDTH_SPIN),
    ValueRow(IDC_STAGE_HEIGHT, S::Local<&StageBasicLocals::m_nHeight>(), 1, STAGE_MAX_CELLS, IDC_STAGE_HEIGHT_SPIN),
    ComboRow(IDC_STAGE_RESIZE_X, S::Local<&StageBasicLocals::m_nResizeDirX>(), SizeSideXNames),
    ComboRow(IDC_STAGE_RESIZE_Y, S::Local<&StageBasicLocals::m_nResizeDirY>(), SizeSideYNames),
    LimitOnRow(EDGE_LEFT),
    LimitRow(EDGE_LEFT, 0, STAGE_MAX_CELLS - SCREEN_CELLS_X),
    LimitOnRow(EDGE_RIGHT),
    LimitRow(EDGE_RIGHT, SCREEN_CELLS_X - 1, STAGE_MAX_CELLS - 1),
    LimitOnRow(EDGE_TOP),
    LimitRow(EDGE_TOP, 0, STAGE_MAX_CELLS - SCREEN_CELLS_Y),
    LimitOnRow(EDGE_BOTTOM),
    LimitRow(EDGE_BOTTOM, SCREEN_CELLS_Y - 1, STAGE_MAX_CELLS - 1),
    ComboRow(IDC_STAGE_SCROLL_KIND_X, S::Member<&StageData::m_nScrollKindX>(), ScrollKindNames),
    ValueRow(IDC_STAGE_AUTO_SCROLL_X, S::Member<&StageData::m_nAutoScrollX>(), -480, 480, IDC_STAGE_AUTO_SCROLL_X_SPIN),
    ComboRow(IDC_STAGE_SCROLL_KIND_Y, S::Member<&StageData::m_nScrollKindY>(), ScrollKindNames),
    ValueRow(IDC_STAGE_AUTO_SCROLL_Y, S::Member<&StageData::m_nAutoScrollY>(), -480, 480, IDC_STAGE_AUTO_SCROLL_Y_SPIN),
    CheckRow(IDC_STAGE_TIME_LIMIT_ON, S::Member<&StageData::m_bTimeLimit>()),
    ValueRow(IDC_STAGE_TIME_LIMIT, S::Member<&StageData::m_nTimeLimit>(), 1, 999, IDC_STAGE_TIME_LIMIT_SPIN),
    ValueRow(IDC_STAGE_WARNING_TIME, S::Member<&StageData::m_nWarningTime>(), 0, 999, IDC_STAGE_WARNING_TIME_SPIN),
    ValueRow(IDC_STAGE_GRAVITY, S::Member<&StageData::m_dGravity>(), 0.1, 1.0, IDC_STAGE_GRAVITY_SPIN, 0.1),
    ValueRow(IDC_STAGE_HERO_DAMAGE_WAIT, S::Member<&StageData::m_nHeroDamageWait>(), 0, 9999,
             IDC_STAGE_HERO_DAMAGE_WAIT_SPIN),
    ValueRow(IDC_STAGE_HERO_SAME_WAIT, S::Member<&StageData::m_nHeroSameCharaWait>(), 1, 9999,
             IDC_STAGE_HERO_SAME_WAIT_SPIN),
    ValueRow(IDC_STAGE_ENEMY_DAMAGE_WAIT, S::Member<&StageData::m_nEnemyDamageWait>(), 0, 9999,
             IDC_STAGE_ENEMY_DAMAGE_WAIT_SPIN),
    ValueRow(IDC_STAGE_ENEMY_SAME_WAIT, S::Member<&StageData::m_nEnemySameCharaWait>(), 1, 9999,
             IDC_STAGE_ENEMY_SAME_WAIT_SPIN),
    CheckRow(IDC_STAGE_SHOW_STATUS, S::Member<&StageData::m_bShowStatus>()),
    ListComboRow(IDC_STAGE_BGM, S::Member<&StageData::m_nBgm>(), S::LocalList<&StageBasicLocals::m_cgBgmNames>())
        .Keep(),
    CheckRow(IDC_STAGE_BGM_LOOP, S::Member<&StageData::m_bBgmLoop>()),
    CheckRow(IDC_STAGE_BGM_KEEP, S::Member<&StageData::m_bBgmKeep>()),
    CheckRow(IDC_STAGE_NO_WAIT, S::Member<&StageData::m_bNoWaitAfterClear>()),
    CheckRow(IDC_STAGE_FROM_STOCK, S::Member<&StageData::m_bStatusFromStock>()),
    CheckRow(IDC_STAGE_TO_STOCK, S::Member<&StageData::m_bStatusToStock>()),
    CheckRow(IDC_STAGE_SHOW_STAGE, S::Member<&StageData::m_bShowStageText>()),
    CheckRow(IDC_STAGE_SHOW_READY, S::Member<&StageData::m_bShowReady>()),
    CheckRow(IDC_STAGE_SHOW_CLEAR, S::Member<&StageData::m_bShowClear>()),
    CheckRow(IDC_STAGE_SHOW_GAMEOVER, S::Member<&StageData::m_bShowGameOver>()),
    RankingRow(RANK_SCORE),
    RankingRow(RANK_TIME_LEFT),
    RankingRow(RANK_CLEAR_TIME),
    RankingRow(RANK_HP),
    RankingRow(RANK_SP),
};

// A field of one of the stage's removal rules: the rule and side from the index.
template <int32_t StageSubRecord::*M>
void* VanishFieldAt(const FieldBindTarget& t, int32_t nRule)
{
    // Null when the target has no record or the rule is outside 0..VANISH_RULE_COUNT-1; otherwise
    // the address of member M in that rule.
    if (!t.lpRecord || nRule < 0 || nRule >= VANISH_RULE_COUNT) return nullptr;
    return &(static_cast<StageData*>(t.lpRecord)->m_VanishRule[nRule].*M);
}
template <int32_t StageSubRecord::*M>
constexpr FieldRef VanishField(int32_t nRule)
{
    // The rule index travels as the FieldRef's argument and comes back as nRule in VanishFieldAt;
    // each vanish field binds as a 32-bit integer, matching the int32_t member pointer.
    return FieldRef{&VanishFieldAt<M>, nRule, FIELD_INT32};
}
constexpr FieldRow VanishOnRow(int32_t nRule, int32_t nSide)
{
    // Each rule has four consecutive IDs, one per side: rule 2, side 3 is IDC_STAGE_VANISH_ON +
    // 11.
    const WORD wId = static_cast<WORD>(IDC_STAGE_VANISH_ON + 4 * nRule + nSide);
    // Sides 0 to 2 bind left, right and top; any other side number binds the bottom flag.
    return nSide == 0   ? CheckRow(wId, VanishField<&StageSubRecord::m_bLeft>(nRule))
           : nSide == 1 ? CheckRow(wId, VanishField<&StageSubRecord::m_bRight>(nRule))
           : nSide == 2 ? CheckRow(wId, VanishField<&StageSubRecord::m_bTop>(nRule))
                        : CheckRow(wId, VanishField<&StageSubRecord::m_bBottom>(nRule));
}
constexpr FieldRow VanishRow(int32_t nRule, int32_t nSide)
{
    const int32_t i = 4 * nRule + nSide;
    const WORD wId = static_cast<WORD>(IDC_STAGE_VANISH + i), wSpin = static_cast<WORD>(IDC_STAGE_VANISH_SPIN + i);
    // Margins run from 0 to 99; value and spin IDs use the same offset, 4 x rule + side.
    return nSide == 0   ? ValueRow(wId, VanishField<&StageSubRecord::m_nLeftMargin>(nRule), 0, 99, wSpin)
           : nSide == 1 ? ValueRow(wId, VanishField<&StageSubRecord::m_nRightMargin>(nRule), 0, 99, wSpin)
           : nSide == 2 ? ValueRow(wId, VanishField<&StageSubRecord::m_nTopMargin>(nRule), 0, 99, wSpin)
                        : ValueRow(wId, VanishField<&StageSubRecord::m_nBottomMargin>(nRule), 0, 99, wSpin);
}
// Eight rows per rule: flag then margin for left, right, top and bottom in turn.
#define KS_VANISH_RULE(r) VanishOnRow(r, 0), VanishRow(r, 0), VanishOnRow(r, 1), VanishRow(r, 1), \
    VanishOnRow(r, 2), VanishRow(r, 2), VanishOnRow(r, 3), VanishRow(r, 3)

// Frame rate runs from 30 to 120; the five removal rules add 40 rows after the five general ones.
const FieldRow StageAdvancedRows[] = {
    ValueRow(IDC_STAGE_FRAME_RATE, A::Member<&StageData::m_nFrameRate>(), 30, 120, IDC_STAGE_FRAME_RATE_SPIN),
    ComboRow(IDC_STAGE_HIT_LEVEL, A::Member<&StageData::m_nHitLevel>(), HitLevelNames, 1),
    ComboRow(IDC_STAGE_SHOT_PRECISION, A::Member<&StageData::m_nShotPrecision>(), ShotPrecisionNames),
    CheckRow(IDC_STAGE_USE_Z, A::Member<&StageData::m_bUseZ>()),
    CheckRow(IDC_STAGE_NO_DAMAGE_OFF_SCREEN, A::Member<&StageData::m_bNoDamageOffScreen>()),
    KS_VANISH_RULE(VANISH_ENEMY),
    KS_VANISH_RULE(VANISH_BLOCK_ENEMY),
    KS_VANISH_RULE(VANISH_ITEM),
    KS_VANISH_RULE(VANISH_HERO_SHOT),
    KS_VANISH_RULE(VANISH_ENEMY_SHOT),
};
#undef KS_VANISH_RULE
}  // namespace

// One entry per hit box, read by the row builders below through its member names: its controls,
// its m_nHitRange indexes and its largest size.
const HitRangeBox HitRangeBoxes[HIT_RANGE_BOX_COUNT] = {
    {12862, 1312, 1313, 11232, 11177, 1314, HIT_HERO_BLOCK_WALK_W, HIT_HERO_BLOCK_WALK_H, HIT_HERO_BLOCK_WALK_POS, 32, 16, 24, 0},
    {12863, 1315, 1316, 11237, 11182, 1317, HIT_HERO_BLOCK_FLY_W, HIT_HERO_BLOCK_FLY_H, HIT_HERO_BLOCK_FLY_POS, 32, 16, 16, 1},
    {12860, 1270, 1271, 11224, 11169, 1286, HIT_HERO_CHARA_WALK_W, HIT_HERO_CHARA_WALK_H, HIT_HERO_CHARA_WALK_POS, 32, 16, 24, 0},
    {12861, 1304, 1305, 11230, 11175, 1306, HIT_HERO_CHARA_FLY_W, HIT_HERO_CHARA_FLY_H, HIT_HERO_CHARA_FLY_POS, 32, 16, 16, 1},
    {1287, 1272, 1273, 11225, 11170, 0, HIT_HERO_ITEM_W, HIT_HERO_ITEM_H, -1, 32, 16, 16, 0},
    {1290, 1276, 1277, 11226, 11171, 0, HIT_HERO_SHOT_W, HIT_HERO_SHOT_H, -1, 32, 12, 8, 0},
    {1326, 1320, 1321, 11238, 11183, 1322, HIT_ENEMY_BLOCK_WALK_W, HIT_ENEMY_BLOCK_WALK_H, HIT_ENEMY_BLOCK_WALK_POS, 32, 16, 24, 0},
    {1327, 1323, 1324, 11239, 11184, 1325, HIT_ENEMY_BLOCK_FLY_W, HIT_ENEMY_BLOCK_FLY_H, HIT_ENEMY_BLOCK_FLY_POS, 32, 16, 16, 1},
    {1291, 1280, 1281, 11227, 11172, 1310, HIT_ENEMY_CHARA_WALK_W, HIT_ENEMY_CHARA_WALK_H, HIT_ENEMY_CHARA_WALK_POS, 32, 12, 24, 0},
    {1308, 1307, 1309, 11231, 11176, 1311, HIT_ENEMY_CHARA_FLY_W, HIT_ENEMY_CHARA_FLY_H, HIT_ENEMY_CHARA_FLY_POS, 32, 12, 16, 1},
    {1292, 1288, 1289, 11229, 11174, 0, HIT_ENEMY_SHOT_W, HIT_ENEMY_SHOT_H, -1, 32, 30, 30, 0},
    {1293, 1282, 1283, 11228, 11173, 0, HIT_ITEM_CHARA_W, HIT_ITEM_CHARA_H, -1, 32, 28, 28, 0},
    {1300, 1284, 1285, 11233, 11178, 0, HIT_HERO_SHOT_CHARA_W, HIT_HERO_SHOT_CHARA_H, -1, 16, 16, 16, 0},
    {1301, 1294, 1295, 11234, 11179, 0, HIT_HERO_SHOT_SHOT_W, HIT_HERO_SHOT_SHOT_H, -1, 16, 16, 16, 0},
    {1302, 1296, 1297, 11235, 11180, 0, HIT_ENEMY_SHOT_CHARA_W, HIT_ENEMY_SHOT_CHARA_H, -1, 16, 16, 16, 0},
    {1303, 1298, 1299, 11236, 11181, 0, HIT_ENEMY_SHOT_SHOT_W, HIT_ENEMY_SHOT_SHOT_H, -1, 16, 16, 16, 0},
};
// These hold the same control IDs, in the same order, as the display and colour combo rows at the
// end of StageAdvanced2Rows.
const WORD HitDisplayIds[HIT_DISPLAY_COUNT] = {1318, 1268, 1274, 1278};
const WORD HitColourIds[HIT_DISPLAY_COUNT] = {1319, 1269, 1275, 1279};

namespace {
constexpr FieldRef HitField(int32_t nField)
{
    // Each hit field is element nField of the stage's m_nHitRange array.
    return A::Element<&StageData::m_nHitRange>(nField);
}
FieldRow BoxWidthRow(int32_t n)
{
    const HitRangeBox& b = HitRangeBoxes[n];
    // Width and height each run from 1 to the box's own nMax.
    return ValueRow(b.wWidth, HitField(b.nWidthField), 1, b.nMax, b.wWidthSpin);
}
FieldRow BoxHeightRow(int32_t n)
{
    const HitRangeBox& b = HitRangeBoxes[n];
    return ValueRow(b.wHeight, HitField(b.nHeightField), 1, b.nMax, b.wHeightSpin);
}
FieldRow BoxPositionRow(int32_t n)
{
    return ComboRow(HitRangeBoxes[n].wPosition, HitField(HitRangeBoxes[n].nPositionField), RangePositionNames);
}
#define KS_BOX(n) BoxWidthRow(n), BoxHeightRow(n)

// Boxes 4, 5 and 10 to 15 get width and height only; the others also get a position combo. The
// last eight rows bind display and colour for each of the four displays.
const FieldRow StageAdvanced2Rows[] = {
    KS_BOX(0), BoxPositionRow(0), KS_BOX(1), BoxPositionRow(1), KS_BOX(2), BoxPositionRow(2),
    KS_BOX(3), BoxPositionRow(3), KS_BOX(4), KS_BOX(5),
    KS_BOX(6), BoxPositionRow(6), KS_BOX(7), BoxPositionRow(7), KS_BOX(8), BoxPositionRow(8),
    KS_BOX(9), BoxPositionRow(9), KS_BOX(10), KS_BOX(11), KS_BOX(12), KS_BOX(13), KS_BOX(14), KS_BOX(15),
    ComboRow(1318, HitField(HIT_HERO_BLOCK_DISPLAY), RangeDisplayNames),
    ComboRow(1319, HitField(HIT_HERO_BLOCK_COLOUR), RangeColourNames),
    ComboRow(1268, HitField(HIT_HERO_CHARA_DISPLAY), RangeDisplayNames),
    ComboRow(1269, HitField(HIT_HERO_CHARA_COLOUR), RangeColourNames),
    ComboRow(1274, HitField(HIT_HERO_ITEM_DISPLAY), RangeDisplayNames),
    ComboRow(1275, HitField(HIT_HERO_ITEM_COLOUR), RangeColourNames),
    ComboRow(1278, HitField(HIT_HERO_SHOT_DISPLAY), RangeDisplayNames),
    ComboRow(1279, HitField(HIT_HERO_SHOT_COLOUR), RangeColourNames),
};
#undef KS_BOX

// The image path takes up to MAX_PATH characters, the colour 16 to 207, and scrolling ±640 across
// and ±480 down in steps of 0.01.
const FieldRow StageBackgroundRows[] = {
    CheckRow(IDC_BACKGROUND_SHOWN, B::Member<&StageBackgroundRecord::m_bShown>()),
    TextRow(IDC_BACKGROUND_FILE, B::Member<&StageBackgroundRecord::m_strImage>(), MAX_PATH, 0),
    CheckRow(IDC_BACKGROUND_COLOUR_FILL, B::Member<&StageBackgroundRecord::m_bColourFill>()),
    ValueRow(IDC_BACKGROUND_COLOUR, B::Member<&StageBackgroundRecord::m_nColour>(), 16, 207, IDC_BACKGROUND_COLOUR_SPIN),
    CheckRow(IDC_BACKGROUND_FRONT, B::Member<&StageBackgroundRecord::m_bFront>()),
    ValueRow(IDC_BACKGROUND_SCROLL_X, B::Member<&StageBackgroundRecord::m_dScrollX>(), -640.0, 640.0,
             IDC_BACKGROUND_SCROLL_X_SPIN, 0.01),
    CheckRow(IDC_BACKGROUND_AUTO_X, B::Member<&StageBackgroundRecord::m_bAutoScrollX>()),
    ValueRow(IDC_BACKGROUND_SCROLL_Y, B::Member<&StageBackgroundRecord::m_dScrollY>(), -480.0, 480.0,
             IDC_BACKGROUND_SCROLL_Y_SPIN, 0.01),
    CheckRow(IDC_BACKGROUND_AUTO_Y, B::Member<&StageBackgroundRecord::m_bAutoScrollY>()),
};
}  // namespace

// The basic table binds a StageData and a StageBasicLocals together; each of the other three binds
// a single record.
const FieldTable<StageData, StageBasicLocals> StageBasicFields =
    TableOf<StageData, StageBasicLocals>(StageBasicRows);
const FieldTable<StageData> StageAdvancedFields = TableOf<StageData>(StageAdvancedRows);
const FieldTable<StageData> StageAdvanced2Fields = TableOf<StageData>(StageAdvanced2Rows);
const FieldTable<StageBackgroundRecord> StageBackgroundFields = TableOf<StageBackgroundRecord>(StageBackgroundRows);
