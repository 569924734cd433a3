#pragma once
// StageData: one stage: its settings, the three cell grids of placed blocks,
// characters and items, its three stage palettes, its background layers, the
// names of its stage variables, the auto-vanish rules and the hit ranges of play.
//
// The cell grid: each grid holds row pitch x height records, the row pitch being
// the smallest power of two not below the width; the cell at column x and row y is
// (y << pitch shift) + x. The cells of the columns from the width up to the pitch
// are spare and stay empty. A cell is occupied when its record's m_nGraphicNo is
// not 0; the hero is an occupied character cell whose m_cControl is 0.
//
// Stage file (a record file, "*.stg4_501" in data\stg4): the record body (98
// fixed fields and the name); the ranking flags (count and int32); the five
// auto-vanish rules; the stage block, character and item palettes (count and
// records); the placed blocks, characters and items (count, then per object the
// cell index and the record); the background layers and the stage variable names
// (count and records); the end code 123456789 (files from 173 on).
//
// Stage palette file: the data version, then the block, character and item
// palettes, each an int32 count and the records; no record body, no end code.
#include <windows.h>

#include <cstdint>
#include <string>

#include "datamodel/CellGrid.h"
#include "datamodel/DefinitionPalettes.h"
#include "datamodel/GValInfoEntry.h"
#include "datamodel/StageBackgroundRecord.h"
#include "datamodel/StageSubRecord.h"
#include "datamodel/cEdBlock.h"
#include "datamodel/cEdChara.h"
#include "datamodel/cEdItem.h"
#include "library/core/CheckedContainers.h"
#include "library/core/SerializableRecord.h"

// The last word of a stage file.
const int32_t STAGE_END_CODE = 123456789;
// Versions of the stage file: the first that stores the end code, the first whose
// end code is checked before it is read.
const int32_t VERSION_STAGE_END_CODE = 173;
const int32_t VERSION_STAGE_END_CODE_CHECKED = 174;
// Registered fields added over the versions.
const int32_t VERSION_STAGE_FLY_RANGES = 155;
const int32_t VERSION_STAGE_BGM_LOOP = 166;
const int32_t VERSION_STAGE_RANK_HP_SP = 181;
const int32_t VERSION_STAGE_SHOW_STATUS = 183;
const int32_t VERSION_STAGE_NO_WAIT = 184;
const int32_t VERSION_STAGE_BGM_KEEP = 199;
const int32_t VERSION_STAGE_BLOCK_RANGES = 200;
const int32_t VERSION_STAGE_WHEEL = 208;
const int32_t VERSION_STAGE_READY = 225;

// Width and height in cells.
const int32_t STAGE_MAX_CELLS = 512;
const int32_t CELL_DOTS = 32;
// The view: 20 x 15 cells.
const int32_t SCREEN_CELLS_X = 20;
const int32_t SCREEN_CELLS_Y = 15;

// The stage variables a stage names (S1..S255); play keeps 256 variables
// (PLAY_STAGE_VARIABLES), entry 0 unnamed.
const int32_t STAGE_VARIABLE_COUNT = 255;
const int32_t RANKING_FLAG_COUNT = 5;  // score, remaining time, clear time, remaining HP, SP
enum RankingFlag : int32_t { RANK_SCORE, RANK_TIME_LEFT, RANK_CLEAR_TIME, RANK_HP, RANK_SP };

// The scroll limits (m_bScrollLimitOn, m_nScrollLimit).
enum ScrollEdge : int32_t { EDGE_LEFT, EDGE_RIGHT, EDGE_TOP, EDGE_BOTTOM, EDGE_COUNT };

