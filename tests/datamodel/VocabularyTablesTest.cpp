// The fixed vocabulary, path and option tables: lengths, terminators, sampled rows
// and the checked look-ups that stand between stored values and the tables.
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/ConditionVocabulary.h"
#include "datamodel/FlowVocabulary.h"
#include "datamodel/MoveVocabulary.h"
#include "datamodel/PathTable.h"
#include "datamodel/SystemOptionTables.h"
#include "datamodel/VocabularyTable.h"
#include "library/core/SerializableRecord.h"
#include "library/core/StringUtil.h"
#include "tests/support/TestSupport.h"

namespace {

// Copies a C string without its terminator, so that Hex shows exactly the bytes of the text.
std::vector<uint8_t> Bytes(const char* sz)
{
    return std::vector<uint8_t>(sz, sz + strlen(sz));
}

// One expected table: a name for the failure trace, the table itself, its count constant, and the
// texts of its first and last rows.
struct TerminatedTable {
    const char* name;
    const char* const* table;
    int32_t count;
    const char* first;
    const char* last;
};

// Every combo-box table: the stated number of choices, none of them empty, then the
// one empty terminator.
const TerminatedTable kTerminatedTables[] = {
    {"CharaStateNames", CharaStateNames, CHARA_STATE_COUNT, "左向き", "画面内にいる"},
    {"FlowOperationNames", FlowOperationNames, FLOW_OPERATION_COUNT, "開始", "永久停止"},
    {"FlowOperationTargetNames", FlowOperationTargetNames, FLOW_OPERATION_TARGET_COUNT, "このフロー", "IDで指定"},
    {"SubjectNames", SubjectNames, SUBJECT_COUNT, "自分", "ターゲット"},
    {"SubjectSystemNames", SubjectSystemNames, SUBJECT_SYSTEM_COUNT, "自分", "システム"},
    {"HeroSubjectNames", HeroSubjectNames, SUBJECT_COUNT, "主人公", "ターゲット"},
    {"HeroSubjectSystemNames", HeroSubjectSystemNames, SUBJECT_SYSTEM_COUNT, "主人公", "システム"},
    {"StatusOperandTypeNames", StatusOperandTypeNames, STATUS_OPERAND_TYPE_COUNT, "ステータス", "変数"},
    {"ValueOperandTypeNames", ValueOperandTypeNames, VALUE_OPERAND_TYPE_COUNT, "定数", "変数"},
    {"VariableScopeNames", VariableScopeNames, VARIABLE_SCOPE_COUNT, "コモン変数", "ステージ変数"},
    {"StatusCalcModeNames", StatusCalcModeNames, STATUS_CALC_MODE_COUNT, "通常の計算", "現在値に対する％で指定"},
    {"SingleOnNames", SingleOnNames, SINGLE_ON_COUNT, "ON", "ON"},
    {"StageClearNames", StageClearNames, STAGE_CLEAR_COUNT, "次のステージへ", "ワールドクリア"},
    {"MessagePositionNames", MessagePositionNames, MESSAGE_POSITION_COUNT, "画面中央に表示", "ステージ座標で指定"},
    {"MessageDurationNames", MessageDurationNames, MESSAGE_DURATION_COUNT, "進行キーが押されるまで表示", "時間で指定"},
    {"TargetSettingNames", TargetSettingNames, TARGET_SETTING_COUNT, "主人公", "キャラ(キャラIDで指定)"},
    {"TargetRangeNames", TargetRangeNames, TARGET_RANGE_COUNT, "全範囲（画面内のキャラ優先）", "画面内のみ"},
    {"GetItemPaletteNames", GetItemPaletteNames, GET_ITEM_PALETTE_COUNT, "コモンパレット", "ステージパレット"},
    {"GetItemPaletteCommonNames", GetItemPaletteCommonNames, GET_ITEM_PALETTE_COMMON_COUNT, "コモンパレット", "コモンパレット"},
    {"PicturePositionNames", PicturePositionNames, PICTURE_POSITION_COUNT, "画面中央に表示", "ステージ座標で指定"},
    {"PictureDurationNames", PictureDurationNames, PICTURE_DURATION_COUNT, "進行キーが押されるまで表示", "時間で指定"},
    {"EffectPlayModeNames", EffectPlayModeNames, EFFECT_PLAY_MODE_COUNT, "通常実行", "往復実行"},
    {"BackgroundShowNames", BackgroundShowNames, BACKGROUND_SHOW_COUNT, "表示", "反転(表示⇔非表示)"},
    {"ComparisonNames", ComparisonNames, COMPARISON_COUNT, "である", "より下"},
    {"IfNames", IfNames, IF_COUNT, "なら", "でないなら"},
    {"ConditionJudgeNames", ConditionJudgeNames, CONDITION_JUDGE_COUNT, "全ての条件が真なら成立", "1つ以上の条件が真なら成立"},
    {"DistanceAxisNames", DistanceAxisNames, DISTANCE_AXIS_COUNT, "横", "円"},
    {"DistanceRangeNames", DistanceRangeNames, DISTANCE_RANGE_COUNT, "以内", "外"},
    {"MoveSetTypeNames", MoveSetTypeNames, MOVE_SET_TYPE_COUNT, "方向で指定", "目標座標で指定"},
    {"WarpSettingNames", WarpSettingNames, WARP_SETTING_COUNT, "方向と距離で指定", "目標座標で指定"},
    {"MoveDirectionNames", MoveDirectionNames, MOVE_DIRECTION_COUNT, "前", "入力方向"},
    {"MoveTargetTypeNames", MoveTargetTypeNames, MOVE_TARGET_TYPE_COUNT, "配置位置からの相対座標", "画面座標"},
    {"CoordinateTypeNames", CoordinateTypeNames, COORDINATE_TYPE_COUNT, "相対座標", "画面座標"},
    {"RotationDirectionNames", RotationDirectionNames, ROTATION_DIRECTION_COUNT, "右回り", "左向きなら左回り、右向きなら右回り"},
    {"SpeedSetTypeNames", SpeedSetTypeNames, SPEED_SET_TYPE_COUNT, "時間と速度を指定", "速度と距離を指定"},
    {"CircleSetTypeNames", CircleSetTypeNames, CIRCLE_SET_TYPE_COUNT, "時間を指定", "速度を指定"},
    {"DistanceUnitNames", DistanceUnitNames, DISTANCE_UNIT_COUNT, "(hbl)で指定", "(dot)で指定"},
    {"TurnDirectionNames", TurnDirectionNames, TURN_DIRECTION_COUNT, "左を向く", "最後にブロックが当たった方の逆を向く"},
    {"JumpTypeNames", JumpTypeNames, JUMP_TYPE_COUNT, "高さがキーで調節できない", "慣性移動速度に応じて高さを決定(主人公のみ有効)"},
    {"ColourNameTable", ColourNameTable, COLOUR_NAME_COUNT, "なし", "4色"},
    {"BitmapModeTable", BitmapModeTable, BITMAP_MODE_COUNT, "256色(8bit) カラーパレットあり", "1677万色(24bit) カラーパレットなし"},
    {"FontFaceTable", FontFaceTable, FONT_FACE_COUNT, "System", "Sydnie"},
};

// CountTableRows stops at the first empty string. The count check holds only if the terminator
// sits exactly at count and no row before it is empty.
TEST(VocabularyTables, EveryChoiceTableListsItsRowsAndEndsWithOneEmptyString)
{
    for (const TerminatedTable& t : kTerminatedTables) {
        // Adds the table's name to every failure inside this loop.
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.count, CountTableRows(t.table));
        EXPECT_STREQ("", t.table[t.count]);
        EXPECT_STREQ(t.first, t.table[0]);
        EXPECT_STREQ(t.last, t.table[t.count - 1]);
        // An empty row earlier in a table would make CountTableRows stop short of the real
        // choices.
        for (int32_t i = 0; i < t.count; ++i) EXPECT_STRNE("", t.table[i]) << "row " << i;
    }
}

