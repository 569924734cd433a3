#include "editor/shell/StageUndo.h"

#include <windows.h>

#include <new>
#include <string>
#include <utility>

#include "library/core/MemoryStatus.h"
#include "library/core/MessageBox.h"

namespace {

const char* const MSG_DEPTH_LOWERED = "元に戻せる回数を %d回 に強制変更！";

uint64_t RealFreePhysical()
{
    return FreePhysicalMemory();
}

uint64_t RealFreeAddressSpace()
{
    MEMORYSTATUSEX ms = {};
    ms.dwLength = sizeof ms;
    if (!GlobalMemoryStatusEx(&ms)) return 0;
    return ms.ullAvailVirtual;
}

UndoMemorySource CurrentSource;

// What a heap block costs beyond what it holds (header and rounding).
const uint64_t HEAP_OVERHEAD = 16;

// Heap bytes the estimates count for the parts of a record: its field lists, a
// string longer than the in-place buffer, a vector's storage.
uint64_t FieldListBytes(const SerializableRecord& record)
{
    uint64_t n = 0;
    if (record.Fields().capacity()) n += record.Fields().capacity() * sizeof(FieldDesc) + HEAP_OVERHEAD;
    if (record.Strings().capacity()) n += record.Strings().capacity() * sizeof(StringDesc) + HEAP_OVERHEAD;
    return n;
}

uint64_t StringBytes(const std::string& s)
{
    return s.capacity() > 15 ? s.capacity() + 1 + HEAP_OVERHEAD : 0;
}

template <class T>
uint64_t VectorBytes(const std::vector<T>& v)
{
    return v.capacity() ? v.capacity() * sizeof(T) + HEAP_OVERHEAD : 0;
}

uint64_t NestedBytes(const ConditionRecord& c)
{
    return FieldListBytes(c);
}

uint64_t NestedBytes(const KeyConditionRecord& k)
{
    return FieldListBytes(k) + VectorBytes(k.m_keys);
}

uint64_t NestedBytes(const FlowRecord& f);

uint64_t NestedBytes(const CommandRecord& c)
{
    // A copy of a command shares its parameter blocks, but they are counted as
    // if each copy had its own: the estimate errs on the safe side.
    uint64_t n = FieldListBytes(c) + VectorBytes(c.m_params) + StringBytes(c.m_text);
    if (c.m_move) n += sizeof(cEdMove) + FieldListBytes(*c.m_move) + HEAP_OVERHEAD * 2;
    if (c.m_shot) n += sizeof(cEdShot) + FieldListBytes(*c.m_shot) + HEAP_OVERHEAD * 2;
    n += VectorBytes(c.m_flows);
    for (const FlowRecord& f : c.m_flows) n += NestedBytes(f);
    return n;
}

uint64_t NestedBytes(const FlowRecord& f)
{
    uint64_t n = FieldListBytes(f) + VectorBytes(f.m_conditions) + VectorBytes(f.m_keyConditions) +
                 VectorBytes(f.m_commands);
    for (const ConditionRecord& c : f.m_conditions) n += NestedBytes(c);
    for (const KeyConditionRecord& k : f.m_keyConditions) n += NestedBytes(k);
    for (const CommandRecord& c : f.m_commands) n += NestedBytes(c);
    return n;
}

template <class T>
uint64_t ConditionsBytes(const T& record)
{
    uint64_t n = VectorBytes(record.m_cgAppearCond);
    for (const ConditionRecord& c : record.m_cgAppearCond) n += NestedBytes(c);
    return n;
}

// The heap a kept copy of a cell holds beyond its own size. The copy is kept
// without field lists, so the record's own lists are not counted.
uint64_t HeapBytes(const cEdBlock& b)
{
    return StringBytes(b.m_strName) + ConditionsBytes(b);
}

uint64_t HeapBytes(const cEdChara& c)
{
    uint64_t n = StringBytes(c.m_strName) + ConditionsBytes(c) + VectorBytes(c.m_cgFlow);
    for (const FlowRecord& f : c.m_cgFlow) n += NestedBytes(f);
    return n;
}

uint64_t HeapBytes(const cEdItem& i)
{
    uint64_t n = StringBytes(i.m_strName) + ConditionsBytes(i) + VectorBytes(i.m_cgCommand);
    for (const CommandRecord& c : i.m_cgCommand) n += NestedBytes(c);
    return n;
}

template <class T>
bool IsOccupied(const T& record)
{
    return record.m_nGraphicNo != 0;
}

// Calls f(index, record) for every occupied cell of the stage's area of a grid
// (the spare columns beyond the width are never part of a level).
template <class T, class F>
void ForEachOccupied(const StageData& stage, const CellGrid<T>& grid, F f)
{
    for (int32_t y = 0; y < stage.m_nHeight; ++y)
        for (int32_t x = 0; x < stage.m_nWidth; ++x) {
            int32_t nIndex = stage.CellIndex(x, y);
            if (nIndex >= grid.Count()) return;
            const T& record = grid[nIndex];
            if (IsOccupied(record)) f(nIndex, record);
        }
}

template <class T, class Cell>
uint64_t GridLevelBytes(const StageData& stage, const CellGrid<T>& grid)
{
    uint64_t n = 0;
    ForEachOccupied(stage, grid, [&n](int32_t, const T& record) { n += sizeof(Cell) + HeapBytes(record); });
    return n ? n + HEAP_OVERHEAD : 0;
}

template <class T>
void ReapplyGrid(CellGrid<T>& grid)
{
    grid.ForEachBuilt([](int32_t, T& record) {
        if (IsOccupied(record)) record.ApplyInheritance();
    });
}

}  // namespace

