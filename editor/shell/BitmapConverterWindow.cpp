/*
 * Implements the converter dialog. OnInitDialog binds the file list and the option controls to
 * EditorConfig fields, and OnCommand routes the buttons to adding files, clearing the list,
 * choosing the output folder and converting, storing an option as soon as its control changes.
 * Files reach the list through the open dialog (AddChosenFiles) or a drop on the list
 * (AddDroppedFiles), and both pass through AddPaths, which skips duplicates and stops at the
 * list's configured maximum. ConvertAll copies the list, works out each output path with
 * ConverterOutputPath and passes each pair to ConvertBitmap, which reads the options from
 * EditorConfig and shows an error box for a failure.
 */
#include "editor/shell/BitmapConverterWindow.h"

#include <memory>
#include <new>

#include "datamodel/EditConfig.h"
#include "editor/controls/DialogHolder.h"
#include "editor/recordlist/RecordListConfigs.h"
#include "editor/recordlist/RecordListRowTexts.h"
#include "editor/shell/BitmapConvert.h"
#include "editor/shell/BitmapConverterIds.h"
#include "editor/shell/EditorParts.h"
#include "editor/shell/ProjectLoad.h"
#include "editor/shell/StageEditWindow.h"
#include "library/core/DbcsText.h"
#include "library/core/MessageBox.h"
#include "library/core/PathUtil.h"
#include "library/window/Cursors.h"
#include "library/window/FileDialog.h"
#include "library/window/FolderBrowser.h"
#include "library/window/GlobalPalette.h"

namespace {
const char* const MSG_LOAD_FAILED = "%s のロードに失敗！";
const char* const MSG_NOT_256 = "%s は256色ではありません！";
const char* const MSG_OPEN_FAILED = "%s のオープンに失敗！";
const char* const MSG_DONE = "変換完了";
const char* const CAPTION_DONE = "変換完了！";
const char* const BMP_FOLDER = "bmp\\";
const char* const OPEN_TITLE = "bmpの選択";
const char OPEN_FILTER[] = "BitmapFile ( *.bmp )\0*.bmp\0";
const char* const BMP_EXTENSION = "bmp";
const char* const OUTPUT_START_FOLDER = "bmp\\convert\\";
const char* const OUTPUT_TITLE = "出力先のパス指定";
// The open dialog's result: a folder and many file names.
const size_t OPEN_BUFFER_BYTES = 260000;
// The record-list configuration of the file list; its nMaxCount bounds the list in AddPaths.
const int32_t FILE_LIST_CONFIG = 26;
// The size limit given to the output folder edit's binding.
const int32_t FOLDER_BYTES = 260;
// Upper bound of the three colour-number edits, so every number stays within a 256-entry palette.
const int32_t COLOUR_MAX = 255;

// Starts as the system browser; SetFolderChooser replaces it.
ConverterFolderChooser FolderChooser = BrowseForFolder;

// The part of the path after its last separator (a trail byte 0x5C is no separator).
std::string FileNameOf(const std::string& strPath)
{
    // Scans from the front and remembers the position just after the latest separator. "bmp\a.bmp"
    // gives "a.bmp", a path with no separator gives the whole path, and one ending in a separator
    // gives an empty name.
    size_t nName = 0;
    for (size_t i = 0; i < strPath.size();) {
        if (IsDbcsPair(strPath.c_str() + i)) {
            i += 2;
            continue;
        }
        if (strPath[i] == '\\') nName = i + 1;
        ++i;
    }
    return strPath.substr(nName);
}

bool EndsWithSeparator(const std::string& strPath)
{
    // An empty path gives false, so ConverterOutputPath then adds a separator.
    return !strPath.empty() && FileNameOf(strPath).empty();
}

bool IsFolder(const char* szPath)
{
    const DWORD dwAttributes = GetFileAttributesA(szPath);
    // A path that does not exist yields INVALID_FILE_ATTRIBUTES and so is not a folder.
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}
}  // namespace

// With input "bmp\a.bmp": folder "out" or "out\" gives "out\a.bmp", an empty folder gives "a.bmp",
// and overwriting gives the input unchanged whatever the folder.
std::string ConverterOutputPath(const std::string& strInput, int32_t bOverwrite, const std::string& strFolder)
{
    if (bOverwrite) return strInput;
    if (strFolder.empty()) return FileNameOf(strInput);
    return strFolder + (EndsWithSeparator(strFolder) ? "" : "\\") + FileNameOf(strInput);
}

