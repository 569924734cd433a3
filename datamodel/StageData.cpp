#include "datamodel/StageData.h"

#include <algorithm>
#include <vector>

#include "datamodel/DatabaseSet.h"
#include "datamodel/PaletteData.h"
#include "datamodel/ProjectDefaults.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/ReadAsStored.h"
#include "datamodel/RecordList.h"
#include "datamodel/StageSettingsTables.h"
#include "datamodel/VocabularyTable.h"
#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"

StageData OpenStage;

namespace {
// Placed objects read between two questions whether the read goes on.
const int32_t READ_POLL_INTERVAL = 256;
// The inherit flag of the control group of characters: a placed copy keeps its own control.
const int32_t CHARA_GROUP_CONTROL = 1;

struct HitRangeField {
    int32_t nFrom;     // first data version that stores it
    int32_t nDefault;
};

// One row per StageHitRange, in stored order.
const HitRangeField HitRangeFields[HIT_RANGE_COUNT] = {
    {VERSION_STAGE_BLOCK_RANGES, 16}, {VERSION_STAGE_BLOCK_RANGES, 24},  // hero vs block, walking
    {VERSION_STAGE_BLOCK_RANGES, 16}, {VERSION_STAGE_BLOCK_RANGES, 16},  // flying
    {0, 16}, {0, 24},                                                    // hero vs character, walking
    {VERSION_STAGE_FLY_RANGES, 16}, {VERSION_STAGE_FLY_RANGES, 16},      // flying
    {0, 12}, {0, 8},                                                     // hero vs shot
    {0, 16}, {0, 16},                                                    // hero vs item
    {VERSION_STAGE_BLOCK_RANGES, 1}, {VERSION_STAGE_BLOCK_RANGES, 0},    // hero vs block positions
    {VERSION_STAGE_FLY_RANGES, 1}, {VERSION_STAGE_FLY_RANGES, 0},        // hero vs character positions
    {VERSION_STAGE_BLOCK_RANGES, 0}, {0, 0}, {0, 0}, {0, 0},             // display
    {VERSION_STAGE_BLOCK_RANGES, 0}, {0, 0}, {0, 0}, {0, 0},             // colour
    {VERSION_STAGE_BLOCK_RANGES, 16}, {VERSION_STAGE_BLOCK_RANGES, 24},  // enemy vs block, walking
    {VERSION_STAGE_BLOCK_RANGES, 16}, {VERSION_STAGE_BLOCK_RANGES, 16},  // flying
    {0, 12}, {0, 24},                                                    // enemy vs character, walking
    {VERSION_STAGE_FLY_RANGES, 12}, {VERSION_STAGE_FLY_RANGES, 16},      // flying
    {0, 30}, {0, 30},                                                    // enemy vs shot
    {VERSION_STAGE_BLOCK_RANGES, 1}, {VERSION_STAGE_BLOCK_RANGES, 0},    // enemy vs block positions
    {VERSION_STAGE_FLY_RANGES, 1}, {VERSION_STAGE_FLY_RANGES, 0},        // enemy vs character positions
    {0, 28}, {0, 28},                                                    // item vs character
    {0, 16}, {0, 16}, {0, 16}, {0, 16},                                  // hero shot vs character, vs shot
    {0, 16}, {0, 16}, {0, 16}, {0, 16},                                  // enemy shot vs character, vs shot
};

// Binds a stage's palettes as the stage palettes while it is read, validated or
// written, so that its definitions inherit from and are checked against its own
// palettes whether or not it is the open stage. The palette sizes it publishes
// for command checks stay only when the stage is the one in use.
class StagePaletteScope {
public:
    explicit StagePaletteScope(StageData& stage)
        : m_bInUse(stage.IsStagePaletteInUse()), m_Saved(LoadedPaletteSizes),
          m_Binding(PALETTE_STAGE, stage.Palettes())
    {
    }
    ~StagePaletteScope()
    {
        if (!m_bInUse) LoadedPaletteSizes = m_Saved;
    }
    void Publish() { PublishPaletteSizes(PALETTE_STAGE); }

private:
    bool m_bInUse;
    PaletteSizes m_Saved;
    PaletteBindingScope m_Binding;
};

bool IsOccupied(const cEdBlock& r) { return r.m_nGraphicNo != 0; }
bool IsOccupied(const cEdChara& r) { return r.m_nGraphicNo != 0; }
bool IsOccupied(const cEdItem& r) { return r.m_nGraphicNo != 0; }
bool IsHero(const cEdChara& r) { return r.m_nGraphicNo != 0 && r.m_cControl == 0; }

void MakeEmpty(cEdBlock& r) { r.ResetCell(); }
void MakeEmpty(cEdChara& r) { r.SetEmpty(); }
void MakeEmpty(cEdItem& r) { r.ResetCell(); }

// Grid cells are kept without field lists: a grid of the largest stage holds
// three quarters of a million records, and their field lists would take more
// memory (and time to build) than the records themselves. A cell registers them
// whenever it is read, written, compared or copied, and drops them again after
// the stage's own reads, writes and moves, which lend it the storage of one
// FieldListStore so that a cell costs no allocation of field lists.
template <class T>
void AssignCell(T& cell, const T& record, FieldListStore& store)
{
    cell.BorrowFields(store);
    cell = record;
    cell.ReturnFields(store);
}

// A grid of n empty cells.
template <class T>
void SizeGrid(CellGrid<T>& grid, int32_t nCells)
{
    grid.clear();
    T empty;
    MakeEmpty(empty);
    grid.Reset(nCells, empty);
}

// Reads one stage palette straight into a list bound as the stage palette, so
// that an entry inheriting from an earlier entry of its palette finds it.
template <class T>
bool ReadPaletteInto(CheckedVector<T>& list, RecordFile& file)
{
    list.clear();
    return ReadRecordListFrom(CheckedVector<T>(), list, file);
}

template <class T>
void StripEntries(CheckedVector<T>& list)
{
    for (T& entry : list) entry.StripCR();
}

template <class T>
void InheritFromStagePalette(CellGrid<T>& grid)
{
    grid.ForEachBuilt([](int32_t, T& record) {
        if (IsOccupied(record) && record.m_cInheritKind == SOURCE_STAGE) record.ApplyInheritance();
    });
}

template <class T>
void InheritFromSource(CheckedVector<T>& list, int8_t cKind)
{
    for (T& record : list)
        if (IsOccupied(record) && record.m_cInheritKind == cKind) record.ApplyInheritance();
}

template <class T>
void InheritFromSource(CellGrid<T>& grid, int8_t cKind)
{
    grid.ForEachBuilt([cKind](int32_t, T& record) {
        if (IsOccupied(record) && record.m_cInheritKind == cKind) record.ApplyInheritance();
    });
}

template <class T>
void ResetEntry0(CheckedVector<T>& list)
{
    if (!list.empty()) list[0] = T();
}

// A palette of fewer than two entries gets entry 1 from the project's default
// record, inheriting as the project options say for new stage-palette entries.
template <class T>
void PadStagePalette(CheckedVector<T>& list, const T& projectDefault, int32_t nObjectKind)
{
    if (list.Count() >= 2) return;
    list.Resize(2);
    list[1] = projectDefault;
    SetInheritSource(list[1], nObjectKind, static_cast<int8_t>(ProjectOptions.m_nStageEntryKind[nObjectKind]), 1,
                     ProjectOptions.StageEntryInherit(nObjectKind));
}

void CheckNested(cEdBlock& r) { r.ValidateItemPaletteRef(); }
void CheckNested(cEdChara& r) { r.ValidateFlows(); }
void CheckNested(cEdItem& r) { r.ValidateCommands(); }

// Empty cells are never written, drawn or placed from; only occupied ones are checked.
template <class T>
void ValidateGrid(CellGrid<T>& grid)
{
    grid.ForEachBuilt([](int32_t, T& record) {
        if (IsOccupied(record)) record.Validate();
    });
}

template <class T>
void CheckNestedGrid(CellGrid<T>& grid)
{
    grid.ForEachBuilt([](int32_t, T& record) {
        if (IsOccupied(record)) CheckNested(record);
    });
}

template <class T>
void CheckNestedPalette(CheckedVector<T>& list)
{
    for (T& record : list) CheckNested(record);
}

// The smallest power of two not below the width, as a shift.
int32_t PitchShiftOf(int32_t nWidth)
{
    int32_t nShift = 0;
    for (uint32_t n = static_cast<uint32_t>(nWidth - 1); n > 0; n >>= 1) ++nShift;
    return nShift;
}

// Copies the occupied cells of the kept region from the old grid into the new one.
template <class T>
void CopyOverlap(CellGrid<T>& newGrid, const CellGrid<T>& oldGrid, int32_t nRows, int32_t nCols, int32_t nNewShift,
                 int32_t nOldShift, int32_t nAddRows, int32_t nAddCols, int32_t nSkipRows, int32_t nSkipCols)
{
    FieldListStore store;
    for (int32_t i = 0; i < nRows; ++i)
        for (int32_t j = 0; j < nCols; ++j) {
            const T& old = oldGrid[((i + nSkipRows) << nOldShift) + j + nSkipCols];
            if (IsOccupied(old)) AssignCell(newGrid[((i + nAddRows) << nNewShift) + j + nAddCols], old, store);
        }
}

// The cells of the stage whose record is occupied once its inheritance is applied,
// in index order (row by row, column by column). Spare columns are never listed.
template <class T>
std::vector<int32_t> CollectPlacements(StageData& stage, CellGrid<T>& grid)
{
    std::vector<int32_t> cells;
    if (grid.Count() < stage.CellCount()) return cells;
    const CellGrid<T>& view = grid;  // looking builds no cells
    for (int32_t y = 0; y < stage.m_nHeight; ++y)
        for (int32_t x = 0; x < stage.m_nWidth; ++x) {
            int32_t nIndex = stage.CellIndex(x, y);
            if (!IsOccupied(view[nIndex])) continue;
            T& record = grid[nIndex];
            record.ApplyInheritance();
            if (IsOccupied(record)) cells.push_back(nIndex);
        }
    return cells;
}

template <class T>
bool WritePlacement(StageData& stage, T& record, int32_t nIndex, RecordFile& file, FieldListStore& store)
{
    record.m_nCellX = static_cast<uint16_t>(nIndex & (stage.m_nPitch - 1));
    record.m_nCellY = static_cast<uint16_t>(nIndex >> stage.m_nPitchShift);
    file.WriteInt32(nIndex);
    record.BorrowFields(store);
    bool bOk = record.Write(file);
    record.ReturnFields(store);
    return bOk;
}

template <class T>
bool WritePlacements(StageData& stage, CellGrid<T>& grid, const std::vector<int32_t>& cells, RecordFile& file)
{
    FieldListStore store;
    file.WriteInt32(static_cast<int32_t>(cells.size()));
    for (int32_t nIndex : cells)
        if (!WritePlacement(stage, grid[nIndex], nIndex, file, store)) return false;
    return file.Ok();
}

// Every cell; an empty one is written as the empty record.
template <class T>
bool WriteWholeGrid(CellGrid<T>& grid, RecordFile& file)
{
    T empty;
    MakeEmpty(empty);
    FieldListStore store;
    const CellGrid<T>& view = grid;  // looking builds no cells
    file.WriteInt32(grid.Count());
    for (int32_t i = 0; i < grid.Count(); ++i) {
        file.WriteInt32(0);
        if (!IsOccupied(view[i])) {
            if (!empty.Write(file)) return false;
            continue;
        }
        T& record = grid[i];
        record.BorrowFields(store);
        bool bOk = record.Write(file);
        record.ReturnFields(store);
        if (!bOk) return false;
    }
    return file.Ok();
}

// The occupied cells of the stage in index order, each as int32 0 and the record
// stamped with its column and row, so that a reader places it without the index.
template <class T>
bool WritePlacedOnly(StageData& stage, CellGrid<T>& grid, RecordFile& file)
{
    std::vector<int32_t> cells;
    if (grid.Count() >= stage.CellCount()) {
        const CellGrid<T>& view = grid;  // looking builds no cells
        for (int32_t y = 0; y < stage.m_nHeight; ++y)
            for (int32_t x = 0; x < stage.m_nWidth; ++x)
                if (IsOccupied(view[stage.CellIndex(x, y)])) cells.push_back(stage.CellIndex(x, y));
    }
    FieldListStore store;
    file.WriteInt32(static_cast<int32_t>(cells.size()));
    for (int32_t nIndex : cells) {
        T& record = grid[nIndex];
        record.m_nCellX = static_cast<uint16_t>(nIndex & (stage.m_nPitch - 1));
        record.m_nCellY = static_cast<uint16_t>(nIndex >> stage.m_nPitchShift);
        file.WriteInt32(0);
        record.BorrowFields(store);
        bool bOk = record.Write(file);
        record.ReturnFields(store);
        if (!bOk) return false;
    }
    return file.Ok();
}

bool WriteSettingsLists(StageData& source, RecordFile& file)
{
    return WriteRecordList(source.m_cgBackground, file) && WriteRecordList(source.m_cgStageVar, file);
}
}  // namespace

