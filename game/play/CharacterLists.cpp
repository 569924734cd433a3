#include "game/play/CharacterLists.h"

#include <algorithm>
#include <cstdlib>

#include "game/play/Character.h"
#include "game/play/Hero.h"
#include "game/play/NpcCharacter.h"
#include "game/play/PlayObjects.h"
#include "game/base/StageLoading.h"

namespace {
const int32_t INVINCIBLE_SHOTS_HIT = 1;
const int32_t INVINCIBLE_SHOTS_PASS = 2;

// The best candidate of a search: the smallest distance, then the earliest.
struct Best {
    Character* m_p = nullptr;
    int64_t m_nDist = 0;
    uint32_t m_nSeq = 0;

    void Offer(Character* p, int64_t nDist)
    {
        if (!m_p || nDist < m_nDist || (nDist == m_nDist && p->m_nGroupSeq < m_nSeq)) {
            m_p = p;
            m_nDist = nDist;
            m_nSeq = p->m_nGroupSeq;
        }
    }
};

int64_t DistanceTo(const Character& c, int32_t nX, int32_t nY)
{
    return std::llabs(static_cast<int64_t>(c.ScreenCentreX()) - nX) +
           std::llabs(static_cast<int64_t>(c.ScreenCentreY()) - nY);
}

bool Counts(const Character& c, const CharacterFilter& filter, bool bOnScreenOnly)
{
    return c.m_bActive && (!bOnScreenOnly || c.m_bOnScreen) && filter.Accepts(c);
}
}  // namespace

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
    Clear();
}

CharacterGroupList::CharacterGroupList(CharacterGroupList&& other) noexcept
{
    *this = std::move(other);
}

CharacterGroupList& CharacterGroupList::operator=(CharacterGroupList&& other) noexcept
{
    if (this == &other) return *this;
    Clear();
    m_vMembers = std::move(other.m_vMembers);
    m_vOrdered = std::move(other.m_vOrdered);
    for (int i = 0; i < 2; ++i) {
        m_Parts[i] = std::move(other.m_Parts[i]);
        other.m_Parts[i] = Part();
    }
    m_nNextSeq = other.m_nNextSeq;
    other.m_vMembers.clear();
    other.m_vOrdered.clear();
    for (Character* p : m_vMembers) p->m_pGroupList = this;
    return *this;
}

int32_t CharacterGroupList::BucketOf(int32_t nCellX, int32_t nCellY)
{
    return ((nCellX & (GRID_SIZE - 1)) << GRID_BITS) | (nCellY & (GRID_SIZE - 1));
}

void CharacterGroupList::Add(Character* p)
{
    if (!p) return;
    if (p->m_pGroupList) p->m_pGroupList->Remove(p);
    p->m_pGroupList = this;
    p->m_nGroupSlot = static_cast<int32_t>(m_vMembers.size());
    p->m_nGroupSeq = m_nNextSeq++;
    m_vMembers.push_back(p);
    m_vOrdered.push_back(p);  // the newest sequence number: the order holds
    File(p);
}

namespace {
// Takes entry nSlot out of an unordered vector by moving the last entry in; the
// moved entry learns its new slot. charOf gives the character an entry stands for.
template <class T, class CharOf, class SlotOf>
void SwapOut(std::vector<T>& v, int32_t nSlot, const Character* p, CharOf charOf, SlotOf slotOf)
{
    if (nSlot < 0 || nSlot >= static_cast<int32_t>(v.size()) || charOf(v[nSlot]) != p) {
        nSlot = static_cast<int32_t>(v.size());
        for (size_t i = 0; i < v.size(); ++i)
            if (charOf(v[i]) == p) nSlot = static_cast<int32_t>(i);
    }
    if (nSlot >= static_cast<int32_t>(v.size())) return;
    v[nSlot] = v.back();
    slotOf(charOf(v[nSlot])) = nSlot;
    v.pop_back();
}

Character* Itself(Character* p)
{
    return p;
}
}  // namespace

void CharacterGroupList::Remove(Character* p)
{
    if (!p || p->m_pGroupList != this) return;
    Unfile(p);
    auto it = std::lower_bound(m_vOrdered.begin(), m_vOrdered.end(), p->m_nGroupSeq,
                               [](const Character* q, uint32_t n) { return q->m_nGroupSeq < n; });
    if (it != m_vOrdered.end() && *it == p) m_vOrdered.erase(it);
    SwapOut(m_vMembers, p->m_nGroupSlot, p, Itself, [](Character* q) -> int32_t& { return q->m_nGroupSlot; });
    Detach(p);
}

