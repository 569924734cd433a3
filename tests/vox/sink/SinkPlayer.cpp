// Plays a 1000 Hz sound effect through DirectSound, then a 660 Hz Ogg track through
// the music manager and Vox.dll, so that a recording of the sound device can show
// that both came out. With the arguments "track <path>" it plays that Ogg file once
// through the music manager, to its end, instead. Exit code 0 when every step
// succeeded.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "library/sound/BgmManager.h"
#include "library/core/MessageBox.h"
#include "library/sound/SoundEffects.h"
#include "tests/support/ToneWav.h"

using kstest::WriteToneWav;

namespace {
int PrintBox(const char* szText, const char*, UINT)
{
    fprintf(stderr, "box: %s\n", szText);
    return IDOK;
}

std::string ProgramFolder()
{
    char szPath[MAX_PATH];
    GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    std::string path = szPath;
    return path.substr(0, path.find_last_of('\\') + 1);
}

int Fail(const char* szWhat)
{
    fprintf(stderr, "sink_player: %s\n", szWhat);
    return 1;
}

// Plays one Ogg file once through the music manager and waits for its end.
int PlayTrack(const char* szPath)
{
    static BgmManager::OggPath s_szOgg[1];
    static BgmManager::MidiPath s_szMidi[1];
    BgmManager bgm;
    if (!bgm.Init(1, s_szOgg, s_szMidi, 1)) return Fail("the music manager did not start");
    bgm.SetTrack(0, szPath);
    if (!bgm.Play(0, 0, 0, 0, 1)) return Fail("the Ogg track did not play");
    VoxObject* lpVox = bgm.Vox().Player(0);
    DWORD dwStart = GetTickCount();
    while (lpVox->lpVtbl->IsPlaying(lpVox) && GetTickCount() - dwStart < 60000) Sleep(20);
    bool bEnded = !lpVox->lpVtbl->IsPlaying(lpVox);
    printf("sink_player: %s frames played %d\n", szPath, lpVox->lpVtbl->GetPlayedFrames(lpVox));
    bgm.Release();
    return bEnded ? 0 : Fail("the track did not end");
}
}  // namespace

int main(int argc, char** argv)
{
    SetMessageBoxHandler(PrintBox);
    if (argc == 3 && strcmp(argv[1], "track") == 0) return PlayTrack(argv[2]);
    char szTemp[MAX_PATH];
    GetTempPathA(MAX_PATH, szTemp);
    std::string beep = std::string(szTemp) + "ks_sink_beep.wav";
    if (!WriteToneWav(beep, 1000.0, 22050, 1.5)) return Fail("cannot write the sound effect");

    HWND hWnd = CreateWindowExA(0, "STATIC", "sink", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    if (!DS_Init(hWnd, 22050, 8, 1)) return Fail("DS_Init failed");
    CheckedVector<SoundEntry> entries(1);
    CheckedVector<SoundDefinition> defs(1);
    strcpy(defs[0].m_szFileName, beep.c_str());
    defs[0].m_nBufferCount = 1;
    DS_LoadAll(&entries, &defs, 0);
    if (entries[0].m_nCount != 1) return Fail("the sound effect did not load");
    DS_Play(entries[0], 0);
    Sleep(1700);

    static BgmManager::OggPath s_szOgg[1];
    static BgmManager::MidiPath s_szMidi[1];
    BgmManager bgm;
    if (!bgm.Init(1, s_szOgg, s_szMidi, 1)) return Fail("the music manager did not start");
    std::string ogg = ProgramFolder() + "sink_tone.ogg";
    bgm.SetTrack(0, ogg.c_str());
    if (!bgm.Play(0, 0, 0, 0, 1)) return Fail("the Ogg track did not play");
    Sleep(2300);
    VoxObject* lpVox = bgm.Vox().Player(0);
    int32_t nFrames = lpVox->lpVtbl->GetPlayedFrames(lpVox);
    printf("sink_player: Ogg frames played %d\n", nFrames);
    bgm.Release();
    DS_Release();
    DestroyWindow(hWnd);
    DeleteFileA(beep.c_str());
    return nFrames > 0 ? 0 : Fail("Vox played no frames");
}