StageData::StageData()
{
    RegisterFields(CurrentDataVersion);
    SetDefaults();
}

void StageData::RegisterFields(int32_t nVersion)
{
    ClearFields();
    AddString(&m_strName, 1);
    AddField4(&m_nWidth, 1);
    AddField4(&m_nPitch, 1);
    AddField4(&m_nPitchShift, 1);
    AddField4(&m_nHeight, 1);
    for (int32_t& bOn : m_bScrollLimitOn) AddField4(&bOn, 1);
    for (int32_t& nLimit : m_nScrollLimit) AddField4(&nLimit, 1);
    AddField4(&m_nFrameRate, 1);
    AddField4(&m_bTimeLimit, 1);
    AddField4(&m_nTimeLimit, 1);
    AddField4(&m_nWarningTime, 1);
    AddField4(&m_nScrollKindX, 1);
    AddField4(&m_nScrollKindY, 1);
    AddField4(&m_nAutoScrollX, 1);
    AddField4(&m_nAutoScrollY, 1);
    AddField8(&m_dGravity, 1);
    AddField4(&m_nHitLevel, 1);
    AddField4(&m_nShotPrecision, 1);
    AddField4(&m_nBgm, 1);
    if (nVersion >= VERSION_STAGE_BGM_LOOP) AddField4(&m_bBgmLoop, 1);
    if (nVersion >= VERSION_STAGE_BGM_KEEP) AddField4(&m_bBgmKeep, 1);
    AddField4(&m_bUseZ, 1);
    AddField4(&m_bStatusFromStock, 1);
    AddField4(&m_bStatusToStock, 1);
    if (nVersion >= VERSION_STAGE_SHOW_STATUS) AddField4(&m_bShowStatus, 1);
    if (nVersion >= VERSION_STAGE_NO_WAIT) AddField4(&m_bNoWaitAfterClear, 1);
    AddField4(&m_bShowStageText, 1);
    if (nVersion >= VERSION_STAGE_READY) AddField4(&m_bShowReady, 1);
    AddField4(&m_bShowClear, 1);
    AddField4(&m_bShowGameOver, 1);
    for (int32_t i = 0; i < HIT_RANGE_COUNT; ++i)
        if (nVersion >= HitRangeFields[i].nFrom) AddField4(&m_nHitRange[i], 1);
    AddField4(&m_nUndoDepth, 1);
    AddField4(&m_nWidthDots, 1);
    AddField4(&m_nHeightDots, 1);
    AddField4(&m_nSubSteps, 1);
    AddField8(&m_dSubSteps, 1);
    AddField8(&m_dSubStepsSquared, 1);
    AddField8(&m_dSpeedLimit, 1);
    AddField8(&m_dGravityPerStep, 1);
    AddField8(&m_dSpeedLimitPerStep, 1);
    AddField4(&m_nSubSteps8, 1);
    AddField4(&m_bNoDamageOffScreen, 1);
    AddField4(&m_nHeroSameCharaWait, 1);
    AddField4(&m_nHeroDamageWait, 1);
    AddField4(&m_nEnemySameCharaWait, 1);
    AddField4(&m_nEnemyDamageWait, 1);
}

