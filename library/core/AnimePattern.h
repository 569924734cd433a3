#pragma once
// AnimePattern: the frame sequencer of a run-time object. It holds one pattern per
// action (standing, walking, ...), each a list of frames with a duration in ticks,
// and advances the current pattern by one tick per game frame. A control entry
// ends each pattern: hold the last frame, loop to the first, or jump to another
// pattern, or end. A locked frame refuses pattern switches until it has passed.
#include <cstdint>

#include "library/core/CheckedContainers.h"

// Control codes in the frame-number position of an entry.
const int32_t ANIME_HOLD = -1;  // stay on the entry before
const int32_t ANIME_LOOP = -2;  // continue with entry 0
const int32_t ANIME_JUMP = -3;  // start the pattern in the duration position at entry 0
const int32_t ANIME_END = -4;   // the pattern has run out: Step and Frame answer ANIME_END

struct AnimeFrame {
    int32_t m_nFrame;     // frame number, or a control code when negative
    int32_t m_nDuration;  // ticks; 0 and 1 both show the frame for one tick
    uint8_t m_cLock;      // non-zero: no pattern switch while this entry is current
};

class AnimePattern {
public:
    // Source lists: a null-terminated array of pointers, one per pattern, each to
    // triples (frame number, duration, lock) ending with the first triple whose
    // frame number is negative, which is kept as the pattern's last entry. Null:
    // nothing changes. The current pattern, entry and tick start at 0.
    void Build(const int32_t* const* ppSource);

    // Replaces every pattern by a copy of the given list (each pattern's frames
    // copied with it); the current pattern, entry and tick start at 0.
    void SetPatterns(const CheckedVector<CheckedVector<AnimeFrame>>& cgPatterns);

    // Starts the pattern at entry 0. Refused (0) while the current entry is locked,
    // unless forced; 1 when switched.
    int32_t Set(int32_t nPattern, int32_t nForce);
    // Like Set, but 1 at once without any reset when the pattern is already current.
    int32_t Change(int32_t nPattern, int32_t nForce);

    // One tick; returns the frame number to show. 0 when nothing was built.
    // ANIME_END once a pattern that ends so has run out (and on every later
    // step). A pattern that holds no frame (its first entry a control code) stays
    // where it is and shows 0.
    int32_t Step();
    // nTicks ticks at once (none for 0 or less); returns what the last Step did,
    // or Frame() when no tick ran. Stops early once the pattern has ended.
    int32_t Advance(int32_t nTicks);
    // The current entry's frame number: 0 when nothing was built or the pattern
    // holds no frame, ANIME_END when it has ended.
    int32_t Frame();

    // The duration of an entry of a pattern, readable and writable (a flow
    // stretches a frame over the command it leads into). Checked indexes.
    int32_t EntryDuration(int32_t nPattern, int32_t nEntry) const
    {
        return m_cgPattern[nPattern].LibraryAt(nEntry).m_nDuration;
    }
    void SetEntryDuration(int32_t nPattern, int32_t nEntry, int32_t nDuration)
    {
        m_cgPattern[nPattern].LibraryAt(nEntry).m_nDuration = nDuration;
    }

    int32_t Pattern() const { return m_nPattern; }
    int32_t Entry() const { return m_nEntry; }
    int32_t Tick() const { return m_nTick; }
    int32_t PatternCount() const { return m_cgPattern.Count(); }
    const CheckedVector<CheckedVector<AnimeFrame>>& Patterns() const { return m_cgPattern; }

private:
    AnimeFrame& Current();
    // After the entry has moved onto a control code: follows it to the entry to
    // show (hold, loop, jump), or stays on it (end, or a pattern without frames).
    void FollowControl();

    LibraryVector<CheckedVector<AnimeFrame>> m_cgPattern;
    int32_t m_nPattern = 0;
    int32_t m_nEntry = 0;
    int32_t m_nTick = 0;
};
