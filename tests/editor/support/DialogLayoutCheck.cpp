#include "tests/editor/support/DialogLayoutCheck.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

namespace kstest {

std::string ClassOf(HWND hWnd)
{
    char szClass[64] = {};
    GetClassNameA(hWnd, szClass, sizeof szClass);
    return szClass;
}

bool IsClass(HWND hWnd, const char* szClass)
{
    return lstrcmpiA(ClassOf(hWnd).c_str(), szClass) == 0;
}

namespace {

std::string TextOf(HWND hWnd)
{
    const int nLength = GetWindowTextLengthA(hWnd);
    std::string strText(static_cast<size_t>(nLength) + 1, '\0');
    strText.resize(static_cast<size_t>(GetWindowTextA(hWnd, &strText[0], nLength + 1)));
    return strText;
}

LONG StyleOf(HWND hWnd)
{
    return GetWindowLongA(hWnd, GWL_STYLE);
}

// The font a control draws with: its own, or the system font when it has none.
HFONT FontOf(HWND hWnd)
{
    HFONT hFont = reinterpret_cast<HFONT>(SendMessageA(hWnd, WM_GETFONT, 0, 0));
    return hFont ? hFont : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

// A device context of the control with its font selected.
class FontDC {
public:
    explicit FontDC(HWND hWnd) : m_hWnd(hWnd), m_hDC(GetDC(hWnd)), m_hOld(SelectObject(m_hDC, FontOf(hWnd))) {}
    ~FontDC()
    {
        SelectObject(m_hDC, m_hOld);
        ReleaseDC(m_hWnd, m_hDC);
    }
    FontDC(const FontDC&) = delete;
    FontDC& operator=(const FontDC&) = delete;
    HDC Get() const { return m_hDC; }

private:
    HWND m_hWnd;
    HDC m_hDC;
    HGDIOBJ m_hOld;
};

int LineHeight(HDC hDC)
{
    TEXTMETRICA tm = {};
    GetTextMetricsA(hDC, &tm);
    return tm.tmHeight;
}

bool IsGroupBox(HWND hWnd)
{
    return IsClass(hWnd, "Button") && (StyleOf(hWnd) & BS_TYPEMASK) == BS_GROUPBOX;
}

// A static that draws a frame or a filled rectangle around what it holds.
bool IsFrame(HWND hWnd)
{
    if (!IsClass(hWnd, "Static")) return false;
    switch (StyleOf(hWnd) & SS_TYPEMASK) {
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
    case SS_ETCHEDFRAME:
        return true;
    default:
        return false;
    }
}

bool IsCheckKind(LONG nType)
{
    return nType == BS_CHECKBOX || nType == BS_AUTOCHECKBOX || nType == BS_RADIOBUTTON || nType == BS_3STATE ||
           nType == BS_AUTO3STATE || nType == BS_AUTORADIOBUTTON;
}

// The room a static gives its text and the DrawText flags it draws with; false for a
// static that shows no text of its own or shortens it on purpose.
bool StaticRoom(LONG nStyle, UINT& uFlags)
{
    if (nStyle & SS_ELLIPSISMASK) return false;
    switch (nStyle & SS_TYPEMASK) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
        uFlags |= DT_WORDBREAK;
        break;
    case SS_LEFTNOWORDWRAP:
        break;
    case SS_SIMPLE:
        uFlags |= DT_SINGLELINE;
        break;
    default:
        return false;
    }
    if (nStyle & SS_NOPREFIX) uFlags |= DT_NOPREFIX;
    return true;
}

// The room a button gives its text (from its client size) and its DrawText flags;
// false for a button that draws no text of its own.
bool ButtonRoom(HDC hDC, LONG nStyle, SIZE& room, UINT& uFlags)
{
    if (nStyle & (BS_BITMAP | BS_ICON)) return false;
    const LONG nType = nStyle & BS_TYPEMASK;
    const bool bLines = (nStyle & BS_MULTILINE) != 0;
    if (nType == BS_PUSHBUTTON || nType == BS_DEFPUSHBUTTON || (IsCheckKind(nType) && (nStyle & BS_PUSHLIKE))) {
        room.cx -= 2 * GetSystemMetrics(SM_CXEDGE);
        room.cy -= 2 * GetSystemMetrics(SM_CYEDGE);
    } else if (IsCheckKind(nType)) {
        room.cx -= CheckTextLeft(hDC);
    } else if (nType == BS_GROUPBOX) {
        room.cx -= GROUP_CAPTION_LEFT;
        room.cy = LineHeight(hDC);
        uFlags |= DT_SINGLELINE;
        return true;
    } else {
        return false;
    }
    uFlags |= bLines ? DT_WORDBREAK : DT_SINGLELINE;
    return true;
}

RECT PlaceInDialog(HWND hDlg, HWND hControl)
{
    RECT rc = {};
    GetWindowRect(hControl, &rc);
    MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// The dialog manager rounds each control's left and width to pixels on their own, so
// two controls side by side in dialog units may share a pixel: a meeting of one pixel
// is rounding, not a cover.
const LONG ROUNDING = 1;
// The lines of a group box's frame, in pixels.
const LONG GROUP_FRAME = 2;

bool Meet(const RECT& a, const RECT& b)
{
    RECT rc;
    return IntersectRect(&rc, &a, &b) && rc.right - rc.left > ROUNDING && rc.bottom - rc.top > ROUNDING;
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left - ROUNDING && inner.top >= outer.top - ROUNDING &&
           inner.right <= outer.right + ROUNDING && inner.bottom <= outer.bottom + ROUNDING;
}

std::string RectText(const RECT& rc)
{
    return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + ")-(" + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom) + ")";
}

// A control as a fault names it: identifier and text (or class).
std::string Name(HWND hWnd)
{
    const std::string strText = TextOf(hWnd);
    return "control " + std::to_string(GetDlgCtrlID(hWnd)) + " \"" + (strText.empty() ? ClassOf(hWnd) : strText) + "\"";
}

// How many dialog units of width the pixels make, rounded up.
int UnitsFor(HWND hDlg, int nPixels)
{
    RECT rc = {0, 0, 4, 8};
    MapDialogRect(hDlg, &rc);
    return rc.right > 0 ? (nPixels * 4 + rc.right - 1) / rc.right : nPixels;
}

struct Control {
    HWND hWnd;
    RECT place;
};

// The caption of a group box in the dialog's pixels (empty without a caption).
RECT CaptionOf(const Control& group)
{
    const std::string strText = TextOf(group.hWnd);
    RECT rc = {0, 0, 0, 0};
    if (strText.empty()) return rc;
    FontDC dc(group.hWnd);
    RECT calc = {0, 0, 0, 0};
    DrawTextA(dc.Get(), strText.c_str(), -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    rc.left = group.place.left + GROUP_CAPTION_LEFT;
    rc.top = group.place.top;
    rc.right = std::min<LONG>(rc.left + calc.right, group.place.right);
    rc.bottom = rc.top + calc.bottom;
    return rc;
}

// The inside of a group box's frame: within its lines (a control painted over a line
// wipes it out); the top line runs through the middle of the caption's line.
RECT InsideFrame(const Control& group)
{
    RECT rc = group.place;
    FontDC dc(group.hWnd);
    rc.left += GROUP_FRAME;
    rc.top += LineHeight(dc.Get()) / 2 + GROUP_FRAME;
    rc.right -= GROUP_FRAME;
    rc.bottom -= GROUP_FRAME;
    return rc;
}

// An up-down button aligned to its buddy sits over the buddy's border by design.
bool IsBuddyPair(HWND a, HWND b)
{
    auto aligned = [](HWND hUpDown, HWND hOther) {
        return IsClass(hUpDown, UPDOWN_CLASSA) && (StyleOf(hUpDown) & (UDS_ALIGNLEFT | UDS_ALIGNRIGHT)) &&
               reinterpret_cast<HWND>(SendMessageA(hUpDown, UDM_GETBUDDY, 0, 0)) == hOther;
    };
    return aligned(a, b) || aligned(b, a);
}

void CheckTexts(HWND hDlg, const std::vector<Control>& controls, std::vector<std::string>& faults)
{
    for (const Control& c : controls) {
        const TextFit fit = MeasureTextFit(c.hWnd);
        if (fit.Fits()) continue;
        std::string strFault = Name(c.hWnd) + ": its text needs " + std::to_string(fit.need.cx) + " x " +
                               std::to_string(fit.need.cy) + " px, the control gives it " +
                               std::to_string(fit.room.cx) + " x " + std::to_string(fit.room.cy);
        if (fit.need.cx > fit.room.cx)
            strFault += " (" + std::to_string(UnitsFor(hDlg, fit.need.cx - fit.room.cx)) + " dialog units short)";
        faults.push_back(strFault);
    }
}

void CheckPlaces(HWND hDlg, const std::vector<Control>& controls, std::vector<std::string>& faults)
{
    RECT rcClient = {};
    GetClientRect(hDlg, &rcClient);
    std::vector<const Control*> shown;
    for (const Control& c : controls) {
        if (StyleOf(c.hWnd) & WS_VISIBLE) shown.push_back(&c);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        const Control& a = *shown[i];
        if (!Inside(a.place, rcClient))
            faults.push_back(Name(a.hWnd) + " at " + RectText(a.place) + " reaches past the dialog's " +
                             RectText(rcClient));
        const bool bContainerA = IsGroupBox(a.hWnd) || IsFrame(a.hWnd);
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const Control& b = *shown[j];
            if (!Meet(a.place, b.place)) continue;
            if (IsBuddyPair(a.hWnd, b.hWnd)) continue;
            const bool bContainerB = IsGroupBox(b.hWnd) || IsFrame(b.hWnd);
            if (!bContainerA && !bContainerB) {
                faults.push_back(Name(a.hWnd) + " at " + RectText(a.place) + " and " + Name(b.hWnd) + " at " +
                                 RectText(b.place) + " overlap");
                continue;
            }
            // A container holds what meets it wholly; a group box keeps its caption and
            // its frame clear.
            const Control& outer = bContainerA && (!bContainerB || Inside(b.place, a.place)) ? a : b;
            const Control& inner = &outer == &a ? b : a;
            if (!Inside(inner.place, outer.place)) {
                faults.push_back(Name(inner.hWnd) + " at " + RectText(inner.place) + " crosses the edge of " +
                                 Name(outer.hWnd) + " at " + RectText(outer.place));
            } else if (IsGroupBox(outer.hWnd) && Meet(inner.place, CaptionOf(outer))) {
                faults.push_back(Name(inner.hWnd) + " at " + RectText(inner.place) + " covers the caption of " +
                                 Name(outer.hWnd) + " at " + RectText(CaptionOf(outer)));
            } else if (IsGroupBox(outer.hWnd) && !IsGroupBox(inner.hWnd) && !Inside(inner.place, InsideFrame(outer))) {
                faults.push_back(Name(inner.hWnd) + " at " + RectText(inner.place) + " covers the frame of " +
                                 Name(outer.hWnd) + " at " + RectText(outer.place));
            }
        }
    }
}

}  // namespace

int CheckTextLeft(HDC hDC)
{
    SIZE zero = {};
    GetTextExtentPoint32A(hDC, "0", 1, &zero);
    return GetSystemMetrics(SM_CXMENUCHECK) + zero.cx / 2 + 1;
}

TextFit MeasureTextFit(HWND hControl)
{
    TextFit fit;
    const std::string strText = TextOf(hControl);
    if (strText.empty()) return fit;
    const LONG nStyle = StyleOf(hControl);
    RECT rcClient = {};
    GetClientRect(hControl, &rcClient);
    SIZE room = {rcClient.right, rcClient.bottom};
    UINT uFlags = DT_EXPANDTABS;
    FontDC dc(hControl);
    if (IsClass(hControl, "Static")) {
        if (!StaticRoom(nStyle, uFlags)) return fit;
    } else if (IsClass(hControl, "Button")) {
        if (!ButtonRoom(dc.Get(), nStyle, room, uFlags)) return fit;
    } else {
        return fit;
    }
    // Wrapped text breaks within the room; one line takes what it takes.
    RECT calc = {0, 0, std::max<LONG>(room.cx, 0), std::max<LONG>(room.cy, 0)};
    DrawTextA(dc.Get(), strText.c_str(), -1, &calc, uFlags | DT_CALCRECT);
    fit.bMeasured = true;
    fit.room = room;
    fit.need.cx = calc.right - calc.left;
    fit.need.cy = calc.bottom - calc.top;
    return fit;
}

std::vector<std::string> CheckDialogLayout(HWND hDlg)
{
    std::vector<Control> controls;
    for (HWND h = GetWindow(hDlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        controls.push_back({h, PlaceInDialog(hDlg, h)});
    std::vector<std::string> faults;
    CheckTexts(hDlg, controls, faults);
    CheckPlaces(hDlg, controls, faults);
    return faults;
}

std::vector<std::string> CheckComboItems(HWND hCombo, const std::vector<std::string>& items)
{
    std::vector<std::string> faults;
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    if (!GetComboBoxInfo(hCombo, &info)) return {Name(hCombo) + ": not a combo box"};
    const LONG nRoom = info.rcItem.right - info.rcItem.left;
    FontDC dc(hCombo);
    for (const std::string& strItem : items) {
        RECT calc = {0, 0, 0, 0};
        DrawTextA(dc.Get(), strItem.c_str(), -1, &calc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        if (calc.right > nRoom)
            faults.push_back("control " + std::to_string(GetDlgCtrlID(hCombo)) + ": its item \"" + strItem +
                             "\" needs " + std::to_string(calc.right) + " px, the list shows " +
                             std::to_string(nRoom) + " (" +
                             std::to_string(UnitsFor(GetParent(hCombo), calc.right - nRoom)) +
                             " dialog units short)");
    }
    return faults;
}

// ---- Template copies ----

namespace {

// Reads the template's words, each variable part skipped as the dialog manager reads it.
class TemplateReader {
public:
    TemplateReader(const std::vector<BYTE>& bytes) : m_bytes(bytes) {}
    bool Ok() const { return m_bOk; }
    size_t At() const { return m_nAt; }
    WORD Word()
    {
        if (m_nAt + 2 > m_bytes.size()) {
            m_bOk = false;
            return 0;
        }
        WORD w;
        std::memcpy(&w, &m_bytes[m_nAt], 2);
        m_nAt += 2;
        return w;
    }
    DWORD Dword()
    {
        const WORD lo = Word();
        const WORD hi = Word();
        return MAKELONG(lo, hi);
    }
    void Skip(size_t n)
    {
        m_nAt += n;
        if (m_nAt > m_bytes.size()) m_bOk = false;
    }
    // A string or an ordinal (0xFFFF and a word), or nothing (0).
    void SkipNameOrOrdinal()
    {
        const WORD w = Word();
        if (w == 0xFFFF) Word();
        else if (w != 0) SkipString();
    }
    void SkipString()
    {
        while (m_bOk && Word() != 0) {
        }
    }
    void AlignDword() { m_nAt = (m_nAt + 3) & ~static_cast<size_t>(3); }

private:
    const std::vector<BYTE>& m_bytes;
    size_t m_nAt = 0;
    bool m_bOk = true;
};

}  // namespace

DialogTemplateCopy::DialogTemplateCopy(LPCSTR lpName)
{
    HMODULE hModule = GetModuleHandleA(nullptr);
    HRSRC hInfo = FindResourceA(hModule, lpName, MAKEINTRESOURCEA(5));  // RT_DIALOG
    HGLOBAL hData = hInfo ? LoadResource(hModule, hInfo) : nullptr;
    const BYTE* lpData = hData ? static_cast<const BYTE*>(LockResource(hData)) : nullptr;
    if (!lpData) return;
    m_bytes.assign(lpData, lpData + SizeofResource(hModule, hInfo));

    TemplateReader r(m_bytes);
    m_bExtended = m_bytes.size() >= 4 && m_bytes[0] == 1 && m_bytes[1] == 0 && m_bytes[2] == 0xFF &&
                  m_bytes[3] == 0xFF;
    DWORD nStyle;
    WORD nCount;
    if (m_bExtended) {
        r.Skip(4 + 4 + 4);  // version, signature, help id, extended style
        nStyle = r.Dword();
    } else {
        nStyle = r.Dword();
        r.Skip(4);  // extended style
    }
    nCount = r.Word();
    r.Skip(8);  // x, y, cx, cy
    r.SkipNameOrOrdinal();  // menu
    r.SkipNameOrOrdinal();  // class
    r.SkipString();         // caption
    if (nStyle & (DS_SETFONT | DS_SHELLFONT)) {
        r.Skip(2);                       // point size
        if (m_bExtended) r.Skip(2 + 2);  // weight, italic and character set
        r.SkipString();                  // face
    }
    for (WORD i = 0; i < nCount && r.Ok(); ++i) {
        r.AlignDword();
        r.Skip(m_bExtended ? 12 : 8);  // (help id,) extended style and style, or style and extended style
        m_places.push_back(r.At());
        r.Skip(8);
        m_ids.push_back(r.At());
        r.Skip(m_bExtended ? 4 : 2);
        r.SkipNameOrOrdinal();  // class
        r.SkipNameOrOrdinal();  // text
        const WORD nExtra = r.Word();
        r.Skip(nExtra);
    }
    m_bValid = r.Ok() && m_places.size() == nCount;
}

int DialogTemplateCopy::IdAt(int i) const
{
    if (m_bExtended) {
        LONG nId;
        std::memcpy(&nId, &m_bytes[m_ids[static_cast<size_t>(i)]], 4);
        return nId;
    }
    SHORT nId;
    std::memcpy(&nId, &m_bytes[m_ids[static_cast<size_t>(i)]], 2);
    return nId;
}

RECT DialogTemplateCopy::PlaceAt(int i) const
{
    SHORT v[4];
    std::memcpy(v, &m_bytes[m_places[static_cast<size_t>(i)]], sizeof v);
    RECT rc = {v[0], v[1], v[2], v[3]};
    return rc;
}

void DialogTemplateCopy::SetPlaceAt(int i, const RECT& place)
{
    const SHORT v[4] = {static_cast<SHORT>(place.left), static_cast<SHORT>(place.top),
                        static_cast<SHORT>(place.right), static_cast<SHORT>(place.bottom)};
    std::memcpy(&m_bytes[m_places[static_cast<size_t>(i)]], v, sizeof v);
}

int DialogTemplateCopy::IndexOf(int nId) const
{
    for (int i = 0; i < Count(); ++i) {
        if (IdAt(i) == nId) return i;
    }
    return -1;
}

namespace {
INT_PTR CALLBACK PlainDialogProc(HWND, UINT uMsg, WPARAM, LPARAM)
{
    return uMsg == WM_INITDIALOG ? TRUE : FALSE;
}
}  // namespace

HWND DialogTemplateCopy::Create(HWND hParent) const
{
    if (!m_bValid) return nullptr;
    // The dialog manager reads the template in place: a copy on a DWORD boundary.
    std::vector<DWORD> aligned((m_bytes.size() + 3) / 4);
    std::memcpy(aligned.data(), m_bytes.data(), m_bytes.size());
    return CreateDialogIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(aligned.data()),
                                      hParent, PlainDialogProc, 0);
}

}  // namespace kstest
