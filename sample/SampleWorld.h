#pragma once
// The sample as a small game: a world map of a few stage entries (world 2 a
// sequence of two stages), a list of challenge stages and the menus' music. The
// stages are the sample stage's layout under their own names; the music is an Ogg
// file the build encodes from a generated tone (sample/make_music.py) and
// make-sample.sh copies into bgm\.
#include <cstdint>
#include <string>
#include <vector>

#include "datamodel/DatabaseSet.h"
#include "datamodel/PaletteData.h"
#include "datamodel/StageData.h"
#include "datamodel/SystemData.h"
#include "datamodel/WorldMapData.h"

// The menus' music: music database record 1.
extern const char* const SAMPLE_MENU_MUSIC_FILE;  // "bgm\Menu.ogg"
const int32_t SAMPLE_BGM_MENU = 1;

// One stage file of the game: its name under data\stg4 (without the extension)
// and the name the stage shows.
struct SampleGameStage {
    const char* m_szFile;
    const char* m_szTitle;
};
// World 1 ("W1-1"), world 2 in two parts ("W2-1", "W2-2"), world 3 ("W3-1") and
// the challenges ("c01-1", "c02-1").
std::vector<SampleGameStage> SampleGameStages();
const int32_t SAMPLE_CHALLENGE_COUNT = 2;

// The world map: a meadow with a border of rocks, a road from the start cell past
// the three worlds, each after the one before it, the later ones hidden until the
// one before is cleared.
const int32_t SAMPLE_MAP_START_X = 4;
const int32_t SAMPLE_MAP_START_Y = 7;
struct SampleWorldEntry {
    int32_t x;
    int32_t y;
    int32_t nWorld;
    const char* szName;
    const char* szStage;  // the start stage as the map names it
};
const int32_t SAMPLE_WORLD_COUNT = 3;
extern const SampleWorldEntry SAMPLE_WORLDS[SAMPLE_WORLD_COUNT];
void BuildSampleWorldMap(WorldMapData& map);

// The game's settings on top of the sample's: the menus' music, the challenge
// count and the lives shown on the map.
void ApplySampleGameSystem(SystemData& system);
// The music database record of the menus' music.
void ApplySampleGameDatabases(DatabaseSet& databases);
// Each stage of SampleGameStages built from the palette (bound as the common
// palette while it is built); the path under the project folder with this data
// model's version digits.
std::string SampleGameStagePath(const SampleGameStage& stage);
void BuildSampleGameStage(StageData& stage, PaletteData& palette, const SampleGameStage& which);
