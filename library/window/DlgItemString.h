#pragma once
// Transfer of dialog control texts to and from strings.
#include <windows.h>

#include <string>

// Reads the control's text (at most nMaxLength bytes with the NUL, and never more
// than the 5120-byte work buffer holds) into str.
void GetDlgItemString(HWND hDlg, int nId, std::string& str, int nMaxLength);

// Sets the control's text to the string ("" when it is empty).
void SetDlgItemString(HWND hDlg, int nId, const std::string& str);