ConverterFolderChooser BitmapConverterWindow::SetFolderChooser(ConverterFolderChooser pfnChooser)
{
    ConverterFolderChooser pfnPrevious = FolderChooser;
    // A null chooser restores the system browser. The previous chooser is returned so a caller can
    // put it back.
    FolderChooser = pfnChooser ? pfnChooser : BrowseForFolder;
    return pfnPrevious;
}

INT_PTR BitmapConverterWindow::Run(WindowBase* lpOwner, WindowGroup* lpGroup)
{
    return RunHeldDialog<BitmapConverterWindow>(DIALOG_DISABLE_OWNER, lpOwner, lpGroup);
}

BitmapConverterWindow::BitmapConverterWindow(WindowBase* lpOwner, WindowGroup* lpGroup)
    : DialogOf(IDD_BITMAP_CONVERTER, lpOwner, 1, lpGroup, lpOwner, TRUE)
{
    m_strName = "BitmapConverterWindow";
}

BitmapConverterWindow::~BitmapConverterWindow() = default;

LRESULT BitmapConverterWindow::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // HandleMessage runs for every message; its result decides the return value only for messages
    // the switch does not name.
    const int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_INITDIALOG:
        // Returning TRUE from WM_INITDIALOG lets the system set the default focus.
        return TRUE;
    case WM_CLOSE:
        End(0);
        return TRUE;
    case WM_DROPFILES:
        // The list box passes the drop on to its owner, the dialog.
        AddDroppedFiles(reinterpret_cast<HDROP>(wParam));
        return TRUE;
    default:
        return nHandled ? 1 : 0;
    }
}

void BitmapConverterWindow::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    // The file list's setup and commands come from record-list configuration FILE_LIST_CONFIG, and
    // PathRowText draws its rows from m_cgFiles.
    const RecordListConfig& list = *FindRecordListConfig(FILE_LIST_CONFIG);
    SetDescFromConfig<StringEx>(&m_cgFileList.m_Desc, list, nullptr, &m_cgFiles, nullptr, PathRowText);
    // Each option control is bound straight to its EditorConfig field; the colour-number edits are
    // limited to 0 to 255 with a spin step of 1.
    m_cgUseTransparent.m_Desc.Set(IDC_CONV_USE_TRANSPARENT, &EditorConfig.m_bConvUseTransparent);
    m_cgTransparent.m_Desc.Set(IDC_CONV_TRANSPARENT, &EditorConfig.m_nConvTransparentIndex, 0, COLOUR_MAX,
                               IDC_CONV_TRANSPARENT_SPIN, 1);
    m_cgReplaceLine.m_Desc.Set(IDC_CONV_REPLACE_LINE, &EditorConfig.m_bConvReplaceLine);
    m_cgLineFrom.m_Desc.Set(IDC_CONV_LINE_FROM, &EditorConfig.m_nConvLineFrom, 0, COLOUR_MAX,
                            IDC_CONV_LINE_FROM_SPIN, 1);
    m_cgLineTo.m_Desc.Set(IDC_CONV_LINE_TO, &EditorConfig.m_nConvLineTo, 0, COLOUR_MAX, IDC_CONV_LINE_TO_SPIN, 1);
    m_cgOverwrite.m_Desc.Set(IDC_CONV_OVERWRITE, &EditorConfig.m_bConvOverwrite);
    m_cgOutputFolder.m_Desc.Set(IDC_CONV_FOLDER, &EditorConfig.m_strConvOutputFolder, FOLDER_BYTES, 0);
    AttachOne(&m_cgFileList);
    ConfigureCommands(&m_cgFileList.m_Ctrl, list);
    AttachOne(&m_cgTransparent);
    AttachOne(&m_cgLineFrom);
    AttachOne(&m_cgLineTo);
    AttachOne(&m_cgOutputFolder);
    AttachOne(&m_cgUseTransparent);
    AttachOne(&m_cgReplaceLine);
    AttachOne(&m_cgOverwrite);
    // Only the list box accepts drops.
    DragAcceptFiles(m_cgFileList.m_Ctrl.m_hWnd, TRUE);
    // The stored values are shown before UpdateEnables reads the check boxes, so the enabled
    // states match the loaded options.
    LoadControls();
    UpdateEnables();
    // Set last: OnCommand stores changes only once this is set, so notifications raised while the
    // controls are being filled do not write back into EditorConfig.
    m_bInitialised = 1;
}

