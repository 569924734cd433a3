#include "game/play/ContactGrid.h"

#include <algorithm>
#include <limits>

#include "game/play/Character.h"
#include "game/play/CharacterLists.h"
#include "game/play/ShotGroupList.h"
#include "game/play/ShotObject.h"

namespace {
// How many members ahead a walk asks for an object's memory.
const size_t PREFETCH_AHEAD = 8;

// The parts of a character a contact grid reads.
void PrefetchCharacter(const Character* p)
{
    __builtin_prefetch(&p->m_ShotBox);
    __builtin_prefetch(&p->m_BodyBox);
    __builtin_prefetch(&p->m_bActive);
    __builtin_prefetch(&p->m_bDead);
}

// The bits of the smallest power of two >= n (n >= 1), at most nMax.
int32_t BitsFor(int64_t n, int32_t nMax)
{
    int32_t nBits = 0;
    while (nBits < nMax && (int64_t(1) << nBits) < n) ++nBits;
    return nBits;
}
}  // namespace

template <class T>
void BoxGrid<T>::ChooseShape()
{
    int32_t nColLo = INT32_MAX, nColHi = INT32_MIN, nRowLo = INT32_MAX, nRowHi = INT32_MIN;
    if (!m_vMembers.empty()) {
        m_dLeft = m_dTop = std::numeric_limits<double>::infinity();
        m_dRight = m_dBottom = -std::numeric_limits<double>::infinity();
    }
    for (Entry& e : m_vMembers) {
        m_dLeft = std::min(m_dLeft, e.m_dLeft);
        m_dTop = std::min(m_dTop, e.m_dTop);
        m_dRight = std::max(m_dRight, e.m_dRight);
        m_dBottom = std::max(m_dBottom, e.m_dBottom);
        e.m_nCol = CellOf(e.m_dLeft);
        e.m_nRow = CellOf(e.m_dTop);
        e.m_nLastCol = CellOf(e.m_dRight);
        e.m_nLastRow = CellOf(e.m_dBottom);
        nColLo = std::min(nColLo, e.m_nCol);
        nColHi = std::max(nColHi, std::max(e.m_nCol, e.m_nLastCol));
        nRowLo = std::min(nRowLo, e.m_nRow);
        nRowHi = std::max(nRowHi, std::max(e.m_nRow, e.m_nLastRow));
    }
    int32_t nColBits = BitsFor(int64_t(nColHi) - nColLo + 1, BUCKET_BITS);
    int32_t nRowBits = BitsFor(int64_t(nRowHi) - nRowLo + 1, BUCKET_BITS);
    while (nColBits + nRowBits > BUCKET_BITS) {
        if (nColBits > nRowBits) --nColBits;
        else --nRowBits;
    }
    m_nColBits = nColBits;
    m_nCols = 1 << nColBits;
    m_nRows = 1 << nRowBits;
}

template <class T>
void BoxGrid<T>::File()
{
    m_bBuilt = true;
    ChooseShape();
    if (m_vMembers.size() <= SCAN_AT_MOST) return;
    const size_t nBuckets = static_cast<size_t>(m_nCols) * m_nRows;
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
            ClampSpan(e.m_nCol, e.m_nLastCol, m_nCols, x0, x1);
            ClampSpan(e.m_nRow, e.m_nLastRow, m_nRows, y0, y1);
            for (int32_t y = y0; y <= y1; ++y)
                for (int32_t x = x0; x <= x1; ++x) {
                    const size_t b = Bucket(x, y);
                    if (nPass == 0) ++m_vStart[b + 1];
                    else m_vFiled[m_vNext[b]++] = e;
                }
        }
    }
}

