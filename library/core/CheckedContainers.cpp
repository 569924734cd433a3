/*
 * Implements the bad-index report and the swappable ending: the program path runs the installed
 * ending, the library path always reports and requests the fatal close, and both answer with the
 * installed bNeverRaise.
 */
#include "library/core/CheckedContainers.h"

#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/core/StringUtil.h"

void WriteBadIndexReport(char cKind, int32_t nIndex, int32_t nSize, int32_t nElementSize)
{
    std::string text;
    FormatString(text, cKind == 'L' ? "err L[%d] ( %d , %d )" : "err V[%d] ( %d , %d )",
                 nIndex, nSize, nElementSize);
    EcLogLine(text.c_str());
    ReportLog("%s", text.c_str());
}

void ReportBadIndex(char cKind, int32_t nIndex, int32_t nSize, int32_t nElementSize)
{
    WriteBadIndexReport(cKind, nIndex, nSize, nElementSize);
    RequestFatalClose();
}

namespace {
BadIndexEnding g_Ending = {ReportBadIndex, false};
}  // namespace

BadIndexEnding SetBadIndexEnding(const BadIndexEnding& ending)
{
    const BadIndexEnding previous = g_Ending;
    // A null end function restores ReportBadIndex; bNeverRaise is taken as given.
    g_Ending.pfnEnd = ending.pfnEnd ? ending.pfnEnd : ReportBadIndex;
    g_Ending.bNeverRaise = ending.bNeverRaise;
    return previous;
}

bool EndProgramBadIndex(char cKind, int32_t nIndex, int32_t nSize, int32_t nElementSize)
{
    g_Ending.pfnEnd(cKind, nIndex, nSize, nElementSize);
    return g_Ending.bNeverRaise;
}

bool EndLibraryBadIndex(char cKind, int32_t nIndex, int32_t nSize, int32_t nElementSize)
{
    ReportBadIndex(cKind, nIndex, nSize, nElementSize);
    // The library path ends its own way but still follows the program's choice on raising.
    return g_Ending.bNeverRaise;
}