TEST(VocabularyTables, CheckedTextNeverReadsPastATable)
{
    // An index inside the table returns its row. Negative indices, the count itself and both int32
    // extremes return the empty string instead of reading past the table.
    EXPECT_STREQ("右下", TableText(MoveDirectionNames, MOVE_DIRECTION_COUNT, 11));
    for (int32_t bad : {-1, MOVE_DIRECTION_COUNT, MOVE_DIRECTION_COUNT + 1, INT_MAX, INT_MIN})
        EXPECT_STREQ("", TableText(MoveDirectionNames, MOVE_DIRECTION_COUNT, bad)) << bad;
    EXPECT_TRUE(IsTableRow(0, 1));
    EXPECT_FALSE(IsTableRow(-1, 1));  // compared unsigned
}

TEST(VocabularyTables, SampledRowsOfTheFlowAndMoveTables)
{
    EXPECT_STREQ("入力方向", MoveDirectionNames[MOVE_DIRECTION_INPUT]);
    EXPECT_STREQ("後Y", MoveDirectionNames[5]);
    EXPECT_STREQ("ステージ座標で指定", MessagePositionNames[8]);
    EXPECT_STREQ("自分の中心に表示", MessagePositionNames[3]);
    EXPECT_STREQ("ターゲットからの方向と距離で指定", WarpSettingNames[1]);
    EXPECT_STREQ("高さがキーで調節できる(主人公のみ有効)", JumpTypeNames[1]);
    EXPECT_STREQ("最後にブロックが当たった方を向く", TurnDirectionNames[4]);
    EXPECT_STREQ("ブロックに乗っている(ブロックキャラも含む)", CharaStateNames[2]);
    EXPECT_STREQ("前Y", DistanceAxisNames[4]);
    EXPECT_STREQ("より上", ComparisonNames[4]);
}