// The hit ranges: width x height pairs in dots of the collision box of each
// pairing, the positions of the boxes (0 centred, 1 at the bottom), and how the
// Editor shows the hero's boxes. Stored in this order.
enum StageHitRange : int32_t {
    HIT_HERO_BLOCK_WALK_W, HIT_HERO_BLOCK_WALK_H, HIT_HERO_BLOCK_FLY_W, HIT_HERO_BLOCK_FLY_H,
    HIT_HERO_CHARA_WALK_W, HIT_HERO_CHARA_WALK_H, HIT_HERO_CHARA_FLY_W, HIT_HERO_CHARA_FLY_H,
    HIT_HERO_SHOT_W, HIT_HERO_SHOT_H, HIT_HERO_ITEM_W, HIT_HERO_ITEM_H,
    HIT_HERO_BLOCK_WALK_POS, HIT_HERO_BLOCK_FLY_POS, HIT_HERO_CHARA_WALK_POS, HIT_HERO_CHARA_FLY_POS,
    HIT_HERO_BLOCK_DISPLAY, HIT_HERO_CHARA_DISPLAY, HIT_HERO_SHOT_DISPLAY, HIT_HERO_ITEM_DISPLAY,
    HIT_HERO_BLOCK_COLOUR, HIT_HERO_CHARA_COLOUR, HIT_HERO_SHOT_COLOUR, HIT_HERO_ITEM_COLOUR,
    HIT_ENEMY_BLOCK_WALK_W, HIT_ENEMY_BLOCK_WALK_H, HIT_ENEMY_BLOCK_FLY_W, HIT_ENEMY_BLOCK_FLY_H,
    HIT_ENEMY_CHARA_WALK_W, HIT_ENEMY_CHARA_WALK_H, HIT_ENEMY_CHARA_FLY_W, HIT_ENEMY_CHARA_FLY_H,
    HIT_ENEMY_SHOT_W, HIT_ENEMY_SHOT_H,
    HIT_ENEMY_BLOCK_WALK_POS, HIT_ENEMY_BLOCK_FLY_POS, HIT_ENEMY_CHARA_WALK_POS, HIT_ENEMY_CHARA_FLY_POS,
    HIT_ITEM_CHARA_W, HIT_ITEM_CHARA_H,
    HIT_HERO_SHOT_CHARA_W, HIT_HERO_SHOT_CHARA_H, HIT_HERO_SHOT_SHOT_W, HIT_HERO_SHOT_SHOT_H,
    HIT_ENEMY_SHOT_CHARA_W, HIT_ENEMY_SHOT_CHARA_H, HIT_ENEMY_SHOT_SHOT_W, HIT_ENEMY_SHOT_SHOT_H,
    HIT_RANGE_COUNT
};

class StageData : public SerializableRecord {
public:
    StageData();
    StageData(const StageData& src) = default;
    StageData& operator=(const StageData& src) = default;

    // A new, empty stage of 20 x 15 cells: no placements, each stage palette its
    // entry 0 alone (validation pads them to two), one colour-filled background
    // layer, 255 unnamed stage variables.
    void SetDefaults();
    void RegisterFields(int32_t nVersion) override;

    // Reads the stage's part of a stage file (everything behind the version). The
    // stage changes only when the whole file was read: a damaged file (a bad
    // count, a size outside 1..512, a cell outside the grid, a missing end code,
    // bytes after it) returns false with the reason in the report log. Fields an
    // older file does not store keep the values the stage had.
    bool Read(RecordFile& file) override;
    // Validates the stage, then writes it: placements in index order, each with
    // its inheritance applied and its cell stamped. False when a write failed.
    bool Write(RecordFile& file) override;
    // The snapshot form embedded in replays: the settings, rules, background
    // layers and variable names of settingsSource, this stage's palettes, and
    // every cell of each grid (int32 0 and the record) in index order.
    bool WriteStageForReplay(RecordFile& file, StageData& settingsSource);
    // The compact snapshot form of the replay file: the same, except that each grid
    // lists its placed objects only, in index order, each as int32 0 and the record
    // stamped with its column and row (m_nCellX, m_nCellY). The records are written
    // as they are: no inheritance pass, the held item kept.
    bool WriteCompactStageForReplay(RecordFile& file, StageData& settingsSource);
    // Reads a snapshot of either form (the enclosing file gave FileDataVersion),
    // with its definitions read as stored. The end code is required (from version
    // 173 on, as in the stage file). The stage changes only when the whole
    // snapshot was read; false with the reason in the report log otherwise.
    bool ReadStageForReplay(RecordFile& file);
    // Takes the whole stage that read holds (settings, palettes, placements,
    // background layers, variable names); read is left with this stage's lists.
    // The transient members stay this stage's own. For a caller that reads a stage
    // as part of a larger file and keeps it only once the whole file was good.
    void TakeStage(StageData& read);

