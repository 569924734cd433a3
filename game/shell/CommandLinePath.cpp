#include "game/shell/CommandLinePath.h"

#include <string>

namespace {
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}
}  // namespace

int32_t CommandLineToPath(const char* szCommandLine, char* szPath, size_t nSize)
{
    if (!szPath || nSize == 0) return 0;
    szPath[0] = '\0';
    if (!szCommandLine) return 0;
    // A quote is never part of a Windows path; a Shift-JIS trail byte is never '"'.
    std::string strPath;
    for (const char* p = szCommandLine; *p; ++p)
        if (*p != '"') strPath += *p;
    size_t nFirst = 0;
    while (nFirst < strPath.size() && IsBlank(strPath[nFirst])) ++nFirst;
    size_t nEnd = strPath.size();
    while (nEnd > nFirst && IsBlank(strPath[nEnd - 1])) --nEnd;
    if (nEnd == nFirst || nEnd - nFirst >= nSize) return 0;
    strPath.copy(szPath, nEnd - nFirst, nFirst);
    szPath[nEnd - nFirst] = '\0';
    return 1;
}
