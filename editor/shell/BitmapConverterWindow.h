#pragma once
// BitmapConverterWindow (template 188 "ビットマップ変換ツール"): turns 256-colour
// bitmaps drawn with any palette into bitmaps of the project's colours. The user
// lists input files (the open dialog, or files and folders dropped on the list),
// sets the options and presses "変換！！"; each file is written to the output
// folder or over itself, and a file that fails is named in a message while the
// rest go on. "変換完了" follows when one file at least was converted.
//
// The options are EditConfig's own fields, stored the moment a control changes, so
// the next start of the Editor shows them as they were left. The dialog is modal
// with the window group disabled; the file list lives as long as it does.
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/controls/EditorContainers.h"
#include "editor/controls/ValueEditCtrl.h"
#include "editor/recordlist/RecordListCtrl.h"
#include "library/window/BoundCheck.h"
#include "library/window/BoundEdit.h"
#include "library/window/DialogBase.h"

// The folder browser as the converter calls it (the system's by default; tests
// answer it themselves).
typedef int32_t (*ConverterFolderChooser)(HWND hOwner, char* szOut, const char* szStartFolder, const char* szTitle);

// The output of an input: the input itself when overwriting, else the output folder,
// one "\" and the input's file name (no separator added after a folder that ends in
// one; the file name alone, in the current folder, when there is no folder).
std::string ConverterOutputPath(const std::string& strInput, int32_t bOverwrite, const std::string& strFolder);

class BitmapConverterWindow : public DialogOf<BitmapConverterWindow> {
public:
    // Runs the dialog modally with the owner's group disabled and deletes it.
    static INT_PTR Run(WindowBase* lpOwner, WindowGroup* lpGroup);

    BitmapConverterWindow(WindowBase* lpOwner, WindowGroup* lpGroup);
    ~BitmapConverterWindow() override;

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    // Converts one file with the options of EditConfig; false after the file's
    // message.
    bool ConvertBitmap(const char* szOutput, const char* szInput);

    static ConverterFolderChooser SetFolderChooser(ConverterFolderChooser pfnChooser);

    int32_t m_bBusy = 0;
    EditorVector<StringEx> m_cgFiles;

private:
    void UpdateEnables();
    void StoreChangedOption(WORD wId);
    void AddChosenFiles();
    void AddDroppedFiles(HDROP hDrop);
    void ChooseOutputFolder();
    void ConvertAll();
    // Appends the paths not listed yet, as far as the list's limit allows (a beep
    // when some did not fit).
    void AddPaths(const std::vector<std::string>& paths);

    RecordListGroup<StringEx> m_cgFileList;
    ControlGroup<BoundCheck> m_cgUseTransparent;
    ControlGroup<ValueEditCtrl32> m_cgTransparent;
    ControlGroup<BoundCheck> m_cgReplaceLine;
    ControlGroup<ValueEditCtrl32> m_cgLineFrom;
    ControlGroup<ValueEditCtrl32> m_cgLineTo;
    ControlGroup<BoundCheck> m_cgOverwrite;
    ControlGroup<BoundEdit> m_cgOutputFolder;
};