void CharacterGroupList::Detach(Character* p)
{
    p->m_pGroupList = nullptr;
    p->m_nGroupSlot = -1;
    p->m_nGroupSeq = 0;
    p->m_pIndexedAs = nullptr;
}

void CharacterGroupList::Clear()
{
    for (Character* p : m_vMembers) {
        p->m_nIndexCell = p->m_nIndexSlot = p->m_nPartSlot = -1;
        Detach(p);
    }
    m_vMembers.clear();
    m_vOrdered.clear();
    for (Part& part : m_Parts) {
        for (auto& bucket : part.m_vBuckets) bucket.clear();
        part.m_vMembers.clear();
        part.m_nMinX = part.m_nMinY = 1;
        part.m_nMaxX = part.m_nMaxY = 0;
    }
}

bool CharacterGroupList::Contains(const Character* p) const
{
    return p && p->m_pGroupList == this;
}

std::vector<Character*> CharacterGroupList::InOrder() const
{
    return m_vOrdered;
}

void CharacterGroupList::File(Character* p)
{
    p->m_nIndexedOn = p->m_bOnScreen ? 1 : 0;
    Part& part = m_Parts[p->m_nIndexedOn];
    if (part.m_vBuckets.empty()) part.m_vBuckets.resize(GRID_SIZE * GRID_SIZE);
    p->m_nIndexedX = p->ScreenCentreX();
    p->m_nIndexedY = p->ScreenCentreY();
    const int32_t nCellX = p->m_nIndexedX >> CELL_SHIFT, nCellY = p->m_nIndexedY >> CELL_SHIFT;
    if (part.m_nMinX > part.m_nMaxX) {
        part.m_nMinX = part.m_nMaxX = nCellX;
        part.m_nMinY = part.m_nMaxY = nCellY;
    } else {
        part.m_nMinX = std::min(part.m_nMinX, nCellX);
        part.m_nMaxX = std::max(part.m_nMaxX, nCellX);
        part.m_nMinY = std::min(part.m_nMinY, nCellY);
        part.m_nMaxY = std::max(part.m_nMaxY, nCellY);
    }
    p->m_nIndexCell = BucketOf(nCellX, nCellY);
    std::vector<Entry>& bucket = part.m_vBuckets[p->m_nIndexCell];
    p->m_nIndexSlot = static_cast<int32_t>(bucket.size());
    bucket.push_back(Entry{p->m_nIndexedX, p->m_nIndexedY, p});
    p->m_nPartSlot = static_cast<int32_t>(part.m_vMembers.size());
    part.m_vMembers.push_back(Entry{p->m_nIndexedX, p->m_nIndexedY, p});
    p->m_pIndexedAs = p;
}

void CharacterGroupList::Unfile(Character* p)
{
    Part& part = m_Parts[p->m_nIndexedOn ? 1 : 0];
    auto charOf = [](const Entry& e) { return e.m_p; };
    if (p->m_nIndexCell >= 0 && p->m_nIndexCell < static_cast<int32_t>(part.m_vBuckets.size()))
        SwapOut(part.m_vBuckets[p->m_nIndexCell], p->m_nIndexSlot, p, charOf,
                [](Character* q) -> int32_t& { return q->m_nIndexSlot; });
    SwapOut(part.m_vMembers, p->m_nPartSlot, p, charOf, [](Character* q) -> int32_t& { return q->m_nPartSlot; });
    p->m_nIndexCell = p->m_nIndexSlot = p->m_nPartSlot = -1;
}

void CharacterGroupList::Refile(Character* p)
{
    if (!p || p->m_pGroupList != this) return;
    const int32_t nX = p->ScreenCentreX(), nY = p->ScreenCentreY();
    const int32_t nOn = p->m_bOnScreen ? 1 : 0;
    if (p->m_nIndexCell < 0 || nOn != p->m_nIndexedOn ||
        p->m_nIndexCell != BucketOf(nX >> CELL_SHIFT, nY >> CELL_SHIFT)) {
        Unfile(p);
        File(p);
        return;
    }
    // Filed where it is already (the screen rectangle is written far more often than
    // it moves): nothing to write.
    if (nX == p->m_nIndexedX && nY == p->m_nIndexedY) return;
    p->m_nIndexedX = nX;
    p->m_nIndexedY = nY;
    Part& part = m_Parts[p->m_nIndexedOn];
    for (Entry* e : {&part.m_vBuckets[p->m_nIndexCell][p->m_nIndexSlot], &part.m_vMembers[p->m_nPartSlot]}) {
        e->m_nX = nX;
        e->m_nY = nY;
    }
}