void StageData::SetDefaults()
{
    Clear();
    m_cgBlock.clear();
    m_cgChara.clear();
    m_cgItem.clear();
    m_cgBlockPalette.assign(1, cEdBlock());
    m_cgCharaPalette.assign(1, cEdChara());
    m_cgItemPalette.assign(1, cEdItem());
    m_bTimeLimit = 0;
    m_nTimeLimit = 200;
    m_nWarningTime = 20;
    m_dGravity = 0.4;
    m_nFrameRate = 60;
    m_nHitLevel = 10;
    m_nShotPrecision = 0;
    m_bUseZ = 1;
    m_bNoDamageOffScreen = 1;
    m_bShowStatus = 1;
    m_bNoWaitAfterClear = 0;
    m_bShowStageText = 0;
    m_bShowReady = 1;
    m_bShowClear = 1;
    m_bShowGameOver = 1;
    m_nHeroDamageWait = 0;
    m_nHeroSameCharaWait = 30;
    m_nEnemyDamageWait = 0;
    m_nEnemySameCharaWait = 30;
    m_cgBackground.assign(1, StageBackgroundRecord());
    m_cgBackground[0].m_bColourFill = 1;
    m_cgRankingFlags.assign(RANKING_FLAG_COUNT, 1);
    for (StageSubRecord& rule : m_VanishRule) rule.Set(0, 0);
    m_VanishRule[VANISH_HERO_SHOT].Set(1, 0);
    m_VanishRule[VANISH_ENEMY_SHOT].Set(1, 10);
    for (int32_t i = 0; i < HIT_RANGE_COUNT; ++i) m_nHitRange[i] = HitRangeFields[i].nDefault;
    m_nUndoDepth = 1;
    SetSize(SCREEN_CELLS_X, SCREEN_CELLS_Y, 0, 0);
    m_cgStageVar.assign(STAGE_VARIABLE_COUNT, GValInfoEntry());
}

bool StageData::IsStageCell(int32_t nIndex) const
{
    return IsTableRow(nIndex, CellCount()) && (nIndex & (m_nPitch - 1)) < m_nWidth;
}

