// The stage window's commands that the shell carries: the palette kinds, the tool
// window toggles, clearing placements, opening, closing and saving stages and the
// common palette, and the save questions before the program ends. The commands of
// the other editors go to their own windows (EditorParts.h).
#include <cstdio>
#include <cstring>
#include <string>

#include "datamodel/EditConfig.h"
#include "datamodel/PaletteData.h"
#include "datamodel/PathTable.h"
#include "datamodel/StageData.h"
#include "datamodel/StageFile.h"
#include "editor/shell/EditorFrame.h"
#include "editor/shell/EditorIds.h"
#include "editor/shell/EditorParts.h"
#include "editor/shell/MessageDialog.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/ToolWindows.h"
#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/core/PathUtil.h"
#include "library/window/Cursors.h"
#include "library/window/FileDialog.h"

namespace {
const char* const STAGE_EXTENSION = "stg4_501";
const char* const MSG_OTHER_DRIVE =
    "ケストロヴァ4本体が存在するドライブとステージファイルが存在するドライブとが異なります！\n"
    "ケストロヴァ4における全てのデータファイルは同一ドライブに保存することを推奨します。";
const char* const MSG_NO_PLAYER = "まだプレイヤーが配置されていないので遊ぶことはできません！";
const char* const MSG_SAVE_STAGE = "ステージが変更された可能性があります。\n保存しますか？";
const char* const MSG_SAVE_COMMON = "コモンパレットが変更された可能性があります。\n保存しますか？";
const char* const CAPTION_SAVE = "保存確認";
const char* const CAPTION_CLEAR = "データクリアの確認";
const char* const MSG_LOADING = "ステージを読み込んでいます...";
const char* const CAPTION_LOADING = "ステージの読み込み";
const char* const MSG_SAVING = "ステージを保存しています...";
const char* const CAPTION_SAVING = "ステージの保存";
const int32_t KINDS_BLOCK = 1;
const int32_t KINDS_CHARA = 2;
const int32_t KINDS_ITEM = 4;
const int32_t KINDS_ALL = 7;

// The stage window asks the frame for a new stage window after the open stage
// changed.
void PostRebuild()
{
    if (MainWindowHandle) PostMessageA(MainWindowHandle, WM_USER, 1, 0);
}

// The file name of a path, after its last folder separator.
std::string FileNameOf(const std::string& strPath)
{
    const size_t n = strPath.find_last_of("\\/");
    return n == std::string::npos ? strPath : strPath.substr(n + 1);
}

std::string WithoutExtension(const std::string& strPath)
{
    const size_t nDot = strPath.find_last_of('.');
    const size_t nSlash = strPath.find_last_of("\\/");
    if (nDot == std::string::npos || (nSlash != std::string::npos && nDot < nSlash)) return strPath;
    return strPath.substr(0, nDot);
}

// Writes the open stage with the saving message shown over the window.
bool SaveOpenStage(StageEditWindow* lpWindow, const char* szPath)
{
    MessageDialogScope message(lpWindow, lpWindow->m_lpGroup, MSG_SAVING, CAPTION_SAVING, lpWindow, MESSAGE_CENTRED,
                               1);
    return OpenStage.Save(szPath);
}

std::string ExtensionOf(const std::string& strPath)
{
    const size_t nDot = strPath.find_last_of('.');
    const size_t nSlash = strPath.find_last_of("\\/");
    if (nDot == std::string::npos || (nSlash != std::string::npos && nDot < nSlash)) return std::string();
    return strPath.substr(nDot + 1);
}
}  // namespace

