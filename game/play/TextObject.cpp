#include "game/play/TextObject.h"

#include "game/play/PlayScene.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/SystemTextBox.h"
#include "library/draw/Font.h"

namespace {
// The ids of text objects, counted on the game thread.
int32_t g_nNextTextId = 1;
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
    m_nId = g_nNextTextId++;
    (void)bPreviousOpen;
    (void)bExpandCodes;
}

TextObject::~TextObject()
{
    ReleaseSurface();
}

void TextObject::ExpandCodes(StringEx&) {}

int32_t TextObject::Draw(DDSURFACEDATA*, int32_t)
{
    return 0;
}

void TextObject::Render() {}

void TextObject::ReleaseSurface() {}

void TextObject::Measure() {}

void TextObject::CreateSurface() {}

bool TextObject::ScreenPosition(int32_t&, int32_t&) const
{
    return false;
}

void TextObject::KeepOnScreen(int32_t&, int32_t&) const {}

void TextObject::DrawWindow(int32_t, int32_t) {}

int32_t PushTextObject(PlayScene& scene, std::unique_ptr<TextObject> pText)
{
    const int32_t nId = pText->m_nId;
    scene.m_TextList.push_back(std::move(pText));
    return nId;
}

void RemoveTextObject(PlayScene& scene, int32_t nId)
{
    for (auto it = scene.m_TextList.begin(); it != scene.m_TextList.end(); ++it) {
        const TextObject* pText = dynamic_cast<const TextObject*>(it->get());
        if (!pText || pText->m_nId != nId) continue;
        scene.m_TextList.erase(it);
        return;
    }
}

Font& MessageFont()
{
    return GameFonts[GAME_FONT_MENU];
}