int32_t StageData::SetSize(int32_t nWidth, int32_t nHeight, int32_t nLeftSide, int32_t nTopSide)
{
    EcLog("SetSize In");
    if (nWidth == 0 || nHeight == 0) {
        DebugErrorBoxF("SetSize()で 0 を指定しました！");
        return 0;
    }
    // A size the grid cannot have (from a damaged file, say) would allocate without bound.
    if (!IsTableRow(nWidth - 1, STAGE_MAX_CELLS) || !IsTableRow(nHeight - 1, STAGE_MAX_CELLS)) {
        EcLog("SetSize: %d x %d is outside 1..%d", nWidth, nHeight, STAGE_MAX_CELLS);
        return 0;
    }
    int32_t nOldWidth = m_nWidth, nOldHeight = m_nHeight, nOldShift = m_nPitchShift, nOldCells = CellCount();
    POINT hero = {-1, -1};
    bool bKeep = m_cgBlock.Count() == nOldCells && m_cgChara.Count() == nOldCells && m_cgItem.Count() == nOldCells &&
                 nOldCells > 0;
    if (bKeep) hero = FindHero();

    // The new grids are built beside the old ones and take their place only once
    // they are whole: a failed allocation (it throws) leaves the stage as it was.
    const int32_t nShift = PitchShiftOf(nWidth);
    const int32_t nCells = (1 << nShift) * nHeight;
    if (GridAllocationHook) GridAllocationHook(GridBytes(nWidth, nHeight));
    CellGrid<cEdBlock> newBlocks;
    CellGrid<cEdChara> newCharas;
    CellGrid<cEdItem> newItems;
    SizeGrid(newBlocks, nCells);
    SizeGrid(newCharas, nCells);
    SizeGrid(newItems, nCells);

    if (bKeep) {
        int32_t nAddCols = (nLeftSide == 1 && nWidth > nOldWidth) ? nWidth - nOldWidth : 0;
        int32_t nSkipCols = (nLeftSide == 1 && nWidth < nOldWidth) ? nOldWidth - nWidth : 0;
        int32_t nAddRows = (nTopSide == 1 && nHeight > nOldHeight) ? nHeight - nOldHeight : 0;
        int32_t nSkipRows = (nTopSide == 1 && nHeight < nOldHeight) ? nOldHeight - nHeight : 0;
        int32_t nRows = std::min(nOldHeight, nHeight), nCols = std::min(nOldWidth, nWidth);
        CopyOverlap(newBlocks, m_cgBlock, nRows, nCols, nShift, nOldShift, nAddRows, nAddCols, nSkipRows, nSkipCols);
        CopyOverlap(newCharas, m_cgChara, nRows, nCols, nShift, nOldShift, nAddRows, nAddCols, nSkipRows, nSkipCols);
        CopyOverlap(newItems, m_cgItem, nRows, nCols, nShift, nOldShift, nAddRows, nAddCols, nSkipRows, nSkipCols);
        // The hero is never cut away: where its cell is not kept, it goes to (0, 0).
        if (hero.x >= 0) {
            int32_t nX = hero.x - nSkipCols + nAddCols, nY = hero.y - nSkipRows + nAddRows;
            const CellGrid<cEdChara>& oldCharas = m_cgChara;
            if (nX < 0 || nX >= nWidth || nY < 0 || nY >= nHeight)
                newCharas[0] = oldCharas[(hero.y << nOldShift) + hero.x];
        }
    }

    m_cgBlock.swap(newBlocks);
    m_cgChara.swap(newCharas);
    m_cgItem.swap(newItems);
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nWidthDots = nWidth * CELL_DOTS;
    m_nHeightDots = nHeight * CELL_DOTS;
    m_nPitchShift = nShift;
    m_nPitch = 1 << nShift;
    ClampScrollLimits();
    return 1;
}

uint64_t StageData::GridBytes(int32_t nWidth, int32_t nHeight)
{
    if (nWidth <= 0 || nHeight <= 0) return 0;
    const uint64_t nPitch = uint64_t(1) << PitchShiftOf(nWidth);
    return nPitch * static_cast<uint64_t>(nHeight) * (sizeof(cEdBlock) + sizeof(cEdChara) + sizeof(cEdItem));
}

void (*StageData::GridAllocationHook)(uint64_t nBytes) = nullptr;

void StageData::ClampScrollLimits()
{
    m_nScrollLimit[EDGE_LEFT] = std::min(m_nScrollLimit[EDGE_LEFT], m_nWidth - SCREEN_CELLS_X);
    m_nScrollLimit[EDGE_RIGHT] = std::min(m_nScrollLimit[EDGE_RIGHT], m_nWidth - 1);
    m_nScrollLimit[EDGE_TOP] = std::min(m_nScrollLimit[EDGE_TOP], m_nHeight - SCREEN_CELLS_Y);
    m_nScrollLimit[EDGE_BOTTOM] = std::min(m_nScrollLimit[EDGE_BOTTOM], m_nHeight - 1);
}

// Levels 11 to 19 check as often as levels 1 to 9 with the speed limit of level 10.
void StageData::SetHitLevel(int32_t nLevel)
{
    ClampInt(nLevel, 1, HIT_LEVEL_COUNT);
    m_nHitLevel = nLevel;
    bool bFast = nLevel > 10;
    int32_t n = bFast ? nLevel - 10 : nLevel;
    m_nSubSteps = n;
    m_dSubSteps = n;
    m_dSubStepsSquared = static_cast<double>(n) * n;
    m_nSubSteps6 = 6 * n;
    m_dSpeedLimit = bFast ? 60.0 : 6.0 * n;
    m_dSpeedLimitPerStep = m_dSpeedLimit / n;
    m_dGravityPerStep = m_dGravity / m_dSubStepsSquared;
    m_nSubSteps8 = 8 * n;
}

void StageData::Validate()
{
    StagePaletteScope scope(*this);
    ClampScrollLimits();
    SetHitLevel(m_nHitLevel);
    if (!IsTableRow(m_nBgm, ProjectDatabases.m_cgBgm.Count())) m_nBgm = 0;
    PadStagePalette(m_cgBlockPalette, ProjectDefaultBlock(), PALETTE_BLOCK);
    PadStagePalette(m_cgCharaPalette, ProjectDefaultChara(), PALETTE_CHARA);
    PadStagePalette(m_cgItemPalette, ProjectDefaultItem(), PALETTE_ITEM);
    scope.Publish();
    RefreshAll(1);
}