void StageEditWindow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnCommand(wParam, lParam);
    const WORD wId = LOWORD(wParam);
    const bool bOpen = StageDoc.m_bStageOpen != 0;
    switch (wId) {
    case CMD_NEW_KEY:
    case CMD_NEW:
        if (RunNewStageDialog(this)) AfterStageChange();
        break;
    case CMD_OPEN_KEY:
    case CMD_OPEN:
        if (OpenStageFile()) AfterStageChange();
        break;
    case CMD_CLOSE:
        SetWaitCursor();
        StageDoc.m_bStageOpen = 0;
        StageDoc.m_strStagePath.clear();
        OpenStage.SetDefaults();
        AfterStageChange();
        SetArrowCursor();
        break;
    case CMD_SAVE_KEY:
    case CMD_SAVE:
        if (!bOpen) break;
        SaveCommonPalette();
        if (SaveStage(1)) StageDoc.m_bStageModified = 0;
        UpdateTitle();
        break;
    case CMD_SAVE_AS:
        SaveCommonPalette();
        if (SaveStage(0)) StageDoc.m_bStageModified = 0;
        UpdateTitle();
        break;
    case CMD_SAVE_COMMON_PALETTE:
        SaveCommonPalette();
        break;
    case CMD_TOOL_BLOCKS:
    case CMD_KIND_BLOCKS:
    case CMD_TOOL_CHARAS:
    case CMD_KIND_CHARAS:
    case CMD_TOOL_ITEMS:
    case CMD_KIND_ITEMS:
        if (!bOpen) break;
        StageDoc.SelectPaletteKind(wId == CMD_TOOL_BLOCKS || wId == CMD_KIND_BLOCKS   ? PALETTE_KIND_BLOCK
                                   : wId == CMD_TOOL_CHARAS || wId == CMD_KIND_CHARAS ? PALETTE_KIND_CHARA
                                                                                      : PALETTE_KIND_ITEM);
        SetFocus(m_hWnd);
        break;
    case CMD_UNDO_KEY:
    case CMD_UNDO:
        if (bOpen) UndoEdit(wId);
        break;
    case CMD_REDO_KEY:
    case CMD_REDO:
        if (bOpen) RedoEdit();
        break;
    case CMD_CLEAR_ALL:
        AskAndClear("全ての配置データ（ブロック・キャラ・アイテム）をクリアしますか？", KINDS_ALL);
        break;
    case CMD_CLEAR_BLOCKS:
        AskAndClear("全てのブロックをクリアしますか？", KINDS_BLOCK);
        break;
    case CMD_CLEAR_CHARAS:
        AskAndClear("全てのキャラをクリアしますか？", KINDS_CHARA);
        break;
    case CMD_CLEAR_ITEMS:
        AskAndClear("全てのアイテムをクリアしますか？", KINDS_ITEM);
        break;
    case CMD_VIEW_COMMON:
    case CMD_VIEW_STAGE:
    case CMD_VIEW_GROUPS:
        if (bOpen) ToggleViewFlag(wId);
        break;
    case CMD_STAGE_SETTINGS:
        OpenStageSettingsWindow(this);
        break;
    case CMD_STAGE_OPTIONS:
        RunStageOptionsDialog(this);
        break;
    case CMD_EDIT_OPTIONS:
        RunEditOptionsDialog(this);
        break;
    case CMD_DATABASE:
        OpenDatabaseWindow(this);
        break;
    case CMD_WORLD_MAP:
        OpenWorldMapWindow(this);
        break;
    case CMD_SYSTEM_SETTINGS:
        OpenSystemSettingsWindow(this);
        break;
    case CMD_PROJECT_OPTIONS:
        OpenProjectOptionsWindow(this);
        break;
    case CMD_BITMAP_CONVERTER:
        RunBitmapConverter(this);
        break;
    case CMD_TEST_PLAY_KEY:
    case CMD_TEST_PLAY:
    case CMD_TOOL_TEST_PLAY:
    case CMD_TEST_PLAY_F5:
        if (bOpen) StartTestPlay(this, 0);
        break;
    case CMD_GAME_TEST_PLAY:
    case CMD_GAME_TEST_PLAY_KEY:
    case CMD_TOOL_GAME_TEST_PLAY:
        StartTestPlay(this, 1);
        break;
    default:
        break;
    }
}

