// The ranking window and the result tally, drawn with the menu font.
#include <algorithm>
#include <string>

#include "datamodel/SystemData.h"
#include "game/base/StageLoading.h"
#include "game/base/FreePlay.h"
#include "game/base/GameGlobals.h"
#include "game/base/NumberText.h"
#include "game/base/Ranking.h"
#include "game/base/SaveData.h"
#include "game/base/SceneManager.h"
#include "game/base/SystemTextBox.h"
#include "library/core/DbcsText.h"
#include "library/draw/DrawBlit.h"

namespace {

// One character cell in pixels; every column and line of both windows is a multiple of it.
const int32_t CELL = 16;
const int32_t SURFACE_ACCESSORY = 49;  // bmp\Accessory.bmp
const int32_t SIGN_X = 16;             // the new-result sign in Accessory.bmp
const int32_t SIGN_Y = 48;
const int32_t RANKING_FRAME_WIDTH = 270;
const int32_t RANKING_FRAME_HEIGHT = 350;
const int32_t TERM_RANKING_HEADER = 5;  // terms 5..9: the kinds' headers
const int32_t TERM_SWITCH_HINT = 24;
const int32_t CLEAR_TIME_WIDTH = 8;     // "mm:ss.hh"

Font& MenuFont()
{
    return GameFonts[GAME_FONT_MENU];
}

const std::string& KindHeader(int32_t nKind)
{
    return ProjectSystemData.m_cgTerms[TERM_RANKING_HEADER + nKind];
}

// Copies the 16 by 16 new-result sign from the accessory surface to (x, y), the left column of a
// line.
void DrawSign(DDSURFACEDATA* lpDest, int32_t x, int32_t y)
{
    DDBlt(lpDest, x, y, CELL, CELL, &GameSurfaces[SURFACE_ACCESSORY], SIGN_X, SIGN_Y, 1);
}

}  // namespace

void Ranking::Draw(DDSURFACEDATA* lpDest, int32_t x, int32_t y, int32_t nKind, int32_t nHighlight)
{
    Font& font = MenuFont();
    font.DrawWindowFrame(lpDest, x + 1, y + 1, RANKING_FRAME_WIDTH, RANKING_FRAME_HEIGHT);
    font.DrawFormat(lpDest, x, y, "ランキング    %s", KindHeader(nKind).c_str());
    // The value column is as wide as the top row's value, and each other value ends in column
    // nWidth + 9: for a top value of 12345 and a row value of 980, the row starts at x + 16 × (5 +
    // 9 − 3) = x + 176 and ends at column 14, as 12345 does.
    const int32_t nWidth = nKind == RANKING_CLEAR_TIME ? CLEAR_TIME_WIDTH : DigitCount(m_vEntries[0].m_nValue);
    // Rows count from 1, so row n sits n cells below the header line at y; an empty row is skipped
    // but keeps its line, so numbers match positions.
    for (int32_t nRow = 1; nRow <= m_vEntries.Count(); ++nRow) {
        const RankingEntryRecord& entry = m_vEntries[nRow - 1];
        if (!entry.m_bValid) continue;
        const int32_t nRowY = y + CELL * nRow;
        font.DrawFormat(lpDest, x + CELL, nRowY, "%d", static_cast<int>(nRow));
        font.DrawFormat(lpDest, x + 4 * CELL, nRowY, "%s", entry.m_strName.c_str());
        if (nKind == RANKING_CLEAR_TIME)
            font.DrawFormat(lpDest, x + 9 * CELL, nRowY, "%s", TimeText(entry.m_nValue).c_str());
        else
            font.DrawFormat(lpDest, x + CELL * (nWidth + 9 - DigitCount(entry.m_nValue)), nRowY, "%d",
                            static_cast<int>(entry.m_nValue));
    }
    // The hint appears only when the play mode keeps at least two rankings, centred on x + 136: a
    // six-character hint is 96 pixels wide and starts at x + 88.
    if (ProjectSystemData.RankingCount(g_SceneManager.m_nPlayMode) >= 2) {
        const std::string& strHint = ProjectSystemData.m_cgTerms[TERM_SWITCH_HINT];
        const int32_t nHalf = CELL * CountChars(strHint.c_str()) / 2;
        font.DrawFormat(lpDest, x + 136 - nHalf, y + 336, "%s", strHint.c_str());
    }
    // nHighlight counts rows from 0, so the sign lands on the line of row number nHighlight + 1,
    // left of that number.
    if (nHighlight >= 0) DrawSign(lpDest, x, y + CELL * (nHighlight + 1));
}