void StageData::RefreshAll(int32_t nNested)
{
    StagePaletteScope scope(*this);
    RefreshPaletteEntries(m_cgBlockPalette, m_cgCharaPalette, m_cgItemPalette, 0);
    ValidateGrid(m_cgBlock);
    ValidateGrid(m_cgChara);
    ValidateGrid(m_cgItem);
    if (!nNested) return;
    CheckNestedPalette(m_cgBlockPalette);
    CheckNestedPalette(m_cgCharaPalette);
    CheckNestedPalette(m_cgItemPalette);
    CheckNestedGrid(m_cgBlock);
    CheckNestedGrid(m_cgChara);
    CheckNestedGrid(m_cgItem);
}

void StageData::RefreshBlocks()
{
    StagePaletteScope scope(*this);
    InheritFromSource(m_cgBlockPalette, SOURCE_COMMON);
    InheritFromSource(m_cgBlock, SOURCE_COMMON);
    InheritFromSource(m_cgBlock, SOURCE_STAGE);
}

void StageData::RefreshCharas()
{
    StagePaletteScope scope(*this);
    InheritFromSource(m_cgCharaPalette, SOURCE_COMMON);
    InheritFromSource(m_cgChara, SOURCE_COMMON);
    InheritFromSource(m_cgChara, SOURCE_STAGE);
}

void StageData::RefreshItems()
{
    StagePaletteScope scope(*this);
    InheritFromSource(m_cgItemPalette, SOURCE_COMMON);
    InheritFromSource(m_cgItem, SOURCE_COMMON);
    InheritFromSource(m_cgItem, SOURCE_STAGE);
}

void StageData::InheritPlacedBlocks()
{
    PaletteBindingScope scope(PALETTE_STAGE, Palettes());
    InheritFromStagePalette(m_cgBlock);
}

void StageData::InheritPlacedCharas()
{
    PaletteBindingScope scope(PALETTE_STAGE, Palettes());
    InheritFromStagePalette(m_cgChara);
}

void StageData::InheritPlacedItems()
{
    PaletteBindingScope scope(PALETTE_STAGE, Palettes());
    InheritFromStagePalette(m_cgItem);
}

POINT StageData::FindHero() const
{
    POINT pt = {-1, -1};
    if (m_cgChara.Count() < CellCount()) return pt;
    for (int32_t y = 0; y < m_nHeight; ++y)
        for (int32_t x = 0; x < m_nWidth; ++x)
            if (IsHero(m_cgChara[CellIndex(x, y)])) {
                pt.x = x;
                pt.y = y;
                return pt;
            }
    return pt;
}

int32_t StageData::HasHero(POINT& pt) const
{
    pt = FindHero();
    return pt.x >= 0 ? 1 : 0;
}

// Placed characters are listed in cell order, as the file stores them.
int32_t StageData::FindHeroForPlay() const
{
    if (m_cgChara.Count() < CellCount()) return -1;
    int32_t nListed = 0;
    for (int32_t y = 0; y < m_nHeight; ++y)
        for (int32_t x = 0; x < m_nWidth; ++x) {
            const cEdChara& record = m_cgChara[CellIndex(x, y)];
            if (IsHero(record)) return nListed;
            if (IsOccupied(record)) ++nListed;
        }
    return -1;
}

bool StageData::HasHeroForPlay() const
{
    return FindHeroForPlay() != -1;
}

void StageData::PlaceCharacterAt(int32_t nX, int32_t nY, const cEdChara& record)
{
    PlaceCharacter(CellIndex(nX, nY), record);
}

// A new hero is the only hero afterwards: every other hero is emptied before it
// is placed. A hero that another character replaces moves to the first free cell
// (else the first other cell), so the stage never loses it.
void StageData::PlaceCharacter(int32_t nIndex, const cEdChara& record)
{
    cEdChara placed = record;
    if (placed.m_bbInherit.Count() > CHARA_GROUP_CONTROL) placed.m_bbInherit[CHARA_GROUP_CONTROL] = 0;
    const CellGrid<cEdChara>& charas = m_cgChara;  // looking builds no cells
    if (IsHero(placed)) {
        for (int32_t y = 0; y < m_nHeight; ++y)
            for (int32_t x = 0; x < m_nWidth; ++x) {
                int32_t i = CellIndex(x, y);
                if (i != nIndex && i < m_cgChara.Count() && IsHero(charas[i])) m_cgChara[i].SetEmpty();
            }
    } else if (IsHero(charas[nIndex])) {
        int32_t nFree = -1, nOther = -1;
        for (int32_t y = 0; y < m_nHeight && nFree < 0; ++y)
            for (int32_t x = 0; x < m_nWidth; ++x) {
                int32_t i = CellIndex(x, y);
                if (i == nIndex || i >= m_cgChara.Count()) continue;
                if (nOther < 0) nOther = i;
                if (!IsOccupied(charas[i])) {
                    nFree = i;
                    break;
                }
            }
        int32_t nTo = nFree >= 0 ? nFree : nOther;
        if (nTo >= 0) m_cgChara[nTo] = m_cgChara[nIndex];
    }
    m_cgChara[nIndex] = placed;
}

void StageData::RemoveExtraHeroes()
{
    if (m_cgChara.Count() < CellCount()) return;
    const CellGrid<cEdChara>& charas = m_cgChara;  // looking builds no cells
    int32_t nLast = -1;
    for (int32_t y = 0; y < m_nHeight; ++y)
        for (int32_t x = 0; x < m_nWidth; ++x) {
            int32_t i = CellIndex(x, y);
            if (!IsHero(charas[i])) continue;
            if (nLast >= 0) m_cgChara[nLast].SetEmpty();
            nLast = i;
        }
}

void StageData::EnsureHero(const cEdChara& templateRecord, int32_t nPaletteIndex)
{
    POINT pt;
    if (HasHero(pt) || m_cgChara.empty()) return;
    cEdChara hero = templateRecord;
    SetInheritSource(hero, PALETTE_CHARA, static_cast<int8_t>(ProjectOptions.m_nCommonPlaceKind[PALETTE_CHARA]),
                     static_cast<int16_t>(nPaletteIndex), ProjectOptions.m_bbCommonPlaceInherit[PALETTE_CHARA]);
    m_cgChara[0] = hero;
}

