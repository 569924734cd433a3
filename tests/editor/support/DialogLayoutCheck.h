#pragma once
// The layout check of a dialog as it stands: every label, button, check box, radio
// button and group box shows its whole text in its own font, no control covers
// another, none reaches past the dialog, and a drop-down list shows each of its items
// whole. Texts are measured with DrawText in the control's font (the one the dialog
// actually uses: under Wine the Japanese faces map to the IPA fonts) against the room
// the control gives them (below). The check allows no slack: a label one dialog unit
// narrower than its text needs is reported.
//
// The room of a text, in pixels of the control's client area:
//   - a static text: the whole area, word-wrapped unless SS_LEFTNOWORDWRAP/SS_SIMPLE;
//   - a push button: the area inside its 3D border (SM_CXEDGE on each side);
//   - a check box or radio button: right of the box and the gap the button leaves
//     before its text (CheckTextLeft), one line unless BS_MULTILINE, the whole height;
//   - a group box: its caption, from GROUP_CAPTION_LEFT to the right edge, one line;
//   - a drop-down list: the item area the list reports (CB_GETCOMBOBOXINFO).
// Owner-drawn controls, pictures, ellipsised statics and empty texts are not measured.
//
// Overlaps: group boxes and static frames are containers: a control that meets one
// lies wholly inside it, and inside a group box clear of its caption and of its frame's
// lines (a control covering a line wipes it out where it paints). Other visible controls do
// not meet, except an up-down button over its buddy's border, where it is made to sit
// (controls the template hides are shown by code in place of others and are left out
// of the overlaps). Two controls side by side in dialog units may share one pixel
// after rounding: a meeting of one pixel is not an overlap.
#include <windows.h>

#include <string>
#include <vector>

namespace kstest {

// The window class of a control, and whether it is szClass (in any case).
std::string ClassOf(HWND hWnd);
bool IsClass(HWND hWnd, const char* szClass);

// Where a group box draws its caption, in pixels from its left edge (as the test
// platform draws it, whatever the font).
const int GROUP_CAPTION_LEFT = 8;

// Where a check box or radio button draws its text, in pixels from its left edge, in
// the font selected into hDC: the box (SM_CXMENUCHECK), half the width of "0" and one
// pixel.
int CheckTextLeft(HDC hDC);

// The room a control gives its text and the room its text needs, in pixels.
struct TextFit {
    bool bMeasured = false;  // false: a control whose text the check does not measure
    SIZE room = {0, 0};
    SIZE need = {0, 0};
    bool Fits() const { return !bMeasured || (need.cx <= room.cx && need.cy <= room.cy); }
};
TextFit MeasureTextFit(HWND hControl);

// The faults of a dialog's layout, one line each (none when it passes); a line names
// the control by its identifier and text.
std::vector<std::string> CheckDialogLayout(HWND hDlg);

// The faults of a drop-down list: each item it cannot show whole when chosen.
std::vector<std::string> CheckComboItems(HWND hCombo, const std::vector<std::string>& items);

// A dialog template of the module's resources, copied so that the places of its
// controls can be changed before a dialog is made from it.
class DialogTemplateCopy {
public:
    explicit DialogTemplateCopy(LPCSTR lpName);
    bool IsValid() const { return m_bValid; }
    int Count() const { return static_cast<int>(m_places.size()); }
    // Control i (in template order): its identifier and its place in dialog units
    // (left, top, width, height).
    int IdAt(int i) const;
    RECT PlaceAt(int i) const;
    void SetPlaceAt(int i, const RECT& place);
    // The index of the first control with the identifier, -1 when there is none.
    int IndexOf(int nId) const;
    // A modeless dialog made from the copy, hidden, under hParent (which a child
    // template needs); null when it cannot be made.
    HWND Create(HWND hParent) const;

private:
    std::vector<BYTE> m_bytes;
    std::vector<size_t> m_places;  // offsets of each control's x, y, cx, cy
    std::vector<size_t> m_ids;     // offsets of each control's identifier
    bool m_bExtended = false;
    bool m_bValid = false;
};

}  // namespace kstest
