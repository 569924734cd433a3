#include "game/base/SystemTextBox.h"

#include <string>

#include "datamodel/SystemData.h"
#include "game/base/GameGlobals.h"
#include "library/core/DbcsText.h"
#include "library/draw/Font.h"

namespace {

const int32_t TEXT_CELL = 16;

// Characters of the longest of the terms (a line break counts nothing). A term
// index outside the list goes through the checked list's bad-index report.
int32_t LongestTerm(int32_t nFirstTerm, int32_t nCount)
{
    int32_t nLongest = 0;
    for (int32_t i = 0; i < nCount; ++i) {
        const int32_t n = CountChars(ProjectSystemData.m_cgTerms[nFirstTerm + i].c_str());
        if (n > nLongest) nLongest = n;
    }
    return nLongest;
}

int32_t BoxWidth(int32_t nFirstTerm, int32_t nCount, int32_t bCursorRoom)
{
    return TEXT_CELL * (LongestTerm(nFirstTerm, nCount) + (bCursorRoom ? 1 : 0));
}

}  // namespace

int32_t SystemTextColumnX(int32_t nCentreX, int32_t nFirstTerm, int32_t nCount, int32_t bCursorRoom)
{
    return nCentreX - BoxWidth(nFirstTerm, nCount, bCursorRoom) / 2;
}

void DrawSystemTextBox(DDSURFACEDATA* lpDest, int32_t x, int32_t y, int32_t nFirstTerm, int32_t nCount,
                       int32_t bCursorRoom)
{
    if (nCount <= 0) return;
    // The terms are the project's own text: they are joined as they are and handed
    // to the window as an argument, so a '%' in a term is drawn, never formatted.
    std::string strText;
    for (int32_t i = 0; i < nCount; ++i) {
        if (bCursorRoom) strText += ' ';
        strText += ProjectSystemData.m_cgTerms[nFirstTerm + i];
        strText += '\n';
    }
    Font::DrawTextWindowFormat(&GameFonts[GAME_FONT_MENU], lpDest, x, y, BoxWidth(nFirstTerm, nCount, bCursorRoom),
                               TEXT_CELL * nCount, "%s", strText.c_str());
}