void RankingSetRecord::DrawRanking(DDSURFACEDATA* lpDest, int32_t x, int32_t y, int32_t nKind, int32_t nHighlight)
{
    m_vRankings[nKind].Draw(lpDest, x, y, nKind, nHighlight);
}

namespace {

// A kind is tallied when the stage keeps it and either the Game was started with
// the stage or the play mode keeps it too.
bool TalliesKind(int32_t nKind)
{
    const CheckedVector<int32_t>& cgStage = CurrentStage.m_cgRankingFlags;
    // A kind past the stage's flag list counts as not kept.
    if (nKind >= cgStage.Count() || !cgStage[nKind]) return false;
    if (bStartupStage) return true;
    const int32_t nMode = g_SceneManager.m_nPlayMode;
    if (nMode < 0 || nMode >= ProjectSystemData.m_cgRankings.Count()) return false;
    const CheckedVector<int8_t>& cgKinds = ProjectSystemData.m_cgRankings[nMode].m_cgKinds;
    return nKind < cgKinds.Count() && cgKinds[nKind] != 0;
}

int32_t TallyValue(int32_t nKind)
{
    switch (nKind) {
    case RANKING_SCORE: return g_SaveData.m_nTotalScore;
    case RANKING_TIME_LEFT: return g_SaveData.m_nSumTimeLeft;
    case RANKING_CLEAR_TIME: return g_SaveData.m_nSumPlayTime;
    case RANKING_HP_LEFT: return g_SaveData.m_nSumHpLeft;
    default: return g_SaveData.m_nSumSpLeft;
    }
}

}  // namespace

void DrawResultTally(DDSURFACEDATA* lpDest, int32_t x, int32_t y, const CheckedVector<int32_t>& cgNewRows)
{
    // The first pass measures nShown lines, nLabel the widest header in characters, and nValue the
    // widest value in characters (at least 1, clear times 8).
    int32_t nShown = 0;
    int32_t nLabel = 0;
    int32_t nValue = 1;
    for (int32_t k = 0; k < RANKING_COUNT; ++k) {
        if (!TalliesKind(k)) continue;
        ++nShown;
        nLabel = std::max(nLabel, CountChars(KindHeader(k).c_str()));
        nValue = std::max(nValue, k == RANKING_CLEAR_TIME ? CLEAR_TIME_WIDTH : DigitCount(TallyValue(k)));
    }
    if (nShown == 0) return;
    Font& font = MenuFont();
    // Width in cells is a margin, the labels, a gap, the values and one more: a 3-character label
    // with 12345 gives 3 + 5 + 3 = 11 cells, 176 pixels, and each shown kind adds a 16-pixel line.
    font.DrawWindowFrame(lpDest, x, y, CELL * (nValue + nLabel + 3), CELL * nShown);
    int32_t nLine = 0;
    for (int32_t k = 0; k < RANKING_COUNT; ++k) {
        if (!TalliesKind(k)) continue;
        const int32_t nLineY = y + CELL * nLine++;
        font.DrawFormat(lpDest, x + CELL, nLineY, "%s", KindHeader(k).c_str());
        if (k == RANKING_CLEAR_TIME)
            font.DrawFormat(lpDest, x + CELL + CELL * (nLabel + 1), nLineY, "%s", TimeText(TallyValue(k)).c_str());
        else
            font.DrawFormat(lpDest, x + 2 * CELL + CELL * nLabel, nLineY, "%d", static_cast<int>(TallyValue(k)));
    }
    // The new-record signs (one entry per kind) on the lines of their kinds.
    nLine = 0;
    // This pass skips the same kinds as the drawing pass, so nLine matches the lines drawn;
    // cgNewRows is indexed by kind, not by line, and a kind beyond its end gets no sign.
    for (int32_t k = 0; k < RANKING_COUNT; ++k) {
        if (!TalliesKind(k)) continue;
        if (k < cgNewRows.Count() && cgNewRows[k] != -1) DrawSign(lpDest, x, y + CELL * nLine);
        ++nLine;
    }
}
