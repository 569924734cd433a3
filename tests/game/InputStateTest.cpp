// The player's input record on scripted devices: the two polls, the menus' key
// repeat and button latch, the joystick retry, the history rings and the key runs.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/base/GameGlobals.h"
#include "game/base/InputDevices.h"
#include "game/base/InputState.h"
#include "game/base/KeyConfig.h"
#include "game/base/PlayerInput.h"
#include "game/base/SceneManager.h"

namespace {

// Midpoint of the 0 to 65535 axis range. It lies inside the band 10001 to 55534 that the cases
// below show to be centred, so an axis at this value gives no direction.
const DWORD AXIS_CENTRE = 32767;

// A record as the start-up leaves it, on devices the test sets frame by frame,
// with the fixed keys (the key configuration is restored afterwards).
class InputTest : public ::testing::Test {
protected:
    // The global key configuration is saved before the defaults overwrite it, so TearDown can put
    // back whatever was there. The repeat of 18 and 6 frames and the initial button map are the
    // values the repeat, latch and map tests count on.
    void SetUp() override
    {
        m_SavedConfig = g_KeyConfig;
        SetDefaultKeyConfig(&g_KeyConfig);
        m_Input.SetKeyRepeat(18, 6);
        m_Input.InitButtonMap();
    }
    void TearDown() override { g_KeyConfig = m_SavedConfig; }

    // The keys held in this frame (all others up).
    void Hold(std::initializer_list<int32_t> keys)
    {
        // Every key is released first, so a key from the previous frame stays down only if it is
        // listed again.
        m_Devices.ReleaseKeys();
        for (int32_t k : keys) m_Devices.SetKey(k, true);
    }
    void PollFrame() { PollPlayerInputsOf(m_Input); }
    // PollPlayerInputs works on a collection of records, so the one record is copied in, polled
    // and copied back. Whatever the poll keeps in the record, such as the joystick countdown,
    // therefore carries over from frame to frame.
    static void PollPlayerInputsOf(InputState& input)
    {
        CheckedVector<InputState> one(1);
        one[0] = input;
        PollPlayerInputs(one);
        input = one[0];
    }

