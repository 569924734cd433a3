// Previews an 880 Hz WAV tone through the sound preview and the machine's MCI
// waveaudio device, so that a recording of the sound device can show it came out.
// Exit code 0 when the preview played to its end.
#include <windows.h>
#include <mmsystem.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "library/sound/MciPlayer.h"
#include "tests/support/ToneWav.h"

using kstest::WriteToneWav;

namespace {

int Fail(const char* szWhat)
{
    fprintf(stderr, "mci_sink_player: %s\n", szWhat);
    return 1;
}

DWORD_PTR Mode(MCIDEVICEID wDevice)
{
    MCI_STATUS_PARMS status = {};
    status.dwItem = MCI_STATUS_MODE;
    if (mciSendCommandA(wDevice, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status)) != 0) return 0;
    return status.dwReturn;
}

}  // namespace

int main()
{
    char szTemp[MAX_PATH];
    GetTempPathA(MAX_PATH, szTemp);
    const std::string strFree = std::string(szTemp) + "ks_mci_free.wav";
    const std::string strTone = std::string(szTemp) + "ks_mci_tone.wav";
    if (!WriteToneWav(strFree, 440.0, 22050, 0.1) || !WriteToneWav(strTone, 880.0, 22050, 1.5))
        return Fail("cannot write the WAV files");

    MciPlayer player = {};
    MciPlayer::Init(&player);
    const char* names[] = {strFree.c_str(), nullptr};
    if (!MciPlayer::Open(&player, "waveaudio", names)) return Fail("Open failed");
    char szName[MAX_PATH];
    lstrcpynA(szName, strTone.c_str(), MAX_PATH);
    if (!MciPlayer::PlayFile(nullptr, &player, 0, szName, 0)) return Fail("PlayFile failed");
    const MCIDEVICEID wDevice = player.m_lpSlots[0].wDeviceID;
    int nPlayingPolls = 0;
    for (int i = 0; i < 40 && Mode(wDevice) == MCI_MODE_PLAY; ++i, ++nPlayingPolls) Sleep(100);
    printf("mci_sink_player: played for about %d ms\n", nPlayingPolls * 100);
    MciPlayer::Destroy(&player);
    DeleteFileA(strFree.c_str());
    DeleteFileA(strTone.c_str());
    return nPlayingPolls >= 10 ? 0 : Fail("the preview did not play");
}