void StageEditWindow::OnKey(WPARAM wKey)
{
    switch (wKey) {
    case VK_F5:
        SendMessageA(m_hWnd, WM_COMMAND, CMD_TEST_PLAY_KEY, 0);
        break;
    case VK_F7:
        SendMessageA(m_hWnd, WM_COMMAND, CMD_GAME_TEST_PLAY_KEY, 0);
        break;
    case VK_SPACE:
        StageDoc.CyclePaletteKind();
        SetFocus(m_hWnd);
        break;
    default:
        OnAreaKey(wKey);
        break;
    }
}

// After a new, opened or closed stage: empty undo buffers for it, the undo enables,
// a new stage window, and nothing unsaved in the stage.
void StageEditWindow::AfterStageChange()
{
    SetupStageUndo();
    UpdateUndoButtons();
    UpdateUndoMenu();
    PostRebuild();
    StageDoc.m_bStageModified = 0;
}

int32_t StageEditWindow::OpenStageFile()
{
    char szPath[MAX_PATH] = {};
    if (!OpenFileDialog(m_hWnd, szPath, sizeof szPath, "data\\stg4", "読み込むファイルの選択",
                        "StageFile ( *.stg4_* )\0*.stg4_*\0", "stg4_*", 0, nullptr))
        return 0;
    if (!MakeRelativePath(szPath)) ErrorBoxF(MSG_OTHER_DRIVE);
    int32_t bLoaded = 0;
    {
        MessageDialogScope message(this, m_lpGroup, MSG_LOADING, CAPTION_LOADING, this, MESSAGE_CENTRED, 1);
        bLoaded = LoadStageThreaded(szPath, 0, nullptr);
    }
    if (!bLoaded) {
        // The loader has said why; the Editor cannot go on with a half-read stage.
        if (MainWindowHandle) DestroyWindow(MainWindowHandle);
        return 0;
    }
    StageDoc.m_bStageOpen = 1;
    StageDoc.m_strStagePath = szPath;
    return 1;
}

void StageEditWindow::AskAndClear(const char* szQuestion, int32_t nKinds)
{
    if (ShowMessageBoxOwned(m_hWnd, szQuestion, CAPTION_CLEAR, MB_YESNO) != IDYES) return;
    PushUndo(nKinds);
    ClearCells(nKinds);
    StageDoc.m_bStageModified = 1;
    OnPaint();
    RedrawPalettes();
}

void StageEditWindow::ClearCells(int32_t nKinds)
{
    if (nKinds & KINDS_BLOCK) OpenStage.m_cgBlock.Reset(OpenStage.m_cgBlock.Count(), cEdBlock());
    if (nKinds & KINDS_CHARA) OpenStage.m_cgChara.Reset(OpenStage.m_cgChara.Count(), cEdChara());
    if (nKinds & KINDS_ITEM) OpenStage.m_cgItem.Reset(OpenStage.m_cgItem.Count(), cEdItem());
}

void StageEditWindow::ToggleViewFlag(int32_t nCommand)
{
    CheckedVector<WindowPlacementRecord>& places = EditorConfig.m_cgWindows;
    const int32_t nKind = StageDoc.m_nPaletteKind;
    if (nCommand == CMD_VIEW_GROUPS) {
        places[EDIT_WINDOW_GROUP_INFO].m_bShown = !places[EDIT_WINDOW_GROUP_INFO].m_bShown;
    } else {
        // The three palettes of a scope are shown or hidden together.
        const int32_t nFirst = nCommand == CMD_VIEW_COMMON ? EDIT_WINDOW_COMMON_BLOCK : EDIT_WINDOW_STAGE_BLOCK;
        const int32_t bShown = !places[nFirst].m_bShown;
        const int32_t nScopeIndex[3] = {nFirst, nFirst + 2, nFirst + 4};
        for (int32_t i : nScopeIndex) places[i].m_bShown = bShown;
    }
    if (!EditorConfig.Save(PathTable[PATH_EDIT_CONFIG]))
        ReportLog("%s が保存できませんでした！", PathTable[PATH_EDIT_CONFIG]);
    UpdateViewMenuChecks();
    ShowKindPalettes(nKind, StageDoc.m_bStageOpen);
}

