/*
 * Keeps one scroll axis's position between its limits and moves it by an automatic speed per logic
 * step. The limits are counted in 32-dot cells from the area start.
 */
#include "game/play/ScrollAxis.h"

#include <algorithm>

void ScrollAxis::Clamp()
{
    if (m_dPos < m_nMin) {
        m_dPos = m_nMin;
        m_bAtLimit = 1;
    } else if (m_dPos + m_nViewSize >= m_nMax) {
        // A view larger than the range pins at the minimum.
        m_dPos = std::max(m_nMax - m_nViewSize, m_nMin);
        m_bAtLimit = 1;
    } else {
        m_bAtLimit = 0;
    }
}

void ScrollAxis::Advance()
{
    m_dPos += m_dAutoSpeed;
    Clamp();
}

void ScrollAxis::SetAutoScroll(int32_t bOn, int32_t nTenths, int32_t nLogicSteps)
{
    if (bOn && nLogicSteps > 0) {
        // Example: 10 tenths over 2 logic steps gives 0.5 per step.
        m_dAutoSpeed = nTenths * 0.1 / nLogicSteps;
        m_bAuto = 1;
    } else {
        m_dAutoSpeed = 0.0;
        m_bAuto = 0;
    }
}

void ScrollAxis::SetLimits(int32_t nFirst, int32_t nLast, int32_t bUseFirst, int32_t bUseLast)
{
    m_nMin = bUseFirst ? m_nAreaStart + 32 * nFirst : m_nAreaStart;
    m_nMax = bUseLast ? std::max(m_nAreaStart + 32 * (nLast + 1), m_nMin) : m_nAreaEnd;
}

int32_t HalvingsToZero(int32_t n)
{
    int32_t nCount = 0;
    // A negative input counts as 32 through the unsigned view; 5 gives 3.
    for (uint32_t u = static_cast<uint32_t>(n); u; u >>= 1) ++nCount;
    return nCount;
}
