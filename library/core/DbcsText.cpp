/*
 * Counts characters of code-page text, stepping over a lead and trail byte pair as one character.
 */
#include "library/core/DbcsText.h"

#include <mbctype.h>

bool IsDbcsPair(const char* p)
{
    if (!p || !p[0]) return false;
    return _ismbblead(static_cast<unsigned char>(p[0])) && p[1] &&
           _ismbbtrail(static_cast<unsigned char>(p[1]));
}

int32_t CountChars(const char* szText)
{
    if (!szText) return 0;
    int32_t nCount = 0;
    for (const char* p = szText; *p;) {
        if (IsDbcsPair(p)) {
            p += 2;
            ++nCount;
        } else {
            // Example: "a\nb" counts 2; a lead byte without a trail after it counts as one.
            if (*p != '\n') ++nCount;
            ++p;
        }
    }
    return nCount;
}
