// The status window across the top of the play screen (scores, HP and SP gauges,
// lives) and the seconds of the time limit.
#include <cstdio>

#include "game/play/PlayScene.h"
#include "game/base/StageLoading.h"
#include "game/base/GameGlobals.h"
#include "game/base/SaveData.h"
#include "datamodel/SystemData.h"
#include "library/core/DbcsText.h"
#include "library/core/Timing.h"
#include "library/draw/DrawBlit.h"

namespace {
// Top of the icons, captions and numbers within the 20-dot status bar.
const int32_t STATUS_Y = 3;
const int32_t ICON = 16;
const int32_t GAUGE_WIDTH = 50, GAUGE_HEIGHT = 16;
const int32_t GAUGE_THIN = 16;   // a fill this wide or narrower has its own picture
const int32_t SURFACE_STATUS_BAR = 46, SURFACE_ACCESSORY = 49, SURFACE_WORD = 51;
const int32_t SYSTEM_SOUND_TIME_WARNING = 13;
const char* const INFINITE_MARK = "∞";

struct GaugePictures {
    int32_t nIconX, nFrameX;
};
// Indexed by j - STATUS_HP, so HP comes first. nIconX is the icon's source x in row 32 of the
// accessory surface; nFrameX is the source x of the gauge frame (row 128) and its fills (rows 144
// and 160).
const GaugePictures Gauges[2] = {{32, 0}, {48, 64}};  // HP, SP

// An icon takes 16 dots; a caption takes 16 dots per character as CountChars counts them, so a
// three-character caption is 48 dots.
int32_t LabelWidth(const StatusItemEntry& item)
{
    return item.m_bShowSymbol ? ICON : CountChars(item.m_strCaption.c_str()) * 16;
}

// HP and SP add the 50-dot gauge after the label; every other item adds 16 dots per digit in
// m_nDigits.
int32_t ItemWidth(const StatusItemEntry& item, int32_t j)
{
    return LabelWidth(item) + (j == STATUS_HP || j == STATUS_SP ? GAUGE_WIDTH : item.m_nDigits * 16);
}

// The fill of a gauge: value x 50 / maximum, nothing for a maximum of 0 or less.
int32_t GaugeFill(int32_t nValue, int32_t nMax)
{
    if (nMax <= 0 || nValue <= 0) return 0;
    // The 64-bit product keeps a large HP from overflowing. For example, 30 of 120 gives 30 * 50 /
    // 120 = 12 dots, and a value above the maximum is capped at the full 50.
    const int64_t nFill = static_cast<int64_t>(nValue) * GAUGE_WIDTH / nMax;
    return static_cast<int32_t>(nFill > GAUGE_WIDTH ? GAUGE_WIDTH : nFill);
}

DDSURFACEDATA* Accessory()
{
    return &GameSurfaces[SURFACE_ACCESSORY];
}
}  // namespace

// Both come back 0 when there is no hero; any item other than HP reads SP.
void PlayScene::StatusGauge(int32_t nItem, int32_t& nValue, int32_t& nMax) const
{
    nValue = nMax = 0;
    const Hero* pHero = PlayerHero();
    if (!pHero) return;
    if (nItem == STATUS_HP) {
        nValue = pHero->m_nHp;
        nMax = pHero->m_Def.m_nHP;
    } else {
        nValue = pHero->m_nSp;
        nMax = pHero->m_Def.m_nSP;
    }
}

