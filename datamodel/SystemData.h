#pragma once
// SystemData: the game-system settings of a project (data\System.dat): the title
// and font, the rules of story, challenge and free play, lives and rankings, what
// the hero carries between stages, menu sounds and music, the status window, the
// menus and every fixed term the Game shows, the keys of System.ini, the bitmap
// colour mode, and switches that keep the behaviour of older versions for old
// projects. The Editor edits and writes it; the Game only reads it.
//
// File: the data version; the record stream (33 fixed fields, 123 bytes, and the
// title); then the lists in this order: stock (int8), stock reset on death (int8,
// from 501), status items, start lives (int32), infinite lives (int32, from 191),
// rankings (from 186), terms, sound files, menu music (int32), menu music loop
// (int8, from 202), title menu, map menu, option menu, System.ini keys. Older
// files are brought to the current layout by the migrations of Read.
#include <cstdint>
#include <string>

#include "datamodel/IniKeyEntry.h"
#include "datamodel/RankingFlagsEntry.h"
#include "datamodel/StatusItemEntry.h"
#include "datamodel/SystemMenuItem.h"
#include "library/core/CheckedContainers.h"
#include "library/core/SerializableRecord.h"

// Lengths of the fixed-length lists.
const int32_t STOCK_TARGET_COUNT = 25;
const int32_t STATUS_ITEM_COUNT = 5;
const int32_t TITLE_MENU_COUNT = 7;
const int32_t MAP_MENU_COUNT = 4;
const int32_t OPTION_MENU_COUNT = 6;
const int32_t GAME_TYPE_COUNT = 4;  // story, challenge, free play, and one unused
const int32_t SYSTEM_SOUND_COUNT = 17;
const int32_t MENU_BGM_COUNT = 4;   // title, story, challenge, option screens
const int32_t SYSTEM_TERM_COUNT = 28;
const int32_t INI_KEY_COUNT = 6;

// What the hero can carry from stage to stage ("ストックの対象"), by list index.
extern const char* const StockTargetNames[STOCK_TARGET_COUNT + 1];
// The events that play a system sound effect, by index of m_cgSoundFiles.
extern const char* const SystemSoundNames[SYSTEM_SOUND_COUNT + 1];
// The default texts of m_cgTerms.
extern const char* const SystemTermDefaults[SYSTEM_TERM_COUNT];

// Status items, game types and menu music by index.
enum StatusItemIndex : int32_t { STATUS_WORLD_SCORE, STATUS_SCORE, STATUS_HP, STATUS_SP, STATUS_LIVES };
enum GameTypeIndex : int32_t { GAME_STORY, GAME_CHALLENGE, GAME_FREE };

class SystemData : public SerializableRecord {
public:
    SystemData();
    SystemData(const SystemData& src) = default;
    SystemData& operator=(const SystemData& src) = default;

    // Every member and list takes its default.
    void SetDefaults();
    void RegisterFields(int32_t nVersion) override;
    // Reads the whole file's contents. A damaged file (a short or surplus list, a
    // count the file cannot hold, bytes after the last list) returns false and
    // leaves the record as it was; the reason is in the report log.
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    // Fixed-length lists get their lengths back (missing elements take their
    // defaults) and the menu music is checked against the music database.
    void Validate();
    // A menu music index outside the project's music database becomes 0.
    void ValidateMenuBgm();
    // The number of ranking kinds play mode nMode keeps: 0 when its rankings are
    // off (or there is no such mode), else the kinds switched on.
    int32_t RankingCount(int32_t nMode) const;

