/*
 * Keeps characters in group lists that pair an unordered member vector with a grid of buckets
 * keyed by each member's screen centre, and answers first, nearest and by-id searches over them.
 * Add and Remove swap members into and out of the vector and file them in the bucket of their
 * cell. Refile must follow a move for the grid searches to see the new place, and IndexIsCurrent
 * checks that. Each member's add sequence restores add order and breaks distance ties.
 * CharacterList holds the other characters, keeps a list iterator on each for direct erase, and
 * rebuilds its id map lazily.
 */
#include "game/characters/CharacterLists.h"

#include <algorithm>
#include <cstdlib>

#include "game/characters/Character.h"
#include "game/characters/Hero.h"
#include "game/characters/NpcCharacter.h"
#include "game/play/PlayObjects.h"
#include "game/play/StageLoading.h"

namespace {
// Values of the definition's invincibility kind that the filter's two shot flags skip.
const int32_t INVINCIBLE_SHOTS_HIT = 1;
const int32_t INVINCIBLE_SHOTS_PASS = 2;

// The best candidate of a search: the smallest distance, then the earliest.
struct Best {
    Character* m_p = nullptr;
    int64_t m_nDist = 0;
    uint32_t m_nSeq = 0;

    // Takes p when nothing is held yet, when it is strictly nearer, or at an equal distance when
    // it was added earlier; e.g. two members both 10 dots away with sequences 7 and 3 leave the
    // one with 3, whichever is offered first.
    void Offer(Character* p, int64_t nDist)
    {
        if (!m_p || nDist < m_nDist || (nDist == m_nDist && p->m_nGroupSeq < m_nSeq)) {
            m_p = p;
            m_nDist = nDist;
            m_nSeq = p->m_nGroupSeq;
        }
    }
};

// The sum of the horizontal and vertical gaps between the screen centre and the point, worked in
// 64 bits so gaps near the 32-bit range do not overflow; e.g. centre (100, 40) to point (70, 90)
// gives 30 + 50 = 80.
int64_t DistanceTo(const Character& c, int32_t nX, int32_t nY)
{
    return std::llabs(static_cast<int64_t>(c.ScreenCentreX()) - nX) +
           std::llabs(static_cast<int64_t>(c.ScreenCentreY()) - nY);
}

// A candidate for the nearest searches: active, on screen when bOnScreenOnly asks for it, and
// accepted by the filter.
bool Counts(const Character& c, const CharacterFilter& filter, bool bOnScreenOnly)
{
    return c.m_bActive && (!bOnScreenOnly || c.m_bOnScreen) && filter.Accepts(c);
}
}  // namespace

// Dead characters never pass. The group test compares the definition's character id with m_nGroup;
// the self test compares ids, so any character sharing the self's id is skipped too, and it is off
// when m_pSelf is null. Activity and screen state are not looked at here.
bool CharacterFilter::Accepts(const Character& c) const
{
    if (c.m_bDead) return false;
    if (m_bByGroup && c.m_Def.m_cCharaId != m_nGroup) return false;
    if (m_bSkipSelf && m_pSelf && c.m_nId == m_pSelf->m_nId) return false;
    if (m_bSkipShot1 && c.m_Def.m_cInvincible == INVINCIBLE_SHOTS_HIT) return false;
    if (m_bSkipShot2 && c.m_Def.m_cInvincible == INVINCIBLE_SHOTS_PASS) return false;
    if (m_bSkipBlockChara && c.m_Def.m_bBlock) return false;
    return true;
}

// ---- CharacterGroupList ----

CharacterGroupList::~CharacterGroupList()
{
    // Members are detached, so none keeps a pointer to this list once it is gone.
    Clear();
}

CharacterGroupList::CharacterGroupList(CharacterGroupList&& other) noexcept
{
    *this = std::move(other);
}

CharacterGroupList& CharacterGroupList::operator=(CharacterGroupList&& other) noexcept
{
    // A self-move leaves everything as it is.
    if (this == &other) return *this;
    // The current members are detached before being replaced.
    Clear();
    m_vMembers = std::move(other.m_vMembers);
    m_vBuckets = std::move(other.m_vBuckets);
    m_nNextSeq = other.m_nNextSeq;
    // The moved-from list is left empty, so its own destruction detaches nobody.
    other.m_vMembers.clear();
    other.m_vBuckets.clear();
    // Members still point at the old list until repointed here, and Remove, Refile and Contains go
    // by that pointer.
    for (Character* p : m_vMembers) p->m_pGroupList = this;
    return *this;
}

