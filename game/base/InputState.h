#pragma once
// InputState: one player's input of the current frame, turned from the keyboard
// and the joysticks into a direction word, a button word and a direction number,
// with what the menus and the flows need of earlier frames: the key repeat of the
// directions, the one-shot latch of the buttons, the two history rings and the
// nineteen key run histories.
//
// Words: the direction word has bit 0 left, 1 right, 2 up, 3 down; the button word
// bit i for button i + 1 (buttons 1-8). The direction number is 5 + dx + 3 x dy
// (1 up-left .. 9 down-right, 5 none).
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>

#include "game/base/InputHistory.h"
#include "library/core/CheckedContainers.h"

const uint16_t DIR_LEFT = 0x1;
const uint16_t DIR_RIGHT = 0x2;
const uint16_t DIR_UP = 0x4;
const uint16_t DIR_DOWN = 0x8;
const int32_t DIRECTION_NONE = 5;
const int32_t INPUT_BUTTON_COUNT = 8;

// The key tests of the run histories: ten on the direction word, nine on the
// button word (0 no button, n button n).
const int32_t DIRECTION_TEST_COUNT = 10;
const int32_t BUTTON_TEST_COUNT = 9;

// Axis positions run 0..65535: at most this is low (left, up) ...
const DWORD JOY_AXIS_LOW_LIMIT = 10000;
// ... and at least this is high (right, down).
const DWORD JOY_AXIS_HIGH_LIMIT = 55535;

// The poll's sources.
const int32_t INPUT_SOURCE_JOYSTICK = 1;
const int32_t INPUT_SOURCE_KEYBOARD = 2;

class InputState {
public:
    InputState();

    // Start-up: the key repeat's delay and interval (18 and 6), and the joystick
    // button map (button i + 1 is joystick button bit i).
    void SetKeyRepeat(uint32_t nDelay, uint32_t nInterval);
    void InitButtonMap();

    // The frame's poll when the key configuration's use flag is clear: the first
    // joystick and the fixed keys (arrows, Z X C V A S D F). nSources: bit 0 the
    // joystick, bit 1 the keyboard. A failed joystick read waits 2 x nRetryFrames
    // frames before the next. 0 (nothing read) when the use flag is set, else 1.
    int32_t PollFixed(int32_t nJoystick, int32_t nSources, int32_t nRetryFrames);
    // The frame's poll through the key configuration's bindings, for nPlayers
    // players (this record is player 1, the only one). 0 (nothing read) when the
    // use flag is clear, else 1.
    int32_t PollConfigured(int32_t nPlayers, int32_t nRetryFrames);

    // The menus' filters, run in this order before a menu's state function. The
    // key repeat lets a held direction show in its first frame and then, after
    // the delay, once per interval; each axis counts apart.
    void ApplyKeyRepeat();
    // A masked button (mask 0: all eight) reports once per press, and while one is
    // held no other masked button reports.
    void LatchButtons(uint16_t nMask);

    void ClearDirection();  // direction word 0, direction number 5
    void ClearButtons();    // button word 0

    // The history rings and the run histories, fed once per play frame.
    void ClearHistory();
    void PushHistory();
    void ResetKeyRuns();
    void UpdateKeyRuns();

    uint16_t m_nDirectionWord = 0;
    uint16_t m_nButtonWord = 0;
    uint16_t m_nDirectionNibbles = 0;  // raw direction bits of the last four frames, newest low
    InputHistory m_History;
    CheckedVector<KeyRunHistory> m_vDirectionRuns;  // 10 tests
    CheckedVector<KeyRunHistory> m_vButtonRuns;     // 9 tests
    int32_t m_nDirection = DIRECTION_NONE;
    uint32_t m_nRepeatCountX = 0;  // frames the left / right bits have stayed the same
    uint32_t m_nRepeatCountY = 0;  // frames the up / down bits have stayed the same
    uint32_t m_nRepeatDelay = 0;
    uint32_t m_nRepeatInterval = 0;
    int32_t m_bLatched = 0;
    uint16_t m_nButtonMap[INPUT_BUTTON_COUNT] = {};
    int32_t m_bJoystickPresent = 0;
    int32_t m_nJoystickRetry = 0;  // frames left before the next read after a failure

private:
    // One joystick read into the reading, or none (skipped while the countdown
    // runs after a failure, or failed). The present flag and the countdown are
    // this record's, whichever joystick is read.
    bool ReadJoystick(UINT uJoystick, int32_t nRetryFrames, JOYINFOEX* lpReading);
    void RepeatAxis(uint16_t nAxisBits, uint32_t& nCount);
};

// The direction number of a direction word: left wins over right, up over down.
int32_t KeysToDirection(uint16_t nDirectionWord);
// A joystick direction binding's axis code (X low 0x100, X high 0x200, Y low
// 0x400, Y high 0x800) against a reading: true when one of its axes is there.
bool JoystickAxisPressed(uint16_t nCode, const JOYINFOEX& reading);
