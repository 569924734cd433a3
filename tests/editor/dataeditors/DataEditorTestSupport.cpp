/*
 * Stands in for a user by sending messages to a dialog's real controls, reads their text and state
 * back, and captures pictures of them. Click, PickItem and ToggleCheck each end in the WM_COMMAND
 * a real click or pick would send. They are needed because setting a control's state by message
 * alone notifies nobody. Shot and PictureShown hold a ScreenTurn on the window and pump messages
 * before capturing its client area.
 */
#include "tests/editor/dataeditors/DataEditorTestSupport.h"

#include <gtest/gtest.h>

#include "tests/text/ScreenShot.h"

#ifndef KS_SHOT_DIR
#error "KS_SHOT_DIR must name the folder of the pictures"
#endif

namespace dataeditortest {

void Click(HWND hDlg, int nId)
{
    // lParam carries the control's handle, as in a real notification.
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, nId)));
}

void PickItem(HWND hDlg, int nId, int nItem)
{
    HWND hCombo = GetDlgItem(hDlg, nId);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the next line sends it.
    SendMessageA(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nItem), 0);
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hCombo));
}

void ToggleCheck(HWND hDlg, int nId)
{
    HWND hBox = GetDlgItem(hDlg, nId);
    const LRESULT nState = SendMessageA(hBox, BM_GETCHECK, 0, 0);
    // Only a checked box becomes unchecked. An unchecked or indeterminate box becomes checked.
    SendMessageA(hBox, BM_SETCHECK, nState == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
    Click(hDlg, nId);
}

void TypeText(HWND hDlg, int nId, const char* szText)
{
    SetDlgItemTextA(hDlg, nId, szText);
}

std::string Text(HWND hWnd)
{
    // The zeroed buffer yields an empty string if reading fails. Text longer than 511 bytes is cut
    // off.
    char sz[512] = {};
    GetWindowTextA(hWnd, sz, sizeof sz);
    return sz;
}

std::string ItemText(HWND hDlg, int nId)
{
    return Text(GetDlgItem(hDlg, nId));
}

std::vector<std::string> RecordRows(HWND hDlg, int nListId)
{
    HWND hList = GetDlgItem(hDlg, nListId);
    std::vector<std::string> rows;
    const int nCount = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    // Stopping at nCount - 1 leaves out the terminator row. An empty box, a box holding only the
    // terminator, or LB_ERR (-1) each give no rows.
    for (int i = 0; i + 1 < nCount; ++i) {
        char szText[512] = {};
        // A row too long for the buffer is recorded as an empty string, which avoids overflowing
        // it.
        if (SendMessageA(hList, LB_GETTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof szText))
            SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(szText));
        rows.push_back(szText);
    }
    return rows;
}

int Selection(HWND hDlg, int nId)
{
    // Returns CB_ERR (-1) when nothing is selected.
    return static_cast<int>(SendDlgItemMessageA(hDlg, nId, CB_GETCURSEL, 0, 0));
}

bool Enabled(HWND hDlg, int nId)
{
    return IsWindowEnabled(GetDlgItem(hDlg, nId)) != FALSE;
}

void Shot(HWND hDlg, const char* szName)
{
    texttest::ScreenTurn turn(hDlg);
    texttest::PumpMessages();
    texttest::ScreenImage image = texttest::CaptureClientArea(hDlg);
    // The file goes to KS_SHOT_DIR joined with a backslash. A failed write fails the test but does
    // not stop it.
    EXPECT_TRUE(texttest::WritePng(std::string(KS_SHOT_DIR) + "\\" + szName, image));
}

std::vector<uint32_t> PictureShown(HWND hPicture)
{
    // The picture is a child control, so the turn is taken on its top-level window.
    texttest::ScreenTurn turn(GetAncestor(hPicture, GA_ROOT));
    texttest::PumpMessages();
    const texttest::ScreenImage image = texttest::CaptureClientArea(hPicture);
    std::vector<uint32_t> inside;
    // The loops start at 1 and stop one short of each edge, which drops a one-pixel frame. A 10×8
    // image gives 8×6 = 48 values, row by row.
    for (int32_t y = 1; y + 1 < image.nHeight; ++y)
        for (int32_t x = 1; x + 1 < image.nWidth; ++x) inside.push_back(image.At(x, y));
    return inside;
}

}  // namespace dataeditortest