UndoMemorySource SetUndoMemorySource(const UndoMemorySource& source)
{
    UndoMemorySource previous = CurrentSource;
    CurrentSource = source;
    return previous;
}

uint64_t FreeUndoMemory()
{
    uint64_t nPhysical = CurrentSource.m_pfnFreePhysical ? CurrentSource.m_pfnFreePhysical() : RealFreePhysical();
    uint64_t nAddress =
        CurrentSource.m_pfnFreeAddressSpace ? CurrentSource.m_pfnFreeAddressSpace() : RealFreeAddressSpace();
    return nPhysical < nAddress ? nPhysical : nAddress;
}

uint64_t StageUndo::SnapshotSize(const StageData& stage, int32_t nFlags)
{
    uint64_t n = sizeof(Level);
    if (nFlags & UNDO_BLOCKS) n += GridLevelBytes<cEdBlock, Cell<cEdBlock>>(stage, stage.m_cgBlock);
    if (nFlags & UNDO_CHARAS) n += GridLevelBytes<cEdChara, Cell<cEdChara>>(stage, stage.m_cgChara);
    if (nFlags & UNDO_ITEMS) n += GridLevelBytes<cEdItem, Cell<cEdItem>>(stage, stage.m_cgItem);
    return n;
}

void StageUndo::Release()
{
    for (std::vector<Level>& ring : m_Ring) std::vector<Level>().swap(ring);
    m_Spare = Level();
    m_nSpareBytes = 0;
    m_Edit = Level();
    m_bEditOpen = false;
    for (int32_t s = 0; s < SIDE_COUNT; ++s) m_nHead[s] = m_nCount[s] = 0;
    m_nDepth = 0;
    m_nUsed = 0;
    m_nBudget = 0;
}

void StageUndo::Setup(int32_t nDepth, const StageData& stage)
{
    Release();
    if (nDepth <= 0) return;
    if (nDepth > UNDO_MAX_DEPTH) nDepth = UNDO_MAX_DEPTH;
    const uint64_t nFree = FreeUndoMemory();
    m_nBudget = nFree / 2;
    const int32_t nFits = DepthFor(nDepth, nFree, stage);
    if (nFits < nDepth) {
        nDepth = nFits;
        DebugErrorBoxF(MSG_DEPTH_LOWERED, nDepth);
        if (nDepth <= 0) return;
    }
    try {
        for (std::vector<Level>& ring : m_Ring) ring.resize(static_cast<size_t>(nDepth));
    } catch (const std::bad_alloc&) {
        Release();
        return;
    }
    m_nDepth = nDepth;
}

int32_t StageUndo::DepthFor(int32_t nDepth, uint64_t nFree, const StageData& stage)
{
    if (nDepth <= 0) return 0;
    if (nDepth > UNDO_MAX_DEPTH) nDepth = UNDO_MAX_DEPTH;
    const uint64_t nBudget = nFree / 2;
    // The stage's objects as they are now stand for a level; the stage itself
    // counts once beside the two sides.
    const uint64_t nLevel = SnapshotSize(stage, UNDO_ALL_KINDS);
    const uint64_t nWanted = nLevel + 2 * nLevel * static_cast<uint64_t>(nDepth);
    if (nBudget >= nWanted) return nDepth;
    if (nBudget < nLevel) return 0;
    const uint64_t nFits = (nBudget - nLevel) / (2 * nLevel);
    return nFits < static_cast<uint64_t>(nDepth) ? static_cast<int32_t>(nFits) : nDepth;
}

