/*
 * Defines the tables behind the two effect families, and the ScreenEffectKinds and
 * CharaEffectKinds objects that bundle them. The name and note tables list kinds from kind 1 in
 * the same order, each closed by an empty text. The parameter tables begin with five unused rows
 * for kind 0 and give every kind exactly five rows, so kind k starts at row 5k, as
 * EffectKindFamily::Param expects. 13 screen kinds and 16 character kinds are named.
 */
#include "datamodel/EffectKinds.h"

// Every speed note names its verdict with Direct3D, then without it; an empty
// verdict means nothing to note.
#define SPEED_NOTE(withD3D, withoutD3D) "Direct3D有効時：" withD3D "\nDirect3D無効時：" withoutD3D

namespace {
// Built the same way as the row EffectKindFamily returns for out-of-range lookups; it pads kind 0
// and every parameter a kind does not use.
constexpr ParamLabelRow UNUSED{};
// The execution-time row that opens every kind. Only its last number varies: 10 for all screen
// kinds and for character kinds 6 to 9 and 11 to 16, and 5 for character kinds 1 to 5 and 10.
constexpr ParamLabelRow TimeRow(int16_t nDefault)
{
    return ParamLabelRow("実行時間(1/10s)", 1, 9999, nDefault);
}
}  // namespace

// Entry k - 1 names kind k, so 移動 is kind 1 and モザイク is kind 13.
const char* const ScrEffectKindNames[SCREEN_EFFECT_KIND_COUNT + 1] = {
    "移動", "振動（横）", "振動（縦）", "分割（横）", "分割（縦）", "波（横）", "波（縦）",
    "点滅", "回転", "円", "拡大", "レンズ", "モザイク", ""};

// The macro joins the two verdicts and their prefixes into one literal at compile time. Even a
// note with two empty verdicts is therefore not an empty text; only the final terminator is.
const char* const ScrEffectNotes[SCREEN_EFFECT_KIND_COUNT + 1] = {
    SPEED_NOTE("", ""),                  // 移動
    SPEED_NOTE("", ""),                  // 振動（横）
    SPEED_NOTE("", ""),                  // 振動（縦）
    SPEED_NOTE("", ""),                  // 分割（横）
    SPEED_NOTE("", ""),                  // 分割（縦）
    SPEED_NOTE("やや遅い", "やや遅い"),  // 波（横）
    SPEED_NOTE("遅い", "遅い"),          // 波（縦）
    SPEED_NOTE("速い", "速い"),          // 点滅
    SPEED_NOTE("", "遅い"),              // 回転
    SPEED_NOTE("やや遅い", "やや遅い"),  // 円
    SPEED_NOTE("", ""),                  // 拡大
    SPEED_NOTE("遅過ぎ", "遅過ぎ"),      // レンズ
    SPEED_NOTE("遅過ぎ", "画面が16bit色以上だと遅過ぎ"),  // モザイク
    ""};