void PlayScene::DrawStatusWindow(DDSURFACEDATA* lpSurface)
{
    const CheckedVector<StatusItemEntry>& items = ProjectSystemData.m_cgStatusItems;
    // Entries past STATUS_ITEM_COUNT are never drawn.
    const int32_t nCount = items.Count() < STATUS_ITEM_COUNT ? items.Count() : STATUS_ITEM_COUNT;
    int32_t nEnabled = 0, nWidths = 0;
    for (int32_t j = 0; j < nCount; ++j) {
        if (!items[j].m_bShow) continue;
        ++nEnabled;
        nWidths += ItemWidth(items[j], j);
    }
    // Neither the bar's background nor any item is drawn when no item is shown or the stage hides
    // the status.
    if (nEnabled == 0 || !CurrentStage.m_bShowStatus) return;
    // The free width of 638 dots is split into nEnabled + 1 equal gaps: one before, one between
    // each pair of items and one after. Two items of 100 dots give (638 - 200) / 3 = 146.
    const int32_t nGap = (638 - nWidths) / (nEnabled + 1);
    DDBlt(lpSurface, 0, 0, 640, 20, &GameSurfaces[SURFACE_STATUS_BAR], 0, 0, 0);
    Font& font = GameFonts[1];
    int32_t x = nGap;
    for (int32_t j = 0; j < nCount; ++j) {
        const StatusItemEntry& item = items[j];
        if (!item.m_bShow) continue;
        const char* szLabel = item.m_strCaption.c_str();
        switch (j) {
        case STATUS_WORLD_SCORE:
        case STATUS_SCORE: {
            const int32_t nScore = j == STATUS_WORLD_SCORE ? g_SaveData.m_nTotalScore : g_SaveData.m_nScore;
            if (item.m_bShowSymbol) {
                // The score icons sit side by side in row 32, at j * ICON, so the source follows
                // the item's index.
                DDBlt(lpSurface, x, STATUS_Y, ICON, ICON, Accessory(), j * ICON, 32, 1);
                font.DrawFormat(lpSurface, x + ICON, STATUS_Y, "%d", nScore);
            } else {
                font.DrawFormat(lpSurface, x, STATUS_Y, "%s%d", szLabel, nScore);
            }
            break;
        }
        case STATUS_HP:
        case STATUS_SP: {
            const GaugePictures& g = Gauges[j - STATUS_HP];
            if (item.m_bShowSymbol) DDBlt(lpSurface, x, STATUS_Y, ICON, ICON, Accessory(), g.nIconX, 32, 1);
            else font.DrawFormat(lpSurface, x, STATUS_Y, "%s", szLabel);
            const int32_t gx = x + LabelWidth(item);
            DDBlt(lpSurface, gx, STATUS_Y, GAUGE_WIDTH, GAUGE_HEIGHT, Accessory(), g.nFrameX, 128, 1);
            int32_t nValue, nMax;
            StatusGauge(j, nValue, nMax);
            const int32_t nFill = GaugeFill(nValue, nMax);
            // A fill wider than GAUGE_THIN is taken from row 144; a narrower one comes from row
            // 160.
            if (nFill > 0)
                DDBlt(lpSurface, gx, STATUS_Y, nFill, GAUGE_HEIGHT, Accessory(), g.nFrameX,
                      nFill > GAUGE_THIN ? 144 : 160, 1);
            // The number is drawn in font 0 at y 6, starting at the item's left edge over its
            // label.
            if (item.m_bShowValue) GameFonts[0].DrawFormat(lpSurface, x, 6, "%d", nValue);
            break;
        }
        // Every item index other than the scores, HP and SP shows the lives left.
        default: {
            const int32_t nLives = g_SaveData.m_nLivesLeft;
            const bool bInfinite = nLives == UNLIMITED_LIVES;
            if (item.m_bShowSymbol) {
                DDBlt(lpSurface, x, STATUS_Y, ICON, ICON, Accessory(), 64, 32, 1);
                if (bInfinite) font.Draw(lpSurface, x + ICON, STATUS_Y, INFINITE_MARK, 0);
                else font.DrawFormat(lpSurface, x + ICON, STATUS_Y, "%d", nLives);
            } else if (bInfinite) {
                font.DrawFormat(lpSurface, x, STATUS_Y, "%s%s", szLabel, INFINITE_MARK);
            } else {
                font.DrawFormat(lpSurface, x, STATUS_Y, "%s%d", szLabel, nLives);
            }
            break;
        }
        }
        // The step uses the same ItemWidth as the total above, so the gaps computed there come out
        // as laid out here.
        x += ItemWidth(item, j) + nGap;
    }
}

void PlayScene::DrawTimeLimit(DDSURFACEDATA* lpSurface, int32_t bStepStatus)
{
    // SetStage stops the time for a stage without a time limit, so no countdown is drawn for it.
    if (m_bTimeStopped) return;
    // Three digits of 32x32 number pictures from row 160 of the word surface, at (272, 24).
    DDBltNumber(lpSurface, 272, 24, 32, 32, &GameSurfaces[SURFACE_WORD], 0, 160, 1, m_nTimeLeft, 3, 0);
    // The warning sounds once a second: on the frame the shared divider restarts.
    if (bStepStatus && m_nTimeLeft > 0 && m_nTimeLeft <= CurrentStage.m_nWarningTime && EveryNth(2, 0))
        PlaySystemSound(SYSTEM_SOUND_TIME_WARNING);
}
