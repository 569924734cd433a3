#pragma once
// The broad phase of the contact pass: the members of one list filed by their box
// in a grid of 64-dot cells (at most 4,096 buckets; the cell coordinates wrap), so
// that the members whose box overlaps a given box are found without a scan. A query
// gives them in list order, each once: exactly the members a scan of the list would
// find overlapping, in the order the scan finds them.
//
// The grid takes the shape of the members' extent when it is filed (a long, flat
// stage gets many columns and few rows), so that members far apart seldom share a
// bucket.
//
// A grid keeps its storage when it is built again: the pass builds its grids every
// logic step, and fresh blocks of this size cost far more than the filing itself
// (under Wine a freed block of 64 KB or more goes back to the system).
#include <cstdint>
#include <list>
#include <vector>

#include "game/play/GameObject.h"

class Character;
class CharacterGroupList;
class ShotGroupList;
class ShotObject;

template <class T>
class BoxGrid {
public:
    // A member as filed (one cache line).
    struct Entry {
        double m_dLeft, m_dTop, m_dRight, m_dBottom;
        T* m_p;
        uint32_t m_nSeq;                 // its order in its list (ascending)
        int32_t m_nId;                   // the member's id
        int32_t m_nCol, m_nRow;          // the first and last cells of the box (set by File)
        int32_t m_nLastCol, m_nLastRow;
    };

    bool IsBuilt() const { return m_bBuilt; }
    void Invalidate() { m_bBuilt = false; }
    // The members whose box overlaps the box (edges inclusive), in list order. The
    // entries stay valid until the grid is built again.
    void Query(const HitBox& box, std::vector<const Entry*>& out) const;
    // The same as the members themselves.
    void Query(const HitBox& box, std::vector<T*>& out) const;
    // False when no member can overlap the box (it misses the box around them all).
    bool MayOverlap(const HitBox& box) const
    {
        return !m_vMembers.empty() && m_dLeft <= box.m_dRight && m_dRight >= box.m_dLeft &&
               m_dTop <= box.m_dBottom && m_dBottom >= box.m_dTop;
    }

protected:
    // Building: Begin, one Push per member in list order, then File.
    void Begin() { m_vMembers.clear(); }
    void Push(const Entry& e) { m_vMembers.push_back(e); }
    void File();

private:
    static const int32_t CELL_SHIFT = 6;
    static const int32_t BUCKET_BITS = 12;  // columns x rows at most 1 << BUCKET_BITS
    // Lists this short are answered by a scan of the members.
    static const size_t SCAN_AT_MOST = 8;
    // The cells a box spans on one axis of nSize cells; false when it is clamped
    // to nSize cells (a box as wide as the grid or wider covers every bucket once).
    static bool CellSpan(double dLo, double dHi, int32_t nSize, int32_t& nFirst, int32_t& nLast)
    {
        return ClampSpan(CellOf(dLo), CellOf(dHi), nSize, nFirst, nLast);
    }
    static bool ClampSpan(int32_t nLo, int32_t nHi, int32_t nSize, int32_t& nFirst, int32_t& nLast)
    {
        nFirst = nLo;
        nLast = nHi;
        if (nLast >= nFirst && nLast - nFirst < nSize) return true;
        nLast = nFirst + nSize - 1;
        return false;
    }
    // The cell of a coordinate: floor(d) / 64 (TruncateToInt's saturation and NaN
    // rule), without the library's floor, as the grid takes four per box.
    static int32_t CellOf(double d)
    {
        // The common case: a coordinate on a stage (truncation is the floor there).
        if (d >= 0.0 && d < 1073741824.0) return static_cast<int32_t>(d) >> CELL_SHIFT;
        int32_t n = TruncateToInt(d);
        if (n > d && n != INT32_MIN) --n;
        return n >> CELL_SHIFT;
    }
    // The box around all members, each member's cells and the grid's shape.
    void ChooseShape();
    size_t Bucket(int32_t x, int32_t y) const
    {
        return static_cast<size_t>(x & (m_nCols - 1)) + (static_cast<size_t>(y & (m_nRows - 1)) << m_nColBits);
    }

    bool m_bBuilt = false;
    double m_dLeft = 0.0, m_dTop = 0.0, m_dRight = 0.0, m_dBottom = 0.0;  // around all members
    int32_t m_nColBits = 0, m_nCols = 1, m_nRows = 1;
    std::vector<Entry> m_vMembers;         // in list order
    std::vector<uint32_t> m_vStart;        // per bucket: first index into m_vFiled
    std::vector<uint32_t> m_vNext;         // per bucket: the next free index while filing
    // Copies of the members, bucket by bucket: a query reads its buckets straight
    // through.
    std::vector<Entry> m_vFiled;
    mutable std::vector<const Entry*> m_vFound;
};

// The characters of a group list by their shot box or their body box: only those
// that take part in the contact (pfnTakesPart) when the grid is built.
class ContactGrid : public BoxGrid<Character> {
public:
    void Build(const CharacterGroupList& list, bool bShotBox, bool (*pfnTakesPart)(const Character&));
};

// The shots of a group list by their main box (bVanishingOnly: only the shots that
// vanish when they meet a shot).
class ShotGrid : public BoxGrid<ShotObject> {
public:
    void Build(const ShotGroupList& list, bool bVanishingOnly);
};

// What one contact pass works in, kept by the play scene from one pass to the next
// so that the grids and lists reuse their storage.
struct ContactStore {
    ContactGrid m_ShotBoxGrids[GROUP_COUNT], m_BodyGrids[GROUP_COUNT];
    ShotGrid m_AllShots[GROUP_COUNT], m_VanishingShots[GROUP_COUNT];
    std::vector<Character*> m_vOuter, m_vMembers;
    std::vector<const ContactGrid::Entry*> m_vFound;
    std::vector<ShotObject*> m_vShotCandidates, m_vGone;
    bool m_bInUse = false;  // a pass is running in it

    // Every grid unbuilt: the start of a pass.
    void InvalidateAll();
};
