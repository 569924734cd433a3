#pragma once
// Free play of one stage file: from the title's stage file request and from the
// start-up, for a stage named on the command line or by System.ini's FreeStage.
#include <cstdint>

// The Game was started with a stage file: unlimited lives, and the stage is
// played on its own (no rankings, no sequence).
extern int32_t bStartupStage;
// The stage being played is a challenge.
extern int32_t bChallengeStage;

// Resets the running progress and loads the stage (with nComplete the newest
// numbered file of its name) into the stage being played and its settings. 1 on
// success, with stage and sequence number 1, the lives of free play (unlimited
// for a start-up stage) and the stage file kept in the progress; 0 when the load
// failed (it showed its own message).
int32_t StartFreePlay(const char* szPath, int32_t nComplete);

// A replay file was loaded (from the free-play dialog or the start-up): the scene
// manager plays it as a replay (game type 4, play mode 3), without rankings.
void EnterReplayMode();

// The start-up's stage: the command line's stage (quotes already stripped; null
// or empty for none) replaces szFreeStage, the 260-byte FreeStage path of
// System.ini. Nothing when the path is then empty. The newest numbered file of its
// name replaces it when one exists; a path that then names no file is reported to
// both logs, cleared, and the Game goes on to the title. Otherwise the stage is
// started in free play and the first frame makes the play scene. False when that
// stage could not be started: the Game cannot go on. A replay file goes to the
// replay loader instead; when it cannot be loaded the Game goes on to the title.
bool StartStageAtStartup(const char* szCommandLine, char* szFreeStage);