    std::string m_strGameTitle;                      // "ゲームタイトル", at most 30 bytes
    CheckedVector<int8_t> m_cgStock;                 // "ストックの対象", by StockTargetNames
    CheckedVector<int8_t> m_cgStockResetOnDeath;     // [501] "死亡後にリセット", per stock target
    int32_t m_bExtraLifeOnClear = 0;                 // [185] "ステージクリア時に1UP処理をする"
    int32_t m_nExtraLifeScore = 0;                   // score per extra life, 1..999999
    int32_t m_bHideObjectsOnPause = 0;               // "ポーズ中に配置物を表示しない"
    int32_t m_bSymbolImages = 0;                     // "シンボル画像の表示に対応"
    int32_t m_nFont = 0;                             // [205] row of FontFaceTable
    int32_t m_bEvenCharSpacing = 0;                  // [170] "文字の表示で文字間を均一にする"
    int32_t m_bReplaySaveKeys = 0;                   // [184] replays saved with F1 and F2
    int32_t m_bTestFlowsAlways = 0;                  // [113] test-play flows also outside a test play
    CheckedVector<StatusItemEntry> m_cgStatusItems;  // by StatusItemIndex
    int32_t m_bTitleImage = 0;                       // [157] bmp\GameMode.bmp on the title screen
    CheckedVector<SystemMenuItem> m_cgTitleMenu;
    CheckedVector<SystemMenuItem> m_cgMapMenu;
    CheckedVector<SystemMenuItem> m_cgOptionMenu;
    int32_t m_bStoryShareLives = 0;                  // "ストーリーモード全体で人数を共有"
    int32_t m_bReturnToMapOnDeath = 0;               // [191] "死亡する度にワールドマップへ戻れる"
    int32_t m_bShowLivesOnMap = 0;                   // [191] "ワールドマップで残り人数を表示"
    int32_t m_nChallengeWorlds = 0;                  // "ワールド数", 1..99
    int32_t m_bAllWorldsOpen = 0;                    // "最初から全ワールドを選択できる"
    CheckedVector<int32_t> m_cgStartLives;           // "初期人数" by GameTypeIndex, 1..99
    CheckedVector<int32_t> m_cgInfiniteLives;        // [191] "∞" by GameTypeIndex
    CheckedVector<RankingFlagsEntry> m_cgRankings;   // [186] by GameTypeIndex
    int32_t m_bStoryHighScore = 0;                   // [167]
    int32_t m_bStoryTotalScore = 0;                  // [167]
    int32_t m_bStoryResetVars = 0;                   // [188] common variables reset on death
    int32_t m_bStoryPauseRetry = 0;                  // [224] retry from the pause menu
    int32_t m_bChallengeHighScore = 0;               // [167]
    int32_t m_bChallengeTotalScore = 0;              // [167]
    int32_t m_bChallengeResetVars = 0;               // [188]
    int32_t m_bChallengePauseRetry = 0;              // [224]
    int32_t m_bFreeResetVars = 0;                    // [188]
    int32_t m_bTestPlayResetVars = 0;                // [192] test play of a single stage
    int32_t m_nBitmapMode = 0;                       // [187] row of BitmapModeTable
    uint8_t m_cTransRed = 0;                         // [187] transparent colour of 24-bit bitmaps
    uint8_t m_cTransGreen = 0;
    uint8_t m_cTransBlue = 0;
    CheckedVector<std::string> m_cgSoundFiles;       // by SystemSoundNames; empty for none
    CheckedVector<int32_t> m_cgMenuBgm;              // index into the music database
    CheckedVector<int8_t> m_cgMenuBgmLoop;           // [202] "ループ再生"
    CheckedVector<std::string> m_cgTerms;            // "用語", defaults SystemTermDefaults
    CheckedVector<IniKeyEntry> m_cgIniKeys;          // keys of System.ini
    int32_t m_bOldAutoScrollChase = 0;               // [214] chasing during auto-scroll as up to 2.12
    int32_t m_bOldGiantFlyStart = 0;                 // [261] enlarged flyers start as up to 2.60
    int32_t m_bStatusDeathEffect = 0;                // [272] death effect on deaths by status commands
    int32_t m_bInvincibleEffect = 0;                 // [287] "無敵エフェクトを実行する"
    int32_t m_bColourCycle8Bit = 0;                  // [289] invincibility colours on 8-bit screens

private:
    bool ReadContents(RecordFile& file);
    bool ReadLists(RecordFile& file, int32_t nVersion);
    void ApplyMigrations(int32_t nVersion);

    int32_t m_nRetired = 0;  // stored only by versions 221 to 259; read and dropped
};

// The project's game-system settings.
extern SystemData ProjectSystemData;
