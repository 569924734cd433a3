#pragma once
// The open and save dialogs answered by the test through the file dialogs' own seam
// (SetFileDialogAnswer), so that the code under test calls the real dialog function
// with its real folder, title and filter: while a FileDialogScript lives, a dialog
// chooses Chosen() (a cancel while it is empty), and what it was asked is
// LastFileDialogRequest().
#include <windows.h>

#include <cstdint>
#include <string>

#include "library/window/FileDialog.h"

namespace kstest {

class FileDialogScript {
public:
    FileDialogScript() : m_pfnOld(SetFileDialogAnswer(Answer)) { Chosen().clear(); }
    ~FileDialogScript() { SetFileDialogAnswer(m_pfnOld); }
    FileDialogScript(const FileDialogScript&) = delete;
    FileDialogScript& operator=(const FileDialogScript&) = delete;

    // The path the next dialogs choose.
    static std::string& Chosen()
    {
        static std::string s_strChosen;
        return s_strChosen;
    }

private:
    static int32_t Answer(int32_t, const char*, const char*, char* szFile, size_t nSize)
    {
        if (Chosen().empty()) return 0;
        lstrcpynA(szFile, Chosen().c_str(), static_cast<int>(nSize));
        return 1;
    }

    FileDialogAnswer m_pfnOld;
};

}  // namespace kstest
