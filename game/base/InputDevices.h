#pragma once
// InputDevices: the one way the Game reads the keyboard and the joysticks (the
// player's input, and the Space and function keys it checks elsewhere). The real
// source asks Windows (GetAsyncKeyState, joyGetPosEx); a test installs a source of
// its own, usually a ScriptedInputDevices that it sets frame by frame.
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <map>
#include <set>

class InputDeviceSource {
public:
    virtual ~InputDeviceSource() = default;
    // The key's state as GetAsyncKeyState answers it (top bit: down now).
    virtual SHORT KeyState(int32_t nVirtualKey) = 0;
    // One joystick read as joyGetPosEx does it: JOYERR_NOERROR and the fields the
    // flags ask for, or an error code.
    virtual MMRESULT ReadJoystick(UINT uJoystick, JOYINFOEX* lpInfo) = 0;
};

// Makes a source current (null: the real devices). Returns the previous one (null
// when the real devices were current). The caller keeps the source alive.
InputDeviceSource* SetInputDeviceSource(InputDeviceSource* pSource);

// Through the current source.
SHORT InputKeyState(int32_t nVirtualKey);
bool IsKeyDown(int32_t nVirtualKey);  // the top bit of the key state
MMRESULT ReadJoystickDevice(UINT uJoystick, JOYINFOEX* lpInfo);

// The first joystick read loads Windows' joystick driver, which under Wine looks
// for devices for the better part of a tenth of a second: a start-up reads once on a
// thread of its own (when the real devices are current), so that its first frame
// does not wait for the driver. The program waits for that read before it ends.
void PrepareJoystickReading();
void FinishJoystickPreparation();

// A source set by hand: the keys held down now, the joysticks plugged in now with
// their axes and buttons, and a count of the reads of each joystick.
class ScriptedInputDevices : public InputDeviceSource {
public:
    SHORT KeyState(int32_t nVirtualKey) override;
    MMRESULT ReadJoystick(UINT uJoystick, JOYINFOEX* lpInfo) override;

    void SetKey(int32_t nVirtualKey, bool bDown);
    void ReleaseKeys();  // every key up
    // Plugs a joystick in (or moves it): axes 0..65535 (32767 the centre), button bits.
    void SetJoystick(UINT uJoystick, DWORD dwX, DWORD dwY, DWORD dwButtons);
    void UnplugJoystick(UINT uJoystick);
    // Reads of a joystick so far, successful or not.
    int32_t JoystickReads(UINT uJoystick) const;

private:
    struct Stick {
        DWORD dwX;
        DWORD dwY;
        DWORD dwButtons;
    };
    std::set<int32_t> m_Keys;
    std::map<UINT, Stick> m_Sticks;
    std::map<UINT, int32_t> m_Reads;
};

// Installs a source for the lifetime of the object and restores the previous one.
class ScopedInputDevices {
public:
    explicit ScopedInputDevices(InputDeviceSource* pSource) : m_pOld(SetInputDeviceSource(pSource)) {}
    ~ScopedInputDevices() { SetInputDeviceSource(m_pOld); }
    ScopedInputDevices(const ScopedInputDevices&) = delete;
    ScopedInputDevices& operator=(const ScopedInputDevices&) = delete;

private:
    InputDeviceSource* m_pOld;
};
