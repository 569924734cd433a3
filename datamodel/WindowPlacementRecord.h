#pragma once
// The stored placement of one of the Editor's tool windows. Also found in project
// options files of old versions.
// Stream: int32 stored flag (from version 72), x, y, width, height, int32 shown
// flag (from 122); no strings.
#include <cstdint>

#include "library/core/SerializableRecord.h"

// The area a stored window is kept on: the full-screen client size of the primary
// display (SM_CXFULLSCREEN, SM_CYFULLSCREEN), asked at each read.
struct ScreenSize {
    int32_t nWidth;
    int32_t nHeight;
};
typedef ScreenSize (*ScreenSizeQuery)();
ScreenSize FullScreenClientSize();
// Replaces how the size is asked (tests give a fixed screen); null restores the
// system metrics. Returns the previous query.
ScreenSizeQuery SetScreenSizeQuery(ScreenSizeQuery pfnQuery);

class WindowPlacementRecord : public SerializableRecord {
public:
    WindowPlacementRecord();
    WindowPlacementRecord(const WindowPlacementRecord& src) = default;
    WindowPlacementRecord& operator=(const WindowPlacementRecord& src) = default;

    void RegisterFields(int32_t nVersion) override;
    // A stored corner off the current screen (another display, a smaller
    // resolution) is pulled onto it, so that the window opens where it can be seen.
    bool Read(RecordFile& file) override;

    // Stores the window's rectangle; from now on it opens there.
    void RememberWindowRect(int32_t nX, int32_t nY, int32_t nWidth, int32_t nHeight);

    int32_t m_bStored = 0;  // [72] 0: the window opens at its built-in place
    int32_t m_nX = 0;       // top-left corner on the screen
    int32_t m_nY = 0;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_bShown = 1;   // [122]
};