StageUndo::Level& StageUndo::Slot(Side side, int32_t nAge)
{
    int32_t n = (m_nHead[side] - nAge) % m_nDepth;
    if (n < 0) n += m_nDepth;
    return m_Ring[side][static_cast<size_t>(n)];
}

int32_t StageUndo::NewestFlags(Side side) const
{
    if (m_nCount[side] <= 0) return 0;
    return m_Ring[side][static_cast<size_t>(m_nHead[side])].m_nFlags;
}

void StageUndo::ClearSide(Side side)
{
    while (m_nCount[side] > 0) DropOldest(side);
}

void StageUndo::ClearHistory()
{
    DropEdit();
    ClearSide(SIDE_UNDO);
    ClearSide(SIDE_REDO);
    FreeSpare();
}

void StageUndo::ClearRedo()
{
    ClearSide(SIDE_REDO);
}

void StageUndo::DropOldest(Side side)
{
    Level& level = Slot(side, m_nCount[side] - 1);
    m_nUsed -= level.m_nBytes;
    Recycle(level);
    --m_nCount[side];
}

uint64_t StageUndo::CapacityBytes(const Level& level)
{
    return level.m_cgBlocks.capacity() * sizeof(Cell<cEdBlock>) +
           level.m_cgCharas.capacity() * sizeof(Cell<cEdChara>) +
           level.m_cgItems.capacity() * sizeof(Cell<cEdItem>);
}

void StageUndo::Recycle(Level& level)
{
    if (m_nSpareBytes == 0 && m_nUsed + CapacityBytes(level) <= m_nBudget) {
        level.m_cgBlocks.clear();
        level.m_cgCharas.clear();
        level.m_cgItems.clear();
        m_Spare = std::move(level);
        m_nSpareBytes = CapacityBytes(m_Spare);
        m_nUsed += m_nSpareBytes;
    }
    level = Level();
}

void StageUndo::FreeSpare()
{
    m_Spare = Level();
    m_nUsed -= m_nSpareBytes;
    m_nSpareBytes = 0;
}

void StageUndo::TakeNewest(Side side, Level& level)
{
    Level& newest = Slot(side, 0);
    m_nUsed -= newest.m_nBytes;
    level = std::move(newest);
    newest = Level();
    m_nHead[side] = (m_nHead[side] + m_nDepth - 1) % m_nDepth;
    --m_nCount[side];
}

// Drops levels, oldest first, this side's before the other's, until nBytes more
// fit the budget. False when they do not fit even with the history empty.
bool StageUndo::MakeRoom(Side side, uint64_t nBytes, bool bDepth)
{
    if (nBytes > m_nBudget) return false;
    if (bDepth && m_nCount[side] == m_nDepth) DropOldest(side);
    Side other = side == SIDE_UNDO ? SIDE_REDO : SIDE_UNDO;
    // The spare goes first: it is the storage of a level already given up.
    while (m_nUsed + nBytes > m_nBudget) {
        if (m_nSpareBytes) FreeSpare();
        else if (m_nCount[side] > 0) DropOldest(side);
        else if (m_nCount[other] > 0) DropOldest(other);
        else break;
    }
    return true;
}

// The field lists of a record are a cache it registers again whenever it needs
// them, and a grid keeps its cells without them: the stage's cells lose theirs
// before they are copied, so that neither they nor the kept copies take heap
// blocks for them.
// A spare vector smaller than the level needs is freed before the level's own is
// taken, so that the two are never held at once.
template <class T>
void StageUndo::CopyCells(std::vector<Cell<T>>& cells, const StageData& stage, const CellGrid<T>& grid)
{
    int32_t nCount = 0;
    ForEachOccupied(stage, grid, [&nCount](int32_t, const T&) { ++nCount; });
    if (cells.capacity() < static_cast<size_t>(nCount)) std::vector<Cell<T>>().swap(cells);
    cells.reserve(static_cast<size_t>(nCount));
    ForEachOccupied(stage, grid, [&cells](int32_t nIndex, const T& record) {
        const_cast<T&>(record).ReleaseFields();
        cells.emplace_back(nIndex, record);
    });
}