// Wraps cell coordinates onto the grid by keeping their low bits, so cells beyond the grid, and
// negative ones, share buckets with cells inside it; in two's complement cell x -1 lands in column
// GRID_SIZE - 1. The mask works as a wrap only while GRID_SIZE is a power of two.
int32_t CharacterGroupList::BucketOf(int32_t nCellX, int32_t nCellY)
{
    return ((nCellX & (GRID_SIZE - 1)) << GRID_BITS) | (nCellY & (GRID_SIZE - 1));
}

// A character is in at most one list: joining this one takes it out of its previous one first. The
// slot is its vector index, and the sequence only grows, so later additions always sort after
// earlier ones.
void CharacterGroupList::Add(Character* p)
{
    if (!p) return;
    if (p->m_pGroupList) p->m_pGroupList->Remove(p);
    p->m_pGroupList = this;
    p->m_nGroupSlot = static_cast<int32_t>(m_vMembers.size());
    p->m_nGroupSeq = m_nNextSeq++;
    m_vMembers.push_back(p);
    File(p);
}

// Unfiled from the grid first; then the last member moves into the freed slot, so the vector's
// order changes. A slot that does not point back at p is found again by a linear search, and p is
// detached even when it is not found.
void CharacterGroupList::Remove(Character* p)
{
    if (!p || p->m_pGroupList != this) return;
    Unfile(p);
    int32_t nSlot = p->m_nGroupSlot;
    if (nSlot < 0 || nSlot >= Count() || m_vMembers[nSlot] != p)
        nSlot = static_cast<int32_t>(std::find(m_vMembers.begin(), m_vMembers.end(), p) - m_vMembers.begin());
    if (nSlot < Count()) {
        Character* pLast = m_vMembers.back();
        m_vMembers[nSlot] = pLast;
        pLast->m_nGroupSlot = nSlot;
        m_vMembers.pop_back();
    }
    Detach(p);
}

// Resets the membership fields only; the grid cell and slot are left to Unfile or Clear.
void CharacterGroupList::Detach(Character* p)
{
    p->m_pGroupList = nullptr;
    p->m_nGroupSlot = -1;
    p->m_nGroupSeq = 0;
    p->m_pIndexedAs = nullptr;
}

// Buckets are emptied wholesale rather than member by member, so each member's grid cell and slot
// are reset here.
void CharacterGroupList::Clear()
{
    for (Character* p : m_vMembers) {
        p->m_nIndexCell = p->m_nIndexSlot = -1;
        Detach(p);
    }
    m_vMembers.clear();
    for (auto& bucket : m_vBuckets) bucket.clear();
}

// Answers from the character's own back pointer, in constant time.
bool CharacterGroupList::Contains(const Character* p) const
{
    return p && p->m_pGroupList == this;
}

// A sorted copy in add order, since removals reorder the member vector.
std::vector<Character*> CharacterGroupList::InOrder() const
{
    std::vector<Character*> v = m_vMembers;
    std::sort(v.begin(), v.end(), [](const Character* a, const Character* b) { return a->m_nGroupSeq < b->m_nGroupSeq; });
    return v;
}

// The grid is allocated on first use. The centre is recorded so Refile can tell a move, and the
// bucket slot is kept for swap removal.
void CharacterGroupList::File(Character* p)
{
    if (m_vBuckets.empty()) m_vBuckets.resize(GRID_SIZE * GRID_SIZE);
    p->m_nIndexedX = p->ScreenCentreX();
    p->m_nIndexedY = p->ScreenCentreY();
    p->m_nIndexCell = BucketOf(p->m_nIndexedX >> CELL_SHIFT, p->m_nIndexedY >> CELL_SHIFT);
    std::vector<Character*>& bucket = m_vBuckets[p->m_nIndexCell];
    p->m_nIndexSlot = static_cast<int32_t>(bucket.size());
    bucket.push_back(p);
    p->m_pIndexedAs = p;
}

