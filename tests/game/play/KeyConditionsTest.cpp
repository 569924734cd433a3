// Key conditions against scripted frames of player input.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/KeyConditionRecord.h"
#include "game/play/KeyConditions.h"

namespace {

// Direction-word bits taken from the DIR_ constants, so a script line can combine them with | as
// in DOWN | RIGHT.
const uint16_t LEFT = DIR_LEFT, RIGHT = DIR_RIGHT, DOWN = DIR_DOWN;
// Button-word bits: B1 alone sets the first button, B1 | B2 sets both.
const uint16_t B1 = 0x1, B2 = 0x2;

// nFrames frames of the same direction and button words.
struct Frames {
    uint16_t nDirection;
    uint16_t nButtons;
    // A count of zero or less feeds no frame, because Feed's inner loop never runs.
    int32_t nFrames;
};

// Clears the run history first, so each history holds only this script. Then each frame writes
// both words and calls UpdateKeyRuns once; an empty script leaves only the reset, as the "no frame
// yet" case needs.
void Feed(InputState& input, const std::vector<Frames>& script)
{
    input.ResetKeyRuns();
    for (const Frames& f : script) {
        for (int32_t i = 0; i < f.nFrames; ++i) {
            input.m_nDirectionWord = f.nDirection;
            input.m_nButtonWord = f.nButtons;
            input.UpdateKeyRuns();
        }
    }
}

// One key requirement: the m_keys index and the value stored there.
struct Need {
    int32_t nSlot;
    int8_t cNeed;
};

// Writes the listed needs in order, so a slot listed twice keeps its last value. The hold range
// nFrom..nTo and the other flags are copied as given, with no checks, which lets the sweep below
// store out-of-range values.
KeyConditionRecord Cond(std::vector<Need> needs, int16_t nFrom, int16_t nTo, int8_t bUnbounded = 0,
                        int8_t nJudge = KEY_JUDGE_ALL, int8_t bMirror = 0)
{
    KeyConditionRecord cond;
    for (const Need& n : needs) cond.m_keys[n.nSlot] = n.cNeed;
    cond.m_holdFrom = nFrom;
    cond.m_holdTo = nTo;
    cond.m_holdUnbounded = bUnbounded;
    cond.m_keyJudge = nJudge;
    cond.m_forwardBack = bMirror;
    return cond;
}

// The m_keys indices these tests use. The same index picks a slot's run history through
// KeySlotHistory.
const int32_t SLOT_LEFT = 1, SLOT_RIGHT = 2, SLOT_DOWN = 4, SLOT_DOWN_RIGHT = 8, SLOT_BUTTON1 = 11, SLOT_BUTTON2 = 12;

// MatchKeySequence takes pointers, so these point into conds. They stay valid because conds
// outlives the call.
bool Match(const InputState& input, const std::vector<KeyConditionRecord>& conds, int32_t nLeniency, bool bLeft)
{
    CheckedVector<const KeyConditionRecord*> pointers;
    for (const KeyConditionRecord& c : conds) pointers.push_back(&c);
    return MatchKeySequence(input, pointers, nLeniency, bLeft);
}

TEST(KeyConditionsTest, SequencesAgainstScriptedInput)
{
    // The unbounded flag lets a hold longer than 1 still match: "button held on" passes after 40
    // frames. "button up" fails because the press is no longer present.
    const KeyConditionRecord button1 = Cond({{SLOT_BUTTON1, KEY_PRESSED}}, 1, 1, 1);
    // Bounded at 8 frames: "down 9 then right 3" fails on the 9-frame hold, and "right 9" fails
    // the same way on right18.
    const KeyConditionRecord down18 = Cond({{SLOT_DOWN, KEY_PRESSED}}, 1, 8);
    const KeyConditionRecord right18 = Cond({{SLOT_RIGHT, KEY_PRESSED}}, 1, 8);
    // With the mirror flag, facing left turns the right slot into the left key. The left-facing
    // cases match on LEFT and not on RIGHT, and facing right matches RIGHT.
    const KeyConditionRecord mirroredRight = Cond({{SLOT_RIGHT, KEY_PRESSED}}, 1, 1, 1, KEY_JUDGE_ALL, 1);
    // KEY_JUDGE_ONE holds with exactly one of the listed keys down, so B2 alone matches and B1 |
    // B2 does not.
    const KeyConditionRecord oneOfTwo =
        Cond({{SLOT_BUTTON1, KEY_PRESSED}, {SLOT_BUTTON2, KEY_PRESSED}}, 1, 1, 1, KEY_JUDGE_ONE);
    // A released requirement is met by a key that was never pressed, as "released, never pressed"
    // shows.
    const KeyConditionRecord released1 = Cond({{SLOT_BUTTON1, KEY_RELEASED}}, 1, 1);
    struct Case {
        const char* szName;
        std::vector<Frames> script;
        std::vector<KeyConditionRecord> conds;
        int32_t nLeniency;
        bool bFacingLeft;
        bool bExpected;
    } cases[] = {
        {"button down", {{0, 0, 3}, {0, B1, 1}}, {button1}, 3, false, true},
        {"button held on", {{0, 0, 3}, {0, B1, 40}}, {button1}, 3, false, true},
        {"button up", {{0, B1, 3}, {0, 0, 1}}, {button1}, 3, false, false},
        {"down 5 then right 3", {{DOWN, 0, 5}, {RIGHT, 0, 3}}, {down18, right18}, 0, false, true},
        {"down 9 then right 3", {{DOWN, 0, 9}, {RIGHT, 0, 3}}, {down18, right18}, 0, false, false},
        {"right 9", {{DOWN, 0, 5}, {RIGHT, 0, 9}}, {down18, right18}, 0, false, false},
        {"right first", {{RIGHT, 0, 3}, {DOWN, 0, 5}}, {down18, right18}, 0, false, false},
        {"gap of 2, leniency 0", {{DOWN, 0, 5}, {0, 0, 2}, {RIGHT, 0, 3}}, {down18, right18}, 0, false, false},
        {"gap of 2, leniency 1", {{DOWN, 0, 5}, {0, 0, 2}, {RIGHT, 0, 3}}, {down18, right18}, 1, false, false},
        {"gap of 2, leniency 2", {{DOWN, 0, 5}, {0, 0, 2}, {RIGHT, 0, 3}}, {down18, right18}, 2, false, true},
        {"down-right between", {{DOWN, 0, 5}, {DOWN | RIGHT, 0, 1}, {RIGHT, 0, 3}},
         {down18, Cond({{SLOT_DOWN_RIGHT, KEY_PRESSED}}, 1, 8), right18}, 0, false, true},
        {"mirrored, facing left, left held", {{LEFT, 0, 2}}, {mirroredRight}, 3, true, true},
        {"mirrored, facing left, right held", {{RIGHT, 0, 2}}, {mirroredRight}, 3, true, false},
        {"mirrored, facing right, right held", {{RIGHT, 0, 2}}, {mirroredRight}, 3, false, true},
        {"exactly one of two: one", {{0, B2, 2}}, {oneOfTwo}, 3, false, true},
        {"exactly one of two: both", {{0, B1 | B2, 2}}, {oneOfTwo}, 3, false, false},
        {"released, never pressed", {{0, 0, 4}}, {released1}, 3, false, true},
        {"empty list", {{0, B1, 2}}, {}, 3, false, false},
        // Reaching back past the stage start: the older runs were never recorded.
        {"past the start", {{RIGHT, 0, 2}}, {down18, right18}, 3, false, false},
        {"past the start, nothing held", {{0, 0, 1}}, {button1, released1}, 10, false, false},
        {"no frame yet", {}, {down18, right18}, 3, false, false},
    };
    // Each case starts from a fresh InputState, so no history leaks between cases.
    for (const Case& c : cases) {
        InputState input;
        Feed(input, c.script);
        // The case name is streamed so a failure names its scripted case.
        EXPECT_EQ(c.bExpected, Match(input, c.conds, c.nLeniency, c.bFacingLeft)) << c.szName;
    }
}

TEST(KeyConditionsTest, PresentStateAndFirstHeldDirection)
{
    struct Case {
        const char* szName;
        Frames frame;
        KeyConditionRecord cond;
        bool bHolds;
        // The expected value is a slot index, as in the SLOT_ constants: RIGHT gives 2, LEFT gives
        // 1, DOWN | RIGHT gives 8 (the down-right slot, not down's 4) and nothing held gives 0.
        int32_t nFirstDirection;
    } cases[] = {
        {"all of right and button 1", {RIGHT, B1, 1},
         Cond({{SLOT_RIGHT, KEY_PRESSED}, {SLOT_BUTTON1, KEY_PRESSED}}, 1, 1), true, 2},
        {"all, button 1 up", {RIGHT, 0, 1}, Cond({{SLOT_RIGHT, KEY_PRESSED}, {SLOT_BUTTON1, KEY_PRESSED}}, 1, 1),
         false, 2},
        {"any of left and button 2", {LEFT, 0, 1},
         Cond({{SLOT_LEFT, KEY_PRESSED}, {SLOT_BUTTON2, KEY_PRESSED}}, 1, 1, 0, KEY_JUDGE_ANY), true, 1},
        {"exactly one of two, both", {0, B1 | B2, 1},
         Cond({{SLOT_BUTTON1, KEY_PRESSED}, {SLOT_BUTTON2, KEY_PRESSED}}, 1, 1, 0, KEY_JUDGE_ONE), false, 0},
        {"released", {DOWN | RIGHT, 0, 1}, Cond({{SLOT_BUTTON1, KEY_RELEASED}}, 1, 1), true, 8},
        {"no requirement", {0, 0, 1}, Cond({}, 1, 1), true, 0},
        {"no requirement, any", {0, 0, 1}, Cond({}, 1, 1, 0, KEY_JUDGE_ANY), false, 0},
        // An unknown requirement value never matches.
        {"requirement 3", {0, B1, 1}, Cond({{SLOT_BUTTON1, 3}}, 1, 1), false, 0},
    };
    for (const Case& c : cases) {
        InputState input;
        Feed(input, {c.frame});
        // KeyConditionHolds looks only at the present frame. Cond's hold range 1..1 fits the
        // single fed frame. An empty requirement list holds under the default all-judge but not
        // under KEY_JUDGE_ANY.
        EXPECT_EQ(c.bHolds, KeyConditionHolds(input, c.cond)) << c.szName;
        EXPECT_EQ(c.nFirstDirection, FirstHeldDirection(input)) << c.szName;
    }
}

// Button 1's history after the script: (state, length) from the newest run.
std::string Runs(const InputState& input)
{
    std::string s;
    // Walks from the newest run (k = 0) and stops at the first zero-length run, which marks the
    // unrecorded part of the history.
    const KeyRunHistory& h = KeySlotHistory(input, SLOT_BUTTON1);
    for (int32_t k = 0; k < h.RunCount() && h.Run(k).nRun > 0; ++k)
        s += std::to_string(h.Run(k).nState) + "x" + std::to_string(h.Run(k).nRun) + " ";
    return s;
}

TEST(KeyConditionsTest, CursorStepsAcrossRuns)
{
    InputState input;
    // Button 1: up 4, down 3, up 2 (newest): runs {0,2}, {1,3}, {0,4}, then unrecorded.
    Feed(input, {{0, 0, 4}, {0, B1, 3}, {0, 0, 2}});
    // Pins the history the cursor cases below are traced against: run 0 is 2 frames up, run 1 is 3
    // down, run 2 is 4 up.
    ASSERT_EQ("0x2 1x3 0x4 ", Runs(input));
    struct Case {
        std::vector<int64_t> moves;
        int32_t nRun;
        int64_t nPos;
    } cases[] = {
        {{}, 0, 2},
        {{-1}, 0, 1},
        {{-2}, 1, 3},      // exactly at a run's start: the end of the older run
        {{-3}, 1, 2},
        {{-5}, 2, 4},
        {{-8}, 2, 1},
        {{-9}, 2, 0},      // the oldest recorded frame's start: nothing older to move to
        {{-10}, 2, -1},    // before it: the cursor stays and matches nothing
        {{-50}, 2, -41},
        {{-50, 45}, 2, 4}, // and comes back
        {{-3, 1}, 1, 3},
        {{-3, 2}, 0, 2},   // moving newer subtracts the length of the run moved to
        {{0}, 0, 2},
        {{5}, 0, 1},       // past the present: the newest run stays
    };
    // Every case reads the cursor of button 1's slot, whose runs are the ones pinned above.
    const int32_t nSlot = SLOT_BUTTON1;
    for (const Case& c : cases) {
        KeyCursors cursors;
        // Reset puts the cursor on run 0 at a position equal to its length (2), as the case with
        // no moves shows.
        cursors.Reset(input);
        std::string name;
        for (int64_t d : c.moves) {
            // Moves accumulate. For {-50, 45} the cursor goes from run 2 at -41 back up to 4. For
            // {5}, 2 + 5 = 7 exceeds the newest run's length, which is subtracted until it fits:
            // 7, 5, 3, 1.
            cursors.Move(input, d);
            name += std::to_string(d) + " ";
        }
        EXPECT_EQ(c.nRun, cursors.m_Slot[nSlot].m_nRun) << name;
        EXPECT_EQ(c.nPos, cursors.m_Slot[nSlot].m_nPos) << name;
    }
}

TEST(KeyConditionsTest, CursorStaysOnTheThirtySecondRun)
{
    InputState input;
    // 40 runs of button 1, 1 to 40 frames long, alternating: 32 are kept.
    std::vector<Frames> script;
    // Odd lengths press B1 and even lengths release it, so each script line starts a new run. The
    // newest run is 40 frames long and run 31 is 9 frames long.
    for (int32_t i = 1; i <= 40; ++i) script.push_back({0, static_cast<uint16_t>(i % 2 ? B1 : 0), i});
    Feed(input, script);
    const KeyRunHistory& h = KeySlotHistory(input, SLOT_BUTTON1);
    ASSERT_EQ(40, h.Run(0).nRun);
    ASSERT_EQ(9, h.Run(31).nRun);
    int64_t nAll = 0;
    // The 32 kept runs are 9..40 frames long, so nAll is 784.
    for (int32_t k = 0; k < 32; ++k) nAll += h.Run(k).nRun;
    KeyCursors cursors;
    cursors.Reset(input);
    // Back to frame 5 of the oldest run, then 20 further: the 32nd run stays and
    // its length (9) is added until the position is whole again.
    cursors.Move(input, -(nAll - 5));
    EXPECT_EQ(31, cursors.m_Slot[SLOT_BUTTON1].m_nRun);
    EXPECT_EQ(5, cursors.m_Slot[SLOT_BUTTON1].m_nPos);
    cursors.Move(input, -20);
    EXPECT_EQ(31, cursors.m_Slot[SLOT_BUTTON1].m_nRun);
    // Unlike the short history above, the last kept run does not leave the position negative: -15
    // plus 9 is -6, plus 9 is 3.
    EXPECT_EQ(3, cursors.m_Slot[SLOT_BUTTON1].m_nPos);  // 5 - 20 + 2 x 9
    // Even a huge move leaves the position within the last run's length of 0..9.
    cursors.Move(input, -2000000000);
    EXPECT_EQ(31, cursors.m_Slot[SLOT_BUTTON1].m_nRun);
    EXPECT_GE(cursors.m_Slot[SLOT_BUTTON1].m_nPos, 0);
    EXPECT_LE(cursors.m_Slot[SLOT_BUTTON1].m_nPos, 9);
}

// Any history and any conditions, stored values out of their ranges included: the
// match always ends (a seeded sweep).
TEST(KeyConditionsTest, EveryMatchEnds)
{
    uint32_t nSeed = 12345;
    // A fixed-seed linear congruential step, so the sweep is the same on every run. It returns
    // bits 16..30 reduced to 0..n-1, and n must not be zero.
    auto next = [&nSeed](uint32_t n) {
        nSeed = nSeed * 214013u + 2531011u;
        return static_cast<int32_t>(((nSeed >> 16) & 0x7FFF) % n);
    };
    int32_t nMatches = 0;
    for (int32_t nCase = 0; nCase < 2000; ++nCase) {
        InputState input;
        std::vector<Frames> script;
        // Zero runs can come up, which tests matching against an empty history.
        const int32_t nRuns = next(40);
        for (int32_t i = 0; i < nRuns; ++i)
            script.push_back({static_cast<uint16_t>(next(16)), static_cast<uint16_t>(next(4)), 1 + next(6)});
        Feed(input, script);
        std::vector<KeyConditionRecord> conds;
        const int32_t nConds = 1 + next(4);
        for (int32_t i = 0; i < nConds; ++i) {
            KeyConditionRecord c;
            // Requirement values 0 to 3 include 3, which never matches. Both picks may hit the
            // same slot.
            for (int32_t k = 0; k < 2; ++k) c.m_keys[next(KEY_SLOT_COUNT)] = static_cast<int8_t>(next(4));
            // From -2..9 and to -2..17, so negative ranges and from > to both occur.
            c.m_holdFrom = static_cast<int16_t>(next(12) - 2);
            c.m_holdTo = static_cast<int16_t>(next(20) - 2);
            c.m_holdUnbounded = static_cast<int8_t>(next(2));
            c.m_keyJudge = static_cast<int8_t>(next(4));
            c.m_forwardBack = static_cast<int8_t>(next(2));
            conds.push_back(c);
        }
        // Leniency 0..255 and either facing. The bool result adds 0 or 1.
        nMatches += Match(input, conds, next(256), next(2) != 0);
    }
    // At least one match, so the sweep did not only exercise failing paths.
    EXPECT_GT(nMatches, 0);
}

}  // namespace
