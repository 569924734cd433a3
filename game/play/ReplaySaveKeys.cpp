// Replays in the play scene: who records, who plays back, and the F1 and F2 keys
// that save a recording.
#include <windows.h>

#include "datamodel/SystemData.h"
#include "game/play/PlayScene.h"
#include "game/play/ReplayPlay.h"
#include "game/base/GameRequests.h"
#include "game/base/InputDevices.h"
#include "game/base/ReplayRecord.h"
#include "game/base/SceneManager.h"

bool ReplayPlaying()
{
    return g_SceneManager.m_nGameType == GAME_TYPE_REPLAY;
}

bool ReplayRecording()
{
    return !ReplayPlaying() && ProjectSystemData.m_bReplaySaveKeys != 0;
}

int32_t CheckReplaySaveKeys()
{
    if (!ReplayRecording()) return 0;
    if (ReplayBeepCountdown > 0) --ReplayBeepCountdown;
    int32_t nBuffer;
    if (IsKeyDown(VK_F1)) nBuffer = 0;
    else if (IsKeyDown(VK_F2)) nBuffer = 1;
    else return 0;
    if (ReplayBuffers[nBuffer].IsEmpty()) {
        if (ReplayBeepCountdown <= 0) {
            RequestSound(REPLAY_SOUND_EMPTY);
            ReplayBeepCountdown = REPLAY_BEEP_FRAMES;
        }
        return 0;
    }
    RequestSound(SYSTEM_SOUND_DECIDE);
    // The main thread saves the buffer with its progress at the start of that play
    // (and shows its own message when the file cannot be written).
    RequestSaveReplay(nBuffer);
    return 1;
}

bool PlayScene::ReplaySaveKeys()
{
    return CheckReplaySaveKeys() != 0;
}
