// Fuzz driver of System.ini: files of every key of the project's key table in LF
// and CRLF lines, with comments, several settings on one line, a NUL end, an "Exit"
// without a line end, long values and keys. Whatever the file, the stage path stays
// a terminated text of at most 259 characters (2 at least when the file set it).
#include <cstring>
#include <string>

#include "datamodel/SystemData.h"
#include "game/base/SystemIniSettings.h"
#include "tools/fuzz/FuzzHarness.h"

const char* const g_szFuzzKind = "systemini";

namespace {
std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}
}  // namespace

void FuzzSeeds(std::vector<std::vector<uint8_t>>& seeds)
{
    seeds.push_back(Bytes("Direct3D=1\nWindowMode=1\nBpp=32\nVSync=2\nShowFps=0\nFreeStage=data\\stg4\\A.stg4\nExit\n"));
    seeds.push_back(Bytes("Direct3D=0 WindowMode=1\r\nShowFps=1 /comment\r\nBpp=-16\r\nExit"));
    seeds.push_back(Bytes(std::string("VSync=99999999999\n") + '\0' + "Bpp=8\n"));
    seeds.push_back(Bytes("FreeStage=" + std::string(3000, 'p') + "\nWindowMode" + std::string(3000, ' ') + "=1\nExit\r"));
}

bool FuzzLoad(const char* szPath)
{
    static SystemData s_System;
    SystemIniSettings settings;
    memset(&settings, 0x7F, sizeof settings);
    SystemIniDefaults(settings, s_System.m_cgIniKeys);
    const int32_t nResult = SystemIniReader(szPath, settings, s_System.m_cgIniKeys);
    const size_t nLength = strnlen(settings.szFreeStage, sizeof settings.szFreeStage);
    if (nLength >= sizeof settings.szFreeStage) FuzzFault("the stage path is not terminated");
    if (nLength == 1) FuzzFault("a one-character stage path was taken");
    return nResult == 1;
}