// Row 0 is empty, so CountTableRows would report 0 for this table. It is therefore checked row by
// row against CONDITION_KIND_COUNT: one empty row and seven names.
TEST(VocabularyTables, ConditionKindsHaveAnEmptyRowZeroAndSevenNames)
{
    EXPECT_STREQ("", ConditionKindNames[0]);
    EXPECT_STREQ("コモン変数条件", ConditionKindNames[CONDITION_COMMON_VARIABLE]);
    EXPECT_STREQ("ステータス条件2", ConditionKindNames[CONDITION_STATUS2]);
    EXPECT_STREQ("ステータス条件3", ConditionKindNames[CONDITION_STATUS3]);
    EXPECT_STREQ("距離条件", ConditionKindNames[CONDITION_DISTANCE]);
    EXPECT_EQ(8, CONDITION_KIND_COUNT);
    for (int32_t k = 1; k < CONDITION_KIND_COUNT; ++k) EXPECT_STRNE("", ConditionKindNames[k]);
}

TEST(VocabularyTables, StatusListsCarryTheirRanges)
{
    EXPECT_EQ(15, CHARA_STATUS_COUNT);
    EXPECT_STREQ("キャラ変数", CharaStatusTable[0].m_strName);
    EXPECT_STREQ("獲得スコア", CharaStatusTable[14].m_strName);
    // A mark number is stored from 0 to 119, and its operand range is separate from its value
    // range.
    const StatusRow& mark = CharaStatusTable[7];
    EXPECT_STREQ("マーク番号", mark.m_strName);
    EXPECT_EQ(0, mark.m_nValueMin);
    EXPECT_EQ(119, mark.m_nValueMax);
    // The editors' change range of a mark number reaches -121, below the mark numbers.
    EXPECT_EQ(-121, mark.m_nOperandMin);
    EXPECT_EQ(119, mark.m_nOperandMax);
    EXPECT_EQ(0, mark.m_bPercentage);
    const StatusRow& impact = CharaStatusTable[10];
    EXPECT_STREQ("体当たりの衝撃", impact.m_strName);
    EXPECT_EQ(-20, impact.m_nValueMin);
    // This row carries the percentage flag, unlike the mark-number row.
    EXPECT_EQ(1, impact.m_bPercentage);

    // Only HP and SP have a maximum, so only they offer a percentage in conditions.
    for (int32_t i = 0; i < CHARA_STATUS_COUNT; ++i) {
        EXPECT_EQ(i == 1 || i == 2 ? 1 : 0, CharaStatusTable[i].m_bHasMaximum) << i;
        // The reserved column is 0 in every row, and each row's minima never exceed its maxima.
        EXPECT_EQ(0, CharaStatusTable[i].m_nReserved);
        EXPECT_LE(CharaStatusTable[i].m_nValueMin, CharaStatusTable[i].m_nValueMax);
        EXPECT_LE(CharaStatusTable[i].m_nOperandMin, CharaStatusTable[i].m_nOperandMax);
    }

    // Only rows 0 to 4 exist for the system owner, which is why row 5 below yields nullptr.
    EXPECT_EQ(5, SYSTEM_VALUE_COUNT);
    EXPECT_STREQ("時間", SystemValueTable[0].m_strName);
    EXPECT_EQ(999, SystemValueTable[0].m_nValueMax);
    EXPECT_STREQ("横スクロール速度", SystemValueTable[1].m_strName);
    EXPECT_EQ(-480, SystemValueTable[1].m_nValueMin);
    EXPECT_STREQ("残り人数", SystemValueTable[4].m_strName);
    EXPECT_EQ(-99, SystemValueTable[4].m_nOperandMin);

    // The owner picks the list; a row outside the owner's list is no row.
    EXPECT_EQ(&SystemValueTable[3], StatusListRow(OWNER_SYSTEM, 3));
    EXPECT_EQ(&CharaStatusTable[12], StatusListRow(OWNER_TARGET, 12));
    EXPECT_EQ(nullptr, StatusListRow(OWNER_SYSTEM, 5));
    // The character statuses run from 0 to 14, so 15 and -1 are no rows.
    EXPECT_EQ(nullptr, StatusListRow(OWNER_SELF, 15));
    EXPECT_EQ(nullptr, StatusListRow(OWNER_SELF, -1));
}

