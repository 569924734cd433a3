#include "game/play/ContactGrid.h"

#include <algorithm>

#include "game/characters/Character.h"
#include "game/characters/CharacterLists.h"
#include "game/play/ShotObject.h"

namespace {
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
    for (Entry& e : m_vMembers) {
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
    if (m_vMembers.size() <= SCAN_AT_MOST) return;
    ChooseShape();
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
    int32_t x0, x1, y0, y1;
    const bool bSpanX = CellSpan(box.m_dLeft, box.m_dRight, m_nCols, x0, x1);
    const bool bSpanY = CellSpan(box.m_dTop, box.m_dBottom, m_nRows, y0, y1);
    const bool bSpans = bSpanX && bSpanY;
    if (bSpans && x0 == x1 && y0 == y1) {
        // One bucket: it holds a member at most once, filed in list order.
        const size_t b = Bucket(x0, y0);
        for (uint32_t k = m_vStart[b]; k < m_vStart[b + 1]; ++k) {
            const Entry& e = m_vMembers[m_vFiled[k]];
            if (overlaps(e)) out.push_back(e.m_p);
        }
        return;
    }
    m_vFound.clear();
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
            const size_t b = Bucket(x, y);
            for (uint32_t k = m_vStart[b]; k < m_vStart[b + 1]; ++k) {
                const uint32_t i = m_vFiled[k];
                const Entry& e = m_vMembers[i];
                if (!overlaps(e)) continue;
                // A member that overlaps shares the cell (max of the first cells) with
                // the box, and the box visits that cell once: it is taken there only.
                if (bSpans && (std::max(x0, e.m_nCol) != x || std::max(y0, e.m_nRow) != y)) continue;
                m_vFound.push_back(i);
            }
        }
    // Members are indexed in list order: sorted indices are the scan's order.
    std::sort(m_vFound.begin(), m_vFound.end());
    if (!bSpans) m_vFound.erase(std::unique(m_vFound.begin(), m_vFound.end()), m_vFound.end());
    for (uint32_t i : m_vFound) out.push_back(m_vMembers[i].m_p);
}

template class BoxGrid<Character>;
template class BoxGrid<ShotObject>;

void ContactGrid::Build(const CharacterGroupList& list, bool bShotBox)
{
    Begin();
    for (Character* p : list.Ordered()) {
        const HitBox& b = bShotBox ? p->m_ShotBox : p->m_BodyBox;
        Push(Entry{p->m_nGroupSeq, p, b.m_dLeft, b.m_dTop, b.m_dRight, b.m_dBottom, 0, 0, 0, 0});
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
        Push(Entry{nSeq, p, p->m_dX, p->m_dY, p->m_dRight, p->m_dBottom, 0, 0, 0, 0});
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
