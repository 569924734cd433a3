// The layout of every dialog template linked into the Editor (its own resources, as
// this program links Editor.rc): each template made as a dialog in the font it names
// and checked by tests/editor/support/DialogLayoutCheck.h: every label, button, check
// box, radio button and group box shows its whole text, no control covers another,
// none reaches past the dialog.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/StageSettingsTables.h"
#include "editor/commands/CommandChooser.h"
#include "editor/commands/CommandDialogIds.h"
#include "editor/commands/ShotCommandDialogIds.h"
#include "editor/dataeditors/AnimeIds.h"
#include "editor/dataeditors/AnimeSample.h"
#include "editor/dataeditors/BlockDataIds.h"
#include "editor/dataeditors/CharaDataIds.h"
#include "editor/dataeditors/CharaPreview.h"
#include "editor/dataeditors/EffectKindIds.h"
#include "editor/dataeditors/FlowPageIds.h"
#include "editor/dataeditors/ItemDataIds.h"
#include "editor/shell/EditorIds.h"
#include "editor/shell/StageSettingsIds.h"
#include "editor/shell/WorldMapIds.h"
#include "tests/editor/support/DialogLayoutCheck.h"

namespace {

// What the check leaves alone, with the reason: a control the code never shows
// (LEFT_OUT: taken out of the dialog before the check) and texts that the layout does
// not mean to show (UNSHOWN_TEXTS: of every control of the dialog when nId is 0).
// Pictures and previews drawn in a static frame need no entry: a frame holds what lies
// wholly inside it, as a group box does.
enum Waiver { LEFT_OUT, UNSHOWN_TEXTS };
struct LayoutException {
    WORD wDialog;
    Waiver eWaiver;
    int nId;
    const char* szReason;
};
const LayoutException LAYOUT_EXCEPTIONS[] = {
    {IDD_FLOW_PAGE, LEFT_OUT, IDC_FLOW_TEST, "a hidden 1 x 1 debugging button that the page never shows"},
    {IDD_GROUP_INFO, UNSHOWN_TEXTS, 0,
     "60 boxes of 10 x 10 units in two rows of 30: a box's place tells its group; its number is its text "
     "without room to show"},
};

// The buttons of a command chooser past its kinds: the chooser hides them (they lie
// outside the dialog), and labels the others with the kinds' names when it opens
// (checked on the real chooser in tests/editor/commands/CommandChooserTest.cpp).
struct ChooserKinds {
    WORD wDialog;
    int32_t nKinds;
};
const ChooserKinds CHOOSERS[] = {
    {IDD_COMMAND_SELECT, CHOOSER_CHARA_KINDS},
    {IDD_ITEM_COMMAND_SELECT, CHOOSER_ITEM_KINDS},
};

// Pictures that the code draws at a size of its own in pixels, whatever the template
// says (the picture keeps its top left and takes this size when it is attached): the
// check sees them at that size. The graphic dialog sizes itself around its sheet and
// is left as the template has it.
struct PictureSize {
    WORD wDialog;
    int nId;
    int nWidth;
    int nHeight;
};
const int CELL = 32;  // a cell of the palettes and sheets, in dots
const PictureSize PICTURE_SIZES[] = {
    {IDD_WORLD_MAP_SETTINGS, IDC_WORLD_BACK_PREVIEW, CELL, CELL},
    {IDD_WORLD_EVENT, IDC_EVENT_PREVIEW, CELL, CELL},
    {IDD_BLOCK_DATA, IDC_BLOCK_PREVIEW, CELL, CELL},
    {IDD_BLOCK_DATA, IDC_BLOCK_PREVIEW_2, CELL, CELL},
    {IDD_ITEM_DATA_1, IDC_BLOCK_PREVIEW, CELL, CELL},
    {IDD_ITEM_DATA_1, IDC_BLOCK_PREVIEW_2, CELL, CELL},
    {IDD_ITEM_DATA_2, IDC_ITEM_PREVIEW, CELL, CELL},
    {IDD_CHARA_DATA_1, IDC_CHARA1_PREVIEW, CHARA_PREVIEW_SIZE, CHARA_PREVIEW_SIZE},
    {IDD_CHARA_DATA_2, IDC_CHARA2_PREVIEW, CHARA_PREVIEW_SIZE, CHARA_PREVIEW_SIZE},
    {IDD_CHARA_DATA_2, IDC_CHARA2_PREVIEW_2, CHARA_PREVIEW_SIZE, CHARA_PREVIEW_SIZE},
    {IDD_CHARA_DATA_3, IDC_CHARA3_PREVIEW, CHARA_PREVIEW_SIZE, CHARA_PREVIEW_SIZE},
    {IDD_FLOW_PAGE, IDC_FLOW_PREVIEW, CHARA_PREVIEW_SIZE, CHARA_PREVIEW_SIZE},
    {IDD_ANIME_SET_PAGE, IDC_SAMPLE_PICTURE, SAMPLE_PICTURE_SIZE, SAMPLE_PICTURE_SIZE},
    {IDD_ANIME_PAGE, IDC_SAMPLE_PICTURE, SAMPLE_PICTURE_SIZE, SAMPLE_PICTURE_SIZE},
    {IDD_ANIME_PATTERN, IDC_PATTERN_PICTURE, SAMPLE_PICTURE_SIZE, SAMPLE_PICTURE_SIZE},
    {IDD_CHARA_EFFECT_PAGE, IDC_KIND_SWATCH, CELL, CELL},
    {IDD_SHOT_COMMAND, IDC_SHOT_PREVIEW, 16, 16},  // a shot's graphic
};

// The dialog templates in the program's resources.
BOOL CALLBACK AddTemplate(HMODULE, LPCSTR, LPSTR lpName, LONG_PTR lParam)
{
    if (IS_INTRESOURCE(lpName))
        reinterpret_cast<std::vector<WORD>*>(lParam)->push_back(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(lpName)));
    return TRUE;
}

