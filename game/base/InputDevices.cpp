/*
 * Routes every key and joystick query either to Windows or to a source object held in one
 * file-level pointer, so a test can swap the devices without changing any caller. A second
 * file-level value, a thread handle, lets start-up run one throwaway joystick read in the
 * background. PrepareJoystickReading starts that read, and FinishJoystickPreparation joins it and
 * closes the handle before the program ends. ScriptedInputDevices answers from a set and maps
 * filled by its setters.
 */
#include "game/base/InputDevices.h"

#include <process.h>

namespace {

// Null while the real devices are current, so the Game's path calls straight through.
InputDeviceSource* g_pInputSource = nullptr;
// Non-null from the start of the background read until FinishJoystickPreparation joins it; while
// it is set, another Prepare call starts no second thread.
HANDLE g_hJoystickPreparation = nullptr;

// The read's result is dropped: only its side effect of loading the driver matters.
unsigned __stdcall ReadJoystickOnce(void*)
{
    JOYINFOEX info = {};
    info.dwSize = sizeof info;
    info.dwFlags = JOY_RETURNALL;
    joyGetPosEx(JOYSTICKID1, &info);
    return 0;
}

}  // namespace

InputDeviceSource* SetInputDeviceSource(InputDeviceSource* pSource)
{
    InputDeviceSource* pOld = g_pInputSource;
    g_pInputSource = pSource;
    return pOld;
}

SHORT InputKeyState(int32_t nVirtualKey)
{
    if (g_pInputSource) return g_pInputSource->KeyState(nVirtualKey);
    return GetAsyncKeyState(nVirtualKey);
}

bool IsKeyDown(int32_t nVirtualKey)
{
    // The cast makes the mask independent of sign: a state of -32768 is 0x8000, so the key is
    // down. The low bit, pressed since the last query, is ignored.
    return (static_cast<uint16_t>(InputKeyState(nVirtualKey)) & 0x8000) != 0;
}

MMRESULT ReadJoystickDevice(UINT uJoystick, JOYINFOEX* lpInfo)
{
    if (g_pInputSource) return g_pInputSource->ReadJoystick(uJoystick, lpInfo);
    return joyGetPosEx(uJoystick, lpInfo);
}

void PrepareJoystickReading()
{
    // Tests with a source installed never start the thread. When _beginthreadex fails it returns
    // 0, the handle stays null, and Finish does nothing.
    if (g_pInputSource || g_hJoystickPreparation) return;
    g_hJoystickPreparation = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, ReadJoystickOnce, nullptr, 0, nullptr));
}

void FinishJoystickPreparation()
{
    if (!g_hJoystickPreparation) return;
    WaitForSingleObject(g_hJoystickPreparation, INFINITE);
    CloseHandle(g_hJoystickPreparation);
    g_hJoystickPreparation = nullptr;
}

SHORT ScriptedInputDevices::KeyState(int32_t nVirtualKey)
{
    return m_Keys.count(nVirtualKey) ? static_cast<SHORT>(0x8000) : 0;
}

MMRESULT ScriptedInputDevices::ReadJoystick(UINT uJoystick, JOYINFOEX* lpInfo)
{
    // The count goes up before the lookup, so a failed read of an unplugged stick is counted too.
    ++m_Reads[uJoystick];
    auto it = m_Sticks.find(uJoystick);
    if (it == m_Sticks.end()) return JOYERR_UNPLUGGED;
    // Like joyGetPosEx, only the fields whose flag is set are written; the others keep whatever
    // the caller put there.
    if (lpInfo->dwFlags & JOY_RETURNX) lpInfo->dwXpos = it->second.dwX;
    if (lpInfo->dwFlags & JOY_RETURNY) lpInfo->dwYpos = it->second.dwY;
    if (lpInfo->dwFlags & JOY_RETURNBUTTONS) lpInfo->dwButtons = it->second.dwButtons;
    return JOYERR_NOERROR;
}

void ScriptedInputDevices::SetKey(int32_t nVirtualKey, bool bDown)
{
    if (bDown) {
        m_Keys.insert(nVirtualKey);
    } else {
        m_Keys.erase(nVirtualKey);
    }
}

void ScriptedInputDevices::ReleaseKeys()
{
    m_Keys.clear();
}

void ScriptedInputDevices::SetJoystick(UINT uJoystick, DWORD dwX, DWORD dwY, DWORD dwButtons)
{
    m_Sticks[uJoystick] = Stick{dwX, dwY, dwButtons};
}

void ScriptedInputDevices::UnplugJoystick(UINT uJoystick)
{
    m_Sticks.erase(uJoystick);
}

int32_t ScriptedInputDevices::JoystickReads(UINT uJoystick) const
{
    auto it = m_Reads.find(uJoystick);
    return it == m_Reads.end() ? 0 : it->second;
}
