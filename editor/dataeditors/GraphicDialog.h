#pragma once
// GraphicDialog ("グラフィック"): picks a cell of a graphic sheet: the sheet of 8
// columns of 15 cells of 32 x 32 dots (256 x 480) is shown whole, the cell under the
// mouse framed in white, and a click on a cell ends the dialog with its number,
// (x / 32) x 15 + y / 32, 0 to 119. A click beside the sheet is ignored; the close box
// and Escape end with nothing chosen.
#include <windows.h>

#include <cstdint>

#include "library/window/BitmapControl.h"
#include "library/window/DialogBase.h"

// The sheets, by sheet number.
const int32_t GRAPHIC_SHEET_BLOCK = 0;
const int32_t GRAPHIC_SHEET_CHARA = 1;
const int32_t GRAPHIC_SHEET_ITEM = 2;
const int32_t GRAPHIC_SHEET_SHOT = 3;
const int32_t GRAPHIC_SHEET_MARK = 4;
const int32_t GRAPHIC_SHEET_COUNT = 5;
// The graphic kind of a character-specific bitmap, which has no sheet.
const int32_t GRAPHIC_KIND_CHARA_EXC = 4;

class GraphicDialog : public DialogOf<GraphicDialog> {
public:
    // Over the owner, or at the anchor control's top-left corner when one is given.
    GraphicDialog(WindowBase* lpOwner, WindowGroup* lpGroup, BoundControl* lpAnchor, int16_t* lpResult,
                  int32_t nSheet);

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;

    // The cell at a point of the sheet, or -1 beside it.
    static int32_t CellAt(int32_t x, int32_t y);

private:
    void OnClick(int32_t x, int32_t y);

    ControlGroup<BitmapControl> m_Picture;
    int16_t* m_lpResult;
    int32_t m_nSheet;
    POINT m_Mouse = {-1, -1};  // the last mouse position in the dialog
};

// Runs the graphic selection of sheet nSheet (0 to 4) modally over the owner; on a
// click on a cell its number goes through lpResult and the result is IDOK, else 0
// with the value unchanged. A sheet outside 0..4 opens nothing (0).
INT_PTR OpenGraphicDialog(int16_t* lpResult, int32_t nSheet, WindowBase* lpOwner, BoundControl* lpAnchor);
// The same for a graphic kind of the data pages: kinds 0 to 3 are sheets 0 to 3; a
// character-specific bitmap (kind 4) has no sheet and opens nothing (0).
INT_PTR OpenGraphicDialogForKind(int16_t* lpResult, int32_t nKind, WindowBase* lpOwner, BoundControl* lpAnchor);