// A cell that is empty already is left unbuilt. Both sides of each copy register
// their field lists in lent storage, so a restored cell takes no heap blocks for
// them either.
template <class T>
void StageUndo::CopyCells(CellGrid<T>& grid, const StageData& stage, std::vector<Cell<T>>& cells)
{
    const CellGrid<T>& readGrid = grid;
    FieldListStore cellLists, keptLists;
    size_t nNext = 0;
    for (int32_t y = 0; y < stage.m_nHeight; ++y)
        for (int32_t x = 0; x < stage.m_nWidth; ++x) {
            int32_t nIndex = stage.CellIndex(x, y);
            if (nIndex >= grid.Count()) return;
            while (nNext < cells.size() && cells[nNext].m_nIndex < nIndex) ++nNext;
            if (nNext < cells.size() && cells[nNext].m_nIndex == nIndex) {
                T& cell = grid[nIndex];
                T& kept = cells[nNext].m_Record;
                cell.BorrowFields(cellLists);
                kept.BorrowFields(keptLists);
                cell = kept;
                kept.ReturnFields(keptLists);
                cell.ReturnFields(cellLists);
            } else if (IsOccupied(readGrid[nIndex])) {
                grid[nIndex].m_nGraphicNo = 0;
            }
        }
}

// The spare's storage of a kind the level holds goes into the level; of another
// kind it is freed.
template <class T>
void StageUndo::TakeStorage(std::vector<Cell<T>>& cells, std::vector<Cell<T>>& spare, bool bWanted)
{
    if (bWanted) cells.swap(spare);
    std::vector<Cell<T>>().swap(spare);
}

void StageUndo::BuildLevel(Level& level, int32_t nFlags, const StageData& stage)
{
    level.m_nFlags = nFlags;
    if (nFlags & UNDO_BLOCKS) CopyCells(level.m_cgBlocks, stage, stage.m_cgBlock);
    if (nFlags & UNDO_CHARAS) CopyCells(level.m_cgCharas, stage, stage.m_cgChara);
    if (nFlags & UNDO_ITEMS) CopyCells(level.m_cgItems, stage, stage.m_cgItem);
}

void StageUndo::RestoreLevel(Level& level, StageData& stage)
{
    if (level.m_nFlags & UNDO_BLOCKS) CopyCells(stage.m_cgBlock, stage, level.m_cgBlocks);
    if (level.m_nFlags & UNDO_CHARAS) CopyCells(stage.m_cgChara, stage, level.m_cgCharas);
    if (level.m_nFlags & UNDO_ITEMS) CopyCells(stage.m_cgItem, stage, level.m_cgItems);
}

// A level that does not fit, or whose storage cannot be had, leaves the history
// empty: the older levels would undo into a state that skips this edit.
bool StageUndo::PushLevel(Side side, int32_t nFlags, const StageData& stage)
{
    const uint64_t nBytes = SnapshotSize(stage, nFlags);
    if (!MakeRoom(side, nBytes, true)) {
        ClearHistory();
        return false;
    }
    Level level;
    if (!TakeLevel(level, nFlags, stage, nBytes)) return false;
    Store(side, level);
    return true;
}

bool StageUndo::TakeLevel(Level& level, int32_t nFlags, const StageData& stage, uint64_t nBytes)
{
    try {
        if (CurrentSource.m_pfnBeforeAllocate) CurrentSource.m_pfnBeforeAllocate(nBytes);
        TakeStorage(level.m_cgBlocks, m_Spare.m_cgBlocks, (nFlags & UNDO_BLOCKS) != 0);
        TakeStorage(level.m_cgCharas, m_Spare.m_cgCharas, (nFlags & UNDO_CHARAS) != 0);
        TakeStorage(level.m_cgItems, m_Spare.m_cgItems, (nFlags & UNDO_ITEMS) != 0);
        m_nUsed -= m_nSpareBytes;
        m_nSpareBytes = 0;
        BuildLevel(level, nFlags, stage);
        // Room the spare had beyond what the level fills stays taken: it counts.
        uint64_t nFilled = level.m_cgBlocks.size() * sizeof(Cell<cEdBlock>) +
                           level.m_cgCharas.size() * sizeof(Cell<cEdChara>) +
                           level.m_cgItems.size() * sizeof(Cell<cEdItem>);
        level.m_nBytes = nBytes + (CapacityBytes(level) - nFilled);
        m_nUsed += level.m_nBytes;
    } catch (const std::bad_alloc&) {
        level = Level();
        ClearHistory();
        return false;
    }
    return true;
}

void StageUndo::Store(Side side, Level& level)
{
    if (m_nCount[side] == m_nDepth) DropOldest(side);
    m_nHead[side] = (m_nHead[side] + 1) % m_nDepth;
    Slot(side, 0) = std::move(level);
    level = Level();
    ++m_nCount[side];
}