void StageData::CopySettingsFrom(const StageData& source, int32_t nEmptyPlacements)
{
    if (&source != this) {
        CopyFrom(source);
        m_cgBackground = source.m_cgBackground;
        m_cgStageVar = source.m_cgStageVar;
        for (int32_t i = 0; i < VANISH_RULE_COUNT; ++i) m_VanishRule[i] = source.m_VanishRule[i];
        m_cgRankingFlags = source.m_cgRankingFlags;
    }
    if (!nEmptyPlacements) return;
    m_cgBlock.clear();
    m_cgChara.clear();
    m_cgItem.clear();
    m_cgBlockPalette.clear();
    m_cgCharaPalette.clear();
    m_cgItemPalette.clear();
}

// ---- The stage file ----

// The file is read into a stage of its own, seeded with this stage's settings;
// only a whole file replaces this stage, so a damaged one loses nothing.
bool StageData::Read(RecordFile& file)
{
    bool bInUse = IsStagePaletteInUse();
    StageData read;
    read.CopySettingsFrom(*this, 0);
    read.m_nWheelDirection = m_nWheelDirection;
    read.m_pfnKeepReading = m_pfnKeepReading;
    bool bOk;
    {
        StagePaletteScope scope(read);
        bOk = read.ReadContents(file);
    }
    if (!bOk) return false;
    TakeContents(read);
    if (bInUse) PublishPaletteSizes(PALETTE_STAGE);
    return true;
}

namespace {
template <class T>
bool ReadPlacements(StageData& stage, CellGrid<T>& grid, RecordFile& file)
{
    FieldListStore store;  // the cells' field lists while each is read
    int32_t nCount;
    if (!file.ReadCount(nCount, sizeof(int32_t) + MIN_RECORD_STREAM_BYTES)) return false;
    for (int32_t i = 0; i < nCount; ++i) {
        if (i % READ_POLL_INTERVAL == 0 && stage.m_pfnKeepReading && !stage.m_pfnKeepReading())
            return file.Fail("reading stopped");
        int32_t nIndex;
        if (!file.ReadInt32(nIndex)) return false;
        // Only a cell of the stage: a record in a spare column or outside the grid
        // would be lost, or counted and not written, on the next save.
        if (!stage.IsStageCell(nIndex)) return file.Fail("placement outside the stage");
        T& cell = grid[nIndex];
        cell.BorrowFields(store);
        bool bOk = cell.Read(file);
        cell.ReturnFields(store);
        if (!bOk) return false;
    }
    return true;
}
}  // namespace

bool StageData::ReadSettingsAndPalettes(RecordFile& file)
{
    if (!SerializableRecord::Read(file)) return false;
    int32_t nFlags;
    if (!file.ReadCount(nFlags, sizeof(int32_t))) return false;
    m_cgRankingFlags.Resize(nFlags, 0);
    for (int32_t& nFlag : m_cgRankingFlags)
        if (!file.ReadInt32(nFlag)) return false;
    for (StageSubRecord& rule : m_VanishRule)
        if (!rule.Read(file)) return false;
    if (!ReadPaletteInto(m_cgBlockPalette, file) || !ReadPaletteInto(m_cgCharaPalette, file) ||
        !ReadPaletteInto(m_cgItemPalette, file))
        return false;
    ResetEntry0(m_cgBlockPalette);
    ResetEntry0(m_cgCharaPalette);
    ResetEntry0(m_cgItemPalette);
    PublishPaletteSizes(PALETTE_STAGE);

    m_cgBlock.clear();
    m_cgChara.clear();
    m_cgItem.clear();
    if (!IsTableRow(m_nWidth - 1, STAGE_MAX_CELLS) || !IsTableRow(m_nHeight - 1, STAGE_MAX_CELLS))
        return file.Fail("stage size outside 1..512");
    SetSize(m_nWidth, m_nHeight, 0, 0);
    return true;
}

bool StageData::ReadSettingsLists(RecordFile& file)
{
    return ReadRecordList(m_cgBackground, file) && ReadRecordList(m_cgStageVar, file);
}

bool StageData::ReadContents(RecordFile& file)
{
    int32_t nVersion = FileDataVersion;
    if (!ReadSettingsAndPalettes(file)) return false;
    if (!ReadPlacements(*this, m_cgBlock, file) || !ReadPlacements(*this, m_cgChara, file) ||
        !ReadPlacements(*this, m_cgItem, file))
        return false;
    if (!ReadSettingsLists(file)) return false;
    // A version-173 file stores an end code that nobody checks: one that ends
    // right before it is whole.
    bool bEndCodeOptional = nVersion < VERSION_STAGE_END_CODE_CHECKED && file.AtEnd();
    if (nVersion >= VERSION_STAGE_END_CODE && !bEndCodeOptional) {
        int32_t nEndCode;
        if (!file.ReadInt32(nEndCode)) return false;
        if (nVersion >= VERSION_STAGE_END_CODE_CHECKED && nEndCode != STAGE_END_CODE)
            return file.Fail("no end code");
    }
    if (!file.AtEnd()) return file.Fail("bytes after the stage");
    if (nVersion < DATA_VERSION) ApplyMigrations(nVersion);
    Validate();
    return true;
}

// ---- The snapshot of a replay ----

namespace {
// A snapshot lists each grid in one of two forms, told apart by the count. The
// whole grid (WriteStageForReplay) has row pitch x height entries, the i-th being
// cell i (its stored column and row are not stamped); the compact form
// (WriteCompactStageForReplay) lists the placed objects only, each placed at the
// column and row it carries. A compact list has the whole grid's count only when
// the width is the pitch and every cell is placed; it is then in index order as
// well, so reading it as the whole grid places every record where it belongs.
template <class T>
bool ReadSnapshotPlacements(StageData& stage, CellGrid<T>& grid, RecordFile& file)
{
    int32_t nCount;
    if (!file.ReadCount(nCount, sizeof(int32_t) + MIN_RECORD_STREAM_BYTES)) return false;
    const bool bWholeGrid = nCount == stage.CellCount();
    T empty;
    MakeEmpty(empty);
    T record;
    FieldListStore store;
    for (int32_t i = 0; i < nCount; ++i) {
        int32_t nIgnoredIndex;
        if (!file.ReadInt32(nIgnoredIndex)) return false;
        // Each record starts empty: fields an older file lacks must not carry over
        // from the record before.
        record = empty;
        if (!record.Read(file)) return false;
        if (!IsOccupied(record)) continue;
        int32_t nIndex = i;
        if (!bWholeGrid) {
            if (record.m_nCellX >= stage.m_nWidth || record.m_nCellY >= stage.m_nHeight)
                return file.Fail("placement outside the stage");
            nIndex = stage.CellIndex(record.m_nCellX, record.m_nCellY);
        } else if (!stage.IsStageCell(nIndex)) {
            return file.Fail("placement outside the stage");
        }
        AssignCell(grid[nIndex], record, store);
    }
    return true;
}
}  // namespace

