#include "game/shell/SystemIniSettings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int32_t ReadShowFpsSetting(const char* szPath, SystemIniSettings& settings)
{
    FILE* fp = fopen(szPath, "rb");
    if (!fp) return 0;
    char szLine[2048];
    int32_t nFound = 0;
    while (!nFound && fgets(szLine, sizeof szLine, fp)) {
        // Blanks and carriage returns are not part of a key.
        char szKey[64] = {};
        size_t n = 0;
        const char* p = szLine;
        for (; *p && *p != '=' && *p != '\n'; ++p) {
            if (*p == ' ' || *p == '\t' || *p == '\r') continue;
            if (n + 1 < sizeof szKey) szKey[n++] = *p;
        }
        if (*p != '=' || strcmp(szKey, "ShowFps") != 0) continue;
        settings.nShowFps = static_cast<int32_t>(strtol(p + 1, nullptr, 10));
        nFound = 1;
    }
    fclose(fp);
    return nFound;
}
