#pragma once
// The common open and save file dialogs. While the drawing layer runs DirectDraw at
// 8 bits per pixel, a dialog would draw with the game's palette: palette entry 0 is
// lent to the dialog as black and put back once it has closed.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "library/core/CheckedContainers.h"
#include "library/core/DialogPalette.h"

// The drawing layer installs the hook (library/core/DialogPalette.h) while it runs
// DirectDraw at 8 bits per pixel. Called with true before a file dialog opens: sets
// palette entry 0 to black (0, 0, 0, flags 0) and returns true. When it returned true
// it is called with false as soon as the dialog has closed: puts entry 0 back from
// the saved palette. Without a hook (the default) the dialogs leave the palette
// alone. Returns the previous hook.
typedef DialogPaletteHook FileDialogPaletteHook;
FileDialogPaletteHook SetFileDialogPaletteHook(FileDialogPaletteHook pfnHook);

// The open dialog. The buffer (nBufferSize bytes) is cleared first and receives the
// choice. With a list, the chosen files are appended to it as full paths. 1 when
// the user chose, 0 when cancelled or failed (the list is then untouched).
int32_t OpenFileDialog(HWND hOwner, char* szFile, size_t nBufferSize, const char* szInitialDir, const char* szTitle,
                       const char* szFilter, const char* szDefExt, int32_t bMultiSelect,
                       CheckedVector<std::string>* lpList);

// The save dialog with a 260-byte buffer: with bKeep 0 the buffer is cleared first,
// with 1 its text is the proposed name. 1 when the user chose a name, else 0.
int32_t SaveFileDialog(HWND hOwner, char* szFile, const char* szInitialDir, const char* szTitle,
                       const char* szFilter, const char* szDefExt, int32_t bKeep);

// The open dialog's result as full paths appended to the list: a buffer of
// NUL-terminated strings (ending at an empty string or at nBufferSize) holds either one
// full path, or the folder followed by the file names. Returns the number appended.
int32_t SplitFileDialogResult(const char* szBuffer, size_t nBufferSize, CheckedVector<std::string>& list);

// Answers the open and save dialogs without showing them (tests script the user's
// choice). The answer gets the dialog's kind (0 open, 1 save), its initial folder
// and title, and the buffer as the dialog would (a save's proposed name in it); it
// writes the choice into the buffer and returns 1, or returns 0 for a cancel. Null
// restores the common dialogs. Returns the previous answer.
typedef int32_t (*FileDialogAnswer)(int32_t bSave, const char* szInitialDir, const char* szTitle, char* szFile,
                                    size_t nBufferSize);
FileDialogAnswer SetFileDialogAnswer(FileDialogAnswer pfnAnswer);

// What the open or save dialog was last asked, whoever answered it: a test that
// scripts the answer checks what the user would have been shown. The filter is its
// descriptions and patterns in order, each followed by '|' ("BitmapFile ( *.bmp
// )|*.bmp|"); a missing string is empty.
struct FileDialogRequest {
    int32_t bSave = 0;
    std::string strInitialDir;
    std::string strTitle;
    std::string strFilter;
    std::string strDefExt;
};
const FileDialogRequest& LastFileDialogRequest();