bool StageData::ReadStageForReplay(RecordFile& file)
{
    ReadAsStoredScope asStored;
    StageData read;
    bool bOk;
    {
        StagePaletteScope scope(read);
        bOk = read.ReadSnapshotContents(file);
    }
    if (!bOk) return false;
    TakeStage(read);
    return true;
}

void StageData::TakeStage(StageData& read)
{
    if (&read == this) return;
    bool bInUse = IsStagePaletteInUse();
    TakeContents(read);
    if (bInUse) PublishPaletteSizes(PALETTE_STAGE);
}

bool StageData::ReadSnapshotContents(RecordFile& file)
{
    int32_t nVersion = FileDataVersion;
    if (!ReadSettingsAndPalettes(file)) return false;
    if (!ReadSnapshotPlacements(*this, m_cgBlock, file) || !ReadSnapshotPlacements(*this, m_cgChara, file) ||
        !ReadSnapshotPlacements(*this, m_cgItem, file))
        return false;
    if (!ReadSettingsLists(file)) return false;
    // More of the enclosing file follows, so the end code is what shows that the
    // snapshot was read whole.
    if (nVersion >= VERSION_STAGE_END_CODE) {
        int32_t nEndCode;
        if (!file.ReadInt32(nEndCode)) return false;
        if (nEndCode != STAGE_END_CODE) return file.Fail("no end code");
    }
    if (nVersion < DATA_VERSION) ApplyMigrations(nVersion);
    Validate();
    return true;
}

void StageData::ApplyMigrations(int32_t nVersion)
{
    if (nVersion < VERSION_STAGE_FLY_RANGES) {
        m_nHitRange[HIT_HERO_CHARA_FLY_W] = m_nHitRange[HIT_HERO_CHARA_WALK_W];
        m_nHitRange[HIT_HERO_CHARA_FLY_H] = m_nHitRange[HIT_HERO_CHARA_WALK_H];
        m_nHitRange[HIT_ENEMY_CHARA_FLY_W] = m_nHitRange[HIT_ENEMY_CHARA_WALK_W];
        m_nHitRange[HIT_ENEMY_CHARA_FLY_H] = m_nHitRange[HIT_ENEMY_CHARA_WALK_H];
        m_nHitRange[HIT_HERO_CHARA_WALK_POS] = m_nHitRange[HIT_HERO_CHARA_FLY_POS] = 0;
        m_nHitRange[HIT_ENEMY_CHARA_WALK_POS] = m_nHitRange[HIT_ENEMY_CHARA_FLY_POS] = 0;
    }
    if (nVersion < VERSION_STAGE_BGM_LOOP) m_bBgmLoop = 1;
    if (nVersion < VERSION_STAGE_RANK_HP_SP) {
        m_cgRankingFlags.Resize(RANKING_FLAG_COUNT, 0);
        m_cgRankingFlags[RANK_HP] = 0;
        m_cgRankingFlags[RANK_SP] = 0;
    }
    if (nVersion < VERSION_STAGE_SHOW_STATUS) m_bShowStatus = 1;
    if (nVersion < VERSION_STAGE_NO_WAIT) m_bNoWaitAfterClear = 0;
    if (nVersion < VERSION_STAGE_BGM_KEEP) m_bBgmKeep = 0;
    if (nVersion < VERSION_STAGE_BLOCK_RANGES) {
        m_nHitRange[HIT_HERO_BLOCK_WALK_W] = 16;
        m_nHitRange[HIT_HERO_BLOCK_WALK_H] = 24;
        m_nHitRange[HIT_HERO_BLOCK_FLY_W] = 16;
        m_nHitRange[HIT_HERO_BLOCK_FLY_H] = 16;
        m_nHitRange[HIT_HERO_BLOCK_WALK_POS] = 1;
        m_nHitRange[HIT_HERO_BLOCK_FLY_POS] = 0;
        m_nHitRange[HIT_HERO_BLOCK_DISPLAY] = 0;
        m_nHitRange[HIT_HERO_BLOCK_COLOUR] = 5;
        m_nHitRange[HIT_ENEMY_BLOCK_WALK_W] = 16;
        m_nHitRange[HIT_ENEMY_BLOCK_WALK_H] = 30;
        m_nHitRange[HIT_ENEMY_BLOCK_FLY_W] = 16;
        m_nHitRange[HIT_ENEMY_BLOCK_FLY_H] = 30;
        m_nHitRange[HIT_ENEMY_BLOCK_WALK_POS] = 1;
        m_nHitRange[HIT_ENEMY_BLOCK_FLY_POS] = 1;
    }
    if (nVersion < VERSION_STAGE_WHEEL) m_nWheelDirection = 0;
    if (nVersion < VERSION_STAGE_READY) m_bShowReady = 0;
}

void StageData::TakeContents(StageData& read)
{
    CopyFrom(read);
    m_cgRankingFlags.swap(read.m_cgRankingFlags);
    for (int32_t i = 0; i < VANISH_RULE_COUNT; ++i) m_VanishRule[i] = read.m_VanishRule[i];
    m_cgBlockPalette.swap(read.m_cgBlockPalette);
    m_cgCharaPalette.swap(read.m_cgCharaPalette);
    m_cgItemPalette.swap(read.m_cgItemPalette);
    m_cgBlock.swap(read.m_cgBlock);
    m_cgChara.swap(read.m_cgChara);
    m_cgItem.swap(read.m_cgItem);
    m_cgBackground.swap(read.m_cgBackground);
    m_cgStageVar.swap(read.m_cgStageVar);
    m_nWheelDirection = read.m_nWheelDirection;
    m_nSubSteps6 = read.m_nSubSteps6;
}

