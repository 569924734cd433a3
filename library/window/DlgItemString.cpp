#include "library/window/DlgItemString.h"

#include "library/core/StringUtil.h"

void GetDlgItemString(HWND hDlg, int nId, std::string& str, int nMaxLength)
{
    char buf[FORMAT_BUFFER_SIZE];
    // A larger maximum would let the control write past the buffer.
    if (nMaxLength > static_cast<int>(sizeof buf)) nMaxLength = static_cast<int>(sizeof buf);
    buf[0] = '\0';
    if (nMaxLength > 0) GetDlgItemTextA(hDlg, nId, buf, nMaxLength);
    buf[sizeof buf - 1] = '\0';
    str = buf;
}

void SetDlgItemString(HWND hDlg, int nId, const std::string& str)
{
    SetDlgItemTextA(hDlg, nId, SafeCStr(str));
}
