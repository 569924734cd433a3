// The line of every command kind, record to line, over the small project of the
// fixture; the item kinds that stand for character kinds show the same lines.
#include <set>
#include <vector>

#include "datamodel/CommandKinds.h"
#include "editor/commands/CommandTextFormatter.h"
#include "tests/editor/commands/CommandLinesFixture.h"

namespace kstest {
namespace {

// Needs a kind for which Command made a move block: the move kinds or warp.
cEdMove& Move(CommandRecord& c)
{
    return *c.GetMove();
}

cEdShot& Shot(CommandRecord& c)
{
    // Needs a kind for which Command made a shot block: shot through item summon.
    return *c.GetShot();
}

void Params(CommandRecord& c, std::initializer_list<std::pair<int, int32_t>> values)
{
    // Writes each index and value pair into the parameters. Indices must be below the kind's
    // parameter count, and a later call overwrites an earlier one, as the status cases do to
    // NewStatus's values.
    for (const auto& v : values) c.m_params[v.first] = v.second;
}

// A move by speed and distance.
void SpeedDistance(CommandRecord& c, int16_t nSpeed, int16_t nDistance, int8_t cUnit)
{
    // Setting type 2 is the speed-and-distance form, whose line starts with an estimated time and
    // a question mark. For example, speed 20 over distance 10 in unit 0 shows 13.3?, the value
    // EstimateMoveTime is checked for below.
    Move(c).m_settingType = 2;
    Move(c).m_speed = nSpeed;
    Move(c).m_distance = nDistance;
    Move(c).m_distanceUnit = cUnit;
}

// A straight move to a target, with the axes given.
void Target(CommandRecord& c, int8_t bX, int8_t bY)
{
    // Spec type 1 aims at target (4, 5) with time 1, and an axis left off shows as - in the line.
    // The speed 10 these lines show is the one left by the block Command reset.
    Move(c).m_specType = 1;
    Move(c).m_useTargetX = bX;
    Move(c).m_useTargetY = bY;
    Move(c).m_targetX = 4;
    Move(c).m_targetY = 5;
    c.m_time = 1;
}

// "ステータスの操作" as its dialog makes a new one: parallel, time 0, character
// variable 1 on the left and right.
void NewStatus(CommandRecord& c)
{
    c.m_parallel = 1;
    Params(c, {{2, 1}, {11, 1}, {16, 1}});
}

const std::vector<LineCase>& Cases()
{
    // Built once on first call and kept, so INSTANTIATE_TEST_SUITE_P and the item test read the
    // same vector. Several cases may share a kind. Each expected line starts with the time the
    // list shows, and P- prefixes parallel commands, as the WaitParallel and Wait pair shows.
    static const std::vector<LineCase> cases = {
        {"WaitParallel", CMD_WAIT, [](CommandRecord& c) { c.m_time = 12, c.m_parallel = 1; }, "P-12 ◆ ウエイト ◆"},
        {"Wait", CMD_WAIT, [](CommandRecord& c) { c.m_time = 12; }, "12 ◆ ウエイト ◆"},
        {"StraightBySpeedAndHalfBlocks", CMD_MOVE_STRAIGHT, [](CommandRecord& c) { SpeedDistance(c, 20, 10, 0); },
         "13.3? ◆ 直線移動 ◆ 前 速20 距10"},
        {"StraightAtSpeedZero", CMD_MOVE_STRAIGHT, [](CommandRecord& c) { SpeedDistance(c, 0, 10, 0); },
         "0.0? ◆ 直線移動 ◆ 前 速0 距10"},
        {"StraightInDotsAtAnAngleParallel", CMD_MOVE_STRAIGHT,
         [](CommandRecord& c) {
             // Unit 1 counts dots: at speed 16 over 48 dots the estimate is 5.0, and direction 3
             // with angle 45 shows 右45.
             SpeedDistance(c, 16, 48, 1);
             Move(c).m_direction = 3;
             Move(c).m_angle = 45;
             c.m_parallel = 1;
         },
         "P-5.0? ◆ 直線移動 ◆ 右45 速16 距48dot"},
        {"StraightToTargetYOnly", CMD_MOVE_STRAIGHT, [](CommandRecord& c) { Target(c, 0, 1); },
         "1 ◆ 直線移動 ◆ 目標(-,5) 時1 速10"},
        {"StraightToTargetXOnly", CMD_MOVE_STRAIGHT, [](CommandRecord& c) { Target(c, 1, 0); },
         "1 ◆ 直線移動 ◆ 目標(4,-) 時1 速10"},
        {"StraightToNoTarget", CMD_MOVE_STRAIGHT, [](CommandRecord& c) { Target(c, 0, 0); },
         "1 ◆ 直線移動 ◆ 目標(-,-) 時1 速10"},
        {"StraightByTimeAndDots", CMD_MOVE_STRAIGHT,
         [](CommandRecord& c) {
             // Starts from the target form on both axes, then setting type 1 switches to time and
             // distance; time 5 replaces the 1 that Target set.
             Target(c, 1, 1);
             Move(c).m_settingType = 1;
             Move(c).m_distance = 40;
             Move(c).m_distanceUnit = 1;
             c.m_time = 5;
         },
         "5 ◆ 直線移動 ◆ 目標(4,5) 時5 距40dot"},
        {"GroundTurn", CMD_MOVE_GROUND_TURN, [](CommandRecord& c) { c.m_time = 30; },
         "30 ◆ 地上折り返し移動 ◆ 時30 速10"},
        {"NewCircle", CMD_MOVE_CIRCLE,
         [](CommandRecord& c) {
             // For the circle, setting type 1 is the speed form. Speed 20 over 360 degrees from
             // angle 0 estimates 30.0, matching EstimateCircleTime(360, 0, 20) below.
             Move(c).m_settingType = 1;
             Move(c).m_speed = 20;
             Move(c).m_distance = 360;
         },
         "30.0? ◆ 円移動 ◆ 速20 角0～360"},
        {"CircleByTime", CMD_MOVE_CIRCLE,
         [](CommandRecord& c) {
             // The default setting type keeps the circle by time, and the angle runs from m_angle
             // 90 to m_distance -90.
             c.m_time = 25;
             Move(c).m_angle = 90;
             Move(c).m_distance = -90;
         },
         "25 ◆ 円移動 ◆ 時25 角90～-90"},
        {"Charge", CMD_MOVE_CHARGE,
         [](CommandRecord& c) {
             // For the charge, setting type 1 shows the distance instead of the speed.
             c.m_time = 8;
             Move(c).m_settingType = 1;
             Move(c).m_distance = 3;
         },
         "8 ◆ 突撃移動 ◆ 時8 距3"},
        {"Homing", CMD_MOVE_HOMING, [](CommandRecord& c) { SpeedDistance(c, 30, 2, 0); },
         "1.8? ◆ 誘導移動 ◆ 速30 距2"},
        {"AvoidAlwaysNamesBothAxes", CMD_MOVE_AVOID_OFFSCREEN, [](CommandRecord& c) { Target(c, 0, 1); },
         "1 ◆ 画面外回避移動 ◆ 目標(4,5) 時1 速10"},
        {"AvoidByDirection", CMD_MOVE_AVOID_OFFSCREEN, [](CommandRecord& c) { Move(c).m_direction = 12; },
         "0 ◆ 画面外回避移動 ◆ 入力方向 時0 速10"},
        {"MoveDisable", CMD_MOVE_DISABLE, [](CommandRecord& c) { c.m_time = 4; }, "4 ◆ 移動の無効化 ◆"},
        {"Turn", CMD_TURN, [](CommandRecord& c) { Params(c, {{0, 2}}); }, "0 ◆ 向き変更 ◆ ターゲットがいる方を向く"},
        {"NewJump", CMD_JUMP,
         [](CommandRecord& c) {
             // A jump shows ? as its time, with P- only when parallel, and parameter 2 is the
             // height shown.
             c.m_parallel = 1;
             Params(c, {{2, 7}});
         },
         "P-? ◆ ジャンプ ◆ 高さ7"},
        {"JumpBySpeed", CMD_JUMP,
         [](CommandRecord& c) {
             // Parameter 0 of 2 shows a height range from parameter 4 to parameter 2, here 3～9.
             c.m_parallel = 1;
             Params(c, {{0, 2}, {2, 9}, {4, 3}});
         },
         "P-? ◆ ジャンプ ◆ 高さ3～9"},
        {"JumpNotParallel", CMD_JUMP, [](CommandRecord& c) { Params(c, {{0, 1}, {2, 5}}); }, "? ◆ ジャンプ ◆ 高さ5"},
        {"Shot", CMD_SHOT,
         [](CommandRecord& c) {
             // Formation 2 with three shots and clone count 1 shows as 数3(1). The direction stays
             // at the reset value, shown as 前.
             c.m_time = 10;
             Shot(c).m_formation = 2;
             Shot(c).m_count = 3;
             Shot(c).m_clones = 1;
             Shot(c).m_speed = 20;
             Shot(c).m_power = 5;
             Shot(c).m_moveType = 1;
         },
         "10 ◆ ショット ◆ 拡散 数3(1) 前 速20 威5 主人公を狙う"},
        {"ShotAtAnAngle", CMD_SHOT,
         [](CommandRecord& c) {
             // Direction 6 with angle -30 shows 上-30, while speed and power stay 0 from the reset
             // block.
             Shot(c).m_count = 1;
             Shot(c).m_direction = 6;
             Shot(c).m_angle = -30;
             Shot(c).m_moveType = 9;
         },
         "0 ◆ ショット ◆ 直進A 数1(0) 上-30 速0 威0 落下"},
        {"Sword", CMD_SWORD,
         [](CommandRecord& c) {
             // Move type 1 picks the second sword type in the fixture, 槍.
             c.m_time = 6;
             Shot(c).m_moveType = 1;
             Shot(c).m_power = 10;
         },
         "6 ◆ ソード ◆ 槍 威10"},
        {"BlockSummonFromTheStage", CMD_SUMMON_BLOCK,
         [](CommandRecord& c) {
             // Palette kind 1 takes the stage palette, so index 2 shows 「002 氷」; kind 0 uses the
             // common palette, as in BlockSummonOrErase.
             Shot(c).m_summonPaletteKind = 1;
             Shot(c).m_summonIndex = 2;
         },
         "0 ◆ ブロック召喚 ◆ 「002 氷」"},
        {"BlockErase", CMD_SUMMON_BLOCK, [](CommandRecord& c) { Shot(c).m_summonType = 1; },
         "0 ◆ ブロック召喚 ◆ ブロックを消す"},
        {"BlockSummonOrErase", CMD_SUMMON_BLOCK,
         [](CommandRecord& c) {
             // Summon type 2 shows the block like a plain summon. Type 1 shows the erase text, and
             // type 3 shows nothing after the name.
             Shot(c).m_summonType = 2;
             Shot(c).m_summonIndex = 1;
         },
         "0 ◆ ブロック召喚 ◆ 「001 レンガ」"},
        {"BlockSummonOfAnUnknownMode", CMD_SUMMON_BLOCK, [](CommandRecord& c) { Shot(c).m_summonType = 3; },
         "0 ◆ ブロック召喚 ◆"},
        {"CharaSummon", CMD_SUMMON_CHARA, [](CommandRecord& c) { Shot(c).m_summonIndex = 1; },
         "0 ◆ キャラ召喚 ◆ 「001 スライム」"},
        {"ItemSummon", CMD_SUMMON_ITEM,
         [](CommandRecord& c) {
             // Stage item palette index 1, 鍵, the same entry GetItem shows.
             Shot(c).m_summonPaletteKind = 1;
             Shot(c).m_summonIndex = 1;
         },
         "0 ◆ アイテム召喚 ◆ 「001 鍵」"},
        {"FlowOperationById", CMD_FLOW_OPERATION, [](CommandRecord& c) { Params(c, {{0, 1}, {1, 2}, {2, 3}}); },
         "0 ◆ フローの操作 ◆ 終了 IDで指定(C)"},
        {"FlowOperation", CMD_FLOW_OPERATION, [](CommandRecord& c) { Params(c, {{0, 5}, {1, 1}}); },
         "0 ◆ フローの操作 ◆ 永久停止 このフロー以外全て"},
        {"StageClear", CMD_STAGE_CLEAR, [](CommandRecord& c) { c.m_time = 50; }, "0 ◆ ステージクリア ◆"},
        {"GameWait", CMD_GAME_WAIT, [](CommandRecord& c) { Params(c, {{0, 30}}); }, "30 ◆ ゲームウエイト ◆"},
        {"MessageUntilAKey", CMD_MESSAGE, [](CommandRecord& c) { c.m_text = "こんにちは 100%d"; },
         "? ◆ メッセージ ◆ こんにちは 100%d"},
        {"MessageUntilTheEnd", CMD_MESSAGE, [](CommandRecord& c) { Params(c, {{6, 1}}); }, "P-∞ ◆ メッセージ ◆ "},
        {"MessageForATime", CMD_MESSAGE,
         [](CommandRecord& c) {
             // Parameter 6 of 2 with parameter 7 of 50 shows a time of 50. Without parameter 6 the
             // line shows ?, and parameter 6 of 1 shows P-∞ even for a command that is not
             // parallel.
             c.m_parallel = 1;
             c.m_text = "やあ";
             Params(c, {{6, 2}, {7, 50}});
         },
         "P-50 ◆ メッセージ ◆ やあ"},
        {"WarpByDirection", CMD_WARP,
         [](CommandRecord& c) {
             // Spec type 0 places by direction and distance, and direction 3 shows 右 as in the
             // straight move.
             Move(c).m_direction = 3;
             Move(c).m_distance = 2;
         },
         "0 ◆ ワープ ◆ 方向と距離で指定 右 距2"},
        {"WarpFromTheTarget", CMD_WARP,
         [](CommandRecord& c) {
             // Spec type 1 measures from the target, and direction 1 shows 後.
             Move(c).m_specType = 1;
             Move(c).m_direction = 1;
             Move(c).m_distance = 4;
         },
         "0 ◆ ワープ ◆ ターゲットからの方向と距離で指定 後 距4"},
        {"WarpToCoordinates", CMD_WARP,
         [](CommandRecord& c) {
             // Spec type 2 uses coordinates: target type 1 shows 絶対座標, and negative values print
             // as they are.
             Move(c).m_specType = 2;
             Move(c).m_targetType = 1;
             Move(c).m_targetX = 5;
             Move(c).m_targetY = -6;
         },
         "0 ◆ ワープ ◆ 目標座標で指定 絶対座標 (5,-6)"},
        {"Target", CMD_TARGET, [](CommandRecord& c) { Params(c, {{0, 3}}); },
         "0 ◆ ターゲットの設定 ◆ キャラ(キャラIDで指定)"},
        {"NewStatus", CMD_STATUS, NewStatus, "P-0 ◆ ステータスの操作 ◆ 自分 の 「1 キャラ変数-1」を ＝ 0"},
        {"StatusCommonVariableByRandom", CMD_STATUS,
         [](CommandRecord& c) {
             // Common variable 5 changed by a random range 1～6 with ＋. With parameter 0 set, the
             // line names the common variable without a 自分 の subject.
             NewStatus(c);
             Params(c, {{0, 1}, {2, 5}, {5, 1}, {6, 1}, {8, 1}, {9, 6}});
         },
         "P-0 ◆ ステータスの操作 ◆ 「005 鍵の数」を ＋ 1～6"},
        {"StatusOfTheTargetByAStatusInPercent", CMD_STATUS,
         [](CommandRecord& c) {
             // Multiplies the target's status by a percentage of the character's own status.
             NewStatus(c);
             Params(c, {{3, 1}, {4, 1}, {5, 3}, {6, 2}, {13, 3}, {14, 1}});
         },
         "P-0 ◆ ステータスの操作 ◆ ターゲット の HP を × 自分 の 最大HP%"},
        {"SystemValueByAStageVariable", CMD_STATUS,
         [](CommandRecord& c) {
             // The right side is stage variable 1, named 扉 in the fixture, shown as 「001 扉」.
             NewStatus(c);
             Params(c, {{3, 2}, {4, 3}, {5, 1}, {6, 3}, {10, 1}, {11, 1}});
         },
         "P-0 ◆ ステータスの操作 ◆ スコア を ＋ 「001 扉」"},
        {"StatusByACharaVariable", CMD_STATUS,
         [](CommandRecord& c) {
             // Character variables have no names in the fixture, so both sides show the generic 「8
             // キャラ変数-8」.
             NewStatus(c);
             Params(c, {{2, 8}, {5, 2}, {6, 2}, {11, 8}, {12, 1}});
         },
         "P-0 ◆ ステータスの操作 ◆ 自分 の 「8 キャラ変数-8」を － ターゲット の 「8 キャラ変数-8」"},
        {"StatusByASystemValue", CMD_STATUS,
         [](CommandRecord& c) {
             // The right side becomes a system value, 残り人数, while the left keeps NewStatus's
             // character variable 1.
             NewStatus(c);
             Params(c, {{6, 2}, {12, 2}, {13, 4}});
         },
         "P-0 ◆ ステータスの操作 ◆ 自分 の 「1 キャラ変数-1」を ＝ 残り人数"},
        {"Status2Giant", CMD_STATUS2,
         [](CommandRecord& c) {
             // Parallel only adds P-; the time of this kind stays 0.
             c.m_parallel = 1;
             Params(c, {{1, 5}, {2, 3}});
         },
         "P-0 ◆ ステータスの操作2 ◆ 自分 の 巨大化 を ×9 にする"},
        {"Status2OfTheTarget", CMD_STATUS2, [](CommandRecord& c) { Params(c, {{0, 1}, {1, 3}, {2, 2}}); },
         "0 ◆ ステータスの操作2 ◆ ターゲット の 飛行 を ON (ブロックに当たる) にする"},
        {"Status2System", CMD_STATUS2,
         [](CommandRecord& c) {
             // Parameter 0 of 2 drops the subject and names a system setting.
             c.m_parallel = 1;
             Params(c, {{0, 2}, {2, 1}});
         },
         "P-0 ◆ ステータスの操作2 ◆ 横スクロール を オートスクロール にする"},
        {"GetItem", CMD_GET_ITEM,
         [](CommandRecord& c) {
             // The time set on the record is shown, and the parameters pick stage item 1, 鍵, as in
             // ItemSummon.
             c.m_time = 1;
             Params(c, {{0, 1}, {1, 1}});
         },
         "1 ◆ アイテムの取得 ◆ 「001 鍵」"},
        {"ChangeGraphic", CMD_CHANGE_GRAPHIC, [](CommandRecord& c) { Params(c, {{0, 3}, {1, 7}}); },
         "0 ◆ グラフィックの変更 ◆"},
        {"ChangeAnimeSet", CMD_CHANGE_ANIME_SET, [](CommandRecord& c) { Params(c, {{0, 1}}); },
         "0 ◆ 基本アニメセットの変更 ◆ ボス"},
        {"Anime", CMD_PLAY_ANIME, [](CommandRecord& c) { Params(c, {{0, 1}}); }, "8 ◆ アニメの実行 ◆ 歩く"},
        {"AnimeOf2000FramesOf9", CMD_PLAY_ANIME, [](CommandRecord& c) { Params(c, {{0, 2}}); },
         "9999 ◆ アニメの実行 ◆ 長い"},
        {"EffectErase", CMD_PLAY_EFFECT, [](CommandRecord& c) { c.m_time = 5; },
         "P-0 ◆ ◆ エフェクトの実行 ◆ エフェクトの消去"},
        {"Effect", CMD_PLAY_EFFECT, [](CommandRecord& c) { Params(c, {{0, 1}}); }, "15 ◆ エフェクトの実行 ◆ 爆発"},
        {"EffectBeyondSixteenBits", CMD_PLAY_EFFECT, [](CommandRecord& c) { Params(c, {{0, 2}}); },
         "998001 ◆ エフェクトの実行 ◆ 長い"},
        {"CharaEffectBackAndForthInALoop", CMD_PLAY_CHARA_EFFECT,
         [](CommandRecord& c) { Params(c, {{0, 1}, {1, 2}, {2, 1}}); },
         "40 ◆ キャラエフェクトの実行 ◆ 揺れ 往復実行 ループ実行"},
        {"CharaEffectNone", CMD_PLAY_CHARA_EFFECT, [](CommandRecord& c) { Params(c, {{2, 1}}); },
         "0 ◆ キャラエフェクトの実行 ◆ なし"},
        {"ScrEffectReversed", CMD_PLAY_SCR_EFFECT, [](CommandRecord& c) { Params(c, {{0, 1}, {1, 1}}); },
         "15 ◆ 画面エフェクトの実行 ◆ フラッシュ 反転実行"},
        {"PictureErase", CMD_SHOW_PICTURE, [](CommandRecord& c) { Params(c, {{8, 2}, {9, 30}}); },
         "P-0 ◆ ◆ ピクチャーの表示 ◆ ピクチャーの消去"},
        {"PictureForATime", CMD_SHOW_PICTURE, [](CommandRecord& c) { Params(c, {{0, 1}, {8, 2}, {9, 30}}); },
         "30 ◆ ピクチャーの表示 ◆ タイトル"},
        {"PictureUntilAKey", CMD_SHOW_PICTURE, [](CommandRecord& c) { Params(c, {{0, 1}}); },
         "? ◆ ピクチャーの表示 ◆ タイトル"},
        {"PictureUntilTheEnd", CMD_SHOW_PICTURE, [](CommandRecord& c) { Params(c, {{0, 1}, {8, 1}}); },
         "P-∞ ◆ ピクチャーの表示 ◆ タイトル"},
        {"ScreenColourFlashing99TimesOver999", CMD_SCREEN_COLOUR,
         [](CommandRecord& c) { Params(c, {{5, 999}, {6, 1}, {7, 99}}); },
         "98901 ◆ 画面の色を変更 ◆ R0 G0 B0 0% 瞬間表示 × 99"},
        {"ScreenColour", CMD_SCREEN_COLOUR,
         [](CommandRecord& c) { Params(c, {{0, 255}, {1, 128}, {3, 50}, {5, 20}, {7, 3}}); },
         "20 ◆ 画面の色を変更 ◆ R255 G128 B0 50%"},
        {"ScreenColourBack", CMD_SCREEN_COLOUR, [](CommandRecord& c) { Params(c, {{4, 1}, {5, 10}}); },
         "10 ◆ 画面の色を変更 ◆ 元に戻す"},
        {"Background", CMD_CHANGE_BACKGROUND, [](CommandRecord& c) { Params(c, {{0, 2}, {1, 2}}); },
         "0 ◆ 背景の変更 ◆ 2番 を 反転(表示⇔非表示)"},
        {"Sound", CMD_PLAY_SOUND, [](CommandRecord& c) { Params(c, {{0, 1}}); }, "0 ◆ 効果音の再生 ◆ ジャンプ音"},
        {"Bgm", CMD_PLAY_BGM, [](CommandRecord& c) { Params(c, {{0, 1}, {1, 1}}); }, "0 ◆ BGMの再生 ◆ ボス曲"},
        {"RunCode", CMD_RUN_CODE, [](CommandRecord& c) { c.m_text = "my.hp=my.hp%2"; },
         "0 ◆ コードの実行 ◆ my.hp=my.hp%2"},
    };
    // Other expectations come from the fixture's totals. Anime 1 of 2 frames of 4 shows 8, and
    // anime 2 of 2000 frames of 9 totals 18000 but shows 9999. Effect 2 shows its full 998001, and
    // the flashing screen colour shows 999 × 99 = 98901.
    return cases;
}

// Runs ShowsItsLineAndLeavesTheEditorRunning once per case, named by LineCaseName.
INSTANTIATE_TEST_SUITE_P(Kinds, CommandLineCaseTest, ::testing::ValuesIn(Cases()), LineCaseName);

TEST_F(CommandLinesTest, EveryCharacterKindHasACase)
{
    std::set<int32_t> kinds;
    for (const LineCase& c : Cases()) kinds.insert(c.nKind);
    // Counts kinds, not cases: the set holds each kind once, so the count is 1 when any case has
    // that kind and 0 otherwise. Kind 0 is left out.
    for (int32_t nKind = 1; nKind < CHARA_COMMAND_KIND_COUNT; ++nKind) EXPECT_EQ(kinds.count(nKind), 1u) << nKind;
}

// Item kind k is character kind k + 15: same parameters, same line.
TEST_F(CommandLinesTest, ItemKindsTwoToTwentyOneShowTheLinesOfCharacterKinds17To36)
{
    std::set<int32_t> itemKinds;
    for (const LineCase& c : Cases()) {
        // Only kinds from CMD_STAGE_CLEAR on have item counterparts, so earlier character kinds
        // are skipped.
        if (c.nKind < CMD_STAGE_CLEAR) continue;
        SCOPED_TRACE(c.szName);
        const int32_t nItemKind = c.nKind - ITEM_KIND_OFFSET;
        // Built as an item command, so Command sizes it from the item row, and EquivalentCharaKind
        // gives it the same move or shot block.
        CommandRecord cmd = Command(nItemKind, COMMAND_FAMILY_ITEM);
        c.fnBuild(cmd);
        EXPECT_EQ(Line(cmd), c.strLine);
        itemKinds.insert(nItemKind);
    }
    // Cases that share a kind add it only once, so this counts twenty distinct item kinds, the
    // smallest being FIRST_SHARED_ITEM_KIND.
    EXPECT_EQ(itemKinds.size(), 20u);
    EXPECT_EQ(*itemKinds.begin(), FIRST_SHARED_ITEM_KIND);
    EXPECT_TRUE(EditorAlive());
}

TEST_F(CommandLinesTest, TheItemFlowChangeShowsItsNameAlone)
{
    CommandRecord cmd = Command(ITEM_CMD_FLOW_CHANGE, COMMAND_FAMILY_ITEM);
    // The time set here is not shown in the line.
    cmd.m_time = 30;
    EXPECT_EQ(Line(cmd), "0 ◆ フローの変更 ◆");
    // Any non-zero family is an item command.
    cmd.m_family = 7;
    EXPECT_EQ(Line(cmd), "0 ◆ フローの変更 ◆");
}

TEST_F(CommandLinesTest, AFormatterAppendsToTheTextItIsGiven)
{
    CommandRecord cmd = Command(CMD_WAIT);
    cmd.m_time = 3;
    StringEx strText("行: ");
    // A formatter taken from the table appends after the text it is given, while Line's seeded
    // text does not survive FormatCommandListText.
    CharaCommandTextFormatters[CMD_WAIT](strText, cmd);
    EXPECT_STREQ(strText.SafeCStr(), "行: 3 ◆ ウエイト ◆");
    // CommandTextFormatterTable maps each family to its table. Index 0 of both tables is null, so
    // kind 0 has no formatter.
    EXPECT_EQ(CommandTextFormatterTable(COMMAND_FAMILY_CHARA), CharaCommandTextFormatters);
    EXPECT_EQ(CommandTextFormatterTable(COMMAND_FAMILY_ITEM), ItemCommandTextFormatters);
    EXPECT_EQ(CharaCommandTextFormatters[0], nullptr);
    EXPECT_EQ(ItemCommandTextFormatters[0], nullptr);
}

TEST(CommandTimeEstimates, MovesAndCirclesInTenthsOfASecond)
{
    // Unit 0 multiplies the distance by 16 before dividing: 10 × 16 / 2 / 6 ≈ 13.3, the line's
    // 13.3?. Unit 1 leaves out the 16.
    EXPECT_DOUBLE_EQ(EstimateMoveTime(20, 10, 0), 10 * 16 / 2.0 / 6.0);
    EXPECT_DOUBLE_EQ(EstimateMoveTime(20, 10, 1), 10 / 2.0 / 6.0);
    // Speed 0 gives 0.0, and a negative speed gives the negated time.
    EXPECT_DOUBLE_EQ(EstimateMoveTime(0, 10, 0), 0.0);
    EXPECT_DOUBLE_EQ(EstimateMoveTime(-20, 10, 0), -10 * 16 / 2.0 / 6.0);
    EXPECT_DOUBLE_EQ(EstimateCircleTime(360, 0, 20), 30.0);
    EXPECT_DOUBLE_EQ(EstimateCircleTime(90, 0, 0), 0.0);
    // Running from 0 back to 90 at 15 gives a negative estimate, -10.
    EXPECT_DOUBLE_EQ(EstimateCircleTime(0, 90, 15), -10.0);
}

}  // namespace
}  // namespace kstest
