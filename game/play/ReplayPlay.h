#pragma once
// Replays in the play scene. Live play records player 1's input into replay
// buffer 0 from every stage start and restart (the previous recording moves to
// buffer 1); a replay plays buffer 0 back from the same point of the stage set-up
// with the recorded seed and the recorded progress, and starts over when the
// recording ends. F1 and F2 save buffer 0 and buffer 1 (ReplayRecord.h has the
// buffers and the file).
#include <cstdint>

// The game type of a replay being played (the title's replay item).
const int32_t GAME_TYPE_REPLAY = 4;
// The play mode of a replay (the System record's fourth per-mode entries).
const int32_t PLAY_MODE_REPLAY = 3;
// The system sound of the save keys over an empty buffer (the error sound).
const int32_t REPLAY_SOUND_EMPTY = 3;
// Frames between two error sounds of the save keys.
const int32_t REPLAY_BEEP_FRAMES = 60;

// A replay is being played.
bool ReplayPlaying();
// Live play records its input: the System record's setting for the F1 and F2
// replays is on and no replay is playing.
bool ReplayRecording();

// The save keys, once per frame of every state of the play scene and of its nested
// loops: F1 saves buffer 0 (this play), F2 buffer 1 (the previous play) through the
// main thread's save request. Off while a replay plays or with the setting off. An
// empty buffer saves nothing and sounds the error at most once per 60 frames. 1
// when a save was requested in this frame (the frame ends there), else 0.
int32_t CheckReplaySaveKeys();