std::vector<WORD> EditorTemplates()
{
    std::vector<WORD> ids;
    EnumResourceNamesA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(5), AddTemplate, reinterpret_cast<LONG_PTR>(&ids));
    return ids;
}

// A hidden window that the dialogs (pages among them) are made under.
class HiddenParent {
public:
    HiddenParent()
        : m_hWnd(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, GetModuleHandleA(nullptr),
                                 nullptr))
    {
    }
    ~HiddenParent() { DestroyWindow(m_hWnd); }
    HWND Get() const { return m_hWnd; }

private:
    HWND m_hWnd;
};

// The template's dialog as the check sees it, at the template's size in its own font
// (every property sheet of the Editor grows to show its pages so: SheetFit.h), with
// pictures at the size the code gives them and the waivers above applied.
class LaidOutDialog {
public:
    LaidOutDialog(WORD wDialog, const kstest::DialogTemplateCopy& copy, HWND hParent) : m_hWnd(copy.Create(hParent))
    {
        if (!m_hWnd) return;
        for (const PictureSize& p : PICTURE_SIZES) {
            HWND hPicture = p.wDialog == wDialog ? GetDlgItem(m_hWnd, p.nId) : nullptr;
            if (hPicture) SetWindowPos(hPicture, nullptr, 0, 0, p.nWidth, p.nHeight, SWP_NOMOVE | SWP_NOZORDER);
        }
        for (const ChooserKinds& c : CHOOSERS) {
            if (c.wDialog != wDialog) continue;
            for (int32_t nRow = c.nKinds + 1; nRow <= CHOOSER_BUTTON_COUNT; ++nRow)
                DestroyWindow(GetDlgItem(m_hWnd, CommandChooserButtonId(nRow)));
        }
        for (const LayoutException& e : LAYOUT_EXCEPTIONS) {
            if (e.wDialog != wDialog) continue;
            if (e.eWaiver == LEFT_OUT) DestroyWindow(GetDlgItem(m_hWnd, e.nId));
            if (e.eWaiver != UNSHOWN_TEXTS) continue;
            for (HWND h = GetWindow(m_hWnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
                if (e.nId == 0 || GetDlgCtrlID(h) == e.nId) SetWindowTextA(h, "");
            }
        }
    }
    ~LaidOutDialog()
    {
        if (m_hWnd) DestroyWindow(m_hWnd);
    }
    LaidOutDialog(const LaidOutDialog&) = delete;
    LaidOutDialog& operator=(const LaidOutDialog&) = delete;
    HWND Get() const { return m_hWnd; }

private:
    HWND m_hWnd;
};

std::string Caption(HWND hDlg)
{
    char szText[256] = {};
    GetWindowTextA(hDlg, szText, sizeof szText);
    return szText;
}

class DialogLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&icc);
    }
    HiddenParent m_Parent;
};