void BitmapConverterWindow::UpdateEnables()
{
    // Each colour edit is enabled only while its check box is ticked. The folder edit is disabled
    // while overwriting, since ConverterOutputPath ignores the folder then.
    m_cgTransparent.m_Ctrl.Enable(m_cgUseTransparent.m_Ctrl.GetCheckState() == BST_CHECKED);
    const BOOL bLine = m_cgReplaceLine.m_Ctrl.GetCheckState() == BST_CHECKED;
    m_cgLineFrom.m_Ctrl.Enable(bLine);
    m_cgLineTo.m_Ctrl.Enable(bLine);
    m_cgOutputFolder.m_Ctrl.Enable(m_cgOverwrite.m_Ctrl.GetCheckState() != BST_CHECKED);
}

void BitmapConverterWindow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (!AcceptCommand(wParam)) return;
    DialogBase::OnCommand(wParam, lParam);
    const WORD wCode = HIWORD(wParam);
    switch (LOWORD(wParam)) {
    case IDC_CONV_FILES:
        if (wCode == LBN_SELCHANGE) m_cgFileList.m_Ctrl.ReadSelection();
        break;
    case IDC_CONV_ADD:
        if (wCode == BN_CLICKED) AddChosenFiles();
        break;
    case IDC_CONV_CLEAR:
        if (wCode == BN_CLICKED) m_cgFileList.m_Ctrl.ClearData();
        break;
    case IDC_CONV_BROWSE:
        if (wCode == BN_CLICKED) ChooseOutputFolder();
        break;
    case IDC_CONV_CONVERT:
        if (wCode == BN_CLICKED) ConvertAll();
        break;
    default:
        break;
    }
    // A reported change is stored and the enabled states are reread, but only after
    // initialisation.
    const WORD wChanged = ChangedControlId(wParam);
    if (m_bInitialised && wChanged) {
        StoreChangedOption(wChanged);
        UpdateEnables();
    }
    // The command routing turned the list's redrawing off; its selection shown
    // again turns it back on.
    RefreshLists();
}

// Only the control that changed: the others keep what EditConfig holds.
void BitmapConverterWindow::StoreChangedOption(WORD wId)
{
    // The file list is not among these, so its notifications store nothing.
    BoundControl* options[] = {&m_cgUseTransparent.m_Ctrl, &m_cgTransparent.m_Ctrl, &m_cgReplaceLine.m_Ctrl,
                               &m_cgLineFrom.m_Ctrl,       &m_cgLineTo.m_Ctrl,      &m_cgOverwrite.m_Ctrl,
                               &m_cgOutputFolder.m_Ctrl};
    for (BoundControl* lpControl : options)
        if (lpControl->m_wId == wId) lpControl->StoreFromControl();
}

void BitmapConverterWindow::AddPaths(const std::vector<std::string>& paths)
{
    const int32_t nMax = FindRecordListConfig(FILE_LIST_CONFIG)->nMaxCount;
    CheckedVector<StringEx> added;
    bool bFull = false;
    for (const std::string& strPath : paths) {
        const StringEx path(strPath.c_str());
        // Paths are checked against both the list and those already accepted in this call, so a
        // path given twice in one batch is added once.
        if (FileNameList(m_cgFiles).Contains(path) || FileNameList(added).Contains(path)) continue;
        // With nMax 100 and 98 listed, three new paths add two; the third sets bFull and the rest
        // are not looked at.
        if (m_cgFiles.Count() + added.Count() >= nMax) {
            bFull = true;
            break;
        }
        added.push_back(path);
    }
    // The whole batch is appended in one call.
    if (added.Count() > 0) m_cgFileList.m_Ctrl.AppendData(added, FALSE);
    if (bFull) WarningBeep(MB_OK);
}

void BitmapConverterWindow::AddChosenFiles()
{
    // The buffer holds the folder and many selected names. If allocating it fails, OutOfMemoryExit
    // is called.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[OPEN_BUFFER_BYTES]);
    if (!buffer) {
        OutOfMemoryExit();
        return;
    }
    CheckedVector<std::string> chosen;
    // A cancelled dialog returns with the list unchanged.
    if (!OpenFileDialog(m_hWnd, buffer.get(), OPEN_BUFFER_BYTES, BMP_FOLDER, OPEN_TITLE, OPEN_FILTER, BMP_EXTENSION,
                        1, &chosen))
        return;
    // A file on another drive keeps its full path.
    for (std::string& strPath : chosen) MakeRelativePathString(strPath);
    AddPaths(chosen);
}