TEST(VocabularyTables, CharacterStatesNameTheirValues)
{
    const StateRow& giant = CharaStatus2Table[5];
    EXPECT_EQ("巨大化", giant.m_strName);
    // ValueName takes the state's value, not an index into the names. Value 1 gives the first
    // name, and 0 and 11, outside 1 to 10, give the empty string.
    EXPECT_EQ(1, giant.m_nMin);
    EXPECT_EQ(10, giant.m_nMax);
    EXPECT_EQ(1, giant.m_nDefault);
    ASSERT_EQ(10u, giant.m_vValueNames.size());
    EXPECT_STREQ("しない", giant.ValueName(1));
    EXPECT_STREQ("×16", giant.ValueName(4));
    EXPECT_STREQ("×100", giant.ValueName(10));
    EXPECT_STREQ("", giant.ValueName(0));
    EXPECT_STREQ("", giant.ValueName(11));

    const StateRow& vanish = CharaStatus2Table[0];
    EXPECT_EQ("消滅", vanish.m_strName);
    // A state with the range 0 to 0 has exactly one value name.
    EXPECT_EQ(0, vanish.m_nMax);
    EXPECT_STREQ("ON", vanish.ValueName(0));

    const StateRow& flying = CharaStatus2Table[3];
    EXPECT_EQ("飛行", flying.m_strName);
    ASSERT_EQ(4u, flying.m_vValueNames.size());
    EXPECT_STREQ("ON (ブロックに当たると即死)", flying.ValueName(3));
    EXPECT_STREQ("ON (ショットがすり抜ける)", CharaStatus2Table[4].ValueName(2));
    EXPECT_EQ("オートスクロールとシンクロ", CharaStatus2Table[6].m_strName);

    // Every state names each of its values.
    for (const StateRow& row : CharaStatus2Table)
        EXPECT_EQ(static_cast<size_t>(row.m_nMax - row.m_nMin + 1), row.m_vValueNames.size()) << row.m_strName;
}

