/*
 * Runs the modal new-stage dialog and builds a new stage from its choices. The dialog binds three
 * controls to EditorConfig, so StoreControls must run before CreateStage, which reads the choices
 * back from EditorConfig. CreateStage builds the stage in a local StageData and changes OpenStage,
 * the undo history and the document only after the template and palettes load without error. Any
 * failure leaves the open stage as it was. RunNewStageDialog reports 1 only when the dialog ended
 * with IDOK.
 */
#include "editor/shell/NewStageDialog.h"

#include <shlwapi.h>

#include <cstdio>

#include "datamodel/EditConfig.h"
#include "datamodel/PaletteData.h"
#include "datamodel/PathTable.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"
#include "datamodel/StageFile.h"
#include "editor/controls/MessageDialog.h"
#include "editor/shell/EditorIds.h"
#include "editor/shell/EditorParts.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/core/PathUtil.h"
#include "library/window/FileDialog.h"

namespace {
const char* const MSG_DISCARD = "現在のステージは破棄されます。\n新規作成しますか？\n";
const char* const CAPTION_DISCARD = "新規作成の確認";
const char* const MSG_CREATING = "ステージを作成しています...";
const char* const CAPTION_CREATING = "ステージの新規作成";
const char* const MSG_NO_PALETTE_FILE = "ステージパレットファイル %s が見つかりません！";
const char* const MSG_NO_TEMPLATE = "ステージファイル %s が見つかりません！";
const char* const MSG_PALETTE_UNREADABLE = "ステージパレットファイル %s の読み込みに失敗しました！";
const int32_t PATH_CHARS = 260;

// Stored in EditorConfig.m_nNewStagePalette. Choice 0 keeps the palettes read with the template.
enum NewStagePaletteChoice : int32_t {
    NEW_PALETTE_TEMPLATE = 0,
    NEW_PALETTE_EMPTY = 1,
    NEW_PALETTE_COMMON = 2,
    NEW_PALETTE_FILE = 3,
};

// A stage palette that copies the common one: entry 0 empty, every other entry
// takes the source new stage-palette entries get, with its own number.
template <class T>
void CopyCommonPalette(CheckedVector<T>& stagePalette, const CheckedVector<T>& common, int32_t nObjectKind)
{
    // For example, a common palette of 5 entries gives a stage palette of 5: entry 0 is
    // default-constructed, and entries 1 to 4 each get an inherit source numbered 1 to 4, of the
    // kind the project options set for stage entries.
    stagePalette = common;
    if (stagePalette.Count() > 0) stagePalette[0] = T();
    const int8_t cKind = static_cast<int8_t>(ProjectOptions.m_nStageEntryKind[nObjectKind]);
    for (int32_t i = 1; i < stagePalette.Count(); ++i)
        SetInheritSource(stagePalette[i], nObjectKind, cKind, static_cast<int16_t>(i),
                         ProjectOptions.StageEntryInherit(nObjectKind));
}

// The template's content into the stage: the newest numbered file of its name, or
// a default stage for an empty name. 0 when no version exists or it cannot be read.
int32_t ReadTemplate(StageData& stage, const std::string& strTemplate)
{
    // Defaults come first, so an empty template name still yields a validated stage.
    stage.SetDefaults();
    if (strTemplate.empty()) {
        stage.Validate();
        return 1;
    }
    char szFound[MAX_PATH];
    // The newest numbered file of the template's name is chosen; none found returns 0.
    if (!FindLatestNumberedFile(szFound, strTemplate.c_str(), "stg4")) return 0;
    if (!RecoverBrokenStageFile(szFound)) return 0;
    return stage.Load(szFound);
}

// The stage palettes of the choice; 0 when the palette file cannot be read.
int32_t ApplyPaletteChoice(StageData& stage, int32_t nChoice, const std::string& strPaletteFile)
{
    switch (nChoice) {
    // Each palette is left with only its entry 0.
    case NEW_PALETTE_EMPTY:
        stage.m_cgBlockPalette.assign(1, cEdBlock());
        stage.m_cgCharaPalette.assign(1, cEdChara());
        stage.m_cgItemPalette.assign(1, cEdItem());
        return 1;
    case NEW_PALETTE_COMMON: {
        // Entries checked against this stage's palettes, not the open one's.
        PaletteBindingScope scope(PALETTE_STAGE, stage.Palettes());
        CopyCommonPalette(stage.m_cgBlockPalette, ProjectCommonPalette.m_cgBlock, PALETTE_BLOCK);
        CopyCommonPalette(stage.m_cgCharaPalette, ProjectCommonPalette.m_cgChara, PALETTE_CHARA);
        CopyCommonPalette(stage.m_cgItemPalette, ProjectCommonPalette.m_cgItem, PALETTE_ITEM);
        return 1;
    }
    case NEW_PALETTE_FILE:
        return stage.LoadPaletteFile(strPaletteFile.c_str(), 0);
    // Covers choice 0 and any unknown value, which keep the template's palettes.
    default:
        return 1;
    }
}
}  // namespace

