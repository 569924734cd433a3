/*
 * Fills one player's direction word, button word and direction number for each frame. PollFixed
 * uses the fixed keys and one joystick, and PollConfigured uses the bindings of g_KeyConfig; each
 * returns 0 without touching the state when the use flag selects the other. All joystick reads
 * share one present flag and one retry countdown. The later steps work on the words as the poll
 * left them: ApplyKeyRepeat and LatchButtons mask bits out, and PushHistory and UpdateKeyRuns
 * record them.
 */
#include "game/base/InputState.h"

#include <cstring>

#include "game/base/InputDevices.h"
#include "game/base/KeyConfig.h"

namespace {

// Ask for X, Y and the buttons: JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS.
const DWORD JOY_READ_FLAGS = 0x83;
static_assert(JOY_READ_FLAGS == (JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS), "the three fields a read asks for");
static_assert(sizeof(JOYINFOEX) == 52, "a joystick reading is 52 bytes");

// The fixed keys of buttons 1-8.
const int32_t FIXED_BUTTON_KEYS[INPUT_BUTTON_COUNT] = {'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};

// The fixed arrow keys: each adds its bit and its step of the direction number.
struct FixedArrowKey {
    int32_t nVirtualKey;
    uint16_t nBit;
    int32_t nStep;
};
// Each step is added to 5: left and up together give 5 - 1 - 3 = 1, and right and down give 9.
const FixedArrowKey FIXED_ARROW_KEYS[4] = {
    {VK_LEFT, DIR_LEFT, -1}, {VK_RIGHT, DIR_RIGHT, 1}, {VK_UP, DIR_UP, -3}, {VK_DOWN, DIR_DOWN, 3}};

// The direction tests: the word a direction history's test compares with (the
// last, "any direction", is a mask test).
const uint16_t DIRECTION_TEST_VALUES[DIRECTION_TEST_COUNT] = {0, 1, 2, 4, 8, 5, 9, 6, 10, 15};

// Both limits are inclusive: 10000 counts as low and 55535 as high; anything between is the
// centre.
bool AxisLow(DWORD dwPos)
{
    return dwPos <= JOY_AXIS_LOW_LIMIT;
}

bool AxisHigh(DWORD dwPos)
{
    return dwPos >= JOY_AXIS_HIGH_LIMIT;
}

// One binding of the key configuration against this frame's devices. The joystick
// tests take only joysticks the configuration reads and that answered this frame.
bool BindingDown(const KeyBinding& binding, bool bDirectionEntry, const JOYINFOEX* lpReadings,
                 const bool* lpPresent, int32_t nJoysticks)
{
    if (binding.nDevice == KEY_DEVICE_KEYBOARD) return IsKeyDown(binding.nCode);
    // A device number outside the read joysticks, or a joystick that did not answer this frame,
    // counts as up; the arrays are never indexed with it.
    if (binding.nDevice < 0 || binding.nDevice >= nJoysticks || !lpPresent[binding.nDevice]) return false;
    const JOYINFOEX& reading = lpReadings[binding.nDevice];
    // A direction entry is down when one of its axes matches, or else when its code shares a bit
    // with the buttons; button entries use only the mask test.
    if (bDirectionEntry && JoystickAxisPressed(binding.nCode, reading)) return true;
    return (binding.nCode & reading.dwButtons) != 0;
}

}  // namespace

InputState::InputState()
{
    ResetKeyRuns();
}

void InputState::SetKeyRepeat(uint32_t nDelay, uint32_t nInterval)
{
    m_nRepeatDelay = nDelay;
    m_nRepeatInterval = nInterval;
}

void InputState::InitButtonMap()
{
    for (int32_t i = 0; i < INPUT_BUTTON_COUNT; ++i) m_nButtonMap[i] = static_cast<uint16_t>(1u << i);
}

bool InputState::ReadJoystick(UINT uJoystick, int32_t nRetryFrames, JOYINFOEX* lpReading)
{
    // Each skipped call runs the countdown down by one. When PollConfigured reads several
    // joysticks in a frame, it therefore falls by that many per frame.
    if (!m_bJoystickPresent && m_nJoystickRetry > 0) {
        --m_nJoystickRetry;
        return false;
    }
    // dwSize and the flags must be set before every read. The reading is used only when this
    // returns true.
    memset(lpReading, 0, sizeof *lpReading);
    lpReading->dwSize = sizeof *lpReading;
    lpReading->dwFlags = JOY_READ_FLAGS;
    if (ReadJoystickDevice(uJoystick, lpReading) != JOYERR_NOERROR) {
        m_bJoystickPresent = 0;
        // For example, nRetryFrames 30 gives 60 skipped calls before the next attempt.
        m_nJoystickRetry = 2 * nRetryFrames;
        return false;
    }
    m_bJoystickPresent = 1;
    return true;
}

int32_t InputState::PollFixed(int32_t nJoystick, int32_t nSources, int32_t nRetryFrames)
{
    if (g_KeyConfig.bUse) return 0;
    bool bStickDirection = false;
    bool bStickButtons = false;
    JOYINFOEX reading;
    if ((nSources & INPUT_SOURCE_JOYSTICK) && ReadJoystick(static_cast<UINT>(nJoystick), nRetryFrames, &reading)) {
        // X low sets 4, and Y low then subtracts 3, giving 1 (up-left). A centred X keeps 5, so Y
        // high alone gives 8.
        m_nDirection = DIRECTION_NONE;
        m_nDirectionWord = 0;
        if (AxisLow(reading.dwXpos)) {
            m_nDirectionWord |= DIR_LEFT;
            m_nDirection = 4;
        } else if (AxisHigh(reading.dwXpos)) {
            m_nDirectionWord |= DIR_RIGHT;
            m_nDirection = 6;
        }
        if (AxisLow(reading.dwYpos)) {
            m_nDirectionWord |= DIR_UP;
            m_nDirection -= 3;
        } else if (AxisHigh(reading.dwYpos)) {
            m_nDirectionWord |= DIR_DOWN;
            m_nDirection += 3;
        }
        m_nButtonWord = 0;
        for (int32_t i = 0; i < INPUT_BUTTON_COUNT; ++i) {
            // m_nButtonMap[i] is the joystick bit for button i + 1. Until InitButtonMap runs,
            // every entry is 0 and no joystick button shows.
            if (reading.dwButtons & m_nButtonMap[i]) m_nButtonWord |= static_cast<uint16_t>(1u << i);
        }
        // These two flags decide, below, whether the keyboard replaces each half of the joystick's
        // result.
        bStickDirection = m_nDirection != DIRECTION_NONE;
        bStickButtons = m_nButtonWord != 0;
    }
    // When the joystick read was skipped or failed and the keyboard is not a source, the words
    // keep the values of the previous poll.
    if (!(nSources & INPUT_SOURCE_KEYBOARD)) return 1;
    // The devices are not merged: a tilted stick hides the arrow keys, and any
    // joystick button hides every keyboard button, for this frame.
    if (!bStickDirection) {
        m_nDirectionWord = 0;
        m_nDirection = DIRECTION_NONE;
        // Opposite keys together give both bits and cancel in the number.
        for (const FixedArrowKey& key : FIXED_ARROW_KEYS) {
            // Left and right together give the bits 0x3 and the number 5 - 1 + 1 = 5.
            if (!IsKeyDown(key.nVirtualKey)) continue;
            m_nDirectionWord |= key.nBit;
            m_nDirection += key.nStep;
        }
    }
    if (!bStickButtons) {
        m_nButtonWord = 0;
        for (int32_t i = 0; i < INPUT_BUTTON_COUNT; ++i) {
            if (IsKeyDown(FIXED_BUTTON_KEYS[i])) m_nButtonWord |= static_cast<uint16_t>(1u << i);
        }
    }
    return 1;
}

int32_t InputState::PollConfigured(int32_t nPlayers, int32_t nRetryFrames)
{
    const KeyConfig& config = g_KeyConfig;
    if (!config.bUse) return 0;
    const int32_t nJoysticks = config.JoystickCount();
    // Only entries with bPresent set are filled. BindingDown checks the flag before it reads one.
    JOYINFOEX readings[KEY_JOYSTICK_MAX];
    bool bPresent[KEY_JOYSTICK_MAX] = {};
    for (int32_t j = 0; j < nJoysticks; ++j) {
        // The joysticks are read even with no players, so the retry countdown still runs down; the
        // player's words then keep their old values.
        bPresent[j] = ReadJoystick(static_cast<UINT>(j), nRetryFrames, &readings[j]);
    }
    if (nPlayers < 1) return 1;

    m_nDirection = DIRECTION_NONE;
    m_nDirectionWord = 0;
    m_nButtonWord = 0;
    bool bDown[KEY_ENTRY_COUNT] = {};
    const int32_t nEntries = config.EntryCount();
    for (int32_t i = 0; i < nEntries; ++i) {
        // Entries 0-3 are the directions, so only they get the axis test.
        bDown[i] = BindingDown(config.Bindings[i], i < KEY_ENTRY_BUTTON1, readings, bPresent, nJoysticks);
    }
    // The first of each pair that is down wins, so opposite bindings never both show.
    if (bDown[KEY_ENTRY_LEFT]) {
        m_nDirectionWord |= DIR_LEFT;
        m_nDirection -= 1;
    } else if (bDown[KEY_ENTRY_RIGHT]) {
        m_nDirectionWord |= DIR_RIGHT;
        m_nDirection += 1;
    }
    if (bDown[KEY_ENTRY_UP]) {
        m_nDirectionWord |= DIR_UP;
        m_nDirection -= 3;
    } else if (bDown[KEY_ENTRY_DOWN]) {
        m_nDirectionWord |= DIR_DOWN;
        m_nDirection += 3;
    }
    // EntryCount keeps the count within 4..12, so the bits go no higher than bit 7.
    for (int32_t i = KEY_ENTRY_BUTTON1; i < nEntries; ++i) {
        if (bDown[i]) m_nButtonWord |= static_cast<uint16_t>(1u << (i - KEY_ENTRY_BUTTON1));
    }
    return 1;
}

void InputState::RepeatAxis(uint16_t nAxisBits, uint32_t& nCount)
{
    // The low nibble holds this frame's unfiltered bits and the next nibble the previous frame's;
    // ApplyKeyRepeat stores them before any masking.
    const uint16_t nNow = m_nDirectionNibbles & nAxisBits;
    const uint16_t nBefore = (m_nDirectionNibbles >> 4) & nAxisBits;
    // Any change on the axis (a press, a release or a switch of side) resets the count and lets
    // this frame's bits through, so a new press shows at once.
    if (nNow != nBefore) {
        nCount = 0;
        return;
    }
    ++nCount;
    // An interval of 0 counts as 1, which avoids a division by zero.
    const uint32_t nInterval = m_nRepeatInterval ? m_nRepeatInterval : 1;
    // With delay 18 and interval 6, a press shows at count 0, counts 1-17 are masked, and then it
    // shows at counts 18, 24, 30 and so on.
    if (nCount >= m_nRepeatDelay && nCount % nInterval == 0) return;
    m_nDirectionWord &= static_cast<uint16_t>(~nAxisBits);
}

void InputState::ApplyKeyRepeat()
{
    // Shifting a uint16 left by 4 each frame keeps only the last four frames.
    m_nDirectionNibbles = static_cast<uint16_t>((m_nDirectionNibbles << 4) | (m_nDirectionWord & 0xF));
    RepeatAxis(DIR_LEFT | DIR_RIGHT, m_nRepeatCountX);
    RepeatAxis(DIR_UP | DIR_DOWN, m_nRepeatCountY);
}

void InputState::LatchButtons(uint16_t nMask)
{
    // The first frame with a masked button down passes through and sets the latch. Every later
    // frame with any masked button down has all of them cleared. A frame with none down releases
    // the latch.
    const uint16_t nMasked = nMask ? nMask : 0xFF;
    const bool bAnyDown = (m_nButtonWord & nMasked) != 0;
    if (!m_bLatched) {
        if (bAnyDown) m_bLatched = 1;
        return;
    }
    if (!bAnyDown) {
        m_bLatched = 0;
        return;
    }
    m_nButtonWord &= static_cast<uint16_t>(~nMasked);
}

void InputState::ClearDirection()
{
    m_nDirectionWord = 0;
    m_nDirection = DIRECTION_NONE;
}

void InputState::ClearButtons()
{
    m_nButtonWord = 0;
}

void InputState::ClearHistory()
{
    m_History.Clear();
}

void InputState::PushHistory()
{
    m_History.Push(m_nDirectionWord, m_nButtonWord);
}

void InputState::ResetKeyRuns()
{
    // Each history is a fresh object of 32 {0, 0} runs.
    m_vDirectionRuns.assign(DIRECTION_TEST_COUNT, KeyRunHistory());
    m_vButtonRuns.assign(BUTTON_TEST_COUNT, KeyRunHistory());
}

void InputState::UpdateKeyRuns()
{
    for (int32_t i = 0; i < DIRECTION_TEST_COUNT; ++i) {
        m_vDirectionRuns[i].Update(m_nDirectionWord, DIRECTION_TEST_VALUES[i], i == DIRECTION_TEST_COUNT - 1);
    }
    // Button test 0 is true when no button is down. Tests 1-8 are mask tests on bits 0-7.
    m_vButtonRuns[0].Update(m_nButtonWord, 0, false);
    for (int32_t n = 1; n < BUTTON_TEST_COUNT; ++n) {
        m_vButtonRuns[n].Update(m_nButtonWord, static_cast<uint16_t>(1u << (n - 1)), true);
    }
}

int32_t KeysToDirection(uint16_t nDirectionWord)
{
    // For example, word 0xF gives 4 from left, then 4 - 3 = 1; PollFixed's keyboard path would
    // instead give 5 - 1 + 1 - 3 + 3 = 5 for the same keys.
    int32_t nDirection = DIRECTION_NONE;
    if (nDirectionWord & DIR_LEFT) {
        nDirection = 4;
    } else if (nDirectionWord & DIR_RIGHT) {
        nDirection = 6;
    }
    if (nDirectionWord & DIR_UP) {
        nDirection -= 3;
    } else if (nDirectionWord & DIR_DOWN) {
        nDirection += 3;
    }
    return nDirection;
}

bool JoystickAxisPressed(uint16_t nCode, const JOYINFOEX& reading)
{
    // One matching axis is enough, so a code with both X bits matches a stick on either side.
    return ((nCode & JOY_AXIS_X_LOW) && AxisLow(reading.dwXpos)) ||
           ((nCode & JOY_AXIS_X_HIGH) && AxisHigh(reading.dwXpos)) ||
           ((nCode & JOY_AXIS_Y_LOW) && AxisLow(reading.dwYpos)) ||
           ((nCode & JOY_AXIS_Y_HIGH) && AxisHigh(reading.dwYpos));
}