template <class T>
void BoxGrid<T>::Query(const HitBox& box, std::vector<const Entry*>& out) const
{
    out.clear();
    auto overlaps = [&box](const Entry& e) {
        return e.m_dLeft <= box.m_dRight && e.m_dRight >= box.m_dLeft && e.m_dTop <= box.m_dBottom &&
               e.m_dBottom >= box.m_dTop;
    };
    if (!MayOverlap(box)) return;
    if (m_vMembers.size() <= SCAN_AT_MOST) {
        for (const Entry& e : m_vMembers)
            if (overlaps(e)) out.push_back(&e);
        return;
    }
    int32_t x0, x1, y0, y1;
    const bool bSpanX = CellSpan(box.m_dLeft, box.m_dRight, m_nCols, x0, x1);
    const bool bSpanY = CellSpan(box.m_dTop, box.m_dBottom, m_nRows, y0, y1);
    // A box clamped on an axis of more than one cell visits the cells of a member
    // more than once (they wrap); on an axis of one cell it visits that cell once.
    const bool bRepeats = (!bSpanX && m_nCols > 1) || (!bSpanY && m_nRows > 1);
    if (!bRepeats && x0 == x1 && y0 == y1) {
        // One bucket: it holds a member at most once, filed in list order.
        const size_t b = Bucket(x0, y0);
        const Entry* pEnd = m_vFiled.data() + m_vStart[b + 1];
        for (const Entry* e = m_vFiled.data() + m_vStart[b]; e != pEnd; ++e)
            if (overlaps(*e)) out.push_back(e);
        return;
    }
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
            const size_t b = Bucket(x, y);
            const Entry* pEnd = m_vFiled.data() + m_vStart[b + 1];
            for (const Entry* e = m_vFiled.data() + m_vStart[b]; e != pEnd; ++e) {
                if (!overlaps(*e)) continue;
                // A member that overlaps shares the cell (max of the first cells) with
                // the box, and the box visits that cell once: it is taken there only
                // (on an axis the box spans whole).
                if (!bRepeats && ((bSpanX && std::max(x0, e->m_nCol) != x) || (bSpanY && std::max(y0, e->m_nRow) != y)))
                    continue;
                out.push_back(e);
            }
        }
    // In the order of the list; a box wider than the grid met a member in more than
    // one bucket.
    auto earlier = [](const Entry* a, const Entry* b) { return a->m_nSeq < b->m_nSeq; };
    auto same = [](const Entry* a, const Entry* b) { return a->m_nSeq == b->m_nSeq; };
    std::sort(out.begin(), out.end(), earlier);
    if (bRepeats) out.erase(std::unique(out.begin(), out.end(), same), out.end());
}

template <class T>
void BoxGrid<T>::Query(const HitBox& box, std::vector<T*>& out) const
{
    Query(box, m_vFound);
    out.clear();
    for (const Entry* e : m_vFound) out.push_back(e->m_p);
}

template class BoxGrid<Character>;
template class BoxGrid<ShotObject>;

void ContactGrid::Build(const CharacterGroupList& list, bool bShotBox, bool (*pfnTakesPart)(const Character&))
{
    Begin();
    const std::vector<Character*>& v = list.Ordered();
    for (size_t i = 0; i < v.size(); ++i) {
        if (i + PREFETCH_AHEAD < v.size()) PrefetchCharacter(v[i + PREFETCH_AHEAD]);
        Character* p = v[i];
        if (!pfnTakesPart(*p)) continue;
        const HitBox& b = bShotBox ? p->m_ShotBox : p->m_BodyBox;
        Push(Entry{b.m_dLeft, b.m_dTop, b.m_dRight, b.m_dBottom, p, p->m_nGroupSeq, p->m_nId, 0, 0, 0, 0});
    }
    File();
}

void ShotGrid::Build(const ShotGroupList& list, bool bVanishingOnly)
{
    Begin();
    for (size_t i = 0; i < list.Places(); ++i) {
        ShotObject* p = list.At(i);
        if (!p || p->m_bGone || (bVanishingOnly && !p->Params().m_vanishOnShot)) continue;
        Push(Entry{p->m_dX, p->m_dY, p->m_dRight, p->m_dBottom, p, static_cast<uint32_t>(i), p->m_nId, 0, 0, 0, 0});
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