bool CharacterGroupList::IndexIsCurrent() const
{
    if (m_vOrdered.size() != m_vMembers.size()) return false;
    for (size_t i = 0; i < m_vOrdered.size(); ++i)
        if (m_vOrdered[i]->m_pGroupList != this || (i > 0 && m_vOrdered[i - 1]->m_nGroupSeq >= m_vOrdered[i]->m_nGroupSeq))
            return false;
    size_t nFiled = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        const Character* p = m_vMembers[i];
        if (p->m_pGroupList != this || p->m_nGroupSlot != i) return false;
        if (p->m_nIndexedX != p->ScreenCentreX() || p->m_nIndexedY != p->ScreenCentreY()) return false;
        if (p->m_nIndexedOn != (p->m_bOnScreen ? 1 : 0)) return false;
        if (p->m_nIndexCell != BucketOf(p->m_nIndexedX >> CELL_SHIFT, p->m_nIndexedY >> CELL_SHIFT)) return false;
        const Part& part = m_Parts[p->m_nIndexedOn];
        const std::vector<Entry>& bucket = part.m_vBuckets[p->m_nIndexCell];
        if (p->m_nIndexSlot < 0 || p->m_nIndexSlot >= static_cast<int32_t>(bucket.size()) ||
            bucket[p->m_nIndexSlot].m_p != p || bucket[p->m_nIndexSlot].m_nX != p->m_nIndexedX ||
            bucket[p->m_nIndexSlot].m_nY != p->m_nIndexedY)
            return false;
        if (p->m_nPartSlot < 0 || p->m_nPartSlot >= static_cast<int32_t>(part.m_vMembers.size()) ||
            part.m_vMembers[p->m_nPartSlot].m_p != p || part.m_vMembers[p->m_nPartSlot].m_nX != p->m_nIndexedX ||
            part.m_vMembers[p->m_nPartSlot].m_nY != p->m_nIndexedY)
            return false;
    }
    for (const Part& part : m_Parts) {
        for (const auto& bucket : part.m_vBuckets) nFiled += bucket.size();
        if (part.m_vMembers.size() > m_vMembers.size()) return false;
    }
    return nFiled == m_vMembers.size() && m_Parts[0].m_vMembers.size() + m_Parts[1].m_vMembers.size() == m_vMembers.size();
}

Character* CharacterGroupList::First(const CharacterFilter& filter) const
{
    Character* pFirst = nullptr;
    for (Character* p : m_vMembers)
        if (filter.Accepts(*p) && (!pFirst || p->m_nGroupSeq < pFirst->m_nGroupSeq)) pFirst = p;
    return pFirst;
}

Character* CharacterGroupList::NearestByScan(int32_t nX, int32_t nY, const CharacterFilter& filter,
                                             bool bOnScreenOnly) const
{
    Best best;
    for (Character* p : m_vMembers)
        if (Counts(*p, filter, bOnScreenOnly)) best.Offer(p, DistanceTo(*p, nX, nY));
    return best.m_p;
}

namespace {
// The least |d| from nZ to any dot of the cells nFirst..nLast (a cell is 1 << nShift
// dots from nCell << nShift).
int64_t CellGap(int32_t nFirst, int32_t nLast, int32_t nZ, int32_t nShift)
{
    const int64_t nLow = static_cast<int64_t>(nFirst) * (int64_t(1) << nShift);
    const int64_t nHigh = (static_cast<int64_t>(nLast) + 1) * (int64_t(1) << nShift) - 1;
    return nZ < nLow ? nLow - nZ : (nZ > nHigh ? nZ - nHigh : 0);
}
}  // namespace

