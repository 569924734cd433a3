// The choice tables of block, character and item definitions and of their
// inheritance sources: lengths, terminators and sampled rows.
#include <gtest/gtest.h>

#include "datamodel/DefinitionVocabulary.h"
#include "datamodel/VocabularyTable.h"

namespace {

// count is the number of rows in front of the terminators, and terminators is the number of empty
// strings that must follow them.
struct Table {
    const char* name;
    const char* const* table;
    int32_t count;
    int32_t terminators;
    const char* first;
    const char* last;
};

// GiantSizeNames and GiantOnlySizeNames are the only tables here that expect two terminating empty
// strings; every other table expects one.
const Table kTables[] = {
    {"BlockGraphicSheetNames", BlockGraphicSheetNames, GRAPHIC_SHEET_COUNT, 1, "ブロック", "専用bmp"},
    {"GraphicSheetNames", GraphicSheetNames, GRAPHIC_SHEET_COUNT, 1, "ブロック", "専用bmp"},
    {"TransparentNames", TransparentNames, ON_OFF_COUNT, 1, "OFF", "ON"},
    {"FlowOnOffNames", FlowOnOffNames, ON_OFF_COUNT, 1, "OFF", "ON"},
    {"EmblemShowNames", EmblemShowNames, EMBLEM_SHOW_COUNT, 1, "表示しない", "エディターでのみ表示"},
    {"BlockTypeNames", BlockTypeNames, BLOCK_TYPE_COUNT, 1, "当たらない", "主人公が当たると即死"},
    {"ImmuneFactionNames", ImmuneFactionNames, IMMUNE_FACTION_COUNT, 1, "なし", "7"},
    {"BlockActionNames", BlockActionNames, BLOCK_ACTION_COUNT, 1, "なし", "右移動 X=移動速度"},
    {"ItemPaletteNames", ItemPaletteNames, ITEM_PALETTE_COUNT, 1, "なし", "ステージパレット"},
    {"CommonItemPaletteNames", CommonItemPaletteNames, COMMON_ITEM_PALETTE_COUNT, 1, "なし", "コモンパレット"},
    {"CharaControlNames", CharaControlNames, CHARA_CONTROL_COUNT, 1, "プレイヤー", "コンピューター"},
    {"PlayerNumberNames", PlayerNumberNames, PLAYER_NUMBER_COUNT, 1, "1", "1"},
    {"FlyModeNames", FlyModeNames, FLY_MODE_COUNT, 1, "OFF", "ON (ブロックに当たると即死)"},
    {"InvincibleModeNames", InvincibleModeNames, INVINCIBLE_MODE_COUNT, 1, "OFF", "ON (ショットがすり抜ける)"},
    {"CharaOnOffNames", CharaOnOffNames, ON_OFF_COUNT, 1, "OFF", "ON"},
    {"GiantSizeNames", GiantSizeNames, GIANT_SIZE_COUNT, 2, "しない", "×100"},
    {"GiantOnlySizeNames", GiantOnlySizeNames, GIANT_ONLY_SIZE_COUNT, 2, "×4", "×100"},
    {"SightShapeNames", SightShapeNames, SIGHT_SHAPE_COUNT, 1, "画面内全て", "キャラの前方に正方形"},
    {"BodyHitRangeNames", BodyHitRangeNames, BODY_HIT_RANGE_COUNT, 1, "キャラ対キャラの当たり判定範囲（推奨）", "32×32"},
    {"ActRangeNames", ActRangeNames, ACT_RANGE_COUNT, 1, "画面内", "全範囲"},
    {"ActJudgeNames", ActJudgeNames, ACT_JUDGE_COUNT, 1, "範囲かグループが真なら成立", "範囲とグループが偽なら成立"},
    {"TakeTypeNames", TakeTypeNames, TAKE_TYPE_COUNT, 1, "1回だけ取れる", "取れない"},
    {"InheritSourceNames", InheritSourceNames, INHERIT_SOURCE_COUNT, 1, "継承しない", "ステージパレット"},
    {"InheritCommonNames", InheritCommonNames, INHERIT_COMMON_COUNT, 1, "継承しない", "コモンパレット"},
    {"InheritStageNames", InheritStageNames, INHERIT_STAGE_COUNT, 1, "継承しない", "ステージパレット"},
    {"InheritNoneNames", InheritNoneNames, INHERIT_NONE_COUNT, 1, "継承しない", "継承しない"},
};

// For each table the test expects CountTableRows to return exactly count, and it reads count +
// terminators entries, so every table must be at least that long.
TEST(DefinitionVocabulary, TablesListTheirRowsAndEndWithTheirTerminators)
{
    for (const Table& t : kTables) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.count, CountTableRows(t.table));
        // Each terminator is checked to be an empty string sitting directly after the last row.
        for (int32_t i = 0; i < t.terminators; ++i) EXPECT_STREQ("", t.table[t.count + i]);
        EXPECT_STREQ(t.first, t.table[0]);
        EXPECT_STREQ(t.last, t.table[t.count - 1]);
    }
    // Rows in the middle of a table are checked by index, since the loop above only looks at the
    // first and last rows.
    EXPECT_STREQ("ジャンプ X=高さ(hbl)", BlockActionNames[1]);
    EXPECT_STREQ("移動速度変更 X=％", BlockActionNames[3]);
    EXPECT_STREQ("一度範囲かグループが真になると、以後無条件で成立", ActJudgeNames[1]);
    EXPECT_STREQ("×9", GiantSizeNames[2]);
}

}  // namespace
