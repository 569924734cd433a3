/*
 * Clears a preview's off-screen surface to palette entry 0, draws the character's cell at the
 * origin and copies the result to the window's surface.
 */
#include "editor/dataeditors/CharaPreview.h"

#include "editor/controls/CellDrawing.h"
#include "library/window/GlobalPalette.h"

void DrawCharaPreview(ControlGroup<BitmapControl>& picture, const cEdChara& chara)
{
    GdiSurface& s = picture.m_Ctrl.m_Surface;
    // A surface without a DC gets nothing drawn; the copy likewise needs the window surface's DC.
    if (!s.m_hDC) return;
    s.FillRgb(&GlobalPalette.m_Entries[0]);
    DrawCharaCell(s, 0, 0, chara, 0);
    const GdiSurface& shown = picture.m_Ctrl.m_WindowSurface;
    if (shown.m_hDC) BitBlt(shown.m_hDC, 0, 0, s.m_nWidth, s.m_nHeight, s.m_hDC, 0, 0, SRCCOPY);
}
