/*
 * Draws the preview and the swatch of the show-command dialogs. A picture dialog binds one 32 x 32
 * bitmap control under the identifier its subclass gives. Redraw clears that control's surface to
 * colour 0, lets the subclass draw on it, then copies the result to the window's surface. The
 * graphic change draws a character built from the kind, number and offset its controls show, and
 * the screen colour fills the swatch with the colour of its three bars.
 */
#include "editor/commands/ShowCommandDialogs.h"

#include <algorithm>

#include "editor/commands/ShowCommandDialogIds.h"
#include "editor/controls/BoundCombo.h"
#include "editor/controls/BoundTrackbar.h"
#include "editor/controls/CellDrawing.h"
#include "editor/controls/ValueEditCtrl.h"

namespace {
const int32_t PICTURE_SIZE = 32;

// A value the controls read, held to what a character's field keeps.
int16_t ToInt16(int32_t nValue)
{
    // Clamping before the cast keeps an out-of-range value at the nearest end: 40000 becomes 32767
    // instead of wrapping to a negative number.
    return static_cast<int16_t>(std::clamp<int32_t>(nValue, INT16_MIN, INT16_MAX));
}

int32_t EditShown(FieldBinding& fields, WORD wId)
{
    auto* lpEdit = fields.FindAs<ValueEditCtrl<int32_t>>(wId);
    // An edit that is not bound reads as 0.
    return lpEdit ? lpEdit->ReadValue() : 0;
}

int32_t BarShown(FieldBinding& fields, WORD wId)
{
    auto* lpBar = fields.FindAs<BoundTrackbar>(wId);
    // A bar that is not bound reads as 0, so its colour channel comes out black.
    return lpBar ? lpBar->GetPos() : 0;
}
}  // namespace

cEdChara GraphicPreviewChara(int32_t nKind, int32_t nNumber, int32_t nOffset)
{
    cEdChara chara;
    // The kind is held to the int8 range before it is narrowed, like the number and offset below.
    chara.m_cGraphicKind = static_cast<int8_t>(std::clamp<int32_t>(nKind, INT8_MIN, INT8_MAX));
    chara.m_nGraphicNo = ToInt16(nNumber);
    chara.m_nGraphicShift = ToInt16(nOffset);
    // All the other fields are fixed at 0, so the cell drawn depends only on kind, number and
    // offset.
    chara.m_bFaceRight = 0;
    chara.m_bBlock = 0;
    chara.m_cInvincible = 0;
    chara.m_cFly = 0;
    chara.m_nAnimeSet = 0;
    chara.m_cEmblemShow = 0;
    chara.m_nEmblemNo = 0;
    return chara;
}

// ---- the dialogs with a picture ----

void PictureCommandDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CommandDialog::OnInitDialog(wParam, lParam);
    // The enabling ran before the dialog was initialised: the first picture is drawn now.
    Redraw();
}

void PictureCommandDialog::AttachOwnControls()
{
    CommandDialog::AttachOwnControls();
    m_Picture.m_Desc.Set(PictureId(), PICTURE_SIZE, PICTURE_SIZE);
    AttachOne(&m_Picture);
}

void PictureCommandDialog::Redraw()
{
    // Nothing is drawn until the dialog is initialised and both its window and its surface exist.
    if (!m_bInitialised || !HasWindow()) return;
    GdiSurface& surface = m_Picture.m_Ctrl.m_Surface;
    if (!surface.m_hDC) return;
    surface.Fill(0);
    DrawPicture(surface);
    const GdiSurface& shown = m_Picture.m_Ctrl.m_WindowSurface;
    if (shown.m_hDC) BitBlt(shown.m_hDC, 0, 0, surface.m_nWidth, surface.m_nHeight, surface.m_hDC, 0, 0, SRCCOPY);
}

// ---- the graphic change ----

WORD GraphicChangeCommandDialog::PictureId() const
{
    return IDC_GRAPHIC_PREVIEW;
}

void GraphicChangeCommandDialog::DrawPicture(GdiSurface& surface)
{
    auto* lpKind = m_Fields.FindAs<BoundCombo<int32_t>>(IDC_GRAPHIC_KIND);
    // Without the kind combo the kind is taken as 0.
    const int32_t nKind = lpKind ? lpKind->GetCurData() : 0;
    DrawCharaCell(surface, 0, 0,
                  GraphicPreviewChara(nKind, EditShown(m_Fields, IDC_GRAPHIC_NUMBER),
                                      EditShown(m_Fields, IDC_GRAPHIC_OFFSET)),
                  0);
}

// ---- the screen colour ----

WORD ScreenColorCommandDialog::PictureId() const
{
    return IDC_SCREEN_SWATCH;
}

LRESULT ScreenColorCommandDialog::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The base class handles the message first, and the swatch is drawn afterwards from the bars'
    // new positions.
    const LRESULT lResult = PictureCommandDialog::MsgProc(hWnd, uMsg, wParam, lParam);
    // A moved bar is no handled message of the dialog, yet the swatch follows it.
    if (uMsg == WM_HSCROLL) DrawSwatch();
    return lResult;
}

void ScreenColorCommandDialog::DrawPicture(GdiSurface& surface)
{
    surface.Fill(RGB(BarShown(m_Fields, IDC_SCREEN_RED), BarShown(m_Fields, IDC_SCREEN_GREEN),
                     BarShown(m_Fields, IDC_SCREEN_BLUE)));
}