TEST_F(DialogLayout, EveryTemplateShowsItsTextsWholeAndNoControlCoversAnother)
{
    const std::vector<WORD> templates = EditorTemplates();
    EXPECT_GT(templates.size(), 90u);
    for (WORD wDialog : templates) {
        const kstest::DialogTemplateCopy copy(MAKEINTRESOURCEA(wDialog));
        ASSERT_TRUE(copy.IsValid()) << wDialog;
        LaidOutDialog dialog(wDialog, copy, m_Parent.Get());
        if (!dialog.Get()) {
            ADD_FAILURE() << "template " << wDialog << " cannot be made";
            continue;
        }
        for (const std::string& strFault : kstest::CheckDialogLayout(dialog.Get()))
            ADD_FAILURE() << "template " << wDialog << " \"" << Caption(dialog.Get()) << "\": " << strFault;
    }
}

// The index (in template order) of the dialog's control that shows the text.
int IndexOfText(HWND hDlg, const char* szText)
{
    int i = 0;
    for (HWND h = GetWindow(hDlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT), ++i) {
        if (Caption(h) == szText) return i;
    }
    return -1;
}

HWND ChildAt(HWND hDlg, int nIndex)
{
    HWND h = GetWindow(hDlg, GW_CHILD);
    for (int i = 0; h && i < nIndex; ++i) h = GetWindow(h, GW_HWNDNEXT);
    return h;
}

// The faults of the copy's dialog.
std::vector<std::string> FaultsOf(WORD wDialog, const kstest::DialogTemplateCopy& copy, HWND hParent)
{
    LaidOutDialog dialog(wDialog, copy, hParent);
    if (!dialog.Get()) return {"the copy cannot be made"};
    return kstest::CheckDialogLayout(dialog.Get());
}

// A copy of a real template in which one control has another width (in dialog units).
struct Narrowed {
    kstest::DialogTemplateCopy copy;
    Narrowed(WORD wDialog, int nIndex, int nWidth) : copy(MAKEINTRESOURCEA(wDialog))
    {
        RECT place = copy.PlaceAt(nIndex);
        place.right = nWidth;
        copy.SetPlaceAt(nIndex, place);
    }
};

// A label, a note of two lines, check boxes of one line and of several, a note beside
// a list and a push button, each in a real template.
struct NarrowCase {
    WORD wDialog;
    const char* szText;
};
const NarrowCase NARROW_CASES[] = {
    {IDD_STAGE_BASIC, "「GAMEOVER」を表示"},
    {IDD_STAGE_BASIC, "警告音の開始時間"},
    {IDD_STAGE_BASIC, "ステージのBGMが変わらないなら再生し直さない"},
    {IDD_STAGE_ADVANCED, "※「60」を推奨。\n※Direct3D使用時は垂直同期が有効（System.iniで「VSync」が「0」以外）だと「60」で固定される。"},
    {IDD_STAGE_ADVANCED, "※「最大」以外での動作は無保障（詳細はヘルプを参照）"},
    {IDD_WORLD_EVENT, "参照"},
};

}  // namespace

