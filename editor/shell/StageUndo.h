#pragma once
// StageUndo: the undo and redo history of the placed objects of the open stage.
//
// A level records the cells of one edit's kinds (a flag word: 1 blocks, 2
// characters, 4 items) as they were before the edit. A level keeps only the
// occupied cells of its kinds, each as its cell index and its record: restoring it
// puts every kept record back whole and empties every other cell of those kinds
// (graphic number 0, the rest of the cell as it is). The levels of each side live
// in a ring of `depth` slots, so a push never moves the levels it keeps.
//
// Memory: Setup takes a byte budget of half of the smaller of the free physical
// memory and the free address space (a 32-bit Editor has 2 GB of address space
// whatever the machine holds). Every level counts its bytes as it is built; the
// oldest levels are dropped until a new one fits, and when not even the new one
// fits, the whole history is emptied and the edit is not recorded. The storage of
// the last level dropped is kept (and counted) for the next level built: fresh
// memory costs more to take than the copies that fill it. A failed
// allocation while a level is built empties the history too; the edit itself is
// never lost. The depth that Setup settles on is the session's: the stage's own
// depth (stored in its file) changes only through the stage options.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "datamodel/StageData.h"

// The kinds of a level's flag word.
const int32_t UNDO_BLOCKS = 1;
const int32_t UNDO_CHARAS = 2;
const int32_t UNDO_ITEMS = 4;
const int32_t UNDO_ALL_KINDS = UNDO_BLOCKS | UNDO_CHARAS | UNDO_ITEMS;
// The stage's depth setting runs from 0 (no history) to 9 levels.
const int32_t UNDO_MAX_DEPTH = 9;

// What the history asks of the outside world; tests replace it. Null members use
// the real machine.
struct UndoMemorySource {
    // Free physical memory and free address space of the process, in bytes.
    uint64_t (*m_pfnFreePhysical)() = nullptr;
    uint64_t (*m_pfnFreeAddressSpace)() = nullptr;
    // Called before the storage of a level of nBytes is taken; may throw
    // std::bad_alloc as a real allocation would.
    void (*m_pfnBeforeAllocate)(uint64_t nBytes) = nullptr;
};
// Replaces the source; returns the previous one.
UndoMemorySource SetUndoMemorySource(const UndoMemorySource& source);
// The smaller of the two free figures, through the current source.
uint64_t FreeUndoMemory();

class StageUndo {
public:
    // The two sides of the history.
    enum Side : int32_t { SIDE_UNDO, SIDE_REDO, SIDE_COUNT };

    StageUndo() = default;
    StageUndo(const StageUndo&) = delete;
    StageUndo& operator=(const StageUndo&) = delete;

    // Empties both sides and makes room for nDepth levels of the stage. The budget
    // is taken now; when it would not hold the stage's current objects nDepth times
    // on both sides, the session's depth is lowered to what it holds (0 when not
    // even one level fits) and a debug line says so. The stage is not changed.
    void Setup(int32_t nDepth, const StageData& stage);
    // The depth Setup settles on for nDepth levels of the stage's current objects
    // with nFree bytes free (0 to 9).
    static int32_t DepthFor(int32_t nDepth, uint64_t nFree, const StageData& stage);
    // Frees every level; both counts 0, depth 0.
    void Release();
    // Records the current cells of nFlags's kinds as the newest undo level. Nothing
    // while the depth is 0 or recording is paused (a test play runs). Always 1.
    int32_t Push(int32_t nFlags, const StageData& stage);
    // An edit of the stage in two steps, so that an edit that changes no cell
    // records nothing: the history then always holds real changes (with a depth of
    // 1, an edit that does nothing must not push out the one before it). BeginEdit
    // keeps the current cells of nFlags's kinds aside; the levels held stay as they
    // are (only the budget may drop some, as for a push). EndEdit compares them with
    // the stage after the edit: when a cell of those kinds differs they become the
    // newest undo level (the oldest falls off a full side) and the redo side is
    // emptied; otherwise they are let go and the history is untouched. True when a
    // level was recorded. An edit still open ends before a push, an undo, a redo and
    // the next BeginEdit; Setup and Release drop it.
    void BeginEdit(int32_t nFlags, const StageData& stage);
    bool EndEdit(const StageData& stage);
    bool EditOpen() const { return m_bEditOpen; }
    // Empties the redo side (an edit after an undo).
    void ClearRedo();
    // Undo: records the current cells of the newest undo level's kinds on the redo
    // side, restores the level into the stage and applies the inheritance of the
    // restored cells again. Redo is the same with the sides exchanged. Nothing
    // while the side is empty; 1 when something was restored.
    int32_t Undo(StageData& stage);
    int32_t Redo(StageData& stage);
    // Every occupied cell of nFlags's kinds takes its inheritance source's
    // current definition again.
    static void ReapplyInheritance(StageData& stage, int32_t nFlags);

