/*
 * Text objects of the play scene: message windows, character chips and lives icons on the screen,
 * and timers that only count down. The constructor expands '#' variable codes in the text and
 * measures the result; a window then renders it once onto a work surface taken from the message
 * window surface list. Each frame, Draw counts down a timed object and finds its position from the
 * placement kind: the screen, the stage, or an owner character found by id. It then copies or
 * zooms the window, or draws the chip or icon. Draw returns 1 when the object is to be erased from
 * the scene's text list; PushTextObject adds an object and returns its id, and RemoveTextObject
 * removes one by that id.
 */
#include "game/play/TextObject.h"

#include <mbctype.h>

#include <cstdlib>
#include <string>

#include "game/play/CharacterLists.h"
#include "game/play/GraphicSource.h"
#include "game/play/PlayScene.h"
#include "game/base/GameGlobals.h"
#include "game/base/SaveData.h"
#include "game/base/SceneManager.h"
#include "game/base/SystemTextBox.h"
#include "library/core/AppState.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/Font.h"

namespace {

// The ids of text objects, counted on the game thread.
int32_t g_nNextTextId = 1;

const int32_t SURFACE_ACCESSORY = 49;  // bmp\Accessory.bmp
const int32_t LIVES_ICON_X = 0, LIVES_ICON_Y = 48, ICON_SIZE = 16;
const int32_t SCREEN_W = 640, SCREEN_H = 480, STATUS_TOP = 20;
// The highest variable number a code may name; numbers 0 and above 255 make a code invalid.
const int32_t VARIABLE_LAST = 255;
const int32_t MOST_DIGITS = 10;

// One '#' code as read: the variable, the options and where it ends.
struct VariableCode {
    // Set by a 'C' or 'S' before the '_'. When both are set, CodeValue reads the common variable.
    bool bCommon = false, bStage = false;
    // Counts every digit of the number, even those past the 1000 hold, so Valid can require at
    // least one.
    int32_t nDigits = 0;
    int32_t nNumber = 0;  // held at 1000 once larger, so long runs cannot overflow
    // Each width digit after '_' overwrites the one before, so "_12" gives a width of 2.
    int32_t nWidth = 0;
    bool bZeros = false, bPlus = false;
    size_t nEnd = 0;      // one past the code (its ending '.' included)

    // "#C5." names common variable 5. "#5." names no kind, and "#S0." or "#S300." is out of range:
    // all of these are invalid.
    bool Valid() const { return (bCommon || bStage) && nDigits > 0 && nNumber >= 1 && nNumber <= VARIABLE_LAST; }
};

// Reading starts after the '#'. Before a '_' it takes number digits, 'C' and 'S'; after the '_' it
// takes width digits, 'Z' and 'P'. The first other character ends the code, and a '.' there is
// consumed. For example, "#S12_3Z." gives stage variable 12, width 3, zeros kept, and nEnd just
// past the '.'.
VariableCode ReadCode(const std::string& s, size_t nHash)
{
    VariableCode code;
    bool bOptions = false;
    size_t i = nHash + 1;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            if (bOptions) {
                code.nWidth = c - '0';
            } else {
                ++code.nDigits;
                if (code.nNumber < 1000) code.nNumber = code.nNumber * 10 + (c - '0');
            }
        } else if (!bOptions && (c == 'C' || c == 'c')) {
            code.bCommon = true;
        } else if (!bOptions && (c == 'S' || c == 's')) {
            code.bStage = true;
        } else if (!bOptions && c == '_') {
            bOptions = true;
        } else if (bOptions && (c == 'Z' || c == 'z')) {
            code.bZeros = true;
        } else if (bOptions && (c == 'P' || c == 'p')) {
            code.bPlus = true;
        } else {
            if (c == '.') ++i;
            break;
        }
    }
    code.nEnd = i;
    return code;
}

// The value's text: the sign, then the absolute value in at least nWidth digits,
// leading zeros turned to spaces unless kept (the last digit always stays).
std::string FormatValue(int32_t nValue, const VariableCode& code)
{
    // Widening to 64 bits lets the absolute value of INT32_MIN fit.
    const int64_t nAbs = nValue < 0 ? -static_cast<int64_t>(nValue) : nValue;
    std::string digits = std::to_string(nAbs);
    int32_t nCount = static_cast<int32_t>(digits.size());
    if (nCount > MOST_DIGITS) nCount = MOST_DIGITS;
    // With value 7 and width 3 the digits become "007", shown as "  7", or "007" with Z; -7 comes
    // out as "-  7".
    if (code.nWidth >= nCount) nCount = code.nWidth;
    if (static_cast<int32_t>(digits.size()) < nCount) digits.insert(0, nCount - digits.size(), '0');
    if (!code.bZeros) {
        for (size_t k = 0; k + 1 < digits.size() && digits[k] == '0'; ++k) digits[k] = ' ';
    }
    if (nValue < 0) return "-" + digits;
    return code.bPlus ? "+" + digits : digits;
}