// A cell outside the grid means p is not filed, and nothing happens. Removal swaps the bucket's
// last entry into p's slot and fixes that entry's slot, as Remove does for members.
void CharacterGroupList::Unfile(Character* p)
{
    if (p->m_nIndexCell < 0 || p->m_nIndexCell >= static_cast<int32_t>(m_vBuckets.size())) return;
    std::vector<Character*>& bucket = m_vBuckets[p->m_nIndexCell];
    int32_t nSlot = p->m_nIndexSlot;
    if (nSlot < 0 || nSlot >= static_cast<int32_t>(bucket.size()) || bucket[nSlot] != p)
        nSlot = static_cast<int32_t>(std::find(bucket.begin(), bucket.end(), p) - bucket.begin());
    if (nSlot < static_cast<int32_t>(bucket.size())) {
        Character* pLast = bucket.back();
        bucket[nSlot] = pLast;
        pLast->m_nIndexSlot = nSlot;
        bucket.pop_back();
    }
    p->m_nIndexCell = p->m_nIndexSlot = -1;
}

// Does nothing for a non-member or for an unmoved, filed member. A move within the same cell only
// updates the recorded centre; e.g. with 64-dot cells a centre going from x 130 to 150 stays in
// cell 2.
void CharacterGroupList::Refile(Character* p)
{
    if (!p || p->m_pGroupList != this) return;
    const int32_t nX = p->ScreenCentreX(), nY = p->ScreenCentreY();
    if (nX == p->m_nIndexedX && nY == p->m_nIndexedY && p->m_nIndexCell >= 0) return;
    if (p->m_nIndexCell == BucketOf(nX >> CELL_SHIFT, nY >> CELL_SHIFT)) {
        p->m_nIndexedX = nX;
        p->m_nIndexedY = nY;
        return;
    }
    Unfile(p);
    File(p);
}

// Checks that every member's back pointer, slot, recorded centre, cell and bucket slot agree with
// the current state, and that the buckets hold exactly as many entries as there are members, so no
// stale entry lingers.
bool CharacterGroupList::IndexIsCurrent() const
{
    for (int32_t i = 0; i < Count(); ++i) {
        const Character* p = m_vMembers[i];
        if (p->m_pGroupList != this || p->m_nGroupSlot != i) return false;
        if (p->m_nIndexedX != p->ScreenCentreX() || p->m_nIndexedY != p->ScreenCentreY()) return false;
        if (p->m_nIndexCell != BucketOf(p->m_nIndexedX >> CELL_SHIFT, p->m_nIndexedY >> CELL_SHIFT)) return false;
        const std::vector<Character*>& bucket = m_vBuckets[p->m_nIndexCell];
        if (p->m_nIndexSlot < 0 || p->m_nIndexSlot >= static_cast<int32_t>(bucket.size()) ||
            bucket[p->m_nIndexSlot] != p)
            return false;
    }
    size_t nFiled = 0;
    for (const auto& bucket : m_vBuckets) nFiled += bucket.size();
    return nFiled == m_vMembers.size();
}

// The earliest added character the filter accepts, found by sequence because the vector is
// unordered; unlike the nearest searches it ignores activity and screen state.
Character* CharacterGroupList::First(const CharacterFilter& filter) const
{
    Character* pFirst = nullptr;
    for (Character* p : m_vMembers)
        if (filter.Accepts(*p) && (!pFirst || p->m_nGroupSeq < pFirst->m_nGroupSeq)) pFirst = p;
    return pFirst;
}

// Checks every member; the fallback of Nearest when the rings stop.
Character* CharacterGroupList::NearestByScan(int32_t nX, int32_t nY, const CharacterFilter& filter,
                                             bool bOnScreenOnly) const
{
    Best best;
    for (Character* p : m_vMembers)
        if (Counts(*p, filter, bOnScreenOnly)) best.Offer(p, DistanceTo(*p, nX, nY));
    return best.m_p;
}

