/*
 * Keeps each shot's back-link (m_pGroupList and m_nGroupSlot) in step with the list's array of
 * places. Add files a shot at the end after taking it out of any other list. Remove nulls its
 * place. Moves and clear re-point or drop the links. Compaction slides members down over the gaps
 * and renumbers their slots. CompactIfSparse allows it only while no Walk is open, and the end of
 * a Walk tries again. IsConsistent checks the links against the places.
 */
#include "game/play/ShotGroupList.h"

#include <utility>

#include "game/play/ShotObject.h"

ShotGroupList::ShotGroupList(ShotGroupList&& other) noexcept
{
    *this = std::move(other);
}

ShotGroupList& ShotGroupList::operator=(ShotGroupList&& other) noexcept
{
    if (this == &other) return *this;
    clear();
    m_vPlaces = std::move(other.m_vPlaces);
    m_nLive = other.m_nLive;
    for (ShotObject* p : m_vPlaces)
        if (p) p->m_pGroupList = this;
    other.m_vPlaces.clear();
    other.m_nLive = 0;
    return *this;
}

ShotGroupList::~ShotGroupList()
{
    clear();
}

void ShotGroupList::Add(ShotObject* p)
{
    if (!p) return;
    if (p->m_pGroupList) p->m_pGroupList->Remove(p);
    CompactIfSparse();
    p->m_pGroupList = this;
    p->m_nGroupSlot = m_vPlaces.size();
    m_vPlaces.push_back(p);
    ++m_nLive;
}

void ShotGroupList::Remove(ShotObject* p)
{
    if (!p || p->m_pGroupList != this) return;
    m_vPlaces[p->m_nGroupSlot] = nullptr;
    p->m_pGroupList = nullptr;
    --m_nLive;
    CompactIfSparse();
}

void ShotGroupList::clear()
{
    for (ShotObject* p : m_vPlaces)
        if (p) p->m_pGroupList = nullptr;
    m_vPlaces.clear();
    m_nLive = 0;
}

ShotGroupList::Walk::~Walk()
{
    --m_List.m_nWalks;
    m_List.CompactIfSparse();
}

void ShotGroupList::CompactIfSparse()
{
    // The unsigned difference is the gap count, which never goes below zero because m_nLive counts
    // the non-null places. With 10 members, compaction waits until there are more than 42 gaps,
    // which means at least 53 places.
    if (m_nWalks == 0 && m_vPlaces.size() - m_nLive > m_nLive + GAPS_BEFORE_COMPACTING) Compact();
}

void ShotGroupList::Compact()
{
    size_t n = 0;
    for (ShotObject* p : m_vPlaces) {
        if (!p) continue;
        p->m_nGroupSlot = n;
        m_vPlaces[n++] = p;
    }
    m_vPlaces.resize(n);
}

bool ShotGroupList::IsConsistent() const
{
    size_t nLive = 0;
    for (size_t i = 0; i < m_vPlaces.size(); ++i) {
        const ShotObject* p = m_vPlaces[i];
        if (!p) continue;
        ++nLive;
        if (p->m_pGroupList != this || p->m_nGroupSlot != i) return false;
    }
    return nLive == m_nLive;
}
