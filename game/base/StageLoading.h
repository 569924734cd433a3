#pragma once
// Stage loading for play: the stage being played, the settings every start of it
// is set up from, and the load of a stage file on StageLoadThread (the data
// model's loading thread, shared with the Editor) while the calling thread keeps
// handling its messages.
//
// The load refuses a damaged file (version 174 or later without the end code)
// and a stage without a hero with a message and returns 0; it never closes the
// Game itself. Callers that cannot go on without the stage (the start-up, the
// next stage of a sequence) close it.
#include <cstdint>

#include "datamodel/StageData.h"
#include "library/core/StringEx.h"

// The stage being played: settings, stage palettes, placements, background layers
// and stage-variable names. It holds the last file the loading thread read, also
// when a later check refused it.
extern StageData CurrentStage;
// The settings of CurrentStage as loaded, without placements or stage palettes;
// changed only by a successful load.
extern StageData StageTemplate;
// The stage (or replay) file last given to the loader, relative to the current
// folder when it lies below it.
extern StringEx CurrentStagePath;
// 1 once the loading thread has read the file; 0 before each load.
extern volatile int32_t StageLoaded;

// Takes the settings of from (registered fields, background layers, stage-variable
// names, the five auto-vanish rules, the ranking flags) into to, and leaves to's
// three placement grids and three stage palettes empty.
void CopyStageSettings(const StageData& from, StageData& to);

// The Game's forms of the stage file operations; the data model has Editor forms
// of the same names (which repair a damaged file from data\work and read into the
// open stage).
namespace GameStage {

// 1 when the file passes the end check: it cannot be opened, is older than 174 or
// ends with the end code. 0 after "ステージファイル %s が破損しています！".
int32_t CheckStageFileEnd(const char* szPath);

// Loads a stage file into CurrentStage. With nComplete the path's extension is
// replaced by "stg4" (a path without a dot is taken whole) and the newest "_999"
// to "_000" file of that name is loaded (0 without a message when there is none).
// 1 when the stage was read and has a hero: pTarget (StageTemplate in the Game, or
// null) then takes its settings. 0 after the message of the failure (damaged file,
// unreadable file, no hero), or without one when WM_QUIT arrived meanwhile (the
// load is stopped and the quit posted again for the caller's loop) or a handled
// message stopped the loading thread.
int32_t LoadStageThreaded(const char* szPath, int32_t nComplete, StageData* pTarget);

// The body of StageLoadThread for play: reads CurrentStagePath into CurrentStage
// and sets StageLoaded when the whole file was read. Its result is the read's.
unsigned __stdcall StageLoadThreadBody(void* pArg);

}  // namespace GameStage