NewStageDialog::NewStageDialog(WindowBase* lpOwner, WindowGroup* lpGroup)
    : DialogOf(IDD_NEW_STAGE, lpOwner, 1, lpGroup, lpOwner, TRUE)
{
    m_strName = "NewStageDialog";
}

NewStageDialog::~NewStageDialog() = default;

LRESULT NewStageDialog::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
    // Returning TRUE lets the system set the default focus.
    if (uMsg == WM_INITDIALOG) return TRUE;
    if (uMsg == WM_CLOSE) {
        End(0);
        return TRUE;
    }
    return nHandled ? 1 : 0;
}

void NewStageDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    // Each control writes straight into EditorConfig, with at most 260 characters for the paths.
    m_cgTemplate.m_Desc.Set(IDC_NEW_STAGE_TEMPLATE, &EditorConfig.m_strNewStageTemplate, PATH_CHARS, 1);
    m_cgPaletteFile.m_Desc.Set(IDC_NEW_STAGE_PALETTE_FILE, &EditorConfig.m_strNewStagePaletteFile, PATH_CHARS, 1);
    m_cgPaletteChoice.m_Desc.Set(IDC_NEW_STAGE_PALETTE, &EditorConfig.m_nNewStagePalette, NewStagePaletteTable, 0);
    AttachOne(&m_cgTemplate);
    AttachOne(&m_cgPaletteChoice);
    AttachOne(&m_cgPaletteFile);
    LoadControls();
    // The palette-file controls start enabled or disabled to match the stored choice;
    // m_bInitialised is set only after this.
    UpdateEnables();
    m_bInitialised = 1;
}

void NewStageDialog::UpdateEnables()
{
    // Only choice 3 enables the palette-file edit and its browse button.
    const BOOL bFile = m_cgPaletteChoice.m_Ctrl.GetCurData() == NEW_PALETTE_FILE ? TRUE : FALSE;
    m_cgPaletteFile.m_Ctrl.Enable(bFile);
    if (m_hWnd) EnableWindow(GetDlgItem(m_hWnd, IDC_NEW_STAGE_PALETTE_BROWSE), bFile);
}

void NewStageDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (!AcceptCommand(wParam)) return;
    DialogBase::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_NEW_STAGE_TEMPLATE_BROWSE:
        Browse(IDC_NEW_STAGE_TEMPLATE, "data\\stg4\\", "ステージの選択", "StageFile ( *.stg4_* )\0*.stg4_*\0",
               "stg4_*");
        break;
    case IDC_NEW_STAGE_PALETTE_BROWSE:
        Browse(IDC_NEW_STAGE_PALETTE_FILE, "data\\plt4\\", "ステージパレットの選択",
               "PaletteFile ( *.plt4 )\0*.plt4\0", "plt4");
        break;
    // OK and cancel return directly, because the dialog has ended and its controls need no
    // refresh.
    case IDC_OK:
        OnOk();
        return;
    case IDC_CANCEL:
    case IDCANCEL:
        End(0);
        return;
    default:
        break;
    }
    // Runs after every other command, so a change of palette choice updates the enables at once.
    if (m_hWnd) UpdateEnables();
}

