#pragma once
// Driving a dialog's controls by messages, as a user's clicks and ticks reach them.
#include <windows.h>

#include <string>

namespace kstest {

inline std::string Text(HWND hDlg, int nId)
{
    char sz[512] = {};
    GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
    return sz;
}
// The control's notification as its parent receives it.
inline void Command(HWND hDlg, int nId, WORD wCode)
{
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, wCode), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, nId)));
}
inline void Click(HWND hDlg, int nId)
{
    Command(hDlg, nId, BN_CLICKED);
}
inline void SetCheck(HWND hDlg, int nId, bool bOn)
{
    CheckDlgButton(hDlg, nId, bOn ? BST_CHECKED : BST_UNCHECKED);
    Click(hDlg, nId);
}
// Item n of a drop-down list chosen, as the user picks it.
inline void Select(HWND hDlg, int nId, int nItem)
{
    SendDlgItemMessageA(hDlg, nId, CB_SETCURSEL, static_cast<WPARAM>(nItem), 0);
    Command(hDlg, nId, CBN_SELCHANGE);
}
inline bool Checked(HWND hDlg, int nId)
{
    return IsDlgButtonChecked(hDlg, nId) == BST_CHECKED;
}
inline bool Enabled(HWND hDlg, int nId)
{
    return IsWindowEnabled(GetDlgItem(hDlg, nId)) != FALSE;
}

}  // namespace kstest