int32_t StageUndo::Push(int32_t nFlags, const StageData& stage)
{
    EndEdit(stage);
    if (m_nDepth <= 0 || m_bPaused) return 1;
    PushLevel(SIDE_UNDO, nFlags & UNDO_ALL_KINDS, stage);
    return 1;
}

void StageUndo::BeginEdit(int32_t nFlags, const StageData& stage)
{
    EndEdit(stage);
    if (m_nDepth <= 0 || m_bPaused) return;
    nFlags &= UNDO_ALL_KINDS;
    const uint64_t nBytes = SnapshotSize(stage, nFlags);
    // Only the budget makes room now: the levels held stay until the edit proves
    // to be one.
    if (!MakeRoom(SIDE_UNDO, nBytes, false)) {
        ClearHistory();
        return;
    }
    if (!TakeLevel(m_Edit, nFlags, stage, nBytes)) return;
    m_bEditOpen = true;
}

bool StageUndo::EndEdit(const StageData& stage)
{
    if (!m_bEditOpen) return false;
    if (SameAsStage(m_Edit, stage)) {
        DropEdit();
        return false;
    }
    m_bEditOpen = false;
    ClearSide(SIDE_REDO);
    Store(SIDE_UNDO, m_Edit);
    return true;
}

void StageUndo::DropEdit()
{
    if (!m_bEditOpen) return;
    m_bEditOpen = false;
    m_nUsed -= m_Edit.m_nBytes;
    Recycle(m_Edit);
}

// Every occupied cell of the stage's area must be kept, in index order, with an
// equal record, and nothing else may be kept. Both records are compared in lent
// field lists, as the restore copies them.
template <class T>
bool StageUndo::SameCells(const std::vector<Cell<T>>& cells, const StageData& stage, const CellGrid<T>& grid)
{
    FieldListStore cellLists, keptLists;
    size_t nNext = 0;
    for (int32_t y = 0; y < stage.m_nHeight; ++y)
        for (int32_t x = 0; x < stage.m_nWidth; ++x) {
            const int32_t nIndex = stage.CellIndex(x, y);
            if (nIndex >= grid.Count()) return nNext == cells.size();
            const T& cell = grid[nIndex];
            const bool bKept = nNext < cells.size() && cells[nNext].m_nIndex == nIndex;
            if (!IsOccupied(cell)) {
                if (bKept) return false;
                continue;
            }
            if (!bKept) return false;
            T& live = const_cast<T&>(cell);
            T& kept = const_cast<T&>(cells[nNext].m_Record);
            live.BorrowFields(cellLists);
            kept.BorrowFields(keptLists);
            const bool bSame = live == kept;
            kept.ReturnFields(keptLists);
            live.ReturnFields(cellLists);
            if (!bSame) return false;
            ++nNext;
        }
    return nNext == cells.size();
}

bool StageUndo::SameAsStage(const Level& level, const StageData& stage)
{
    if ((level.m_nFlags & UNDO_BLOCKS) && !SameCells(level.m_cgBlocks, stage, stage.m_cgBlock)) return false;
    if ((level.m_nFlags & UNDO_CHARAS) && !SameCells(level.m_cgCharas, stage, stage.m_cgChara)) return false;
    if ((level.m_nFlags & UNDO_ITEMS) && !SameCells(level.m_cgItems, stage, stage.m_cgItem)) return false;
    return true;
}

int32_t StageUndo::Step(Side from, StageData& stage)
{
    // An edit still open is the newest change: it is recorded (or let go) first.
    EndEdit(stage);
    if (m_nDepth <= 0 || m_nCount[from] <= 0) return 0;
    Side to = from == SIDE_UNDO ? SIDE_REDO : SIDE_UNDO;
    Level level;
    TakeNewest(from, level);
    // The level in hand is not counted while the other side makes room: it is
    // freed as soon as it is restored.
    if (!m_bPaused) PushLevel(to, level.m_nFlags, stage);
    RestoreLevel(level, stage);
    ReapplyInheritance(stage, level.m_nFlags);
    Recycle(level);
    return 1;
}

int32_t StageUndo::Undo(StageData& stage)
{
    return Step(SIDE_UNDO, stage);
}

int32_t StageUndo::Redo(StageData& stage)
{
    return Step(SIDE_REDO, stage);
}

void StageUndo::ReapplyInheritance(StageData& stage, int32_t nFlags)
{
    if (nFlags & UNDO_BLOCKS) ReapplyGrid(stage.m_cgBlock);
    if (nFlags & UNDO_CHARAS) ReapplyGrid(stage.m_cgChara);
    if (nFlags & UNDO_ITEMS) ReapplyGrid(stage.m_cgItem);
}