// The check allows no slack: in a copy of a real template, a control made as narrow as
// the check still accepts passes with the whole dialog, and one dialog unit narrower it
// is reported, alone. For the controls of one line, that narrowest width is the text's
// own: its room holds the text's extent (GetTextExtentPoint32) and one unit less does
// not.
TEST_F(DialogLayout, AControlOneDialogUnitNarrowerThanItsTextIsReported)
{
    for (const NarrowCase& c : NARROW_CASES) {
        SCOPED_TRACE(c.szText);
        const kstest::DialogTemplateCopy original(MAKEINTRESOURCEA(c.wDialog));
        int nIndex;
        {
            LaidOutDialog dialog(c.wDialog, original, m_Parent.Get());
            nIndex = IndexOfText(dialog.Get(), c.szText);
        }
        ASSERT_GE(nIndex, 0);
        ASSERT_TRUE(FaultsOf(c.wDialog, original, m_Parent.Get()).empty());
        // The narrowest width whose text the check accepts (the verdict turns once).
        int nLow = 0, nHigh = original.PlaceAt(nIndex).right;
        while (nHigh - nLow > 1) {
            const int nMid = (nLow + nHigh) / 2;
            const Narrowed copy(c.wDialog, nIndex, nMid);
            LaidOutDialog dialog(c.wDialog, copy.copy, m_Parent.Get());
            (kstest::MeasureTextFit(ChildAt(dialog.Get(), nIndex)).Fits() ? nHigh : nLow) = nMid;
        }
        const Narrowed tight(c.wDialog, nIndex, nHigh);
        EXPECT_TRUE(FaultsOf(c.wDialog, tight.copy, m_Parent.Get()).empty());
        const Narrowed narrower(c.wDialog, nIndex, nHigh - 1);
        const std::vector<std::string> faults = FaultsOf(c.wDialog, narrower.copy, m_Parent.Get());
        ASSERT_EQ(1u, faults.size()) << (faults.empty() ? "" : faults[0]);
        EXPECT_NE(std::string::npos, faults[0].find(c.szText)) << faults[0];

        LaidOutDialog dialog(c.wDialog, tight.copy, m_Parent.Get());
        HWND hControl = ChildAt(dialog.Get(), nIndex);
        const kstest::TextFit fit = kstest::MeasureTextFit(hControl);
        HDC hDC = GetDC(hControl);
        HGDIOBJ hOld = SelectObject(hDC, reinterpret_cast<HFONT>(SendMessageA(hControl, WM_GETFONT, 0, 0)));
        SIZE extent = {};
        GetTextExtentPoint32A(hDC, c.szText, lstrlenA(c.szText), &extent);
        TEXTMETRICA tm = {};
        GetTextMetricsA(hDC, &tm);
        SelectObject(hDC, hOld);
        ReleaseDC(hControl, hDC);
        if (fit.need.cy > tm.tmHeight) continue;  // a text of several lines
        RECT width = {0, 0, nHigh, 0}, less = {0, 0, nHigh - 1, 0};
        MapDialogRect(dialog.Get(), &width);
        MapDialogRect(dialog.Get(), &less);
        const LONG nInset = width.right - fit.room.cx;
        EXPECT_GE(fit.room.cx, extent.cx);
        EXPECT_LT(less.right - nInset, extent.cx);
    }
}

namespace {

// What a control draws of itself (WM_PRINTCLIENT) on white, as 0x00RRGGBB pixels.
struct Drawn {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<DWORD> pixels;
    // The first column from x0 with a black pixel (the text's ink), -1 for none.
    int FirstInk(int x0) const
    {
        for (int x = x0; x < nWidth; ++x) {
            for (int y = 0; y < nHeight; ++y) {
                if ((pixels[static_cast<size_t>(y) * nWidth + x] & 0xFFFFFF) == 0) return x;
            }
        }
        return -1;
    }
    int InkCount() const
    {
        int n = 0;
        for (DWORD p : pixels) n += (p & 0xFFFFFF) == 0;
        return n;
    }
};

Drawn Draw(HWND hControl)
{
    Drawn drawn;
    RECT rc = {};
    GetClientRect(hControl, &rc);
    drawn.nWidth = rc.right;
    drawn.nHeight = rc.bottom;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = drawn.nWidth;
    info.bmiHeader.biHeight = -drawn.nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* lpBits = nullptr;
    HDC hDC = CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = CreateDIBSection(hDC, &info, DIB_RGB_COLORS, &lpBits, nullptr, 0);
    HGDIOBJ hOld = SelectObject(hDC, hBitmap);
    FillRect(hDC, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SendMessageA(hControl, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hDC), PRF_CLIENT | PRF_ERASEBKGND);
    GdiFlush();
    const DWORD* lpPixels = static_cast<const DWORD*>(lpBits);
    drawn.pixels.assign(lpPixels, lpPixels + static_cast<size_t>(drawn.nWidth) * drawn.nHeight);
    SelectObject(hDC, hOld);
    DeleteObject(hBitmap);
    DeleteDC(hDC);
    return drawn;
}

}  // namespace