void BitmapConverterWindow::AddDroppedFiles(HDROP hDrop)
{
    std::vector<std::string> paths;
    // Index 0xFFFFFFFF asks DragQueryFileA for the number of dropped items.
    const UINT nCount = DragQueryFileA(hDrop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < nCount; ++i) {
        char szPath[MAX_PATH] = {};
        const UINT nLength = DragQueryFileA(hDrop, i, szPath, MAX_PATH);
        // A path that does not fit is not taken cut short; one on another drive
        // cannot be named relative to the project.
        if (nLength == 0 || nLength >= MAX_PATH || !MakeRelativePath(szPath)) continue;
        // A dropped folder contributes the files with the bmp extension that
        // ListFilesWithExtension finds in it.
        if (IsFolder(szPath)) {
            std::vector<StringEx> found;
            ListFilesWithExtension(found, szPath, BMP_EXTENSION);
            for (const StringEx& file : found) paths.push_back(file.SafeCStr());
        } else if (HasExtension(szPath, BMP_EXTENSION)) {
            paths.push_back(szPath);
        }
    }
    // Releases the drop data after the last DragQueryFileA call that uses the handle.
    DragFinish(hDrop);
    AddPaths(paths);
}

void BitmapConverterWindow::ChooseOutputFolder()
{
    char szFolder[MAX_PATH] = {};
    // Nothing changes if the chooser returns false.
    if (!FolderChooser(m_hWnd, szFolder, OUTPUT_START_FOLDER, OUTPUT_TITLE)) return;
    // A folder that cannot be made relative is ignored, and the stored folder stays.
    if (!MakeRelativePath(szFolder)) return;
    m_cgOutputFolder.m_Ctrl.SetText(szFolder);
    // Stored at once because ConvertAll reads the folder from EditorConfig, not from the control.
    m_cgOutputFolder.m_Ctrl.StoreFromControl();
}

void BitmapConverterWindow::ConvertAll()
{
    // m_bBusy stops a second pass from starting when a Convert press arrives while an error box is
    // open; an empty list does nothing.
    if (m_bBusy || m_cgFiles.Count() == 0) return;
    m_bBusy = 1;
    // The list as it is now: a message box of a failed file runs a message loop.
    std::vector<std::string> inputs, outputs;
    for (const StringEx& file : m_cgFiles) {
        inputs.push_back(file.SafeCStr());
        // Output paths are also fixed up front from the options as they stand when Convert is
        // pressed.
        outputs.push_back(
            ConverterOutputPath(inputs.back(), EditorConfig.m_bConvOverwrite, EditorConfig.m_strConvOutputFolder));
    }
    SetWaitCursor();
    size_t nConverted = 0;
    for (size_t i = 0; i < inputs.size(); ++i) {
        // A failure in one file does not stop the rest; only successes are counted.
        if (ConvertBitmap(outputs[i].c_str(), inputs[i].c_str())) ++nConverted;
    }
    SetArrowCursor();
    // Each failure has had its box; the completion box says that something was made.
    if (nConverted > 0) ShowMessageBoxOwned(m_hWnd, MSG_DONE, CAPTION_DONE, MB_OK);
    m_bBusy = 0;
}

bool BitmapConverterWindow::ConvertBitmap(const char* szOutput, const char* szInput)
{
    // The options are read from EditorConfig on each call, so the latest stored values apply.
    BitmapConvertOptions options;
    options.bUseTransparent = EditorConfig.m_bConvUseTransparent;
    options.nTransparentIndex = EditorConfig.m_nConvTransparentIndex;
    options.bReplaceLine = EditorConfig.m_bConvReplaceLine;
    options.nLineFrom = EditorConfig.m_nConvLineFrom;
    options.nLineTo = EditorConfig.m_nConvLineTo;
    // ConversionPalette supplies the colours matched against, and GlobalPalette's entries supply
    // the project colours placed in the output palette.
    switch (ConvertBitmapFile(szOutput, szInput, options, ConversionPalette, GlobalPalette.m_Entries)) {
    case CONVERT_OK: return true;
    case CONVERT_NOT_256: ErrorBoxF(MSG_NOT_256, szInput); return false;
    case CONVERT_OPEN_FAILED: ErrorBoxF(MSG_OPEN_FAILED, szOutput); return false;
    // CONVERT_LOAD_FAILED and any other result name the input file.
    default: ErrorBoxF(MSG_LOAD_FAILED, szInput); return false;
    }
}

void RunBitmapConverter(StageEditWindow* lpStageWindow)
{
    // Without a stage window the dialog runs with no group.
    BitmapConverterWindow::Run(lpStageWindow, lpStageWindow ? lpStageWindow->m_lpGroup : nullptr);
}
