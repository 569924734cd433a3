#pragma once
// The lists that hold characters: the character list that owns the other
// characters, with its one removal routine and its id look-up, and the group
// lists of the play scene, with the index that answers the nearest-character
// searches without a scan.
//
// A group list is unordered storage (removal swaps the last member in); the order
// the searches respect is the order of insertion, kept as a sequence number per
// member, so a search gives exactly what a scan of the list in insertion order
// gives. The index files every member under the centre of its screen rectangle in
// a grid of 128-dot cells, apart for the members on screen and the others; a search
// walks rings of cells outward from the point and stops once no unvisited cell can
// hold anything nearer, or scans the part when that is cheaper.
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "library/core/BlockPool.h"
#include "library/core/CheckedContainers.h"

class Character;
class GameObject;
class Hero;
class NpcCharacter;

// The characters of the play scene in list order (owning).
typedef std::list<std::unique_ptr<NpcCharacter>, PoolAllocator<std::unique_ptr<NpcCharacter>>> CharacterStorage;

// The switches of a character search.
struct CharacterFilter {
    int32_t m_bByGroup = 0;      // only characters whose search-group byte (character id) is m_nGroup
    int32_t m_nGroup = 0;
    int32_t m_bSkipSelf = 0;     // not the character whose id is the searcher's
    int32_t m_bSkipShot1 = 0;    // not invincible with shots hitting ("ON (ショットが当たる)")
    int32_t m_bSkipShot2 = 0;    // not invincible with shots passing ("ON (ショットがすり抜ける)")
    int32_t m_bSkipBlockChara = 0;
    const GameObject* m_pSelf = nullptr;

    // Not defeated and not excluded (activity is the nearest searches' own test).
    bool Accepts(const Character& c) const;
};

class CharacterGroupList {
public:
    CharacterGroupList() = default;
    ~CharacterGroupList();
    CharacterGroupList(const CharacterGroupList&) = delete;
    CharacterGroupList& operator=(const CharacterGroupList&) = delete;
    CharacterGroupList(CharacterGroupList&& other) noexcept;
    CharacterGroupList& operator=(CharacterGroupList&& other) noexcept;

    // Appends a character (after every member there now); a character is in at
    // most one group list, so it first leaves any other.
    void Add(Character* p);
    // Takes a member out; nothing for a character that is not a member.
    void Remove(Character* p);
    void Clear();
    bool Contains(const Character* p) const;
    int32_t Count() const { return static_cast<int32_t>(m_vMembers.size()); }
    bool empty() const { return m_vMembers.empty(); }
    // The members in no particular order.
    std::vector<Character*>::const_iterator begin() const { return m_vMembers.begin(); }
    std::vector<Character*>::const_iterator end() const { return m_vMembers.end(); }
    // The members in insertion order (a copy; for tests and rare whole-list work).
    std::vector<Character*> InOrder() const;
    // The same without a copy: kept up by every change of the list, so the contact
    // pass reads it each logic step for nothing. Valid until the list changes.
    const std::vector<Character*>& Ordered() const { return m_vOrdered; }

    // Files a member again under its current screen centre.
    void Refile(Character* p);
    // The index agrees with every member's screen centre and the ordered members with
    // the list (for the link audit).
    bool IndexIsCurrent() const;

    // The first member in insertion order that the filter accepts.
    Character* First(const CharacterFilter& filter) const;
    // The active, accepted member nearest to (x, y) by the screen-centre distance
    // |dx| + |dy|, the earlier one on ties; bOnScreenOnly: only members on screen.
    Character* Nearest(int32_t nX, int32_t nY, const CharacterFilter& filter, bool bOnScreenOnly) const;
    // The same by a scan of every member (the reference the index must equal).
    Character* NearestByScan(int32_t nX, int32_t nY, const CharacterFilter& filter, bool bOnScreenOnly) const;

private:
    static const int32_t CELL_SHIFT = 7;   // 128-dot cells: about 1/5 of a screen
    static const int32_t GRID_BITS = 6;    // 64 x 64 buckets, the cell coordinates wrap
    static const int32_t GRID_SIZE = 1 << GRID_BITS;
    static const int32_t SCAN_AT_MOST = 64;  // a part of this many members or fewer is scanned:
                                             // its dense entries cost less than the rings

    // A member in a bucket with the screen centre it is filed under, so that a
    // search measures distances without reading the character.
    struct Entry {
        int32_t m_nX, m_nY;
        Character* m_p;
    };
    // The members filed with one on-screen flag: a grid of buckets and a dense list.
    // The dense list holds entries too, so that a scan of the part reads one
    // contiguous array and touches a character only when it is a candidate.
    struct Part {
        std::vector<std::vector<Entry>> m_vBuckets;  // GRID_SIZE x GRID_SIZE when in use
        std::vector<Entry> m_vMembers;
        // Cells that ever held a member since the last Clear (it only grows, so
        // every member's cell is inside); empty when nMinX > nMaxX.
        int32_t m_nMinX = 1, m_nMaxX = 0, m_nMinY = 1, m_nMaxY = 0;
    };

