/*
 * Runs a scene's Init once, then calls the current state through its table of member-function
 * pointers.
 */
#include "game/base/Scene.h"

#include "game/base/GameGuard.h"
#include "library/core/CheckedContainers.h"

void Scene::RunStates()
{
    if (m_nState == -1) {
        RunGuarded([this] { Init(); });
        m_nState = 0;
    }
    if (!m_pfnStates || m_nStateCount <= 0) return;
    int32_t nState = m_nState;
    // The bad state runs as 0, but m_nState keeps its bad value.
    if (nState < 0 || nState >= m_nStateCount) {
        ReportBadIndex('V', nState, m_nStateCount, static_cast<int32_t>(sizeof(StateFunction)));
        nState = 0;
    }
    (this->*m_pfnStates[nState])();
}
