// The screen-effect and character-effect kinds: names, speed notes and the five
// parameter rows of every kind, and the checked look-up of a stored kind.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "datamodel/EffectKinds.h"
#include "datamodel/VocabularyTable.h"

namespace {

// Compares all four columns of a parameter row: label, minimum, maximum and default.
void ExpectRow(const ParamLabelRow& row, const char* label, int min, int max, int def)
{
    EXPECT_STREQ(label, row.m_strLabel);
    EXPECT_EQ(min, row.m_nMin);
    EXPECT_EQ(max, row.m_nMax);
    EXPECT_EQ(def, row.m_nDefault);
}

// An unused row is all empty: no label, zero range and default, and IsUsed false.
void ExpectUnused(const ParamLabelRow& row)
{
    ExpectRow(row, "", 0, 0, 0);
    EXPECT_FALSE(row.IsUsed());
}

// paramRows is the real length of the family's parameter array, taken from sizeof so it cannot
// drift from the table.
struct FamilyCase {
    const char* name;
    const EffectKindFamily* family;
    int32_t kinds;
    size_t paramRows;
};

// The screen family has 13 kinds and the chara family has 16. Kind 0 also has a block of rows, so
// the arrays hold (13+1)×5 = 70 and (16+1)×5 = 85 rows.
const FamilyCase kFamilies[] = {
    {"screen", &ScreenEffectKinds, 13, sizeof ScrEffectParams / sizeof ScrEffectParams[0]},
    {"chara", &CharaEffectKinds, 16, sizeof CharaEffectParams / sizeof CharaEffectParams[0]},
};

TEST(EffectKinds, TableLengthsAndTerminators)
{
    for (const FamilyCase& f : kFamilies) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.kinds, f.family->m_nKindCount);
        EXPECT_EQ(f.kinds, CountTableRows(f.family->m_ppNames));
        // The entry at index kinds is the empty terminator in both the name and the note tables;
        // CountTableRows stops there.
        EXPECT_STREQ("", f.family->m_ppNames[f.kinds]);
        EXPECT_STREQ("", f.family->m_ppSpeedNotes[f.kinds]);
        EXPECT_EQ(static_cast<size_t>((f.kinds + 1) * EFFECT_PARAM_COUNT), f.paramRows);
    }
    EXPECT_EQ(70u, kFamilies[0].paramRows);
    EXPECT_EQ(85u, kFamilies[1].paramRows);
}

// Every kind: the run time first, used rows before unused ones, defaults within
// their ranges, unused rows all zero; every speed note in its two-line form.
TEST(EffectKinds, EveryKindHasConsistentRowsAndNotes)
{
    const std::string with = "Direct3D有効時：";
    const std::string without = "\nDirect3D無効時：";
    for (const FamilyCase& f : kFamilies) {
        // k runs from 0 through kinds, so kind 0's rows are checked too. Kind 0 starts with
        // bUsedSoFar false, so any used row there fails.
        for (int32_t k = 0; k <= f.kinds; ++k) {
            SCOPED_TRACE(std::string(f.name) + " kind " + std::to_string(k));
            bool bUsedSoFar = k > 0;
            for (int32_t i = 0; i < EFFECT_PARAM_COUNT; ++i) {
                // The rows of kind k occupy indexes k×5 through k×5+4; Param must return a
                // reference into this same array.
                const ParamLabelRow& row = f.family->m_pParams[k * EFFECT_PARAM_COUNT + i];
                if (k > 0) {
                    EXPECT_EQ(&row, &f.family->Param(k, i));
                }
                if (!row.IsUsed()) {
                    ExpectUnused(row);
                    // After one unused row, a later used row in the same kind is reported as out
                    // of order.
                    bUsedSoFar = false;
                    continue;
                }
                EXPECT_TRUE(bUsedSoFar) << "a used row after an unused one";
                EXPECT_LE(row.m_nMin, row.m_nDefault);
                EXPECT_LE(row.m_nDefault, row.m_nMax);
            }
            if (k == 0) continue;
            EXPECT_STREQ("実行時間(1/10s)", f.family->Param(k, 0).m_strLabel);
            EXPECT_EQ(1, f.family->Param(k, 0).m_nMin);
            EXPECT_EQ(9999, f.family->Param(k, 0).m_nMax);
            // The note begins with the Direct3D-enabled part and holds the disabled part after a
            // line break, even when both parts are empty.
            std::string note = f.family->SpeedNote(k);
            EXPECT_EQ(0u, note.find(with));
            EXPECT_NE(std::string::npos, note.find(without));
        }
    }
}

