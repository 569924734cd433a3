/*
 * Handles a tool window's stored placement. The fields it registers depend on the file version,
 * and the window corner is clamped onto the current screen after each read. The screen size comes
 * from a replaceable function pointer that defaults to the system metrics.
 */
#include "datamodel/WindowPlacementRecord.h"

#include <windows.h>

#include "library/core/AppState.h"

namespace {
const int32_t VERSION_STORED_FLAG = 72;
const int32_t VERSION_SHOWN_FLAG = 122;

ScreenSize SystemScreenSize()
{
    return ScreenSize{GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN)};
}

ScreenSizeQuery s_pfnScreenSize = SystemScreenSize;
}  // namespace

ScreenSize FullScreenClientSize()
{
    return s_pfnScreenSize();
}

ScreenSizeQuery SetScreenSizeQuery(ScreenSizeQuery pfnQuery)
{
    ScreenSizeQuery pfnOld = s_pfnScreenSize;
    // Null restores the system query, so s_pfnScreenSize is never null and FullScreenClientSize
    // calls it unchecked.
    s_pfnScreenSize = pfnQuery ? pfnQuery : SystemScreenSize;
    return pfnOld;
}

WindowPlacementRecord::WindowPlacementRecord()
{
    RegisterFields(DATA_VERSION);
}

void WindowPlacementRecord::RegisterFields(int32_t nVersion)
{
    ClearFields();
    // A version-71 file registers five fields. From version 122 on, a file registers all six.
    if (nVersion >= VERSION_STORED_FLAG) AddField4(&m_bStored, 1);
    AddField4(&m_nX, 1);
    AddField4(&m_nY, 1);
    AddField4(&m_nWidth, 1);
    AddField4(&m_nHeight, 1);
    if (nVersion >= VERSION_SHOWN_FLAG) AddField4(&m_bShown, 1);
}

bool WindowPlacementRecord::Read(RecordFile& file)
{
    if (!SerializableRecord::Read(file)) return false;
    ScreenSize screen = FullScreenClientSize();
    // Only the corner is pulled inside. Width and height stay as stored.
    ClampInt(m_nX, 0, screen.nWidth);
    ClampInt(m_nY, 0, screen.nHeight);
    return true;
}

void WindowPlacementRecord::RememberWindowRect(int32_t nX, int32_t nY, int32_t nWidth, int32_t nHeight)
{
    m_nX = nX;
    m_nY = nY;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_bStored = 1;
}