    static int32_t BucketOf(int32_t nCellX, int32_t nCellY);
    // The least distance from (nX, nY) to the cells that ever held a member of the part.
    static int64_t PartGap(const Part& part, int32_t nX, int32_t nY);
    // The least distance from (nX, nY) to a cell of the part's box outside rings 0..r.
    static int64_t RingExit(const Part& part, int32_t nX, int32_t nY, int32_t r);
    void File(Character* p);
    void Unfile(Character* p);
    void Detach(Character* p);
    // Offers the part's members that count to the best candidate.
    template <class Best>
    void SearchPart(const Part& part, int32_t nX, int32_t nY, const CharacterFilter& filter, bool bOnScreenOnly,
                    Best& best) const;

    std::vector<Character*> m_vMembers;
    std::vector<Character*> m_vOrdered;  // the members by sequence number
    Part m_Parts[2];  // 0 filed off screen, 1 on screen
    uint32_t m_nNextSeq = 1;
};

// The character list: owns the other characters of a stage, in placement order.
// Characters never move once appended; every removal goes through Erase.
class CharacterList {
public:
    // Its nodes come from a pool, so that the walks of the list every logic step
    // stay in a few chunks of memory.
    typedef CharacterStorage Storage;
    typedef Storage::iterator iterator;
    typedef Storage::const_iterator const_iterator;

    CharacterList() = default;
    ~CharacterList();
    CharacterList(const CharacterList&) = delete;
    CharacterList& operator=(const CharacterList&) = delete;

    // Takes a new character at the end; returns it.
    NpcCharacter& Append(NpcCharacter* p);
    // The one removal routine: the characters that target it lose their target, the
    // shots aimed at it lose theirs, it leaves its own target's list and its group
    // list, and it is destroyed. Returns the following position.
    iterator Erase(iterator it);
    void Erase(NpcCharacter* p);
    // Erases every character, front to back.
    void Clear();

    // The first character in list order whose id is nId, or null.
    NpcCharacter* FindById(int32_t nId) const;
    // Ids were set or changed: the look-up map is rebuilt on its next use.
    void IdsChanged()
    {
        m_bIdsDirty = m_bBlockCharasDirty = true;
        ++m_nChanges;
    }
    // A count of the changes that make BlockCharas stale (a character added, erased
    // or set up): a walk over the block characters compares it before and after a
    // character acts to learn whether the list it walks still holds.
    uint32_t Changes() const { return m_nChanges; }
    // The block characters in list order. Block-ness is fixed when a character is
    // set up, so the list is rebuilt only after a character was added, erased or set
    // up: the block-character tests then cost the few block characters, not every
    // character. The list is valid until a character is added, erased or set up; the
    // scans over it run no flows, so none changes it under them (the tests call this
    // several times per character and step: no reference count to pay).
    const std::vector<NpcCharacter*>& BlockCharas() const
    {
        if (m_bBlockCharasDirty) RebuildBlockCharas();
        return m_vBlockCharas;
    }

    iterator begin() { return m_List.begin(); }
    iterator end() { return m_List.end(); }
    const_iterator begin() const { return m_List.begin(); }
    const_iterator end() const { return m_List.end(); }
    size_t size() const { return m_List.size(); }
    bool empty() const { return m_List.empty(); }
    std::unique_ptr<NpcCharacter>& front() { return m_List.front(); }
    std::unique_ptr<NpcCharacter>& back() { return m_List.back(); }
    // The position of a member (its list node), or end().
    iterator Find(const NpcCharacter* p);

private:
    void RebuildBlockCharas() const;

    Storage m_List;
    mutable std::unordered_map<int32_t, NpcCharacter*> m_IdMap;  // first in list order per id
    mutable bool m_bIdsDirty = true;
    mutable std::vector<NpcCharacter*> m_vBlockCharas;
    mutable bool m_bBlockCharasDirty = true;
    uint32_t m_nChanges = 0;
};

// Searches over a group list.
Character* FindCharacter(const CharacterGroupList& list, int32_t bByGroup, int32_t nGroup, int32_t bSkipSelf,
                         int32_t bSkipShot1, int32_t bSkipShot2, int32_t bSkipBlockChara, const GameObject* pSelf);
// Modes: 0 the nearest on screen, else the nearest off screen; 1 the nearest; 2
// the nearest on screen.
Character* FindNearestCharacter(int32_t nX, int32_t nY, const CharacterGroupList& list, int32_t nMode,
                                int32_t bByGroup, int32_t nGroup, int32_t bSkipSelf, int32_t bSkipShot1,
                                int32_t bSkipShot2, int32_t bSkipBlockChara, const GameObject* pSelf);
// The same over a plain list in order (the per-group results of "全勢力").
Character* FindNearestCharacter(int32_t nX, int32_t nY, const std::vector<Character*>& list, int32_t nMode,
                                int32_t bByGroup, int32_t nGroup, int32_t bSkipSelf, int32_t bSkipShot1,
                                int32_t bSkipShot2, int32_t bSkipBlockChara, const GameObject* pSelf);
// Mode 2 when the stage tests hits only on screen, else 0; skips characters whose
// shots pass through.
Character* FindNearestToPoint(int32_t nX, int32_t nY, const CharacterGroupList& list);

// The hero of a player, then the other characters, by object id; null when none.
Character* FindCharacterById(int32_t nId);
// Object ids were set or changed (set-up, placement, copies).
void NoteCharacterIdsChanged();
