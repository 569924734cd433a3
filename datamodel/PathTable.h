#pragma once
// The fixed relative paths of every project file and folder, of the Editor's own
// settings and of the player's data, the extensions completed at run time, and the
// colour names of the invincibility setting. All paths are relative to the current
// folder, which is the project's folder; both programs hold the same tables.
#include <cstdint>

const int32_t PATH_TABLE_COUNT = 47;
extern const char* const PathTable[PATH_TABLE_COUNT];

// Entries of PathTable. From PATH_PRJ_OPTION to PATH_SYSTEM_DEFAULT the entries come
// in pairs: a file under data\ and its template under default\ (the data path + 1).
enum PathIndex : int32_t {
    PATH_DATA_DIR = 0,
    PATH_DEFAULT_DIR = 1,
    PATH_OLD_VERSION_DIR = 2,
    PATH_WORK_DIR = 3,
    PATH_EDIT_CONFIG = 4,
    PATH_PRJ_OPTION = 5,
    PATH_PRJ_OPTION_DEFAULT = 6,
    PATH_COMMON_PALETTE = 7,
    PATH_COMMON_PALETTE_DEFAULT = 8,
    PATH_GVALINFO = 9,
    PATH_GVALINFO_DEFAULT = 10,
    PATH_DEFAULT_STAGE = 11,  // a name pattern ending in "_***", never opened as it is
    PATH_DEFAULT_STAGE_DEFAULT = 12,
    PATH_WORLD_MAP = 13,
    PATH_WORLD_MAP_DEFAULT = 14,
    PATH_ANIME_SET = 15,
    PATH_ANIME_SET_DEFAULT = 16,
    PATH_ANIME = 17,
    PATH_ANIME_DEFAULT = 18,
    PATH_CHARA_EXC_BMP = 19,
    PATH_CHARA_EXC_BMP_DEFAULT = 20,
    PATH_SWORD_TYPE = 21,
    PATH_SWORD_TYPE_DEFAULT = 22,
    PATH_EFFECT = 23,
    PATH_EFFECT_DEFAULT = 24,
    PATH_CHARA_EFFECT = 25,
    PATH_CHARA_EFFECT_DEFAULT = 26,
    PATH_SCR_EFFECT = 27,
    PATH_SCR_EFFECT_DEFAULT = 28,
    PATH_PICTURE = 29,
    PATH_PICTURE_DEFAULT = 30,
    PATH_SOUND = 31,
    PATH_SOUND_DEFAULT = 32,
    PATH_BGM = 33,
    PATH_BGM_DEFAULT = 34,
    PATH_SYSTEM = 35,
    PATH_SYSTEM_DEFAULT = 36,
    PATH_CHALLENGE_STAGE_PREFIX = 37,  // "%s%02d-1.%s" with the challenge number from 1
    PATH_RANKING_STORY_DIR = 38,       // ranking folders by game type 0, 1, 2
    PATH_RANKING_CHALLENGE_DIR = 39,
    PATH_RANKING_FREE_DIR = 40,
    PATH_STORY_SAVE_PREFIX = 41,  // "%s%s.dat"
    PATH_CHALLENGE_DATA = 42,
    PATH_OPTION = 43,
    PATH_USER_DATA_DIR = 44,
    PATH_KEY_CONFIG = 45,
    PATH_BOOT = 46,
};

// Extensions without the dot. A stored stage file adds an underscore and the three
// digits of the data version that wrote it ("stg4_501").
const int32_t EXTENSION_TABLE_COUNT = 4;
extern const char* const ExtensionTable[EXTENSION_TABLE_COUNT];

enum ExtensionIndex : int32_t {
    EXT_COMMON_PALETTE = 0,
    EXT_STAGE = 1,
    EXT_STAGE_PALETTE = 2,
    EXT_RANKING = 3,
};

// The colours of the invincibility setting; the stored value is the row. Ends with
// an empty string.
const int32_t COLOUR_NAME_COUNT = 10;
extern const char* const ColourNameTable[COLOUR_NAME_COUNT + 1];
