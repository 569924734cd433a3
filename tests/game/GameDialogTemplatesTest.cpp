// The Game's dialog templates: controls, kinds, texts and places in dialog units.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "game/base/GameDialogIds.h"

namespace {

INT_PTR CALLBACK PlainProc(HWND, UINT uMsg, WPARAM, LPARAM)
{
    return uMsg == WM_INITDIALOG ? TRUE : FALSE;
}

// The template made into a hidden modeless dialog.
class TemplateWindow {
public:
    explicit TemplateWindow(int nId)
        : m_hWnd(CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(nId), nullptr, PlainProc, 0))
    {
    }
    ~TemplateWindow()
    {
        if (m_hWnd) DestroyWindow(m_hWnd);
    }
    HWND Handle() const { return m_hWnd; }

    std::string Text(int nId) const
    {
        char szText[256] = {};
        GetDlgItemTextA(m_hWnd, nId, szText, sizeof szText);
        return szText;
    }
    // The button kind of a control (BS_...), or the static kind (SS_...).
    LONG Kind(int nId) const { return GetWindowLongA(GetDlgItem(m_hWnd, nId), GWL_STYLE) & 0x1F; }
    // The control's rectangle in the dialog's client area, in pixels.
    RECT Place(int nId) const
    {
        RECT rc = {};
        GetWindowRect(GetDlgItem(m_hWnd, nId), &rc);
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
    // Dialog units in pixels, each value on its own (as the dialog manager places a
    // control): left, top, width, height.
    RECT Units(int x, int y, int nWidth, int nHeight) const
    {
        RECT rc = {x, y, nWidth, nHeight};
        MapDialogRect(m_hWnd, &rc);
        return rc;
    }

private:
    HWND m_hWnd;
};

void ExpectPlace(const TemplateWindow& w, int nId, int x, int y, int nWidth, int nHeight)
{
    const RECT rc = w.Place(nId);
    const RECT units = w.Units(x, y, nWidth, nHeight);
    EXPECT_EQ(rc.left, units.left) << nId;
    EXPECT_EQ(rc.top, units.top) << nId;
    EXPECT_EQ(rc.right - rc.left, units.right) << nId;
    EXPECT_EQ(rc.bottom - rc.top, units.bottom) << nId;
}

TEST(GameDialogTemplates, NameEntryHasItsEditOkButtonAndLabel)
{
    TemplateWindow w(IDD_NAME_ENTRY);
    ASSERT_TRUE(w.Handle()) << GetLastError();
    // A modal-frame popup without a caption.
    const LONG nStyle = GetWindowLongA(w.Handle(), GWL_STYLE);
    EXPECT_TRUE(nStyle & WS_POPUP);
    EXPECT_TRUE(nStyle & DS_MODALFRAME);
    EXPECT_EQ(nStyle & WS_CAPTION, 0);
    EXPECT_EQ(w.Kind(IDC_DIALOG_PICTURE), SS_BITMAP);
    EXPECT_EQ(w.Kind(IDC_NAME_ENTRY_OK), BS_DEFPUSHBUTTON);
    EXPECT_EQ(w.Text(IDC_NAME_ENTRY_OK), "OK");
    EXPECT_TRUE(GetWindowLongA(GetDlgItem(w.Handle(), IDC_NAME_ENTRY_EDIT), GWL_STYLE) & ES_AUTOHSCROLL);
    EXPECT_EQ(w.Text(-1), "登録名(3文字まで)");
    ExpectPlace(w, IDC_NAME_ENTRY_EDIT, 75, 12, 24, 14);
    ExpectPlace(w, IDC_NAME_ENTRY_OK, 30, 35, 50, 18);
    ExpectPlace(w, -1, 15, 15, 56, 8);
}

TEST(GameDialogTemplates, StartupHasItsButtonsChoicesAndTexts)
{
    TemplateWindow w(IDD_STARTUP);
    ASSERT_TRUE(w.Handle());
    RECT rcClient = {};
    GetClientRect(w.Handle(), &rcClient);
    const RECT size = w.Units(0, 0, 222, 171);
    EXPECT_EQ(rcClient.right, size.right);
    EXPECT_EQ(rcClient.bottom, size.bottom);
    EXPECT_EQ(w.Text(0), "");  // no caption text in the template

    struct Control {
        int nId;
        LONG nKind;
        const char* szText;
    };
    const Control controls[] = {
        {IDC_DIALOG_PICTURE, SS_BITMAP, ""},
        {IDC_STARTUP_START, BS_DEFPUSHBUTTON, "ゲーム開始"},
        {IDC_STARTUP_CANCEL, BS_PUSHBUTTON, "ゲーム中止"},
        {IDC_STARTUP_DIRECT3D, BS_AUTORADIOBUTTON, "Direct3D"},
        {IDC_STARTUP_DIRECTDRAW, BS_AUTORADIOBUTTON, "DirectDraw"},
        {IDC_STARTUP_NO_DIALOG, BS_AUTOCHECKBOX, "次回からこのダイアログを表示しない"},
    };
    for (const Control& c : controls) {
        EXPECT_EQ(w.Kind(c.nId), c.nKind) << c.nId;
        EXPECT_EQ(w.Text(c.nId), c.szText) << c.nId;
    }
    // The two controls without an identifier: the group box and the note.
    std::string strGroup, strNote;
    for (HWND h = GetWindow(w.Handle(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(h) != 0xFFFF && GetDlgCtrlID(h) != -1) continue;
        char szText[256] = {};
        GetWindowTextA(h, szText, sizeof szText);
        if ((GetWindowLongA(h, GWL_STYLE) & 0x1F) == BS_GROUPBOX) strGroup = szText;
        else strNote = szText;
    }
    EXPECT_EQ(strGroup, "描画モード");
    EXPECT_EQ(strNote, "詳細な設定は環境設定ファイル「System.ini」で行って下さい。");
}

}  // namespace