// The value of a code's variable; false when there is none to read.
bool CodeValue(const VariableCode& code, int32_t& nValue)
{
    // Common variables come from the save data. Stage variables need a play scene, so there is no
    // value without one.
    if (code.bCommon) {
        nValue = g_SaveData.m_vCommonVars[code.nNumber];
        return true;
    }
    if (!g_pPlayScene) return false;
    nValue = g_pPlayScene->m_vStageVars[code.nNumber];
    return true;
}

}  // namespace

TextObject::TextObject(int32_t nKind, const char* szText, int32_t nChipKind, int32_t nChip, int32_t nChipFrame,
                       int32_t nPlace, int32_t nCellX, int32_t nCellY, int32_t nOffsetX, int32_t nOffsetY,
                       int32_t bKeepOnScreen, int32_t nShowMode, int32_t nFrames, int32_t bCountWhileWaiting,
                       int32_t nOwnerId, int32_t bPreviousOpen, int32_t bExpandCodes)
    : m_nKind(nKind), m_sText(szText), m_nChipKind(nChipKind), m_nChip(nChip), m_nChipFrame(nChipFrame),
      m_nPlace(nPlace), m_nCellX(nCellX), m_nCellY(nCellY), m_nOffsetX(nOffsetX), m_nOffsetY(nOffsetY),
      m_bKeepOnScreen(bKeepOnScreen), m_nShowMode(nShowMode), m_nOwnerId(nOwnerId), m_nTimeLeft(nFrames),
      m_bCountWhileWaiting(bCountWhileWaiting)
{
    // Ids start at 1 and grow by one for each text object made.
    m_nId = g_nNextTextId++;
    // Codes are expanded before Measure, so the window is sized for the expanded text.
    if (bExpandCodes) ExpandCodes(m_sText);
    Measure();
    // Only a window shown until a key, with no window open before it, zooms in; m_dZoom counts its
    // draws.
    m_bZoomIn = (nShowMode == TEXT_SHOW_UNTIL_KEY && !bPreviousOpen) ? 1 : 0;
    m_dZoom = 0.0;
    if (m_nKind == TEXT_KIND_WINDOW) CreateSurface();
}

TextObject::~TextObject()
{
    // Does nothing for an object that never got a surface.
    ReleaseSurface();
}