    // Changes the size to nWidth x nHeight cells (1..512; a size outside is refused
    // with 0 and nothing changes). nLeftSide 1 adds or removes columns at the left
    // edge, else at the right; nTopSide likewise rows at the top. Placed objects
    // keep their place on the kept cells; a hero that would fall outside goes to
    // cell (0, 0).
    int32_t SetSize(int32_t nWidth, int32_t nHeight, int32_t nLeftSide, int32_t nTopSide);
    // Stores the hit-check level (clamped to 1..19) and recomputes the sub-steps,
    // speed limits and gravity per sub-step.
    void SetHitLevel(int32_t nLevel);
    // Clamps the scroll limits, recomputes the derived fields, resets a music
    // index outside the database, pads each stage palette to two entries (entry 1
    // the project's default record with the project's stage-entry inheritance) and
    // checks every entry and every placed object.
    void Validate();

    // Inheritance-source checks of every stage-palette entry and placed object;
    // with nNested also their nested palette references.
    void RefreshAll(int32_t nNested);
    // Re-apply inheritance after palette entries changed: stage-palette entries
    // that inherit from the common palette, then placed objects inheriting from
    // the common palette, then those inheriting from the stage palette.
    void RefreshBlocks();
    void RefreshCharas();
    void RefreshItems();
    // Re-apply inheritance to every occupied placed record that inherits from the
    // stage palette (after the stage palettes were replaced).
    void InheritPlacedBlocks();
    void InheritPlacedCharas();
    void InheritPlacedItems();

    // The hero's column and row, or (-1, -1): the first occupied character cell
    // with m_cControl 0 in row-major order.
    POINT FindHero() const;
    int32_t HasHero(POINT& pt) const;
    // The hero's place in the list of placed characters (the occupied character
    // cells in row-major order, as a stage file lists them), or -1 without one.
    int32_t FindHeroForPlay() const;
    bool HasHeroForPlay() const;
    // Places a character under the one-hero rule: a new hero replaces every other
    // hero; a hero displaced by another character moves to the first free cell.
    void PlaceCharacterAt(int32_t nX, int32_t nY, const cEdChara& record);
    void PlaceCharacter(int32_t nIndex, const cEdChara& record);
    // Keeps the last hero in row-major order and empties the others.
    void RemoveExtraHeroes();
    // When no hero is placed: a copy of the template inheriting from entry
    // nPaletteIndex with the project's defaults for common-palette placements,
    // in cell 0.
    void EnsureHero(const cEdChara& templateRecord, int32_t nPaletteIndex);
    // Takes the settings (registered fields, background layers, variable names,
    // auto-vanish rules, ranking flags) of the source; with nEmptyPlacements the
    // grids and stage palettes are then emptied (no elements at all).
    void CopySettingsFrom(const StageData& source, int32_t nEmptyPlacements);

    // Reads a stage palette file into the three stage palettes, replacing them
    // whole, and refreshes the placed objects that inherit from them. With
    // nStripCR every entry's strings lose their carriage returns. 1 on success;
    // 0 when the file cannot be opened or is damaged (nothing changes; a damaged
    // file is named in the report log). Entry 0 is not reset and the palettes are
    // not padded here: the stage's validation does that before any save.
    int32_t LoadPaletteFile(const char* szPath, int32_t nStripCR);
    // Writes the three stage palettes to a stage palette file (replaced only when
    // the whole file was written). 1 on success, 0 otherwise.
    int32_t SavePaletteFile(const char* szPath);

    // The stage palettes, for binding them as a palette side.
    PaletteLists Palettes();
    // True when definitions read these palettes as the stage palettes.
    bool IsStagePaletteInUse();

    // The grid.
    int32_t CellIndex(int32_t nX, int32_t nY) const { return (nY << m_nPitchShift) + nX; }
    int32_t CellCount() const { return m_nPitch * m_nHeight; }
    // True when the index names a cell of the stage (not a spare column).
    bool IsStageCell(int32_t nIndex) const;

    std::string m_strName;  // up to 30 characters in the settings page

    // Placements: one record per cell; a record with m_nGraphicNo 0 is an empty cell.
    // Reading a cell through a const grid never builds it.
    CellGrid<cEdBlock> m_cgBlock;
    CellGrid<cEdChara> m_cgChara;
    CellGrid<cEdItem> m_cgItem;
    // Stage palettes: entry 0 the empty definition, the stage's own from entry 1.
    CheckedVector<cEdBlock> m_cgBlockPalette;
    CheckedVector<cEdChara> m_cgCharaPalette;
    CheckedVector<cEdItem> m_cgItemPalette;
    CheckedVector<StageBackgroundRecord> m_cgBackground;
    CheckedVector<GValInfoEntry> m_cgStageVar;

