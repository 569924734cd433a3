#include "library/core/AnimePattern.h"

void AnimePattern::Build(const int32_t* const* ppSource)
{
    if (!ppSource) return;
    m_cgPattern.clear();
    m_nPattern = 0;
    m_nEntry = 0;
    m_nTick = 0;
    for (const int32_t* const* pp = ppSource; *pp; ++pp) {
        CheckedVector<AnimeFrame> cgFrames;
        for (const int32_t* p = *pp;; p += 3) {
            AnimeFrame frame;
            frame.m_nFrame = p[0];
            frame.m_nDuration = p[1];
            frame.m_cLock = static_cast<uint8_t>(p[2] & 0xFF);
            cgFrames.push_back(frame);
            if (frame.m_nFrame < 0) break;
        }
        m_cgPattern.push_back(cgFrames);
    }
}

void AnimePattern::SetPatterns(const CheckedVector<CheckedVector<AnimeFrame>>& cgPatterns)
{
    m_nPattern = 0;
    m_nEntry = 0;
    m_nTick = 0;
    if (&cgPatterns == &m_cgPattern) return;  // its own list: nothing to copy
    m_cgPattern.clear();
    m_cgPattern.assign(cgPatterns.begin(), cgPatterns.end());
}

AnimeFrame& AnimePattern::Current()
{
    return m_cgPattern[m_nPattern].LibraryAt(m_nEntry);
}

int32_t AnimePattern::Set(int32_t nPattern, int32_t nForce)
{
    // Nothing built means nothing is locked.
    if (!nForce && !m_cgPattern.empty() && Current().m_cLock) return 0;
    m_nPattern = nPattern;
    m_nEntry = 0;
    m_nTick = 0;
    return 1;
}

int32_t AnimePattern::Change(int32_t nPattern, int32_t nForce)
{
    if (nPattern == m_nPattern) return 1;
    return Set(nPattern, nForce);
}

int32_t AnimePattern::Step()
{
    if (m_cgPattern.empty()) return 0;
    // A control entry is current only when the pattern has ended or holds no
    // frame: nothing moves then.
    if (Current().m_nFrame < 0) return Frame();
    if (++m_nTick >= Current().m_nDuration) {
        m_nTick = 0;
        ++m_nEntry;
        FollowControl();
    }
    return Frame();
}

void AnimePattern::FollowControl()
{
    const AnimeFrame& next = Current();
    if (next.m_nFrame == ANIME_JUMP) {
        Set(next.m_nDuration, 1);
    } else if (next.m_nFrame == ANIME_LOOP) {
        // Entry 0 holds the first frame, unless the pattern has none.
        if (m_cgPattern[m_nPattern].LibraryAt(0).m_nFrame >= 0) m_nEntry = 0;
    } else if (next.m_nFrame == ANIME_HOLD) {
        if (m_nEntry > 0) --m_nEntry;
    }
}

int32_t AnimePattern::Advance(int32_t nTicks)
{
    int32_t nFrame = Frame();
    for (int32_t i = 0; i < nTicks && nFrame != ANIME_END; ++i) nFrame = Step();
    return nFrame;
}

int32_t AnimePattern::Frame()
{
    if (m_cgPattern.empty()) return 0;
    const int32_t nFrame = Current().m_nFrame;
    if (nFrame >= 0 || nFrame == ANIME_END) return nFrame;
    return 0;  // a pattern without frames shows nothing of its control code
}