Character* CharacterGroupList::Nearest(int32_t nX, int32_t nY, const CharacterFilter& filter, bool bOnScreenOnly) const
{
    // An empty list answers null without touching the grid.
    if (m_vMembers.empty()) return nullptr;
    const int32_t nCellX = nX >> CELL_SHIFT, nCellY = nY >> CELL_SHIFT;
    Best best;
    int64_t nVisited = 0;
    // Ring r holds the cells whose larger coordinate difference from the point's
    // cell is r. Once rings 0..r are searched, anything unvisited lies at least
    // 64 r + 1 dots away, so a best distance of 64 r or less is final. Once the rings
    // would wrap around the grid, or cost more than a scan, the scan answers.
    for (int32_t r = 0; 2 * r + 1 <= GRID_SIZE; ++r) {
        // Each visited cell counts toward the cost, whether or not its bucket holds anyone.
        auto visit = [&](int32_t cx, int32_t cy) {
            for (Character* p : m_vBuckets[BucketOf(cx, cy)])
                if (Counts(*p, filter, bOnScreenOnly)) best.Offer(p, DistanceTo(*p, nX, nY));
            ++nVisited;
        };
        if (r == 0) {
            visit(nCellX, nCellY);
        } else {
            // Ring r is the top and bottom rows of 2r + 1 cells plus the left and right columns
            // without their corners, 8r cells in all: ring 1 visits 3 + 3 + 1 + 1 = 8.
            for (int32_t i = -r; i <= r; ++i) {
                visit(nCellX + i, nCellY - r);
                visit(nCellX + i, nCellY + r);
            }
            for (int32_t j = -r + 1; j <= r - 1; ++j) {
                visit(nCellX - r, nCellY + j);
                visit(nCellX + r, nCellY + j);
            }
        }
        // The early answer relies on every filed cell matching the member's current centre, which
        // Refile keeps up; wrapped cells may offer far characters, but these carry their true
        // distance.
        if (best.m_p && best.m_nDist <= static_cast<int64_t>(r) << CELL_SHIFT) return best.m_p;
        // A scan costs one look per member, so once the visited cells pass the member count plus 8
        // the rings stop; the loop bound also stops them at the grid's width.
        if (nVisited > static_cast<int64_t>(m_vMembers.size()) + 8) break;
    }
    return NearestByScan(nX, nY, filter, bOnScreenOnly);
}

// ---- CharacterList ----

CharacterList::~CharacterList()
{
    Clear();
}

// The list takes p; the character keeps its own iterator so Find and Erase need no search, and the
// id map is marked for rebuilding.
NpcCharacter& CharacterList::Append(NpcCharacter* p)
{
    m_List.emplace_back(p);
    p->m_bListed = true;
    p->m_itListed = std::prev(m_List.end());
    m_bIdsDirty = true;
    return *p;
}

// Links are released and the group list left while p is still valid, before the element goes; the
// next iterator is returned so a caller can erase while iterating.
CharacterList::iterator CharacterList::Erase(iterator it)
{
    NpcCharacter* p = it->get();
    p->ReleaseLinks();
    if (p->m_pGroupList) p->m_pGroupList->Remove(p);
    p->m_bListed = false;
    m_bIdsDirty = true;
    return m_List.erase(it);
}

// Does nothing for a character not in this list.
void CharacterList::Erase(NpcCharacter* p)
{
    iterator it = Find(p);
    if (it != m_List.end()) Erase(it);
}

// Erases from the front so each character passes through Erase's unlinking.
void CharacterList::Clear()
{
    while (!m_List.empty()) Erase(m_List.begin());
}

// Relies on the stored iterator, which stays valid because std::list iterators survive the
// insertion and removal of other elements.
CharacterList::iterator CharacterList::Find(const NpcCharacter* p)
{
    if (!p || !p->m_bListed) return m_List.end();
    return p->m_itListed;
}

// The id map is rebuilt when marked dirty or when the entry found for nId now holds a character
// with another id; with duplicate ids the earliest listed one wins.
NpcCharacter* CharacterList::FindById(int32_t nId) const
{
    auto stale = [this, nId]() {
        auto it = m_IdMap.find(nId);
        return it != m_IdMap.end() && it->second->m_nId != nId;
    };
    if (m_bIdsDirty || stale()) {
        m_IdMap.clear();
        for (const auto& p : m_List) m_IdMap.emplace(p->m_nId, p.get());  // the first per id stays
        m_bIdsDirty = false;
    }
    auto it = m_IdMap.find(nId);
    return it == m_IdMap.end() ? nullptr : it->second;
}