// 14 groups of five rows, 70 in all; for example, 分割（横）, kind 4, fills rows 20 to 24, and its last
// row is UNUSED.
const ParamLabelRow ScrEffectParams[(SCREEN_EFFECT_KIND_COUNT + 1) * EFFECT_PARAM_COUNT] = {
    // 0: no effect
    UNUSED, UNUSED, UNUSED, UNUSED, UNUSED,
    // 1 移動
    TimeRow(10), {"開始座標X(dot)", -640, 640, 0}, {"開始座標Y(dot)", -480, 480, 0},
    {"終了座標X(dot)", -640, 640, 640}, {"終了座標Y(dot)", -480, 480, 0},
    // 2 振動（横）
    TimeRow(10), {"振動幅(dot)", 1, 640, 4}, {"振動回数", 1, 9999, 4}, UNUSED, UNUSED,
    // 3 振動（縦）
    TimeRow(10), {"振動幅(dot)", 1, 480, 4}, {"振動回数", 1, 9999, 4}, UNUSED, UNUSED,
    // 4 分割（横）
    TimeRow(10), {"開始位置(dot)", 0, 640, 0}, {"終了位置(dot)", 0, 640, 640}, {"分割数", 2, 240, 15}, UNUSED,
    // 5 分割（縦）
    TimeRow(10), {"開始位置(dot)", 0, 480, 0}, {"終了位置(dot)", 0, 480, 480}, {"分割数", 2, 320, 20}, UNUSED,
    // 6 波（横）
    TimeRow(10), {"開始幅(dot)", 0, 640, 0}, {"終了幅(dot)", 0, 640, 640}, {"波の数", 2, 240, 15}, UNUSED,
    // 7 波（縦）
    TimeRow(10), {"開始位置(dot)", 0, 480, 0}, {"終了位置(dot)", 0, 480, 480}, {"波の数", 2, 320, 20}, UNUSED,
    // 8 点滅
    TimeRow(10), {"点滅間隔(1/60s)", 1, 9999, 10}, UNUSED, UNUSED, UNUSED,
    // 9 回転
    TimeRow(10), {"開始角度", 0, 9999, 0}, {"終了角度", 0, 9999, 1440}, UNUSED, UNUSED,
    // 10 円
    TimeRow(10), {"開始半径(dot)", 0, 640, 640}, {"終了半径(dot)", 0, 640, 0}, UNUSED, UNUSED,
    // 11 拡大
    TimeRow(10), {"開始幅(dot)", 0, 6400, 640}, {"終了幅(dot)", 0, 6400, 1280}, UNUSED, UNUSED,
    // 12 レンズ
    TimeRow(10), {"開始距離", 0, 1500, 1500}, {"終了距離", 0, 1500, 5}, {"ズレX(dot)", -320, 320, 0},
    {"ズレY(dot)", -240, 240, 0},
    // 13 モザイク
    TimeRow(10), {"開始強度", 1, 240, 1}, {"終了強度", 1, 240, 60}, UNUSED, UNUSED,
};

// Entry k - 1 names kind k: 破裂 is kind 1 and ぼかし is kind 16.
const char* const CharaEffectKindNames[CHARA_EFFECT_KIND_COUNT + 1] = {
    "破裂", "分割（横）", "分割（縦）", "波（横）", "波（縦）", "点滅", "回転A", "回転B",
    "回転（奥）", "円", "拡大", "レンズ", "色変化", "半透明", "モザイク", "ぼかし", ""};

// One note per kind, in the order of CharaEffectKindNames.
const char* const CharaEffectNotes[CHARA_EFFECT_KIND_COUNT + 1] = {
    SPEED_NOTE("遅い", "遅い"),          // 破裂
    SPEED_NOTE("", ""),                  // 分割（横）
    SPEED_NOTE("", ""),                  // 分割（縦）
    SPEED_NOTE("やや遅い", "遅い"),      // 波（横）
    SPEED_NOTE("やや遅い", "遅い"),      // 波（縦）
    SPEED_NOTE("速い", "速い"),          // 点滅
    SPEED_NOTE("回転Aと回転Bは同じ", "巨大キャラには実行速度重視"),             // 回転A
    SPEED_NOTE("回転Aと回転Bは同じ", "やや遅い。巨大キャラには描画精度重視"),   // 回転B
    SPEED_NOTE("", ""),                  // 回転（奥）
    SPEED_NOTE("やや遅い", "遅い"),      // 円
    SPEED_NOTE("", ""),                  // 拡大
    SPEED_NOTE("遅い", "遅い"),          // レンズ
    SPEED_NOTE("", "画面が8bit色→精度悪い、16bit色以上→やや遅い"),  // 色変化
    SPEED_NOTE("画面エフェクト実行中は遅い", "画面が8bit色→精度悪い、16bit色以上→遅過ぎ"),  // 半透明
    SPEED_NOTE("遅い", "画面が16bit色以上だとやや遅い"),              // モザイク
    SPEED_NOTE("遅い", "画面が16bit色以上でのみ有効。遅い"),          // ぼかし
    ""};