int32_t StageEditWindow::SaveCommonPalette()
{
    if (!ProjectCommonPalette.Save(PathTable[PATH_COMMON_PALETTE])) {
        ReportLog("%s が保存できませんでした！", PathTable[PATH_COMMON_PALETTE]);
        return 0;
    }
    StageDoc.m_bCommonPaletteModified = 0;
    return 1;
}

int32_t StageEditWindow::SaveStage(int32_t bOverwrite)
{
    POINT ptHero;
    if (!OpenStage.HasHero(ptHero)) ShowMessageBoxOwned(m_hWnd, MSG_NO_PLAYER, "警告", MB_OK);
    OpenStage.RemoveExtraHeroes();
    const std::string strOld = StageDoc.m_strStagePath;
    if (bOverwrite && !strOld.empty() && ExtensionOf(strOld) == STAGE_EXTENSION) {
        if (!StageDoc.m_bStageModified) return 1;
        // The file on disk moves to the work folder while the new one is written,
        // so that a write cut off leaves a whole copy for the next open.
        const std::string strBackup = std::string(PathTable[PATH_WORK_DIR]) + FileNameOf(strOld);
        MoveFileExA(strOld.c_str(), strBackup.c_str(), MOVEFILE_COPY_ALLOWED);
        if (!SaveOpenStage(this, strOld.c_str())) return 0;
        if (!DeleteFileA(strBackup.c_str())) DebugErrorBoxF("バックアップファイルの削除に失敗しました！");
        StageDoc.m_bStageModified = 0;
        return 1;
    }
    char szFile[MAX_PATH] = {};
    if (bOverwrite && !strOld.empty())
        snprintf(szFile, sizeof szFile, "%s.%s", WithoutExtension(strOld).c_str(), STAGE_EXTENSION);
    char szFilter[64];
    const int nFilter = snprintf(szFilter, sizeof szFilter, "StageFile ( *.%s )", STAGE_EXTENSION);
    snprintf(szFilter + nFilter + 1, sizeof szFilter - nFilter - 2, "*.%s", STAGE_EXTENSION);
    szFilter[sizeof szFilter - 1] = '\0';
    szFilter[nFilter + 1 + strlen(szFilter + nFilter + 1) + 1] = '\0';
    if (!SaveFileDialog(m_hWnd, szFile, "data\\stg4\\", "保存先のファイルの選択", szFilter, STAGE_EXTENSION,
                        szFile[0] != '\0'))
        return 0;
    if (!SaveOpenStage(this, szFile)) return 0;
    std::string strNew = szFile;
    if (!MakeRelativePathString(strNew)) ErrorBoxF(MSG_OTHER_DRIVE);
    StageDoc.m_strStagePath = strNew;
    StageDoc.m_bStageModified = 0;
    return 1;
}

int32_t StageEditWindow::ConfirmSave()
{
    if (StageDoc.m_bStageOpen && StageDoc.m_bStageModified) {
        const int nAnswer = ShowMessageBoxOwned(m_hWnd, MSG_SAVE_STAGE, CAPTION_SAVE, MB_YESNOCANCEL);
        if (nAnswer == IDCANCEL) return 0;
        if (nAnswer == IDYES) {
            // A save that did not happen (the file dialog cancelled, the write
            // failed) keeps the Editor open with the edits.
            if (!SaveStage(1)) return 0;
            StageDoc.m_bStageModified = 0;
            UpdateTitle();
        }
    }
    if (StageDoc.m_bCommonPaletteModified) {
        const int nAnswer = ShowMessageBoxOwned(m_hWnd, MSG_SAVE_COMMON, CAPTION_SAVE, MB_YESNOCANCEL);
        if (nAnswer == IDCANCEL) return 0;
        if (nAnswer == IDYES && !SaveCommonPalette()) return 0;
    }
    return 1;
}