template <class BestT>
void CharacterGroupList::SearchPart(const Part& part, int32_t nX, int32_t nY, const CharacterFilter& filter,
                                    bool bOnScreenOnly, BestT& best) const
{
    const int64_t nMembers = static_cast<int64_t>(part.m_vMembers.size());
    if (nMembers == 0) return;
    // Everything offered is compared with nBound first, the distance of the best
    // candidate so far from either part: a farther entry cannot win (a tie still
    // can, by its earlier insertion), so its character is not read at all. A part
    // whose whole box lies farther is not searched.
    int64_t nBound = best.m_p ? best.m_nDist : INT64_MAX;
    if (PartGap(part, nX, nY) > nBound) return;
    BestT local;
    auto offer = [&](const Entry& e) {
        const int64_t d = std::llabs(static_cast<int64_t>(e.m_nX) - nX) + std::llabs(static_cast<int64_t>(e.m_nY) - nY);
        if (d > nBound || !Counts(*e.m_p, filter, bOnScreenOnly)) return;
        local.Offer(e.m_p, d);
        nBound = local.m_nDist;
    };
    auto finish = [&]() {
        if (local.m_p) best.Offer(local.m_p, local.m_nDist);
    };
    auto offerAll = [&]() {
        for (const Entry& e : part.m_vMembers) offer(e);
        finish();
    };
    // A small part is scanned at once: its dense entries are cheaper to read than
    // the rings of cells, which for a point far off the part run to many cells.
    if (nMembers <= SCAN_AT_MOST) {
        offerAll();
        return;
    }
    const int32_t nCellX = nX >> CELL_SHIFT, nCellY = nY >> CELL_SHIFT;
    int64_t nVisited = 0;
    auto visit = [&](int32_t cx, int32_t cy) {
        ++nVisited;
        // A cell whose nearest dot is farther than the best is passed over (the
        // bucket's other cells, which wrap onto it, are farther still).
        if (CellGap(cx, cx, nX, CELL_SHIFT) + CellGap(cy, cy, nY, CELL_SHIFT) > nBound) return;
        for (const Entry& e : part.m_vBuckets[BucketOf(cx, cy)]) offer(e);
    };
    // Ring r holds the cells whose larger coordinate difference from the point's
    // cell is r; only its cells inside the part's box can hold members. Once rings
    // 0..r are searched, anything unvisited lies outside their square, at least
    // RingExit dots away, so a best distance below that (from this part or the
    // other) is final; once ring r reaches past every side of the box, nothing is
    // left. Rings that have cost more than a scan of the part give way to the scan.
    const int32_t nFarthest = std::max(std::max(nCellX - part.m_nMinX, part.m_nMaxX - nCellX),
                                       std::max(nCellY - part.m_nMinY, part.m_nMaxY - nCellY));
    const int32_t nNearest = std::max(std::max(part.m_nMinX - nCellX, nCellX - part.m_nMaxX),
                                      std::max(part.m_nMinY - nCellY, nCellY - part.m_nMaxY));
    for (int32_t r = std::max(nNearest, 0); 2 * r + 1 <= GRID_SIZE; ++r) {
        const int32_t x0 = std::max(nCellX - r, part.m_nMinX), x1 = std::min(nCellX + r, part.m_nMaxX);
        const int32_t y0 = std::max(nCellY - r + 1, part.m_nMinY), y1 = std::min(nCellY + r - 1, part.m_nMaxY);
        if (nCellY - r >= part.m_nMinY)
            for (int32_t x = x0; x <= x1; ++x) visit(x, nCellY - r);
        if (r > 0 && nCellY + r <= part.m_nMaxY)
            for (int32_t x = x0; x <= x1; ++x) visit(x, nCellY + r);
        if (r > 0 && nCellX - r >= part.m_nMinX)
            for (int32_t y = y0; y <= y1; ++y) visit(nCellX - r, y);
        if (r > 0 && nCellX + r <= part.m_nMaxX)
            for (int32_t y = y0; y <= y1; ++y) visit(nCellX + r, y);
        if (r >= nFarthest || nBound < RingExit(part, nX, nY, r)) {
            finish();
            return;
        }
        if (nVisited > nMembers) break;
    }
    offerAll();
}