TEST(EffectKinds, ScreenEffectRows)
{
    const EffectKindFamily& s = ScreenEffectKinds;
    EXPECT_STREQ("移動", s.Name(1));
    EXPECT_STREQ("振動（縦）", s.Name(3));
    EXPECT_STREQ("レンズ", s.Name(12));
    EXPECT_STREQ("モザイク", s.Name(13));

    // Kind 1 moves the screen from one point to another, negative coordinates included.
    ExpectRow(s.Param(1, 0), "実行時間(1/10s)", 1, 9999, 10);
    ExpectRow(s.Param(1, 1), "開始座標X(dot)", -640, 640, 0);
    ExpectRow(s.Param(1, 2), "開始座標Y(dot)", -480, 480, 0);
    ExpectRow(s.Param(1, 3), "終了座標X(dot)", -640, 640, 640);
    ExpectRow(s.Param(1, 4), "終了座標Y(dot)", -480, 480, 0);
    ExpectRow(s.Param(5, 3), "分割数", 2, 320, 20);
    ExpectRow(s.Param(6, 2), "終了幅(dot)", 0, 640, 640);
    ExpectRow(s.Param(8, 1), "点滅間隔(1/60s)", 1, 9999, 10);
    ExpectUnused(s.Param(8, 2));
    ExpectRow(s.Param(11, 2), "終了幅(dot)", 0, 6400, 1280);
    ExpectRow(s.Param(12, 1), "開始距離", 0, 1500, 1500);
    ExpectRow(s.Param(12, 4), "ズレY(dot)", -240, 240, 0);
    ExpectRow(s.Param(13, 2), "終了強度", 1, 240, 60);

    EXPECT_STREQ("Direct3D有効時：\nDirect3D無効時：", s.SpeedNote(1));
    EXPECT_STREQ("Direct3D有効時：\nDirect3D無効時：遅い", s.SpeedNote(9));
    EXPECT_STREQ("Direct3D有効時：遅過ぎ\nDirect3D無効時：画面が16bit色以上だと遅過ぎ", s.SpeedNote(13));
}

TEST(EffectKinds, CharaEffectRows)
{
    const EffectKindFamily& c = CharaEffectKinds;
    EXPECT_STREQ("破裂", c.Name(1));
    EXPECT_STREQ("回転A", c.Name(7));
    EXPECT_STREQ("回転B", c.Name(8));
    EXPECT_STREQ("回転（奥）", c.Name(9));
    EXPECT_STREQ("ぼかし", c.Name(16));

    ExpectRow(c.Param(1, 0), "実行時間(1/10s)", 1, 9999, 5);
    ExpectRow(c.Param(3, 3), "分割数", 2, 16, 4);
    ExpectRow(c.Param(5, 1), "開始幅(dot)", 0, 999, 0);
    ExpectRow(c.Param(9, 2), "終了位置(dot)", 0, 9999, 256);
    ExpectRow(c.Param(10, 1), "開始半径(dot)", 0, 32, 32);
    ExpectRow(c.Param(12, 3), "ズレX(dot)", -16, 16, 0);
    ExpectRow(c.Param(13, 3), "色", 16, 207, 16);
    ExpectUnused(c.Param(13, 4));
    ExpectRow(c.Param(14, 1), "点滅間隔(1/60s)", 1, 9999, 9999);
    ExpectRow(c.Param(15, 2), "終了強度", 1, 16, 8);
    // Kind 16 allows only 1 as its start strength.
    ExpectRow(c.Param(16, 1), "開始強度", 1, 1, 1);
    ExpectRow(c.Param(16, 2), "終了強度", 1, 4, 4);

    EXPECT_STREQ("Direct3D有効時：回転Aと回転Bは同じ\nDirect3D無効時：巨大キャラには実行速度重視", c.SpeedNote(7));
    EXPECT_STREQ("Direct3D有効時：回転Aと回転Bは同じ\nDirect3D無効時：やや遅い。巨大キャラには描画精度重視",
                 c.SpeedNote(8));
    EXPECT_STREQ("Direct3D有効時：画面エフェクト実行中は遅い\nDirect3D無効時：画面が8bit色→精度悪い、16bit色以上→遅過ぎ",
                 c.SpeedNote(14));
}

// A stored kind comes from a database file: kind 0 and unknown kinds show nothing.
TEST(EffectKinds, KindZeroAndUnknownKindsHaveNoNameNoteOrParameters)
{
    for (const FamilyCase& f : kFamilies) {
        // Kind 0, negatives, one past the last kind and both int extremes. Each must give empty
        // text and unused rows instead of indexing out of the tables.
        for (int32_t k : {0, -1, f.kinds + 1, 100, INT_MAX, INT_MIN}) {
            SCOPED_TRACE(std::string(f.name) + " kind " + std::to_string(k));
            EXPECT_FALSE(f.family->IsKind(k));
            EXPECT_STREQ("", f.family->Name(k));
            EXPECT_STREQ("", f.family->SpeedNote(k));
            for (int32_t i = 0; i < EFFECT_PARAM_COUNT; ++i) ExpectUnused(f.family->Param(k, i));
        }
        // Parameter indexes outside 0..4 also give the unused row, even for a valid kind.
        ExpectUnused(f.family->Param(1, -1));
        ExpectUnused(f.family->Param(1, EFFECT_PARAM_COUNT));
    }
}

}  // namespace