// 17 groups of five rows, 85 in all; for example, 色変化, kind 13, starts at row 65, and its fourth
// parameter, row 68, is the 色 row.
const ParamLabelRow CharaEffectParams[(CHARA_EFFECT_KIND_COUNT + 1) * EFFECT_PARAM_COUNT] = {
    // 0: no effect
    UNUSED, UNUSED, UNUSED, UNUSED, UNUSED,
    // 1 破裂
    TimeRow(5), {"開始位置(dot)", 0, 999, 0}, {"終了位置(dot)", 0, 999, 32}, UNUSED, UNUSED,
    // 2 分割（横）
    TimeRow(5), {"開始位置(dot)", 0, 999, 0}, {"終了位置(dot)", 0, 999, 32}, {"分割数", 2, 16, 4}, UNUSED,
    // 3 分割（縦）
    TimeRow(5), {"開始位置(dot)", 0, 999, 0}, {"終了位置(dot)", 0, 999, 32}, {"分割数", 2, 16, 4}, UNUSED,
    // 4 波（横）
    TimeRow(5), {"開始幅(dot)", 0, 999, 0}, {"終了幅(dot)", 0, 999, 32}, {"波の数", 2, 16, 4}, UNUSED,
    // 5 波（縦）
    TimeRow(5), {"開始幅(dot)", 0, 999, 0}, {"終了幅(dot)", 0, 999, 32}, {"波の数", 2, 16, 4}, UNUSED,
    // 6 点滅
    TimeRow(10), {"点滅間隔(1/60s)", 1, 9999, 2}, UNUSED, UNUSED, UNUSED,
    // 7 回転A
    TimeRow(10), {"開始角度", 0, 9999, 0}, {"終了角度", 0, 9999, 1440}, UNUSED, UNUSED,
    // 8 回転B
    TimeRow(10), {"開始角度", 0, 9999, 0}, {"終了角度", 0, 9999, 1440}, UNUSED, UNUSED,
    // 9 回転（奥）
    TimeRow(10), {"開始位置(dot)", 0, 9999, 0}, {"終了位置(dot)", 0, 9999, 256}, UNUSED, UNUSED,
    // 10 円
    TimeRow(5), {"開始半径(dot)", 0, 32, 32}, {"終了半径(dot)", 0, 32, 0}, UNUSED, UNUSED,
    // 11 拡大
    TimeRow(10), {"開始幅(dot)", 0, 320, 32}, {"終了幅(dot)", 0, 320, 64}, UNUSED, UNUSED,
    // 12 レンズ
    TimeRow(10), {"開始距離", 0, 100, 100}, {"終了距離", 0, 100, 5}, {"ズレX(dot)", -16, 16, 0},
    {"ズレY(dot)", -16, 16, 0},
    // 13 色変化
    TimeRow(10), {"開始合成度", 1, 4, 1}, {"終了合成度", 1, 4, 1}, {"色", 16, 207, 16}, UNUSED,
    // 14 半透明
    TimeRow(10), {"点滅間隔(1/60s)", 1, 9999, 9999}, UNUSED, UNUSED, UNUSED,
    // 15 モザイク
    TimeRow(10), {"開始強度", 1, 16, 1}, {"終了強度", 1, 16, 8}, UNUSED, UNUSED,
    // 16 ぼかし
    TimeRow(10), {"開始強度", 1, 1, 1}, {"終了強度", 1, 4, 4}, UNUSED, UNUSED,
};

// The members are set in declaration order: kind count, names, notes, parameter rows. The arrays
// are sized from the same count constants, so a new kind needs a name, a note and five parameter
// rows in the matching places.
const EffectKindFamily ScreenEffectKinds = {SCREEN_EFFECT_KIND_COUNT, ScrEffectKindNames, ScrEffectNotes,
                                            ScrEffectParams};
const EffectKindFamily CharaEffectKinds = {CHARA_EFFECT_KIND_COUNT, CharaEffectKindNames, CharaEffectNotes,
                                           CharaEffectParams};
