// Commands of damaged or foreign files: kinds outside the tables, stored values that
// name no row, missing blocks and parameters. A list rebuilds its lines on every
// refresh, so each must give a line (unknown names empty) and leave the Editor running.
#include <vector>

#include "datamodel/CommandKinds.h"
#include "datamodel/FlowVocabulary.h"
#include "tests/editor/commands/CommandLinesFixture.h"

namespace kstest {
namespace {

// A family and kind pair, held as signed bytes like the command's own fields, so that negative
// kinds such as -1 and -128 can be stored as they would be in a file.
struct KindCase {
    int8_t cFamily;
    int8_t cKind;
};

// Each pair below names a kind for which the list has no line of its own, and each must give an
// empty line rather than fail.
TEST_F(CommandLinesTest, AKindWithoutAFormatterShowsAnEmptyLine)
{
    // Kinds below, at and past each family's range, plus family 3, which has no kind table at all.
    const KindCase cases[] = {{0, 0}, {0, -1}, {0, 37}, {0, 99}, {0, -128}, {1, 0}, {1, 22}, {1, -5}, {3, 99}};
    for (const KindCase& c : cases) {
        // The cast to int is needed because an int8_t streams as a character, and the trace would
        // then not show the number.
        SCOPED_TRACE(testing::Message() << int(c.cFamily) << "/" << int(c.cKind));
        CommandRecord cmd;
        cmd.m_family = c.cFamily;
        cmd.m_kind = c.cKind;
        // Eighteen parameters, each 7, are given so that any empty line comes from the kind alone
        // and not from parameters that are missing.
        cmd.m_params.Resize(18, 7);
        EXPECT_EQ(Line(cmd), "");
    }
    // This is checked once after every pair, so a crash or a message box during any of them fails
    // the test.
    EXPECT_TRUE(EditorAlive());
}

// The cases are kept in a function-local static, so the vector is built once, on first use, and
// ValuesIn reads that same vector. Each case gives a name, a kind, a change made to the command,
// and the line that must come back.
const std::vector<LineCase>& DamagedCases()
{
    static const std::vector<LineCase> cases = {
        {"Direction40", CMD_MOVE_STRAIGHT, [](CommandRecord& c) { c.GetMove()->m_direction = 40; },
         "0 ◆ 直線移動 ◆  時0 速10"},
        {"DirectionNegative", CMD_MOVE_AVOID_OFFSCREEN, [](CommandRecord& c) { c.GetMove()->m_direction = -1; },
         "0 ◆ 画面外回避移動 ◆  時0 速10"},
        {"UnknownWayAndSetting", CMD_MOVE_STRAIGHT,
         [](CommandRecord& c) {
             // Both values are past their rows, and the expected line stops right after the kind's
             // name, with no direction, time or speed.
             c.GetMove()->m_specType = 9;
             c.GetMove()->m_settingType = 7;
         },
         "0 ◆ 直線移動 ◆"},
        {"StraightWithoutAMoveBlock", CMD_MOVE_STRAIGHT,
         [](CommandRecord& c) {
             // With no move block, the line falls back to its defaults for direction and speed,
             // while the time still comes from m_time, which is why 5 appears both first and after
             // 時.
             c.m_move.reset();
             c.m_time = 5;
         },
         "5 ◆ 直線移動 ◆ 前 時5 速10"},
        {"CircleWithoutAMoveBlock", CMD_MOVE_CIRCLE, [](CommandRecord& c) { c.m_move.reset(); },
         "0 ◆ 円移動 ◆ 時0 角0～0"},
        {"WarpWithoutAMoveBlock", CMD_WARP, [](CommandRecord& c) { c.m_move.reset(); },
         "0 ◆ ワープ ◆ 方向と距離で指定 前 距0"},
        {"WarpOfUnknownSettingAndCoordinates", CMD_WARP,
         [](CommandRecord& c) {
             // The way is known but the target is not, so the target's name is blank and the
             // coordinates read (0,0).
             c.GetMove()->m_specType = 2;
             c.GetMove()->m_targetType = 7;
         },
         "0 ◆ ワープ ◆ 目標座標で指定  (0,0)"},
        {"WarpOfAnUnknownWay", CMD_WARP, [](CommandRecord& c) { c.GetMove()->m_specType = -3; }, "0 ◆ ワープ ◆ "},
        {"ShotWithoutAShotBlock", CMD_SHOT, [](CommandRecord& c) { c.m_shot.reset(); },
         "0 ◆ ショット ◆ 直進A 数0(0) 前 速0 威0 直進"},
        {"ShotOfUnknownFormationDirectionAndMove", CMD_SHOT,
         [](CommandRecord& c) {
             // Each unknown value leaves an empty gap where its name would be, while the count,
             // speed and power still print.
             c.GetShot()->m_formation = -3;
             c.GetShot()->m_direction = 13;
             c.GetShot()->m_moveType = 50;
         },
         "0 ◆ ショット ◆  数0(0)  速0 威0 "},
        {"SwordType9", CMD_SWORD, [](CommandRecord& c) { c.GetShot()->m_moveType = 9; }, "0 ◆ ソード ◆  威0"},
        {"SwordWithoutAShotBlock", CMD_SWORD, [](CommandRecord& c) { c.m_shot.reset(); }, "0 ◆ ソード ◆ 剣 威0"},
        {"SummonIndex999", CMD_SUMMON_CHARA, [](CommandRecord& c) { c.GetShot()->m_summonIndex = 999; },
         "0 ◆ キャラ召喚 ◆ 「999 」"},
        {"SummonIndexNegative", CMD_SUMMON_ITEM, [](CommandRecord& c) { c.GetShot()->m_summonIndex = -1; },
         "0 ◆ アイテム召喚 ◆ 「-001 」"},
        {"SummonPalette5", CMD_SUMMON_BLOCK,
         [](CommandRecord& c) {
             // An unknown palette kind still shows the index, zero-padded to three digits.
             c.GetShot()->m_summonPaletteKind = 5;
             c.GetShot()->m_summonIndex = 1;
         },
         "0 ◆ ブロック召喚 ◆ 「001 」"},
        {"SummonWithoutAShotBlock", CMD_SUMMON_BLOCK, [](CommandRecord& c) { c.m_shot.reset(); },
         "0 ◆ ブロック召喚 ◆ 「000 」"},
        {"TurnNegative", CMD_TURN, [](CommandRecord& c) { c.m_params[0] = -1; }, "0 ◆ 向き変更 ◆ "},
        {"JumpOfAnUnknownType", CMD_JUMP, [](CommandRecord& c) { c.m_params[0] = 3; }, "? ◆ ジャンプ ◆"},
        {"FlowOperationUnknown", CMD_FLOW_OPERATION,
         [](CommandRecord& c) {
             // An unknown operation keeps only the ID-based form, with an empty name inside the
             // brackets.
             c.m_params[0] = 77;
             c.m_params[1] = 2;
             c.m_params[2] = 40;
         },
         "0 ◆ フローの操作 ◆  IDで指定()"},
        {"MessageOfAnUnknownDuration", CMD_MESSAGE, [](CommandRecord& c) { c.m_params[6] = 5; }, " ◆ メッセージ ◆ "},
        {"TargetUnknown", CMD_TARGET, [](CommandRecord& c) { c.m_params[0] = 9; }, "0 ◆ ターゲットの設定 ◆ "},
        {"StatusWithoutParameters", CMD_STATUS, [](CommandRecord& c) { c.m_params.clear(); },
         "0 ◆ ステータスの操作 ◆ 自分 の 「」を ＝ 0"},
        {"StatusOfUnknownRows", CMD_STATUS,
         [](CommandRecord& c) {
             // Unknown owner, variable and kind rows each blank out their own name, but the
             // surrounding particles stay in the line.
             c.m_params[4] = 99;
             c.m_params[5] = 9;
             c.m_params[6] = 2;
             c.m_params[12] = 1;
             c.m_params[13] = -2;
         },
         "0 ◆ ステータスの操作 ◆ 自分 の  を  ターゲット の "},
        {"StatusOfUnknownOwnersAndKinds", CMD_STATUS,
         [](CommandRecord& c) {
             c.m_params[3] = 5;
             c.m_params[6] = 2;
             c.m_params[12] = -1;
         },
         "0 ◆ ステータスの操作 ◆ ＝"},
        {"StatusOfAnUnknownLeftAndRightKind", CMD_STATUS,
         [](CommandRecord& c) {
             c.m_params[0] = 2;
             c.m_params[6] = 4;
         },
         "0 ◆ ステータスの操作 ◆ ＝"},
        {"StatusOfUnknownVariables", CMD_STATUS,
         [](CommandRecord& c) {
             // Variable indices 300 and -1 print as numbers in the 「」 brackets; the negative one
             // becomes -001.
             c.m_params[0] = 1;
             c.m_params[1] = 1;
             c.m_params[2] = 300;
             c.m_params[6] = 3;
             c.m_params[10] = 2;
             c.m_params[11] = -1;
         },
         "0 ◆ ステータスの操作 ◆ 「300 」を ＝ 「-001 」"},
        {"CharaVariable9", CMD_STATUS, [](CommandRecord& c) { c.m_params[2] = 9; },
         "0 ◆ ステータスの操作 ◆ 自分 の 「」を ＝ 0"},
        {"Giant0", CMD_STATUS2, [](CommandRecord& c) { c.m_params[1] = 5; },
         "0 ◆ ステータスの操作2 ◆ 自分 の 巨大化 を  にする"},
        {"StateOfAValueOutsideItsRange", CMD_STATUS2,
         [](CommandRecord& c) {
             c.m_params[1] = 1;
             c.m_params[2] = 2;
         },
         "0 ◆ ステータスの操作2 ◆ 自分 の 透明 を  にする"},
        {"State7AndSystemState2", CMD_STATUS2, [](CommandRecord& c) { c.m_params[1] = 7; },
         "0 ◆ ステータスの操作2 ◆ 自分 の  を  にする"},
        {"SystemState2", CMD_STATUS2,
         [](CommandRecord& c) {
             c.m_params[0] = 2;
             c.m_params[1] = 2;
         },
         "0 ◆ ステータスの操作2 ◆  を  にする"},
        {"Status2OfAnUnknownOwner", CMD_STATUS2, [](CommandRecord& c) { c.m_params[0] = 3; },
         "0 ◆ ステータスの操作2 ◆"},
        {"GetItemOfAnUnknownPalette", CMD_GET_ITEM,
         [](CommandRecord& c) {
             c.m_params[0] = 2;
             c.m_params[1] = 1;
         },
         "0 ◆ アイテムの取得 ◆ 「001 」"},
        {"AnimeSetNegative", CMD_CHANGE_ANIME_SET, [](CommandRecord& c) { c.m_params[0] = -1; },
         "0 ◆ 基本アニメセットの変更 ◆ "},
        {"Anime999", CMD_PLAY_ANIME, [](CommandRecord& c) { c.m_params[0] = 999; }, "0 ◆ アニメの実行 ◆ "},
        {"Effect999", CMD_PLAY_EFFECT, [](CommandRecord& c) { c.m_params[0] = 999; }, "0 ◆ エフェクトの実行 ◆ "},
        {"CharaEffect999OfAnUnknownMode", CMD_PLAY_CHARA_EFFECT,
         [](CommandRecord& c) {
             c.m_params[0] = 999;
             c.m_params[1] = 7;
         },
         "0 ◆ キャラエフェクトの実行 ◆  "},
        {"ScrEffectNegative", CMD_PLAY_SCR_EFFECT, [](CommandRecord& c) { c.m_params[0] = -4; },
         "0 ◆ 画面エフェクトの実行 ◆ "},
        {"Picture999", CMD_SHOW_PICTURE,
         [](CommandRecord& c) {
             // The leading figure comes from params[9], so 70000 shows first even though picture
             // 999 has no name.
             c.m_params[0] = 999;
             c.m_params[8] = 2;
             c.m_params[9] = 70000;
         },
         "70000 ◆ ピクチャーの表示 ◆ "},
        {"ScreenColourOfHugeTimes", CMD_SCREEN_COLOUR,
         [](CommandRecord& c) {
             // Two times of 2000000000 give a leading figure of 2147483647, the largest int32, not
             // a wrapped value. The count after × keeps its stored number.
             c.m_params[5] = 2000000000;
             c.m_params[6] = 1;
             c.m_params[7] = 2000000000;
         },
         "2147483647 ◆ 画面の色を変更 ◆ R0 G0 B0 0% 瞬間表示 × 2000000000"},
        {"BackgroundUnknown", CMD_CHANGE_BACKGROUND, [](CommandRecord& c) { c.m_params[1] = 9; },
         "0 ◆ 背景の変更 ◆ 0番 を "},
        {"Sound999", CMD_PLAY_SOUND, [](CommandRecord& c) { c.m_params[0] = 999; }, "0 ◆ 効果音の再生 ◆ "},
        {"BgmWithoutParameters", CMD_PLAY_BGM, [](CommandRecord& c) { c.m_params.clear(); }, "0 ◆ BGMの再生 ◆ なし"},
    };
    // A reference to the static is returned, so it stays valid for as long as the suite runs.
    return cases;
}

// Unknown names are empty.
INSTANTIATE_TEST_SUITE_P(Damaged, CommandLineCaseTest, ::testing::ValuesIn(DamagedCases()), LineCaseName);

// The system-state rows are filled at start-up; before that, a line must still build, with empty
// names.
TEST_F(CommandLinesTest, TheSystemStatesNameNothingBeforeTheStartUpFillsThem)
{
    // The table as it is before the start-up's call: rows without names or values.
    SystemStatus2Table[0] = StateRow();
    // params[0] = 2 selects the system-state owner, as in the SystemState2 case, and params[2] = 1
    // picks a value that has no name yet.
    CommandRecord cmd = Command(CMD_STATUS2);
    cmd.m_params[0] = 2;
    cmd.m_params[2] = 1;
    EXPECT_EQ(Line(cmd), "0 ◆ ステータスの操作2 ◆  を  にする");
    EXPECT_TRUE(EditorAlive());
}

}  // namespace
}  // namespace kstest