int64_t CharacterGroupList::RingExit(const Part& part, int32_t nX, int32_t nY, int32_t r)
{
    // The distance from the point to the first dot past each side of the square of
    // rings 0..r, measured from the point itself rather than its cell's edge (up to
    // a cell nearer the truth, so searches stop a ring sooner); a side with no cell
    // of the box beyond it does not count.
    const int32_t nCellX = nX >> CELL_SHIFT, nCellY = nY >> CELL_SHIFT;
    const int64_t nCell = int64_t(1) << CELL_SHIFT;
    int64_t nExit = INT64_MAX;
    if (nCellX - r > part.m_nMinX) nExit = std::min(nExit, nX - (nCellX - r) * nCell + 1);
    if (nCellX + r < part.m_nMaxX) nExit = std::min(nExit, (nCellX + r + int64_t(1)) * nCell - nX);
    if (nCellY - r > part.m_nMinY) nExit = std::min(nExit, nY - (nCellY - r) * nCell + 1);
    if (nCellY + r < part.m_nMaxY) nExit = std::min(nExit, (nCellY + r + int64_t(1)) * nCell - nY);
    return nExit;
}

int64_t CharacterGroupList::PartGap(const Part& part, int32_t nX, int32_t nY)
{
    if (part.m_nMinX > part.m_nMaxX) return INT64_MAX;
    return CellGap(part.m_nMinX, part.m_nMaxX, nX, CELL_SHIFT) + CellGap(part.m_nMinY, part.m_nMaxY, nY, CELL_SHIFT);
}

Character* CharacterGroupList::Nearest(int32_t nX, int32_t nY, const CharacterFilter& filter, bool bOnScreenOnly) const
{
    Best best;
    if (bOnScreenOnly) {
        SearchPart(m_Parts[1], nX, nY, filter, true, best);
        return best.m_p;
    }
    // The part whose box is nearer goes first: what it finds usually bounds the
    // other so tightly that the other's box is passed over whole.
    const int32_t nFirst = PartGap(m_Parts[1], nX, nY) <= PartGap(m_Parts[0], nX, nY) ? 1 : 0;
    SearchPart(m_Parts[nFirst], nX, nY, filter, false, best);
    SearchPart(m_Parts[1 - nFirst], nX, nY, filter, false, best);
    return best.m_p;
}

// ---- CharacterList ----

CharacterList::~CharacterList()
{
    Clear();
}

NpcCharacter& CharacterList::Append(NpcCharacter* p)
{
    m_List.emplace_back(p);
    p->m_bListed = true;
    p->m_itListed = std::prev(m_List.end());
    m_bIdsDirty = m_bBlockCharasDirty = true;
    ++m_nChanges;
    return *p;
}

CharacterList::iterator CharacterList::Erase(iterator it)
{
    NpcCharacter* p = it->get();
    p->ReleaseLinks();
    if (p->m_pGroupList) p->m_pGroupList->Remove(p);
    p->m_bListed = false;
    m_bIdsDirty = m_bBlockCharasDirty = true;
    ++m_nChanges;
    return m_List.erase(it);
}

void CharacterList::Erase(NpcCharacter* p)
{
    iterator it = Find(p);
    if (it != m_List.end()) Erase(it);
}

void CharacterList::Clear()
{
    while (!m_List.empty()) Erase(m_List.begin());
}

CharacterList::iterator CharacterList::Find(const NpcCharacter* p)
{
    if (!p || !p->m_bListed) return m_List.end();
    return p->m_itListed;
}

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

void CharacterList::RebuildBlockCharas() const
{
    m_vBlockCharas.clear();
    for (const auto& p : m_List)
        if (p->m_bBlockChara) m_vBlockCharas.push_back(p.get());
    m_bBlockCharasDirty = false;
}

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

Character* FindCharacter(const CharacterGroupList& list, int32_t bByGroup, int32_t nGroup, int32_t bSkipSelf,
                         int32_t bSkipShot1, int32_t bSkipShot2, int32_t bSkipBlockChara, const GameObject* pSelf)
{
    return list.First(FilterOf(bByGroup, nGroup, bSkipSelf, bSkipShot1, bSkipShot2, bSkipBlockChara, pSelf));
}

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

Character* FindNearestToPoint(int32_t nX, int32_t nY, const CharacterGroupList& list)
{
    const int32_t nMode = CurrentStage.m_bNoDamageOffScreen ? 2 : 0;
    return FindNearestCharacter(nX, nY, list, nMode, 0, 0, 0, 0, 1, 0, nullptr);
}

Character* FindCharacterById(int32_t nId)
{
    for (const auto& p : PlayerHeroes)
        if (p && p->m_nId == nId) return p.get();
    return CharaList.FindById(nId);
}
