#pragma once
// Reading definitions as stored. A character definition kept inside a player's
// file (the status stock of a save, a replay) is a snapshot: it must come back
// with exactly the values it was written with, whatever palettes happen to be
// loaded and whether or not the program plays a test play. While a
// ReadAsStoredScope lives on a thread, definitions read on that thread take no
// inheritance from the palettes and keep their test-play-only flows.
#include <cstdint>

class ReadAsStoredScope {
public:
    ReadAsStoredScope();
    ~ReadAsStoredScope();
    ReadAsStoredScope(const ReadAsStoredScope&) = delete;
    ReadAsStoredScope& operator=(const ReadAsStoredScope&) = delete;
};

// True while a ReadAsStoredScope lives on the calling thread.
bool ReadingAsStored();
