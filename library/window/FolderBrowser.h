#pragma once
// The system's folder browser, opened at a start folder.
#include <windows.h>

#include <cstdint>

// Clears szOut (260 bytes), opens the browser under the owner with the title, at
// the start folder made a full path, showing the chosen path as its status text. 1
// with the chosen folder's path in szOut, or 0 (szOut empty) when cancelled.
int32_t BrowseForFolder(HWND hOwner, char* szOut, const char* szStartFolder, const char* szTitle);
// The browser's callback: selects the start folder (lpData) when the browser has
// opened, and shows the path of each new selection. Always 0.
int CALLBACK BrowseForFolderCallback(HWND hWnd, UINT uMsg, LPARAM lParam, LPARAM lpData);
