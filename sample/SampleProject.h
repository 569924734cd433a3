#pragma once
// Writing the whole sample project into a folder with the data model's own
// writers: data\ (the game-system settings with the sample's title and sounds,
// the names of the common variables, the project options, the world map and the
// ten databases as a new project has them but for the coin's sound, the sample's
// common palette, the stages "Sample" and "Default"), default\ as a copy of
// data\, the sound effects under wave\, and System.ini for a windowed Direct3D
// screen. The bitmaps are the standard art, copied in beside it by the script
// that makes the sample.
#include <cstdint>
#include <string>
#include <vector>

#include "datamodel/DatabaseSet.h"
#include "datamodel/SystemData.h"

extern const char* const SAMPLE_GAME_TITLE;
// The stage files under the project folder, with the version digits of this data
// model ("data\stg4\Sample.stg4_501").
std::string SampleStagePath();
std::string SampleDefaultStagePath();

// The files of data\, relative to the project folder, in the order they are
// written; default\ holds the same names under "default\".
std::vector<std::string> SampleDataFiles();
// The sound files under wave\.
std::vector<std::string> SampleSoundFiles();

// The game-system settings: the defaults with the sample's title and a sound file
// for every system sound.
void BuildSampleSystemData(SystemData& system);
// The databases: those of a new project, with the coin's sound as sound record 1.
void BuildSampleDatabases(DatabaseSet& databases);
extern const char* const SAMPLE_COIN_SOUND_NAME;

// The lines of System.ini, CRLF-ended, one "key=value" per key of the System
// record's key table in its order, closed by "Exit": the display in a window
// through the back end nDirect3D names (1 Direct3D, the sample's choice; 0
// DirectDraw), every other key at its default.
std::string SampleSystemIniText(const SystemData& system, int32_t nDirect3D);
const int32_t SAMPLE_INI_DIRECT3D = 1;
const int32_t SAMPLE_INI_WINDOW_MODE = 1;

// Writes the project into szFolder (created when missing; files already there are
// replaced). Records are written at the current data version, which the caller
// sets first (SetDataVersion). 1 when every file was written; 0 otherwise, with
// the path that failed in *pFailed.
// nDirect3D is System.ini's drawing choice (SAMPLE_INI_DIRECT3D for the sample).
int32_t WriteSampleProject(const char* szFolder, int32_t nDirect3D, std::string* pFailed);
