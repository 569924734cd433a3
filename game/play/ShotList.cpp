// The list of live shots and swords with their group lists.
#include "game/play/ShotGroupList.h"
#include "game/play/ShotObject.h"
#include "game/play/StageReports.h"

ShotObject* ShotList::Add(std::unique_ptr<ShotObject> pShot)
{
    if (!pShot) return nullptr;
    if (static_cast<int32_t>(size()) >= SHOT_LIVE_CAP) {
        ReportShotCap();
        return nullptr;
    }
    push_back(std::move(pShot));
    ShotObject* p = back().get();
    p->m_itSelf = std::prev(end());
    p->m_bListed = 1;
    // A bad group index is reported by the checked vector (element 0).
    if (m_pGroups) (*m_pGroups)[p->m_nGroup].Add(p);
    return p;
}


void ReportShotCap()
{
    ReportOncePerStage(STAGE_REPORT_SHOT_CAP, "Shots: %d live, further shots skipped", SHOT_LIVE_CAP);
}

void ShotList::Remove(ShotObject* pShot)
{
    if (!pShot) return;
    if (pShot->m_bListed) {
        erase(pShot->m_itSelf);
        return;
    }
    for (auto it = begin(); it != end(); ++it)
        if (it->get() == pShot) {
            erase(it);
            return;
        }
}