// The next FindById on the global list then rebuilds its map.
void NoteCharacterIdsChanged()
{
    CharaList.IdsChanged();
}

// ---- Searches ----

namespace {
CharacterFilter FilterOf(int32_t bByGroup, int32_t nGroup, int32_t bSkipSelf, int32_t bSkipShot1, int32_t bSkipShot2,
                         int32_t bSkipBlockChara, const GameObject* pSelf)
{
    CharacterFilter f;
    f.m_bByGroup = bByGroup;
    f.m_nGroup = nGroup;
    f.m_bSkipSelf = bSkipSelf;
    f.m_bSkipShot1 = bSkipShot1;
    f.m_bSkipShot2 = bSkipShot2;
    f.m_bSkipBlockChara = bSkipBlockChara;
    f.m_pSelf = pSelf;
    return f;
}
}  // namespace

// The earliest added member that the filter accepts, activity aside.
Character* FindCharacter(const CharacterGroupList& list, int32_t bByGroup, int32_t nGroup, int32_t bSkipSelf,
                         int32_t bSkipShot1, int32_t bSkipShot2, int32_t bSkipBlockChara, const GameObject* pSelf)
{
    return list.First(FilterOf(bByGroup, nGroup, bSkipSelf, bSkipShot1, bSkipShot2, bSkipBlockChara, pSelf));
}

// Mode 1 searches everyone; any other mode looks on screen first, mode 0 then falls back to
// everyone, and other modes give null when no one on screen qualifies.
Character* FindNearestCharacter(int32_t nX, int32_t nY, const CharacterGroupList& list, int32_t nMode,
                                int32_t bByGroup, int32_t nGroup, int32_t bSkipSelf, int32_t bSkipShot1,
                                int32_t bSkipShot2, int32_t bSkipBlockChara, const GameObject* pSelf)
{
    const CharacterFilter f = FilterOf(bByGroup, nGroup, bSkipSelf, bSkipShot1, bSkipShot2, bSkipBlockChara, pSelf);
    if (nMode == 1) return list.Nearest(nX, nY, f, false);
    Character* p = list.Nearest(nX, nY, f, true);
    // Mode 0: with nobody on screen, every candidate is off screen.
    if (!p && nMode == 0) p = list.Nearest(nX, nY, f, false);
    return p;
}

// The same modes over a plain vector: null entries are skipped and, at an equal distance, the
// earlier entry stays.
Character* FindNearestCharacter(int32_t nX, int32_t nY, const std::vector<Character*>& list, int32_t nMode,
                                int32_t bByGroup, int32_t nGroup, int32_t bSkipSelf, int32_t bSkipShot1,
                                int32_t bSkipShot2, int32_t bSkipBlockChara, const GameObject* pSelf)
{
    const CharacterFilter f = FilterOf(bByGroup, nGroup, bSkipSelf, bSkipShot1, bSkipShot2, bSkipBlockChara, pSelf);
    auto nearest = [&](bool bOnScreenOnly) {
        Character* pBest = nullptr;
        int64_t nBest = 0;
        for (Character* p : list) {
            if (!p || !Counts(*p, f, bOnScreenOnly)) continue;
            const int64_t d = DistanceTo(*p, nX, nY);
            if (!pBest || d < nBest) {
                pBest = p;
                nBest = d;
            }
        }
        return pBest;
    };
    if (nMode == 1) return nearest(false);
    Character* p = nearest(true);
    if (!p && nMode == 0) p = nearest(false);
    return p;
}

// Skips characters whose invincibility kind lets shots pass; when the stage deals no damage off
// screen only on-screen characters count (mode 2), otherwise mode 0's fallback applies.
Character* FindNearestToPoint(int32_t nX, int32_t nY, const CharacterGroupList& list)
{
    const int32_t nMode = CurrentStage.m_bNoDamageOffScreen ? 2 : 0;
    return FindNearestCharacter(nX, nY, list, nMode, 0, 0, 0, 0, 1, 0, nullptr);
}

// Player heroes are searched first, so a hero hides a listed character with the same id.
Character* FindCharacterById(int32_t nId)
{
    for (const auto& p : PlayerHeroes)
        if (p && p->m_nId == nId) return p.get();
    return CharaList.FindById(nId);
}