    // Registered settings, in stored order.
    int32_t m_nWidth = 20;
    int32_t m_nPitch = 32;       // derived
    int32_t m_nPitchShift = 5;   // derived
    int32_t m_nHeight = 15;
    int32_t m_bScrollLimitOn[EDGE_COUNT] = {0, 0, 0, 0};
    int32_t m_nScrollLimit[EDGE_COUNT] = {0, 0, 0, 0};  // columns and rows the view may show
    int32_t m_nFrameRate = 60;   // 30..120
    int32_t m_bTimeLimit = 0;
    int32_t m_nTimeLimit = 200;  // 1..999
    int32_t m_nWarningTime = 20; // 0..999
    int32_t m_nScrollKindX = 0;  // row of ScrollKindNames
    int32_t m_nScrollKindY = 0;
    int32_t m_nAutoScrollX = 0;  // -480..480
    int32_t m_nAutoScrollY = 0;
    double m_dGravity = 0.4;     // 0.1..1.0
    int32_t m_nHitLevel = 10;    // 1..19
    int32_t m_nShotPrecision = 0;  // row of ShotPrecisionNames
    int32_t m_nBgm = 0;          // music database index
    int32_t m_bBgmLoop = 0;      // [166]
    int32_t m_bBgmKeep = 0;      // [199] not restarted when the next stage has the same
    int32_t m_bUseZ = 1;
    int32_t m_bStatusFromStock = 0;
    int32_t m_bStatusToStock = 0;
    int32_t m_bShowStatus = 1;        // [183]
    int32_t m_bNoWaitAfterClear = 0;  // [184]
    int32_t m_bShowStageText = 0;
    int32_t m_bShowReady = 1;         // [225]
    int32_t m_bShowClear = 1;
    int32_t m_bShowGameOver = 1;
    int32_t m_nHitRange[HIT_RANGE_COUNT] = {};
    int32_t m_nUndoDepth = 1;         // 0..9
    int32_t m_nWidthDots = 640;       // derived
    int32_t m_nHeightDots = 480;      // derived
    int32_t m_nSubSteps = 0;          // derived from the hit-check level
    double m_dSubSteps = 0.0;
    double m_dSubStepsSquared = 0.0;
    double m_dSpeedLimit = 0.0;
    double m_dGravityPerStep = 0.0;
    double m_dSpeedLimitPerStep = 0.0;
    int32_t m_nSubSteps8 = 0;
    int32_t m_bNoDamageOffScreen = 1;
    int32_t m_nHeroSameCharaWait = 30;   // 1/60 s, 1..9999
    int32_t m_nHeroDamageWait = 0;       // 0..9999
    int32_t m_nEnemySameCharaWait = 30;
    int32_t m_nEnemyDamageWait = 0;

    CheckedVector<int32_t> m_cgRankingFlags;  // RankingFlag order, 0 or 1
    StageSubRecord m_VanishRule[VANISH_RULE_COUNT];

    // Transient, never written.
    std::string m_strPath;          // the stage file
    int32_t m_bVersionedName = 0;   // the path was found by its name without the version
    int32_t m_bLoadSucceeded = 0;   // the last threaded load read the file
    int32_t m_nWheelDirection = 0;  // row of WheelDirectionNames
    int32_t m_nSubSteps6 = 0;       // 6 x the sub-steps
    // Asked between placements while a file is read; false stops the read.
    bool (*m_pfnKeepReading)() = nullptr;

private:
    bool ReadContents(RecordFile& file);
    bool ReadSnapshotContents(RecordFile& file);
    // The parts that the stage file and the snapshot share: the settings, ranking
    // flags, rules and palettes (the grids then sized), and the two lists behind
    // the grids.
    bool ReadSettingsAndPalettes(RecordFile& file);
    bool ReadSettingsLists(RecordFile& file);
    bool WriteSnapshot(RecordFile& file, StageData& settingsSource, bool bCompact);
    void TakeContents(StageData& read);
    void ApplyMigrations(int32_t nVersion);
    void ClampScrollLimits();
};

// The stage open in the program.
extern StageData OpenStage;
