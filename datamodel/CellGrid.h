#pragma once
// CellGrid: the records of one placement grid of a stage (its blocks, characters
// or items), one per cell, addressed by cell index like a CheckedVector.
//
// A cell is built on the first write access to it. A grid of the largest stage
// holds 262,144 records of 200 to 300 bytes and most of a character or item grid
// stays empty: building every cell would make each load or resize fill some
// 150 MB of fresh memory, which costs far more than reading the file. A cell not
// built yet reads as the grid's empty record, which is what the built cell would
// hold. Built cells keep their place until the grid is reset, cleared or swapped.
// The storage comes in blocks of a few hundred kilobytes rather than one cell at a
// time: hundreds of thousands of small heap blocks of one size can slow every
// later allocation of the program.
//
// A bad index is a fatal program error, as in CheckedVector: it is reported and
// the access yields cell 0 of the grid.
#include <cstdint>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "library/core/CheckedContainers.h"

// Cells per block of storage: a block is taken from the heap when its first cell
// is built and holds the cells' room unused (and untouched) until they are.
const int32_t CELL_BLOCK_LENGTH = 2048;

template <class T>
class CellGrid {
public:
    CellGrid() = default;
    CellGrid(const CellGrid& src) { CopyFrom(src); }
    CellGrid& operator=(const CellGrid& src)
    {
        if (this != &src) {
            clear();
            CopyFrom(src);
        }
        return *this;
    }
    ~CellGrid() { clear(); }

    int32_t Count() const { return m_nCount; }
    size_t size() const { return static_cast<size_t>(m_nCount); }
    bool empty() const { return m_nCount == 0; }

    // nCells cells, each a copy of the empty record (kept without field lists, as
    // every cell is).
    void Reset(int32_t nCells, const T& emptyRecord)
    {
        clear();
        m_Empty = emptyRecord;
        m_Empty.ReleaseFields();
        m_nCount = nCells < 0 ? 0 : nCells;
        m_cgBuilt.assign(size(), 0);
        m_cgBlocks.assign((size() + CELL_BLOCK_LENGTH - 1) / CELL_BLOCK_LENGTH, nullptr);
    }
    void clear()
    {
        for (size_t i = 0; i < m_cgBuilt.size(); ++i)
            if (m_cgBuilt[i]) Cell(i).~T();
        for (T* pBlock : m_cgBlocks) ::operator delete(pBlock);
        m_cgBuilt.clear();
        m_cgBlocks.clear();
        m_nCount = 0;
    }
    void swap(CellGrid& other)
    {
        std::swap(m_nCount, other.m_nCount);
        m_cgBuilt.swap(other.m_cgBuilt);
        m_cgBlocks.swap(other.m_cgBlocks);
        T keep = m_Empty;
        m_Empty = other.m_Empty;
        other.m_Empty = keep;
        m_Empty.ReleaseFields();
        other.m_Empty.ReleaseFields();
    }

    // Write access: the cell is built first.
    T& operator[](int32_t i)
    {
        const int32_t n = CheckIndex(i);
        if (n < 0) return BadIndexFallback<T>();
        if (!m_cgBuilt[n]) Build(n, m_Empty);
        return Cell(n);
    }
    const T& operator[](int32_t i) const
    {
        const int32_t n = CheckIndex(i);
        if (n < 0) return m_Empty;
        return m_cgBuilt[n] ? Cell(n) : m_Empty;
    }
    T& At(int32_t i) { return (*this)[i]; }
    const T& At(int32_t i) const { return (*this)[i]; }

    // Calls f(nIndex, record) for every built cell in index order; a cell not
    // built is empty.
    template <class F>
    void ForEachBuilt(F f)
    {
        for (size_t i = 0; i < m_cgBuilt.size(); ++i)
            if (m_cgBuilt[i]) f(static_cast<int32_t>(i), Cell(i));
    }

private:
    T& Cell(size_t n) { return m_cgBlocks[n / CELL_BLOCK_LENGTH][n % CELL_BLOCK_LENGTH]; }
    const T& Cell(size_t n) const { return m_cgBlocks[n / CELL_BLOCK_LENGTH][n % CELL_BLOCK_LENGTH]; }

    void Build(size_t n, const T& record)
    {
        T*& pBlock = m_cgBlocks[n / CELL_BLOCK_LENGTH];
        if (!pBlock) pBlock = static_cast<T*>(::operator new(sizeof(T) * CELL_BLOCK_LENGTH));
        new (&pBlock[n % CELL_BLOCK_LENGTH]) T(record);
        m_cgBuilt[n] = 1;
    }
    void CopyFrom(const CellGrid& src)
    {
        m_Empty = src.m_Empty;
        m_Empty.ReleaseFields();
        m_nCount = src.m_nCount;
        m_cgBuilt.assign(size(), 0);
        m_cgBlocks.assign(src.m_cgBlocks.size(), nullptr);
        for (size_t i = 0; i < src.m_cgBuilt.size(); ++i)
            if (src.m_cgBuilt[i]) Build(i, src.Cell(i));
    }
    // The cell of index i; a bad index is reported the program's way and gives
    // cell 0, or -1 when the grid has no cell (unless the ending raises).
    int32_t CheckIndex(int32_t i) const
    {
        if (i >= 0 && i < m_nCount) return i;
        const bool bAnswered = EndProgramBadIndex('V', i, m_nCount, static_cast<int32_t>(sizeof(T)));
        if (m_nCount > 0) return 0;
        RaiseUnlessAnswered(bAnswered);
        return -1;
    }

    int32_t m_nCount = 0;
    std::vector<uint8_t> m_cgBuilt;  // per cell: 1 once built
    std::vector<T*> m_cgBlocks;      // storage of CELL_BLOCK_LENGTH cells, or null
    T m_Empty;                       // what a cell not built holds
};