// The check's rooms are where the controls draw their text: a check box, a radio
// button and a group box drawn in a dialog's font start their text where the check
// measures it from (the first ink of "■■" beside that of a plain static) and show it
// whole when they are exactly as wide as the check asks.
TEST_F(DialogLayout, ChecksAndGroupBoxesDrawTheirTextWhereTheCheckMeasuresIt)
{
    const kstest::DialogTemplateCopy copy(MAKEINTRESOURCEA(IDD_STAGE_BASIC));
    LaidOutDialog dialog(IDD_STAGE_BASIC, copy, m_Parent.Get());
    ASSERT_TRUE(dialog.Get());
    const HFONT hFont = reinterpret_cast<HFONT>(SendMessageA(dialog.Get(), WM_GETFONT, 0, 0));
    const char* szText = "■■";
    auto make = [&](const char* szClass, DWORD dwStyle, int nWidth, int nHeight) {
        HWND h = CreateWindowExA(0, szClass, szText, WS_CHILD | WS_VISIBLE | dwStyle, 0, 0, nWidth, nHeight,
                                 dialog.Get(), nullptr, GetModuleHandleA(nullptr), nullptr);
        SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), 0);
        return h;
    };
    HWND hStatic = make("Static", SS_LEFTNOWORDWRAP, 200, 20);
    HDC hDC = GetDC(hStatic);
    HGDIOBJ hOld = SelectObject(hDC, hFont);
    SIZE extent = {};
    GetTextExtentPoint32A(hDC, szText, lstrlenA(szText), &extent);
    const int nCheckLeft = kstest::CheckTextLeft(hDC);
    SelectObject(hDC, hOld);
    ReleaseDC(hStatic, hDC);
    const int nStaticInk = Draw(hStatic).FirstInk(0);
    ASSERT_GE(nStaticInk, 0);

    const int nBox = GetSystemMetrics(SM_CXMENUCHECK);  // the ink right of the box is the text's
    struct Kind {
        DWORD dwStyle;
        int nLeft;
        int nHeight;
        int nSearchFrom;
    };
    const Kind kinds[] = {
        {BS_AUTOCHECKBOX, nCheckLeft, 20, nBox},
        {BS_AUTORADIOBUTTON, nCheckLeft, 20, nBox},
        {BS_AUTOCHECKBOX | BS_MULTILINE, nCheckLeft, 20, nBox},
        {BS_GROUPBOX, kstest::GROUP_CAPTION_LEFT, 40, 0},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.dwStyle);
        HWND hWide = make("Button", k.dwStyle, k.nLeft + extent.cx + 40, k.nHeight);
        const Drawn wide = Draw(hWide);
        EXPECT_EQ(k.nLeft, wide.FirstInk(k.nSearchFrom) - nStaticInk);
        HWND hExact = make("Button", k.dwStyle, k.nLeft + extent.cx, k.nHeight);
        EXPECT_TRUE(kstest::MeasureTextFit(hExact).Fits());
        EXPECT_EQ(wide.InkCount(), Draw(hExact).InkCount());
        DestroyWindow(hWide);
        DestroyWindow(hExact);
    }
}

