/*
 * Finds the value of one key in a text file of "key=value" lines.
 */
#include "game/shell/SystemIniSettings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int32_t ReadIniNumber(const char* szPath, const char* szKey, int32_t& nValue)
{
    FILE* fp = fopen(szPath, "rb");
    if (!fp) return 0;
    char szLine[2048];
    int32_t nFound = 0;
    while (!nFound && fgets(szLine, sizeof szLine, fp)) {
        // Blanks and carriage returns are not part of a key.
        char szLineKey[64] = {};
        size_t n = 0;
        const char* p = szLine;
        for (; *p && *p != '=' && *p != '\n'; ++p) {
            if (*p == ' ' || *p == '\t' || *p == '\r') continue;
            // A key longer than 63 characters is cut to 63.
            if (n + 1 < sizeof szLineKey) szLineKey[n++] = *p;
        }
        // Lines without '=' are skipped.
        if (*p != '=' || strcmp(szLineKey, szKey) != 0) continue;
        // A value with no digits reads as 0 and still counts as found.
        nValue = static_cast<int32_t>(strtol(p + 1, nullptr, 10));
        nFound = 1;
    }
    fclose(fp);
    return nFound;
}