// Every placement list is collected (with inheritance applied) before any is
// written, so that a count always matches the records behind it and a held
// item's position is that of the item as written.
bool StageData::Write(RecordFile& file)
{
    StagePaletteScope scope(*this);
    Validate();
    if (!SerializableRecord::Write(file)) return false;
    file.WriteInt32(m_cgRankingFlags.Count());
    for (int32_t nFlag : m_cgRankingFlags) file.WriteInt32(nFlag);
    for (StageSubRecord& rule : m_VanishRule)
        if (!rule.Write(file)) return false;
    if (!WriteRecordList(m_cgBlockPalette, file) || !WriteRecordList(m_cgCharaPalette, file) ||
        !WriteRecordList(m_cgItemPalette, file))
        return false;
    std::vector<int32_t> blocks = CollectPlacements(*this, m_cgBlock);
    std::vector<int32_t> charas = CollectPlacements(*this, m_cgChara);
    std::vector<int32_t> items = CollectPlacements(*this, m_cgItem);
    if (!WritePlacements(*this, m_cgBlock, blocks, file)) return false;
    for (int32_t nIndex : charas) {
        cEdChara& chara = m_cgChara[nIndex];
        chara.m_nHeldItem = -1;
        if (chara.m_cControl != 1 || !chara.m_bHoldItem) continue;
        auto it = std::lower_bound(items.begin(), items.end(), nIndex);
        if (it != items.end() && *it == nIndex) chara.m_nHeldItem = static_cast<int32_t>(it - items.begin());
    }
    if (!WritePlacements(*this, m_cgChara, charas, file) || !WritePlacements(*this, m_cgItem, items, file))
        return false;
    if (!WriteSettingsLists(*this, file)) return false;
    file.WriteInt32(STAGE_END_CODE);
    return file.Ok();
}

bool StageData::WriteStageForReplay(RecordFile& file, StageData& settingsSource)
{
    return WriteSnapshot(file, settingsSource, false);
}

bool StageData::WriteCompactStageForReplay(RecordFile& file, StageData& settingsSource)
{
    return WriteSnapshot(file, settingsSource, true);
}

bool StageData::WriteSnapshot(RecordFile& file, StageData& settingsSource, bool bCompact)
{
    StagePaletteScope scope(*this);
    Validate();
    if (!settingsSource.SerializableRecord::Write(file)) return false;
    file.WriteInt32(settingsSource.m_cgRankingFlags.Count());
    for (int32_t nFlag : settingsSource.m_cgRankingFlags) file.WriteInt32(nFlag);
    for (StageSubRecord& rule : settingsSource.m_VanishRule)
        if (!rule.Write(file)) return false;
    if (!WriteRecordList(m_cgBlockPalette, file) || !WriteRecordList(m_cgCharaPalette, file) ||
        !WriteRecordList(m_cgItemPalette, file))
        return false;
    if (bCompact) {
        if (!WritePlacedOnly(*this, m_cgBlock, file) || !WritePlacedOnly(*this, m_cgChara, file) ||
            !WritePlacedOnly(*this, m_cgItem, file))
            return false;
    } else if (!WriteWholeGrid(m_cgBlock, file) || !WriteWholeGrid(m_cgChara, file) ||
               !WriteWholeGrid(m_cgItem, file)) {
        return false;
    }
    if (!WriteSettingsLists(settingsSource, file)) return false;
    file.WriteInt32(STAGE_END_CODE);
    return file.Ok();
}

// ---- Stage palettes ----

PaletteLists StageData::Palettes()
{
    PaletteLists lists;
    lists.m_pBlocks = &m_cgBlockPalette;
    lists.m_pCharas = &m_cgCharaPalette;
    lists.m_pItems = &m_cgItemPalette;
    return lists;
}

bool StageData::IsStagePaletteInUse()
{
    return &PaletteOf<cEdBlock>(PALETTE_STAGE) == &m_cgBlockPalette &&
           &PaletteOf<cEdChara>(PALETTE_STAGE) == &m_cgCharaPalette &&
           &PaletteOf<cEdItem>(PALETTE_STAGE) == &m_cgItemPalette;
}

// The palettes are read into a separate set that stands in as the stage palette
// while it is read; only a whole file replaces the stage's palettes.
int32_t StageData::LoadPaletteFile(const char* szPath, int32_t nStripCR)
{
    RecordFile file = OpenRecordFileRead(szPath);
    if (!file.IsOpen()) return 0;
    StageData read;
    bool bOk;
    {
        PaletteBindingScope scope(PALETTE_STAGE, read.Palettes());
        bOk = ReadPaletteInto(read.m_cgBlockPalette, file) && ReadPaletteInto(read.m_cgCharaPalette, file) &&
              ReadPaletteInto(read.m_cgItemPalette, file);
        if (bOk && !file.AtEnd()) bOk = file.Fail("bytes after the item palette");
    }
    CloseRecordFile(file);
    if (!bOk) return 0;
    m_cgBlockPalette.swap(read.m_cgBlockPalette);
    m_cgCharaPalette.swap(read.m_cgCharaPalette);
    m_cgItemPalette.swap(read.m_cgItemPalette);
    if (nStripCR) {
        StripEntries(m_cgBlockPalette);
        StripEntries(m_cgCharaPalette);
        StripEntries(m_cgItemPalette);
    }
    if (IsStagePaletteInUse()) PublishPaletteSizes(PALETTE_STAGE);
    InheritPlacedBlocks();
    InheritPlacedCharas();
    InheritPlacedItems();
    return 1;
}

int32_t StageData::SavePaletteFile(const char* szPath)
{
    RecordFile file = OpenRecordFileWrite(szPath);
    if (!file.IsOpen()) return 0;
    PaletteBindingScope scope(PALETTE_STAGE, Palettes());  // entries are checked against their own stage
    bool bOk = WriteRecordList(m_cgBlockPalette, file) && WriteRecordList(m_cgCharaPalette, file) &&
               WriteRecordList(m_cgItemPalette, file);
    return (CloseRecordFile(file) && bOk) ? 1 : 0;
}