TEST(VocabularyTables, SystemStatesAreEmptyUntilTheStartUpFillsThem)
{
    for (const StateRow& row : SystemStatus2Table) {
        EXPECT_EQ("", row.m_strName);
        EXPECT_TRUE(row.m_vValueNames.empty());
    }
    // The scroll names are given as an empty-terminated list, like the combo-box tables.
    const char* const scrollKinds[] = {"主人公の位置に合わせてスクロール", "オートスクロール", ""};
    FillSystemStatus2Table(scrollKinds);
    // The two row names come from FillSystemStatus2Table itself, not from the list passed in.
    EXPECT_EQ("横スクロール", SystemStatus2Table[0].m_strName);
    EXPECT_EQ("縦スクロール", SystemStatus2Table[1].m_strName);
    for (const StateRow& row : SystemStatus2Table) {
        EXPECT_EQ(0, row.m_nMin);
        EXPECT_EQ(1, row.m_nMax);
        EXPECT_EQ(0, row.m_nDefault);
        // Both system rows share the two passed names as their values 0 and 1.
        EXPECT_STREQ("主人公の位置に合わせてスクロール", row.ValueName(0));
        EXPECT_STREQ("オートスクロール", row.ValueName(1));
    }
    EXPECT_EQ(&SystemStatus2Table[1], StateListRow(OWNER_SYSTEM, 1));
    // Only two system states exist. For the other owners the character states apply, and row 7
    // lies past them.
    EXPECT_EQ(nullptr, StateListRow(OWNER_SYSTEM, 2));
    EXPECT_EQ(&CharaStatus2Table[6], StateListRow(OWNER_SELF, 6));
    EXPECT_EQ(nullptr, StateListRow(OWNER_TARGET, 7));
}

TEST(PathTables, FortySevenPathsWithDataAndTemplatePairs)
{
    EXPECT_EQ(47, PATH_TABLE_COUNT);
    EXPECT_STREQ("data\\", PathTable[PATH_DATA_DIR]);
    EXPECT_STREQ("default\\", PathTable[PATH_DEFAULT_DIR]);
    EXPECT_STREQ("data\\stg4\\old_ver\\", PathTable[PATH_OLD_VERSION_DIR]);
    EXPECT_STREQ("e_data\\EditConfig.dat", PathTable[PATH_EDIT_CONFIG]);
    EXPECT_STREQ("data\\CommonPalette.cplt4", PathTable[PATH_COMMON_PALETTE]);
    EXPECT_STREQ("data\\stg4\\Default.stg4_***", PathTable[PATH_DEFAULT_STAGE]);
    EXPECT_STREQ("data\\database\\Bmp_CharaExc.dat", PathTable[PATH_CHARA_EXC_BMP]);
    EXPECT_STREQ("default\\database\\Bgm.dat", PathTable[PATH_BGM_DEFAULT]);
    EXPECT_STREQ("data\\System.dat", PathTable[PATH_SYSTEM]);
    EXPECT_STREQ("data\\stg4\\c", PathTable[PATH_CHALLENGE_STAGE_PREFIX]);
    EXPECT_STREQ("user_data\\story\\Story", PathTable[PATH_STORY_SAVE_PREFIX]);
    EXPECT_STREQ("user_data\\", PathTable[PATH_USER_DATA_DIR]);
    EXPECT_STREQ("user_data\\Boot.dat", PathTable[PATH_BOOT]);
    for (int32_t i = 0; i < PATH_TABLE_COUNT; ++i) EXPECT_STRNE("", PathTable[i]) << i;

    // Entries 5 to 36: a data file, then the same file under default.
    for (int32_t i = PATH_PRJ_OPTION; i <= PATH_SYSTEM; i += 2) {
        // "data\\" is 5 characters, so substr(5) keeps the rest of the path. For example,
        // "data\\System.dat" must be followed by "default\\System.dat".
        std::string data = PathTable[i];
        // ASSERT ends the test at the first entry in the pair range that does not start with data.
        ASSERT_EQ(0u, data.find("data\\")) << i;
        EXPECT_EQ("default\\" + data.substr(5), PathTable[i + 1]) << i;
    }
    // The player's files all lie under user_data.
    for (int32_t i = PATH_RANKING_STORY_DIR; i <= PATH_BOOT; ++i)
        EXPECT_EQ(0u, std::string(PathTable[i]).find("user_data\\")) << i;
}

