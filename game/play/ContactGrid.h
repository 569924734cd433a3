#pragma once
// The broad phase of the contact pass: the members of one list filed by their box
// in a grid of 64-dot cells (coordinates wrap at 64 cells each way), so that the
// members whose box overlaps a given box are found without a scan. A query gives
// them in list order, each once: exactly the members a scan of the list would find
// overlapping, in the order the scan finds them.
#include <cstdint>
#include <list>
#include <vector>

#include "game/play/GameObject.h"

class Character;
class CharacterGroupList;
class ShotObject;

template <class T>
class BoxGrid {
public:
    struct Entry {
        uint32_t m_nSeq;
        T* m_p;
        double m_dLeft, m_dTop, m_dRight, m_dBottom;
    };

    bool IsBuilt() const { return m_bBuilt; }
    void Invalidate() { m_bBuilt = false; }
    // Files the entries (the list order is their sequence numbers' order).
    void Build(std::vector<Entry>& vEntries);
    // The members whose box overlaps the box (edges inclusive), in list order.
    void Query(const HitBox& box, std::vector<T*>& out) const;

private:
    static const int32_t CELL_SHIFT = 6;
    static const int32_t GRID_BITS = 6;
    static const int32_t GRID_SIZE = 1 << GRID_BITS;
    // Lists this short are answered by a scan of the members.
    static const size_t SCAN_AT_MOST = 8;
    static void CellSpan(double dLo, double dHi, int32_t& nFirst, int32_t& nLast);

    bool m_bBuilt = false;
    std::vector<Entry> m_vMembers;         // in list order
    std::vector<uint32_t> m_vStart;        // per bucket: first index into m_vFiled
    std::vector<uint32_t> m_vFiled;        // member indices, bucket by bucket
    mutable std::vector<uint32_t> m_vFound;
};

// The characters of a group list by their shot box or their body box.
class ContactGrid : public BoxGrid<Character> {
public:
    void Build(const CharacterGroupList& list, bool bShotBox);
};

// The shots of a group list by their main box (bVanishingOnly: only the shots that
// vanish when they meet a shot).
class ShotGrid : public BoxGrid<ShotObject> {
public:
    void Build(const std::list<ShotObject*>& list, bool bVanishingOnly);
};