void NewStageDialog::Browse(WORD wEditId, const char* szFolder, const char* szTitle, const char* szFilter,
                            const char* szPattern)
{
    char szPath[MAX_PATH] = {};
    if (!OpenFileDialog(m_hWnd, szPath, sizeof szPath, szFolder, szTitle, szFilter, szPattern, 0, nullptr)) return;
    // A file on another drive cannot be named relative to the project: the edit
    // keeps its text.
    if (!MakeRelativePath(szPath)) return;
    ControlGroup<BoundEdit>& edit = wEditId == IDC_NEW_STAGE_TEMPLATE ? m_cgTemplate : m_cgPaletteFile;
    edit.m_Ctrl.SetText(szPath);
}

// Answering No to the discard question closes the dialog with 0 instead of returning to it.
void NewStageDialog::OnOk()
{
    if (StageDoc.m_bStageOpen &&
        ShowMessageBoxOwned(m_hWnd, MSG_DISCARD, CAPTION_DISCARD, MB_YESNO) != IDYES) {
        End(0);
        return;
    }
    // Must come before CreateStage, which reads the choices from EditorConfig.
    StoreControls();
    End(CreateStage(this, m_lpGroup) ? IDOK : 0);
}

int32_t NewStageDialog::CreateStage(WindowBase* lpOwner, WindowGroup* lpGroup)
{
    // Copies are taken at entry, so later changes to EditorConfig do not affect this creation.
    const std::string strTemplate = EditorConfig.m_strNewStageTemplate;
    const std::string strPaletteFile = EditorConfig.m_strNewStagePaletteFile;
    const int32_t nChoice = EditorConfig.m_nNewStagePalette;
    StageData stage;
    {
        // The progress message shows while the stage is built. Each failure closes it before
        // showing the error box.
        MessageDialogScope message(lpOwner, lpGroup, MSG_CREATING, CAPTION_CREATING, lpOwner, MESSAGE_CENTRED, 1);
        // The palette file is checked before the template is read, so a missing file fails without
        // any loading.
        if (nChoice == NEW_PALETTE_FILE && !PathFileExistsA(strPaletteFile.c_str())) {
            MessageDialog::Close();
            ErrorBoxF(MSG_NO_PALETTE_FILE, strPaletteFile.c_str());
            return 0;
        }
        if (!ReadTemplate(stage, strTemplate)) {
            MessageDialog::Close();
            ErrorBoxF(MSG_NO_TEMPLATE, strTemplate.c_str());
            return 0;
        }
        if (!ApplyPaletteChoice(stage, nChoice, strPaletteFile)) {
            MessageDialog::Close();
            ErrorBoxF(MSG_PALETTE_UNREADABLE, strPaletteFile.c_str());
            return 0;
        }
        // Only now is the history of the stage that goes given up.
        StageDoc.m_Undo.Release();
        // The wheel direction and the keep-reading hook of the open stage survive the assignment
        // of the new stage.
        const int32_t nWheel = OpenStage.m_nWheelDirection;
        bool (*pfnKeepReading)() = OpenStage.m_pfnKeepReading;
        OpenStage = stage;
        OpenStage.m_nWheelDirection = nWheel;
        OpenStage.m_pfnKeepReading = pfnKeepReading;
        // The new stage has no file path, and the document names no path.
        OpenStage.m_strPath.clear();
        OpenStage.Validate();
        StageDoc.m_bStageOpen = 1;
        StageDoc.m_strStagePath.clear();
        // Saves the dialog's choices; a failure is only reported and creation still succeeds.
        if (!EditorConfig.Save(PathTable[PATH_EDIT_CONFIG]))
            ReportLog("%s が保存できませんでした！", PathTable[PATH_EDIT_CONFIG]);
    }
    return 1;
}

int32_t RunNewStageDialog(StageEditWindow* lpStageWindow)
{
    NewStageDialog dialog(lpStageWindow, lpStageWindow ? lpStageWindow->m_lpGroup : nullptr);
    // With DIALOG_DISABLE_OWNER, the stage window is disabled while the dialog runs.
    return dialog.DoModal(DIALOG_DISABLE_OWNER) == IDOK ? 1 : 0;
}