void TextObject::ExpandCodes(StringEx& sText)
{
    // The codes are replaced in a std::string copy, which is written back once at the end.
    std::string s = sText.SafeCStr();
    for (size_t i = 0; i < s.size();) {
        // The byte after a lead byte is never a code's '#', whatever it is.
        if (_ismbblead(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) {
            i += 2;
            continue;
        }
        if (s[i] != '#') {
            ++i;
            continue;
        }
        const VariableCode code = ReadCode(s, i);
        int32_t nValue = 0;
        // An invalid code, or one with no value to read, is skipped whole and left in the text as
        // written.
        if (!code.Valid() || !CodeValue(code, nValue)) {
            i = code.nEnd;
            continue;
        }
        const std::string value = FormatValue(nValue, code);
        // The whole code, its '.' included, is replaced. Scanning then goes on after the inserted
        // value, so its characters are never read as codes.
        s.replace(i, code.nEnd - i, value);
        i += value.size();
    }
    sText.Set(s.c_str());
}

void TextObject::Measure()
{
    if (m_nKind != TEXT_KIND_WINDOW) {
        // Chips, lives icons and timers count as 16-dot squares.
        m_nWidth = m_nHeight = ICON_SIZE;
        return;
    }
    // Font::Measure measures every line without a line buffer, in both back ends.
    const SIZE size = MessageFont().Measure(m_sText.SafeCStr());
    // The extra 2 dots leave a one-dot border on each side, matching Render's drawing at (1, 1).
    m_nWidth = size.cx + 2;
    m_nHeight = size.cy + 2;
}

void TextObject::CreateSurface()
{
    // On failure, the last entry of both lists is removed and the game is asked to close. The
    // object stays without a surface, so DrawWindow draws nothing for it.
    if (!DDAddSurfaceToList(MessageWindowSurfaces, MessageWindowSurfaceDefs, m_nWidth, m_nHeight, 1, 0, 0, 0)) {
        DDRemoveSurface(MessageWindowSurfaces, MessageWindowSurfaceDefs, &MessageWindowSurfaces.back());
        RequestFatalClose();
        return;
    }
    m_pSurface = &MessageWindowSurfaces.back();
    m_pSurfaceEntry = &MessageWindowSurfaceDefs.back();
    Render();
}

void TextObject::ReleaseSurface()
{
    if (!m_pSurface) return;
    DDRemoveSurface(MessageWindowSurfaces, MessageWindowSurfaceDefs, m_pSurface);
    m_pSurface = nullptr;
    m_pSurfaceEntry = nullptr;
}

void TextObject::Render()
{
    if (!m_pSurface) return;
    // The restore count is recorded so DrawWindow can tell that surfaces were restored since, and
    // render again.
    m_nRenderedRestores = nSurfaceRestoreCount;
    DDFillSurface(m_pSurface, 0);
    MessageFont().DrawTextWindow(m_pSurface, 1, 1, 0, 0, m_sText.SafeCStr(), 0);
    DDSettleSurface(m_pSurface);  // copied onto the back buffer every frame from now on
}

bool TextObject::ScreenPosition(int32_t& x, int32_t& y) const
{
    PlayScene* pScene = g_pPlayScene;
    if (!pScene || m_nPlace < 0 || m_nPlace >= TEXT_PLACE_COUNT) return false;
    const int32_t W = m_nWidth, H = m_nHeight;
    const double SX = pScene->m_ScrollX.m_dPos, SY = pScene->m_ScrollY.m_dPos;
    switch (m_nPlace) {
    case TEXT_PLACE_CENTRE:
        // Centred on the screen plus the offset: a window 100 dots wide with no offset starts at x
        // 270.
        x = 320 + m_nOffsetX - W / 2;
        y = 240 + m_nOffsetY - H / 2;
        return true;
    case TEXT_PLACE_SCREEN:
        x = m_nCellX * 32 + m_nOffsetX;
        y = m_nCellY * 32 + m_nOffsetY;
        return true;
    case TEXT_PLACE_STAGE:
        // The cell plus the map margin, in map dots, minus the scroll position, gives the screen
        // position.
        x = TruncateToInt((m_nCellX + pScene->m_ScrollX.m_nMargin) * 32 + m_nOffsetX - SX);
        y = TruncateToInt((m_nCellY + pScene->m_ScrollY.m_nMargin) * 32 + m_nOffsetY - SY);
        return true;
    default: break;
    }
    // The remaining placements follow an owner character; there is no position once it is gone.
    const Character* pOwner = FindCharacterById(m_nOwnerId);
    if (!pOwner) return false;
    const DrawRect& r = pOwner->m_Draw.m_Rect;
    const int32_t nLeft = TruncateToInt(pOwner->m_dX - SX), nTop = TruncateToInt(pOwner->m_dY - SY);
    // The window is centred horizontally on the owner's drawn rectangle.
    x = nLeft + r.m_nDrawWidth / 2 + m_nOffsetX - W / 2 - r.m_nDrawOffX;
    switch (m_nPlace) {
    case TEXT_PLACE_ABOVE:
    // Above puts the window's bottom edge at the owner's drawn top; below puts its top one dot
    // under the owner's drawn bottom.
    case TEXT_PLACE_HERO_ABOVE: y = nTop + m_nOffsetY - r.m_nDrawOffY - H; break;
    case TEXT_PLACE_BELOW:
    case TEXT_PLACE_HERO_BELOW: y = nTop + r.m_nDrawHeight + m_nOffsetY - r.m_nDrawOffY + 1; break;
    default: y = nTop + r.m_nDrawHeight / 2 + m_nOffsetY - H / 2 - r.m_nDrawOffY; break;
    }
    return true;
}

void TextObject::KeepOnScreen(int32_t& x, int32_t& y) const
{
    // Keeps the object within the 640x480 screen and below the 20-dot status bar.
    if (x < 0) x = 0;
    else if (x + m_nWidth >= SCREEN_W - 1) x = SCREEN_W - m_nWidth;
    if (y < STATUS_TOP) y = STATUS_TOP;
    else if (y + m_nHeight >= SCREEN_H - 1) y = SCREEN_H - m_nHeight;
}

void TextObject::DrawWindow(DDSURFACEDATA* lpSurface, int32_t x, int32_t y)
{
    if (!m_pSurface) return;
    if (m_nRenderedRestores != nSurfaceRestoreCount) Render();  // the work surface was lost
    // An empty text keeps its surface, but nothing is shown.
    if (m_sText.IsEmpty()) return;
    if (m_bZoomIn) {
        // On each draw the scale is m_dZoom / 10, and a bare frame of that size is drawn, centred
        // on the window. On the fifth draw a 200-dot window gets a 100-dot frame at x + 50. From
        // draw TEXT_ZOOM_DRAWS on, the whole surface is copied.
        m_dZoom += 1.0;
        if (m_dZoom < TEXT_ZOOM_DRAWS) {
            const double s = m_dZoom * 0.1;
            const int32_t nLeft = TruncateToInt(x + m_nWidth / 2 - s * m_nWidth / 2);
            const int32_t nTop = TruncateToInt(y + m_nHeight / 2 - s * m_nHeight / 2);
            MessageFont().DrawWindowFrame(lpSurface, nLeft, nTop, TruncateToInt(s * m_nWidth),
                                          TruncateToInt(s * m_nHeight));
            return;
        }
    }
    DDBlt(lpSurface, x, y, m_nWidth, m_nHeight, m_pSurface, 0, 0, 0);
}

int32_t TextObject::Draw(DDSURFACEDATA* lpSurface, int32_t bFrozen)
{
    // The count goes down only when the scene is not frozen, or when the object counts while
    // waiting. With nFrames 3, the object draws at counts 2, 1 and 0 and is erased on the fourth
    // counting call.
    if (m_nShowMode == TEXT_SHOW_TIMED && (m_bCountWhileWaiting || !bFrozen) && --m_nTimeLeft < 0) {
        ReleaseSurface();
        return 1;
    }
    // Timers only count; they have nothing to draw.
    if (m_nKind == TEXT_KIND_TIMER) return 0;
    // A placement this object does not know has no position: nothing is drawn.
    if (m_nPlace < 0 || m_nPlace >= TEXT_PLACE_COUNT) return 0;
    int32_t x = 0, y = 0;
    if (!ScreenPosition(x, y)) {
        // The owner is gone: its message window goes with it; a chip or icon is
        // not drawn (its time still runs out).
        if (m_nKind != TEXT_KIND_WINDOW) return 0;
        ReleaseSurface();
        return 1;
    }
    if (m_bKeepOnScreen) KeepOnScreen(x, y);
    // Chips and lives icons rise one dot every four frames as the time counts down: 8 frames below
    // TEXT_RISE_FRAMES gives a rise of 2.
    const int32_t nRise = (TEXT_RISE_FRAMES - m_nTimeLeft) >> 2;
    switch (m_nKind) {
    case TEXT_KIND_WINDOW: DrawWindow(lpSurface, x, y); break;
    case TEXT_KIND_CHIP: DrawCharacterChip(lpSurface, x, y - nRise, m_nChipKind, m_nChip, m_nChipFrame); break;
    case TEXT_KIND_LIVES:
        DDBlt(lpSurface, x, y - nRise, ICON_SIZE, ICON_SIZE, &GameSurfaces[SURFACE_ACCESSORY], LIVES_ICON_X,
              LIVES_ICON_Y, 1);
        break;
    default: break;
    }
    return 0;
}

int32_t PushTextObject(PlayScene& scene, std::unique_ptr<TextObject> pText)
{
    // The id is read first, since the move empties pText.
    const int32_t nId = pText->m_nId;
    scene.m_TextList.push_back(std::move(pText));
    return nId;
}

void RemoveTextObject(PlayScene& scene, int32_t nId)
{
    for (auto it = scene.m_TextList.begin(); it != scene.m_TextList.end(); ++it) {
        // Entries that are not text objects are skipped. Only the first match is erased, and an
        // unknown id changes nothing.
        const TextObject* pText = dynamic_cast<const TextObject*>(it->get());
        if (!pText || pText->m_nId != nId) continue;
        scene.m_TextList.erase(it);
        return;
    }
}

Font& MessageFont()
{
    // Message windows are measured and drawn with the menu font.
    return GameFonts[GAME_FONT_MENU];
}

// The frame draw's message layer: every text object draws itself onto the back
// buffer; 1 erases it from the list.
int32_t PlayScene::DrawMessage(GameObject& message, int32_t bFrozen)
{
    // Objects that are not text objects return 0 and stay in the list.
    TextObject* pText = dynamic_cast<TextObject*>(&message);
    return pText ? pText->Draw(&BackBuffer, bFrozen) : 0;
}