    // Declared before m_Install, which is given its address. Members are destroyed in reverse
    // order, so the devices outlive the installation.
    ScriptedInputDevices m_Devices;
    ScopedInputDevices m_Install{&m_Devices};
    InputState m_Input;
    KeyConfig m_SavedConfig = {};
};

// ---- the fixed poll -------------------------------------------------------

struct FixedCase {
    const char* szName;
    std::vector<int32_t> keys;
    bool bStick;
    DWORD dwX, dwY, dwButtons;
    uint16_t nDirectionWord;
    int32_t nDirection;
    uint16_t nButtonWord;
};

TEST_F(InputTest, FixedPollTurnsKeysAndStickIntoWordsWithoutMergingThem)
{
    // Each row gives the keys held, whether joystick 0 is plugged in with its X, Y and buttons,
    // and then the expected direction word, direction number and button word. In the word, left is
    // 1, right 2, up 4 and down 8; Z X C V A S D F are button bits 0x1 to 0x80. The number is 5
    // for none, 4 left, 6 right, 2 up, 8 down, and 1, 3, 7, 9 for the corners. Opposite keys keep
    // both bits in the word but cancel in the number: left and right give word 3 and number 5.
    const FixedCase cases[] = {
        {"nothing", {}, false, 0, 0, 0, 0, 5, 0},
        {"left and right keys", {VK_LEFT, VK_RIGHT}, false, 0, 0, 0, 3, 5, 0},
        {"up and down keys", {VK_UP, VK_DOWN}, false, 0, 0, 0, 12, 5, 0},
        {"up-left keys", {VK_UP, VK_LEFT}, false, 0, 0, 0, 5, 1, 0},
        {"down-right keys", {VK_DOWN, VK_RIGHT}, false, 0, 0, 0, 10, 9, 0},
        {"Z and F", {'Z', 'F'}, false, 0, 0, 0, 0, 5, 0x81},
        {"all eight buttons", {'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'}, false, 0, 0, 0, 0, 5, 0xFF},
        {"keys that are no buttons", {'Q', VK_RETURN, VK_SPACE}, false, 0, 0, 0, 0, 5, 0},
        {"stick left hides the right key", {VK_RIGHT}, true, 0, AXIS_CENTRE, 0, 1, 4, 0},
        {"stick at 10000 is low", {}, true, 10000, AXIS_CENTRE, 0, 1, 4, 0},
        {"stick at 10001 is centred: the keys count", {VK_DOWN}, true, 10001, AXIS_CENTRE, 0, 8, 8, 0},
        {"stick at 55535 is high", {}, true, 55535, AXIS_CENTRE, 0, 2, 6, 0},
        {"stick at 55534 is centred", {}, true, 55534, AXIS_CENTRE, 0, 0, 5, 0},
        {"stick up-right", {}, true, 65535, 0, 0, 6, 3, 0},
        {"stick down-left", {}, true, 0, 65535, 0, 9, 7, 0},
        {"stick button hides every key button", {'X', 'C'}, true, AXIS_CENTRE, AXIS_CENTRE, 0x1, 0, 5, 0x1},
        {"stick buttons past eight are no buttons", {'X'}, true, AXIS_CENTRE, AXIS_CENTRE, 0x100, 0, 5, 0x2},
        {"centred stick, keys as they are", {VK_UP, 'V'}, true, AXIS_CENTRE, AXIS_CENTRE, 0, 4, 2, 0x8},
        {"stick direction and key button", {'Z'}, true, AXIS_CENTRE, 0, 0, 4, 2, 0x1},
    };
    for (const FixedCase& c : cases) {
        // A fresh copy for each case, so one row's countdown or stick state cannot shape the next.
        InputState input = m_Input;
        Hold({});
        for (int32_t k : c.keys) m_Devices.SetKey(k, true);
        // When the stick gives a direction, the key direction is not added to it (a left tilt
        // loses the held right key). Any stick button that maps to a button hides every key
        // button, while an unmapped bit such as 0x100 hides nothing.
        if (c.bStick) {
            m_Devices.SetJoystick(0, c.dwX, c.dwY, c.dwButtons);
        } else {
            m_Devices.UnplugJoystick(0);
        }
        // The defaults leave bUse at 0, so the fixed poll is the active one and answers 1. Source
        // mask 3 reads both the stick and the keys.
        EXPECT_EQ(1, input.PollFixed(0, 3, 60)) << c.szName;
        EXPECT_EQ(c.nDirectionWord, input.m_nDirectionWord) << c.szName;
        EXPECT_EQ(c.nDirection, input.m_nDirection) << c.szName;
        EXPECT_EQ(c.nButtonWord, input.m_nButtonWord) << c.szName;
    }
}

TEST_F(InputTest, FixedPollReadsOnlyTheSourcesAskedFor)
{
    m_Devices.SetJoystick(0, 0, AXIS_CENTRE, 0x2);
    Hold({VK_DOWN, 'Z'});
    InputState stickOnly = m_Input;
    // Mask 1 reads only the stick: the held Down and Z are not seen, only the stick's left tilt
    // and its button 0x2.
    stickOnly.PollFixed(0, 1, 60);
    EXPECT_EQ(DIR_LEFT, stickOnly.m_nDirectionWord);
    EXPECT_EQ(0x2, stickOnly.m_nButtonWord);
    EXPECT_EQ(1, m_Devices.JoystickReads(0));
    InputState keysOnly = m_Input;
    // Mask 2 reads only the keys and leaves the joystick alone, so the read count stays at the
    // single read from the stick-only poll.
    keysOnly.PollFixed(0, 2, 60);
    EXPECT_EQ(DIR_DOWN, keysOnly.m_nDirectionWord);
    EXPECT_EQ(0x1, keysOnly.m_nButtonWord);
    EXPECT_EQ(1, m_Devices.JoystickReads(0));
}

TEST_F(InputTest, TheButtonMapDecidesWhichStickButtonIsWhichButton)
{
    // Each map entry is the stick-button mask for one button, with entry 0 for button 1.
    m_Input.m_nButtonMap[0] = 0x8;  // buttons 1 and 4 swapped
    m_Input.m_nButtonMap[3] = 0x1;
    m_Input.m_nButtonMap[1] = 0x0;  // button 2 on no stick button
    m_Devices.SetJoystick(0, AXIS_CENTRE, AXIS_CENTRE, 0x8 | 0x2);
    m_Input.PollFixed(0, 3, 60);
    // Stick bits 0x8 and 0x2 are down. 0x8 now means button 1, and 0x2, whose entry was cleared,
    // means nothing, so only 0x1 is set.
    EXPECT_EQ(0x1, m_Input.m_nButtonWord);
}

TEST_F(InputTest, EachPollAnswersZeroWhenTheOtherOneIsInUse)
{
    Hold({VK_LEFT});
    // With bUse set, the fixed poll answers 0 and reports no direction, while the configured poll
    // sees the same held Left through the default bindings.
    g_KeyConfig.bUse = 1;
    EXPECT_EQ(0, m_Input.PollFixed(0, 3, 60));
    EXPECT_EQ(0, m_Input.m_nDirectionWord);
    EXPECT_EQ(1, m_Input.PollConfigured(1, 60));
    EXPECT_EQ(DIR_LEFT, m_Input.m_nDirectionWord);
    g_KeyConfig.bUse = 0;
    Hold({VK_RIGHT});
    // With bUse back at 0, the configured poll answers 0 and leaves the word from its last poll,
    // so the held Right is not seen.
    EXPECT_EQ(0, m_Input.PollConfigured(1, 60));
    EXPECT_EQ(DIR_LEFT, m_Input.m_nDirectionWord);
}

// ---- the configured poll --------------------------------------------------

TEST_F(InputTest, OppositeBindingsHeldTogetherGiveTheFirstOfThePair)
{
    // In the fixed poll opposite keys cancel, but here each pair resolves to its first member:
    // left over right and up over down. All four keys give left and up, number 1.
    g_KeyConfig.bUse = 1;
    const struct {
        std::vector<int32_t> keys;
        uint16_t nWord;
        int32_t nDirection;
    } cases[] = {
        {{VK_LEFT, VK_RIGHT}, DIR_LEFT, 4},
        {{VK_UP, VK_DOWN}, DIR_UP, 2},
        {{VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}, DIR_LEFT | DIR_UP, 1},
        {{VK_RIGHT, VK_DOWN}, DIR_RIGHT | DIR_DOWN, 9},
        {{}, 0, 5},
    };
    for (const auto& c : cases) {
        Hold({});
        for (int32_t k : c.keys) m_Devices.SetKey(k, true);
        PollFrame();
        EXPECT_EQ(c.nWord, m_Input.m_nDirectionWord);
        EXPECT_EQ(c.nDirection, m_Input.m_nDirection);
    }
}

TEST_F(InputTest, JoystickBindingsTestAxesForDirectionsAndButtonBitsForBoth)
{
    g_KeyConfig.bUse = 1;
    // With two joysticks counted, device 1 is in range. Once every binding is moved to it,
    // joystick 0 is ignored even with all its buttons down.
    g_KeyConfig.nJoystickCount = 2;
    for (KeyBinding& b : g_KeyConfig.Bindings) b.nDevice = 1;  // the second joystick
    g_KeyConfig.Bindings[KEY_ENTRY_LEFT].nCode = JOY_AXIS_X_LOW;
    g_KeyConfig.Bindings[KEY_ENTRY_RIGHT].nCode = JOY_AXIS_X_HIGH;
    g_KeyConfig.Bindings[KEY_ENTRY_UP].nCode = 0x10;  // a stick button as up
    g_KeyConfig.Bindings[KEY_ENTRY_DOWN].nCode = JOY_AXIS_Y_HIGH;
    // Buttons 1 to 8 are unbound first, so only the two set below can be pressed.
    for (int32_t n = 0; n < 8; ++n) g_KeyConfig.Bindings[KEY_ENTRY_BUTTON1 + n].nCode = 0;
    g_KeyConfig.Bindings[KEY_ENTRY_BUTTON1].nCode = 0x1;
    g_KeyConfig.Bindings[KEY_ENTRY_BUTTON1 + 1].nCode = JOY_AXIS_X_LOW;  // a button tests button bits only

    m_Devices.SetJoystick(0, 0, 0, 0xFFFF);  // joystick 0 is bound to nothing
    m_Devices.SetJoystick(1, 0, 65535, 0x1);
    // Joystick 1's X of 0 is past the low limit, its Y of 65535 is past the high one, and its
    // button 0x1 is button 1's mask. The result is left and down, number 7, button word 0x1.
    PollFrame();
    EXPECT_EQ(DIR_LEFT | DIR_DOWN, m_Input.m_nDirectionWord);
    EXPECT_EQ(7, m_Input.m_nDirection);
    EXPECT_EQ(0x1, m_Input.m_nButtonWord);

    // Stick button 9 (bit 0x100) is down: button 2's mask takes it, and so does the
    // left binding, whose axis code is also that button's bit; left wins over right.
    m_Devices.SetJoystick(1, 65535, AXIS_CENTRE, 0x10 | 0x100);
    PollFrame();
    EXPECT_EQ(DIR_LEFT | DIR_UP, m_Input.m_nDirectionWord);
    EXPECT_EQ(1, m_Input.m_nDirection);
    EXPECT_EQ(0x2, m_Input.m_nButtonWord);

    // An unplugged joystick presses no binding, so both words fall to 0.
    m_Devices.UnplugJoystick(1);
    PollFrame();
    EXPECT_EQ(0, m_Input.m_nDirectionWord);
    EXPECT_EQ(0, m_Input.m_nButtonWord);
}

TEST(JoystickAxis, EachAxisCodeTestsItsOwnHalf)
{
    const struct {
        uint16_t nCode;
        DWORD dwX, dwY;
        bool bPressed;
    } cases[] = {
        {JOY_AXIS_X_LOW, 10000, 32767, true},  {JOY_AXIS_X_LOW, 10001, 32767, false},
        {JOY_AXIS_X_HIGH, 55535, 32767, true}, {JOY_AXIS_X_HIGH, 55534, 32767, false},
        {JOY_AXIS_Y_LOW, 32767, 0, true},      {JOY_AXIS_Y_LOW, 0, 32767, false},
        {JOY_AXIS_Y_HIGH, 32767, 65535, true}, {JOY_AXIS_Y_HIGH, 65535, 32767, false},
        {0x1, 0, 0, false},                    {JOY_AXIS_X_LOW | JOY_AXIS_Y_HIGH, 32767, 65535, true},
    };
    // An axis code tests only its own axis and half, with the same 10000 and 55535 limits as the
    // fixed poll. A code with no axis bit, such as 0x1, is never pressed however the stick leans.
    // The two-bit code is pressed here when only Y reaches its high half.
    for (const auto& c : cases) {
        JOYINFOEX reading = {};
        reading.dwXpos = c.dwX;
        reading.dwYpos = c.dwY;
        EXPECT_EQ(c.bPressed, JoystickAxisPressed(c.nCode, reading)) << c.nCode << " " << c.dwX << " " << c.dwY;
    }
}

// ---- the joystick retry ---------------------------------------------------

TEST_F(InputTest, WithoutAJoystickItIsReadOncePer121FramesAndTheKeysKeepWorking)
{
    std::vector<int> readFrames;
    // The keys alternate every frame, so each poll is checked to read them, including the frames
    // that try the joystick.
    for (int f = 0; f < 400; ++f) {
        Hold({f % 2 ? VK_LEFT : VK_RIGHT});
        const int32_t nBefore = m_Devices.JoystickReads(0);
        PollFrame();
        if (m_Devices.JoystickReads(0) != nBefore) readFrames.push_back(f);
        ASSERT_EQ(f % 2 ? DIR_LEFT : DIR_RIGHT, m_Input.m_nDirectionWord) << f;
    }
    // Without a joystick the tries come 121 frames apart: frames 0, 121, 242 and 363.
    EXPECT_EQ((std::vector<int>{0, 121, 242, 363}), readFrames);
    EXPECT_EQ(0, m_Input.m_bJoystickPresent);

    // Plugged in, it is found at the next try and then read every frame.
    m_Devices.SetJoystick(0, 0, AXIS_CENTRE, 0);
    // The joystick is plugged in at frame 400 but is not seen until the next scheduled try at 363
    // + 121 = 484, so the loop leaves with f at 485.
    int f = 400;
    while (!m_Input.m_bJoystickPresent && f < 600) {
        PollFrame();
        ++f;
    }
    EXPECT_EQ(485, f);  // the read of frame 484 found it
    const int32_t nReads = m_Devices.JoystickReads(0);
    // Once the joystick is present it is read on every poll: five polls, five reads.
    for (int i = 0; i < 5; ++i) PollFrame();
    EXPECT_EQ(nReads + 5, m_Devices.JoystickReads(0));
    EXPECT_EQ(DIR_LEFT, m_Input.m_nDirectionWord);

    // Unplugged again: 2 x the retry frames before the next read.
    m_Devices.UnplugJoystick(0);
    // The first failed read after unplugging sets the countdown to 120 at once, without waiting
    // out a retry.
    PollFrame();
    EXPECT_EQ(0, m_Input.m_bJoystickPresent);
    EXPECT_EQ(120, m_Input.m_nJoystickRetry);
}

TEST_F(InputTest, SeveralConfiguredJoysticksShareOneCountdown)
{
    g_KeyConfig.bUse = 1;
    g_KeyConfig.nJoystickCount = 3;
    PollFrame();  // joystick 0 fails; 1 and 2 wait for the countdown it set
    EXPECT_EQ(1, m_Devices.JoystickReads(0));
    EXPECT_EQ(0, m_Devices.JoystickReads(1));
    EXPECT_EQ(0, m_Devices.JoystickReads(2));
    // Joystick 0's failure set the countdown to 120, then joysticks 1 and 2 each took one off,
    // giving 118. On the next frame all three take one off, giving 115, and joystick 0 is still
    // not retried.
    EXPECT_EQ(118, m_Input.m_nJoystickRetry);
    PollFrame();  // each joystick counts the countdown down once
    EXPECT_EQ(115, m_Input.m_nJoystickRetry);
    EXPECT_EQ(1, m_Devices.JoystickReads(0));
}

// ---- key repeat and latch -------------------------------------------------

// Directions the menus see after the key repeat, per frame of a script.
std::vector<uint16_t> RepeatedDirections(InputState& input, ScriptedInputDevices& devices,
                                         const std::vector<std::vector<int32_t>>& frames)
{
    std::vector<uint16_t> seen;
    for (const auto& keys : frames) {
        devices.ReleaseKeys();
        for (int32_t k : keys) devices.SetKey(k, true);
        // Only the keys are read (mask 2), so no joystick read or countdown interferes.
        // ApplyKeyRepeat then edits the word this poll produced.
        input.PollFixed(0, 2, 60);
        input.ApplyKeyRepeat();
        seen.push_back(input.m_nDirectionWord);
    }
    return seen;
}

TEST_F(InputTest, AHeldDirectionShowsAtOnceThenAfter18FramesEvery6)
{
    std::vector<std::vector<int32_t>> frames(40, {VK_RIGHT});
    const std::vector<uint16_t> seen = RepeatedDirections(m_Input, m_Devices, frames);
    std::vector<int> shown;
    for (int f = 0; f < 40; ++f) {
        if (seen[f]) shown.push_back(f);
        EXPECT_TRUE(seen[f] == 0 || seen[f] == DIR_RIGHT) << f;
    }
    // With delay 18 and interval 6, the direction shows at frame 0 on the press, then at 18, then
    // every 6 frames: 24, 30, 36. The frames between read 0.
    EXPECT_EQ((std::vector<int>{0, 18, 24, 30, 36}), shown);
    EXPECT_EQ(6, m_Input.m_nDirection);  // the direction number is left as polled
}

TEST_F(InputTest, ASecondAxisShowsAtOnceWithoutDisturbingTheFirst)
{
    std::vector<std::vector<int32_t>> frames(40, {VK_RIGHT});
    // Up joins at frame 20. It shows at once, then again after its own delay at 38, while right
    // keeps its 0, 18, 24, 30, 36 pattern.
    for (int f = 20; f < 40; ++f) frames[f] = {VK_RIGHT, VK_UP};
    const std::vector<uint16_t> seen = RepeatedDirections(m_Input, m_Devices, frames);
    std::vector<int> right, up;
    for (int f = 0; f < 40; ++f) {
        if (seen[f] & DIR_RIGHT) right.push_back(f);
        if (seen[f] & DIR_UP) up.push_back(f);
    }
    EXPECT_EQ((std::vector<int>{0, 18, 24, 30, 36}), right);
    EXPECT_EQ((std::vector<int>{20, 38}), up);
}

TEST_F(InputTest, ReleasingAndPressingAgainShowsAtOnce)
{
    const std::vector<uint16_t> seen =
        RepeatedDirections(m_Input, m_Devices, {{VK_LEFT}, {VK_LEFT}, {}, {VK_LEFT}, {VK_RIGHT}, {VK_RIGHT}});
    // Left held for a second frame is hidden. After an empty frame, left shows at once again.
    // Switching to right shows right at once, and holding it hides it.
    EXPECT_EQ((std::vector<uint16_t>{DIR_LEFT, 0, 0, DIR_LEFT, DIR_RIGHT, 0}), seen);
}

// Buttons the menus see after the latch, per frame of a script.
std::vector<uint16_t> LatchedButtons(InputState& input, ScriptedInputDevices& devices, uint16_t nMask,
                                     const std::vector<std::vector<int32_t>>& frames)
{
    std::vector<uint16_t> seen;
    for (const auto& keys : frames) {
        devices.ReleaseKeys();
        for (int32_t k : keys) devices.SetKey(k, true);
        // LatchButtons then edits the polled word. Its latch stays in the record between frames.
        input.PollFixed(0, 2, 60);
        input.LatchButtons(nMask);
        seen.push_back(input.m_nButtonWord);
    }
    return seen;
}

TEST_F(InputTest, HoldingButton1ThenPressingButton2ReportsButton1OnceAndButton2Never)
{
    const std::vector<uint16_t> seen = LatchedButtons(m_Input, m_Devices, 3,
                                                      {{'Z'}, {'Z'}, {'Z', 'X'}, {'Z', 'X'}, {'X'}, {}, {'X'}, {'X'}});
    // Z reports once. X, pressed while Z is held, is swallowed even after Z is released, until a
    // frame with no masked button down. After that X reports once.
    EXPECT_EQ((std::vector<uint16_t>{0x1, 0, 0, 0, 0, 0, 0x2, 0}), seen);
}

TEST_F(InputTest, TheLatchLeavesUnmaskedButtonsAndMaskZeroTakesAllEight)
{
    // Mask 3: button 3 (C) passes through while button 1 is held.
    EXPECT_EQ((std::vector<uint16_t>{0x1, 0x4, 0x4, 0}),
              LatchedButtons(m_Input, m_Devices, 3, {{'Z'}, {'Z', 'C'}, {'Z', 'C'}, {}}));
    // Mask 0: every button is latched; two pressed in one frame both report once.
    EXPECT_EQ((std::vector<uint16_t>{0x84, 0, 0, 0, 0x80}),
              LatchedButtons(m_Input, m_Devices, 0, {{'C', 'F'}, {'C', 'F'}, {'C'}, {}, {'F'}}));
    // The latch carries over from the frame before (F was taken): a frame without
    // buttons frees it. Mask 15 frees only when none of buttons 1-4 is down; button 5
    // is not one of them.
    EXPECT_EQ((std::vector<uint16_t>{0, 0, 0x8, 0x10, 0x10, 0x11}),
              LatchedButtons(m_Input, m_Devices, 15, {{'V'}, {}, {'V'}, {'V', 'A'}, {'A'}, {'Z', 'A'}}));
}

TEST_F(InputTest, ClearDirectionAndClearButtons)
{
    Hold({VK_UP, VK_LEFT, 'Z'});
    PollFrame();
    // ClearDirection zeroes the word and sets the number back to 5 whatever was held (here
    // up-left, number 1). The buttons stay until ClearButtons.
    m_Input.ClearDirection();
    EXPECT_EQ(0, m_Input.m_nDirectionWord);
    EXPECT_EQ(5, m_Input.m_nDirection);
    EXPECT_EQ(1, m_Input.m_nButtonWord);
    m_Input.ClearButtons();
    EXPECT_EQ(0, m_Input.m_nButtonWord);
}

TEST(KeysToDirection, LeftWinsOverRightAndUpOverDown)
{
    const struct {
        uint16_t nWord;
        int32_t nDirection;
    } cases[] = {{0, 5}, {1, 4}, {2, 6}, {3, 4}, {4, 2}, {8, 8}, {12, 2}, {5, 1}, {6, 3}, {9, 7}, {10, 9}, {15, 1},
                 {0xF0, 5}};
    // Left wins over right and up over down, unlike the fixed poll's cancelling: 3 gives 4, 12
    // gives 2 and 15 gives 1. Bits above 0xF are ignored, so 0xF0 gives 5.
    for (const auto& c : cases) EXPECT_EQ(c.nDirection, KeysToDirection(c.nWord)) << c.nWord;
}

}  // namespace
