#include "game/play/ContactGrid.h"

#include <algorithm>

#include "game/characters/Character.h"
#include "game/characters/CharacterLists.h"
#include "game/play/ShotObject.h"

namespace {
// TruncateToInt(std::floor(d)) without the library call (SSE2 has no rounding
// instruction, and the grid floors four coordinates per box): the same value for
// every double, NaN and the saturated ends included.
int32_t FloorToInt(double d)
{
    int32_t n = TruncateToInt(d);
    if (n > d && n != INT32_MIN) --n;
    return n;
}
}  // namespace

template <class T>
void BoxGrid<T>::CellSpan(double dLo, double dHi, int32_t& nFirst, int32_t& nLast)
{
    nFirst = FloorToInt(dLo) >> CELL_SHIFT;
    nLast = FloorToInt(dHi) >> CELL_SHIFT;
    // A box wider than the grid covers every column once.
    if (nLast < nFirst || nLast - nFirst >= GRID_SIZE) nLast = nFirst + GRID_SIZE - 1;
}

template <class T>
void BoxGrid<T>::File()
{
    m_bBuilt = true;
    if (m_vMembers.size() <= SCAN_AT_MOST) return;
    const size_t nBuckets = GRID_SIZE * GRID_SIZE;
    m_vStart.assign(nBuckets + 1, 0);
    // Two passes: count the members of each bucket, then file them.
    for (int32_t nPass = 0; nPass < 2; ++nPass) {
        if (nPass == 1) {
            for (size_t b = 1; b <= nBuckets; ++b) m_vStart[b] += m_vStart[b - 1];
            m_vFiled.resize(m_vStart[nBuckets]);
            m_vNext.assign(m_vStart.begin(), m_vStart.end() - 1);
        }
        for (uint32_t i = 0; i < m_vMembers.size(); ++i) {
            const Entry& e = m_vMembers[i];
            int32_t x0, x1, y0, y1;
            CellSpan(e.m_dLeft, e.m_dRight, x0, x1);
            CellSpan(e.m_dTop, e.m_dBottom, y0, y1);
            for (int32_t y = y0; y <= y1; ++y)
                for (int32_t x = x0; x <= x1; ++x) {
                    const size_t b = (x & (GRID_SIZE - 1)) + ((y & (GRID_SIZE - 1)) << GRID_BITS);
                    if (nPass == 0) ++m_vStart[b + 1];
                    else m_vFiled[m_vNext[b]++] = i;
                }
        }
    }
}

template <class T>
void BoxGrid<T>::Query(const HitBox& box, std::vector<T*>& out) const
{
    out.clear();
    auto overlaps = [&box](const Entry& e) {
        return e.m_dLeft <= box.m_dRight && e.m_dRight >= box.m_dLeft && e.m_dTop <= box.m_dBottom &&
               e.m_dBottom >= box.m_dTop;
    };
    if (m_vMembers.size() <= SCAN_AT_MOST) {
        for (const Entry& e : m_vMembers)
            if (overlaps(e)) out.push_back(e.m_p);
        return;
    }
    m_vFound.clear();
    int32_t x0, x1, y0, y1;
    CellSpan(box.m_dLeft, box.m_dRight, x0, x1);
    CellSpan(box.m_dTop, box.m_dBottom, y0, y1);
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
            const size_t b = (x & (GRID_SIZE - 1)) + ((y & (GRID_SIZE - 1)) << GRID_BITS);
            for (uint32_t k = m_vStart[b]; k < m_vStart[b + 1]; ++k)
                if (overlaps(m_vMembers[m_vFiled[k]])) m_vFound.push_back(m_vFiled[k]);
        }
    // Members are indexed in list order: sorted indices are the scan's order.
    std::sort(m_vFound.begin(), m_vFound.end());
    m_vFound.erase(std::unique(m_vFound.begin(), m_vFound.end()), m_vFound.end());
    for (uint32_t i : m_vFound) out.push_back(m_vMembers[i].m_p);
}

template class BoxGrid<Character>;
template class BoxGrid<ShotObject>;

void ContactGrid::Build(const CharacterGroupList& list, bool bShotBox)
{
    Begin();
    for (Character* p : list.Ordered()) {
        const HitBox& b = bShotBox ? p->m_ShotBox : p->m_BodyBox;
        Push(Entry{p->m_nGroupSeq, p, b.m_dLeft, b.m_dTop, b.m_dRight, b.m_dBottom});
    }
    File();
}

void ShotGrid::Build(const std::list<ShotObject*>& list, bool bVanishingOnly)
{
    Begin();
    uint32_t nSeq = 0;
    for (ShotObject* p : list) {
        ++nSeq;
        if (p->m_bGone || (bVanishingOnly && !p->Params().m_vanishOnShot)) continue;
        Push(Entry{nSeq, p, p->m_dX, p->m_dY, p->m_dRight, p->m_dBottom});
    }
    File();
}

void ContactStore::InvalidateAll()
{
    for (int32_t i = 0; i < GROUP_COUNT; ++i) {
        m_ShotBoxGrids[i].Invalidate();
        m_BodyGrids[i].Invalidate();
        m_AllShots[i].Invalidate();
        m_VanishingShots[i].Invalidate();
    }
}