TEST(PathTables, ExtensionsAndTheStoredStageExtension)
{
    EXPECT_EQ(4, EXTENSION_TABLE_COUNT);
    EXPECT_STREQ("cplt4", ExtensionTable[EXT_COMMON_PALETTE]);
    EXPECT_STREQ("stg4", ExtensionTable[EXT_STAGE]);
    EXPECT_STREQ("plt4", ExtensionTable[EXT_STAGE_PALETTE]);
    EXPECT_STREQ("rkg", ExtensionTable[EXT_RANKING]);
    std::string ext;
    // %03d pads the version to three digits, so 501 gives "stg4_501", the form stored as the
    // FreeStage default in the system tests.
    FormatString(ext, "%s_%03d", ExtensionTable[EXT_STAGE], DATA_VERSION);
    EXPECT_EQ("stg4_501", ext);
}

TEST(PathTables, ColourNamesFeedTenChoices)
{
    EXPECT_EQ(10, CountTableRows(ColourNameTable));
    EXPECT_STREQ("白", ColourNameTable[1]);
    EXPECT_STREQ("青紫", ColourNameTable[8]);
    EXPECT_STREQ("", ColourNameTable[10]);
}

TEST(SystemOptionTables, FontFacesAndBitmapModes)
{
    // 122 faces means the valid indices run from 0 to 121.
    EXPECT_EQ(122, CountTableRows(FontFaceTable));
    EXPECT_EQ(2, CountTableRows(BitmapModeTable));
    EXPECT_STREQ("ＭＳ Ｐゴシック", FontFaceTable[FONT_FACE_DEFAULT]);
    EXPECT_STREQ("ＭＳ ゴシック", FontFaceTable[59]);
    EXPECT_STREQ("FixedSys", FontFaceTable[2]);
    EXPECT_STREQ("Times New Roman Baltic", FontFaceTable[37]);
    EXPECT_STREQ("MS UI Gothic", FontFaceTable[61]);
    EXPECT_STREQ("メイリオ", FontFaceTable[100]);
    EXPECT_STREQ("HGS創英ﾌﾟﾚｾﾞﾝｽEB", FontFaceTable[119]);
    EXPECT_STREQ("OCRB", FontFaceTable[120]);

    // The names reach the font functions as Shift-JIS, half-width kana as single bytes.
    EXPECT_EQ(kstest::Hex(Bytes("\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E")),
              kstest::Hex(Bytes(FontFaceTable[60])));
    EXPECT_EQ("48 47 BA DE BC AF B8 45", kstest::Hex(Bytes(FontFaceTable[86])));
}

TEST(SystemOptionTables, AStoredFontOutsideTheTableNamesTheDefaultFace)
{
    // The first and last valid rows return their own names.
    EXPECT_STREQ("ＭＳ ゴシック", FontFaceName(59));
    EXPECT_STREQ("Sydnie", FontFaceName(121));
    // Negative values, 122 just past the table, and both int32 extremes all fall back to the
    // default face.
    for (int32_t bad : {-1, 122, 1000, INT_MIN, INT_MAX})
        EXPECT_STREQ("ＭＳ Ｐゴシック", FontFaceName(bad)) << bad;
}

}  // namespace