    // The bytes one level of the stage's current objects of nFlags's kinds takes:
    // the level itself, and per occupied cell its index, its record and what the
    // record holds on the heap.
    static uint64_t SnapshotSize(const StageData& stage, int32_t nFlags);

    // While paused (a test play runs) nothing is recorded.
    void SetPaused(bool bPaused) { m_bPaused = bPaused; }
    bool IsPaused() const { return m_bPaused; }

    int32_t UndoDepth() const { return m_nDepth; }
    int32_t UndoCount() const { return m_nCount[SIDE_UNDO]; }
    int32_t RedoCount() const { return m_nCount[SIDE_REDO]; }
    // The newest level's flag word of a side, 0 when it is empty.
    int32_t NewestFlags(Side side) const;
    uint64_t Budget() const { return m_nBudget; }
    uint64_t UsedBytes() const { return m_nUsed; }

private:
    template <class T>
    struct Cell {
        Cell(int32_t nIndex, const T& record) : m_nIndex(nIndex), m_Record(record) {}
        int32_t m_nIndex;
        T m_Record;
    };
    struct Level {
        int32_t m_nFlags = 0;
        uint64_t m_nBytes = 0;
        std::vector<Cell<cEdBlock>> m_cgBlocks;
        std::vector<Cell<cEdChara>> m_cgCharas;
        std::vector<Cell<cEdItem>> m_cgItems;
    };

    int32_t Step(Side from, StageData& stage);
    bool PushLevel(Side side, int32_t nFlags, const StageData& stage);
    // A level of the stage's cells of nFlags's kinds, nBytes as SnapshotSize counts
    // them, built in the spare's storage and counted in the used bytes. False (the
    // history emptied) when its storage cannot be had.
    bool TakeLevel(Level& level, int32_t nFlags, const StageData& stage, uint64_t nBytes);
    // A taken level becomes the newest of the side; the oldest falls off a full side.
    void Store(Side side, Level& level);
    // Room in the budget for nBytes more, and with bDepth a free slot on the side.
    bool MakeRoom(Side side, uint64_t nBytes, bool bDepth);
    void DropEdit();
    // True when every cell of the level's kinds is in the stage as the level keeps it.
    static bool SameAsStage(const Level& level, const StageData& stage);
    template <class T>
    static bool SameCells(const std::vector<Cell<T>>& cells, const StageData& stage, const CellGrid<T>& grid);
    void DropOldest(Side side);
    void TakeNewest(Side side, Level& level);
    // A level done with: its storage becomes the spare when there is none and
    // the budget holds it.
    void Recycle(Level& level);
    void FreeSpare();
    static uint64_t CapacityBytes(const Level& level);
    void ClearSide(Side side);
    // Both sides and the spare: nothing is held.
    void ClearHistory();
    Level& Slot(Side side, int32_t nAge);
    static void BuildLevel(Level& level, int32_t nFlags, const StageData& stage);
    static void RestoreLevel(Level& level, StageData& stage);
    // Stage to level: the occupied cells of the stage's area, in index order.
    template <class T>
    static void CopyCells(std::vector<Cell<T>>& cells, const StageData& stage, const CellGrid<T>& grid);
    template <class T>
    static void TakeStorage(std::vector<Cell<T>>& cells, std::vector<Cell<T>>& spare, bool bWanted);
    // Level to stage: the kept records go back whole; every other occupied cell of
    // the stage's area is emptied by its graphic number alone.
    template <class T>
    static void CopyCells(CellGrid<T>& grid, const StageData& stage, std::vector<Cell<T>>& cells);

    std::vector<Level> m_Ring[SIDE_COUNT];
    Level m_Spare;               // emptied levels' storage, its bytes counted in m_nUsed
    Level m_Edit;                // the cells before the open edit, counted in m_nUsed
    bool m_bEditOpen = false;
    uint64_t m_nSpareBytes = 0;
    int32_t m_nHead[SIDE_COUNT] = {0, 0};   // slot of the newest level
    int32_t m_nCount[SIDE_COUNT] = {0, 0};  // levels held
    int32_t m_nDepth = 0;
    uint64_t m_nBudget = 0;
    uint64_t m_nUsed = 0;
    bool m_bPaused = false;
};