namespace {

// The places the stage settings pages, the event dialog and the block page had when
// users met their faults: cut notes and labels, the preview over the kind's arrow, the
// block's picture over the frame of "基本".
struct OldPlace {
    WORD wDialog;
    const char* szText;  // the control by its text, or by nId when null
    int nId;
    RECT place;          // left, top, width, height
    const char* szFault;
};
const OldPlace OLD_PLACES[] = {
    {IDD_STAGE_BASIC, "「GAMEOVER」を表示", 0, {278, 168, 72, 10}, "its text needs"},
    {IDD_STAGE_ADVANCED, "※「60」を推奨。\n※Direct3D使用時は垂直同期が有効（System.iniで「VSync」が「0」以外）だと「60」で固定される。", 0,
     {120, 4, 230, 10}, "its text needs"},
    {IDD_STAGE_ADVANCED, "※「レベル10」以外での動作は無保障（詳細はヘルプを参照）", 0, {196, 28, 154, 10}, "its text needs"},
    {IDD_STAGE_ADVANCED, "※「最大」以外での動作は無保障（詳細はヘルプを参照）", 0, {236, 46, 114, 10}, "its text needs"},
    {IDD_WORLD_EVENT, nullptr, IDC_EVENT_PREVIEW, {206, 24, 22, 20}, "overlap"},
    {IDD_BLOCK_DATA, nullptr, IDC_BLOCK_PREVIEW_2, {306, 40, 32, 32}, "covers the frame"},
};

}  // namespace

// Each fault users met, put back into a copy of today's template, is reported.
TEST_F(DialogLayout, TheFaultsUsersMetAreReportedInTheOldPlaces)
{
    for (const OldPlace& old : OLD_PLACES) {
        SCOPED_TRACE(old.szText ? old.szText : std::to_string(old.nId));
        kstest::DialogTemplateCopy copy(MAKEINTRESOURCEA(old.wDialog));
        int nIndex = copy.IndexOf(old.nId);
        if (old.szText) {
            LaidOutDialog dialog(old.wDialog, copy, m_Parent.Get());
            nIndex = IndexOfText(dialog.Get(), old.szText);
        }
        ASSERT_GE(nIndex, 0);
        ASSERT_TRUE(FaultsOf(old.wDialog, copy, m_Parent.Get()).empty());
        copy.SetPlaceAt(nIndex, old.place);
        LaidOutDialog dialog(old.wDialog, copy, m_Parent.Get());
        const std::string strName = "control " + std::to_string(GetDlgCtrlID(ChildAt(dialog.Get(), nIndex))) + " \"" +
                                    (old.szText ? old.szText : "Static") + "\"";
        bool bReported = false;
        for (const std::string& strFault : kstest::CheckDialogLayout(dialog.Get()))
            bReported |= strFault.find(strName) != std::string::npos && strFault.find(old.szFault) != std::string::npos;
        EXPECT_TRUE(bReported);
    }
}

// The size combos' items were cut in the combos' old width.
TEST_F(DialogLayout, TheResizeDirectionsWereCutInTheOldComboWidth)
{
    std::vector<std::string> items;
    for (int i = 0; i < SIZE_SIDE_COUNT; ++i) items.push_back(SizeSideXNames[i]);
    kstest::DialogTemplateCopy copy(MAKEINTRESOURCEA(IDD_STAGE_BASIC));
    const int nIndex = copy.IndexOf(IDC_STAGE_RESIZE_X);
    ASSERT_GE(nIndex, 0);
    {
        LaidOutDialog dialog(IDD_STAGE_BASIC, copy, m_Parent.Get());
        EXPECT_TRUE(kstest::CheckComboItems(GetDlgItem(dialog.Get(), IDC_STAGE_RESIZE_X), items).empty());
    }
    RECT place = copy.PlaceAt(nIndex);
    place.right = 86;
    copy.SetPlaceAt(nIndex, place);
    LaidOutDialog dialog(IDD_STAGE_BASIC, copy, m_Parent.Get());
    EXPECT_EQ(2u, kstest::CheckComboItems(GetDlgItem(dialog.Get(), IDC_STAGE_RESIZE_X), items).size());
}

