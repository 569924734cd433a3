// The stage window's files: opening a stage, writing it over its file with a
// backup copy or under a chosen name (with the stage files of older versions),
// the common palette, the stage palette files, and the save questions.
//
// A save never leaves less on disk than there was: the data model writes a whole
// new file beside the old one and replaces it only when every byte is written,
// and the overwrite save first copies the old file to "data\work\" so that the
// recovery of a damaged stage file has a whole copy to go back to. The copy goes
// only after a successful write.
#include "editor/shell/StageFiles.h"

#include <cstdio>
#include <cstring>

#include "datamodel/PaletteData.h"
#include "datamodel/PathTable.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"
#include "datamodel/StageFile.h"
#include "editor/controls/MessageDialog.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/core/PathUtil.h"
#include "library/core/SerializableRecord.h"
#include "library/window/FileDialog.h"

namespace {
const char* const STAGE_EXTENSION_BASE = "stg4";
const char* const MSG_OTHER_DRIVE =
    "ケストロヴァ4本体が存在するドライブとステージファイルが存在するドライブとが異なります！\n"
    "ケストロヴァ4における全てのデータファイルは同一ドライブに保存することを推奨します。";
const char* const MSG_NO_PLAYER = "まだプレイヤーが配置されていないので遊ぶことはできません！";
const char* const CAPTION_WARNING = "警告";
const char* const MSG_SAVE_STAGE = "ステージが変更された可能性があります。\n保存しますか？";
const char* const MSG_SAVE_COMMON = "コモンパレットが変更された可能性があります。\n保存しますか？";
const char* const CAPTION_SAVE = "保存確認";
const char* const MSG_LOADING = "ステージを読み込んでいます...";
const char* const CAPTION_LOADING = "ステージの読み込み";
const char* const MSG_SAVING = "ステージを保存しています...";
const char* const CAPTION_SAVING = "ステージの保存";
const char* const MSG_STAGE_SAVE_FAILED = "ステージファイル %s の保存に失敗しました！";
const char* const MSG_COMMON_SAVE_FAILED = "コモンパレットの保存に失敗しました！";
const char* const MSG_PALETTE_LOAD_FAILED = "ステージパレットファイル %s の読み込みに失敗しました！";
const char* const MSG_PALETTE_SAVE_FAILED = "ステージパレットファイル %s の保存に失敗しました！";
const char* const MSG_BACKUP_NOT_DELETED = "バックアップファイルの削除に失敗しました！";
const char* const TITLE_OPEN = "読み込むファイルの選択";
const char* const TITLE_SAVE = "保存先のファイルの選択";
const char* const STAGE_OPEN_FILTER = "StageFile ( *.stg4_* )\0*.stg4_*\0";
const char* const PALETTE_FILTER = "StagePaletteFile ( *.plt4 )\0*.plt4\0";

StageFileWriters Writers;

int32_t WriteStage(StageData& stage, const char* szPath)
{
    if (Writers.pfnWriteStage) return Writers.pfnWriteStage(stage, szPath);
    return stage.Save(szPath);
}

int32_t WriteCommonPalette(const char* szPath)
{
    if (Writers.pfnWriteCommonPalette) return Writers.pfnWriteCommonPalette(szPath);
    return ProjectCommonPalette.Save(szPath);
}

// The file name of a path, after its last folder separator (a Shift-JIS trail
// byte is never one).
std::string FileNameOf(const std::string& strPath)
{
    char szName[MAX_PATH];
    snprintf(szName, sizeof szName, "%s", strPath.c_str());
    StripDirectory(szName);
    return szName;
}

// The path without the extension of its file name.
std::string WithoutExtension(const std::string& strPath)
{
    const std::string strName = FileNameOf(strPath);
    const size_t nDot = strName.find_last_of('.');
    if (nDot == std::string::npos) return strPath;
    return strPath.substr(0, strPath.size() - strName.size() + nDot);
}

std::string ExtensionOf(const std::string& strPath)
{
    const std::string strName = FileNameOf(strPath);
    const size_t nDot = strName.find_last_of('.');
    return nDot == std::string::npos ? std::string() : strName.substr(nDot + 1);
}

std::string FullPathOf(const std::string& strPath)
{
    char szFull[MAX_PATH];
    snprintf(szFull, sizeof szFull, "%s", strPath.c_str());
    MakeFullPath(szFull);
    return szFull;
}

// Writes the open stage with the saving message over the window; a failure is
// told with the file's name.
int32_t WriteOpenStage(StageEditWindow* lpWindow, const char* szPath)
{
    int32_t bWritten;
    {
        MessageDialogScope message(lpWindow, lpWindow->m_lpGroup, MSG_SAVING, CAPTION_SAVING, lpWindow,
                                   MESSAGE_CENTRED, 1);
        bWritten = WriteStage(OpenStage, szPath);
    }
    if (!bWritten) {
        ReportLog("ステージファイル %s の保存に失敗しました！", szPath);
        ErrorBoxF(MSG_STAGE_SAVE_FAILED, szPath);
    }
    return bWritten;
}

// The file of the older version after a save of its newer one, as the project's
// options say: moved to the "old_ver" folder, deleted, or kept.
void HandleOldVersionFile(const std::string& strOld)
{
    switch (ProjectOptions.m_nOldVersionHandling) {
    case OLD_VERSION_MOVE:
        CreateDirectoryA(PathTable[PATH_OLD_VERSION_DIR], nullptr);
        if (!MoveFileExA(strOld.c_str(), OldVersionPath(strOld).c_str(), MOVEFILE_COPY_ALLOWED))
            ReportLog("%s を移動できませんでした (%lu)", strOld.c_str(), GetLastError());
        break;
    case OLD_VERSION_DELETE:
        if (!DeleteFileA(strOld.c_str())) ReportLog("%s を削除できませんでした (%lu)", strOld.c_str(), GetLastError());
        break;
    default:
        break;
    }
}
}  // namespace

StageFileWriters SetStageFileWriters(const StageFileWriters& writers)
{
    StageFileWriters previous = Writers;
    Writers = writers;
    return previous;
}

std::string CurrentStageExtension()
{
    char szExtension[32];
    snprintf(szExtension, sizeof szExtension, "%s_%d", STAGE_EXTENSION_BASE, static_cast<int>(DATA_VERSION));
    return szExtension;
}

std::string StageBackupPath(const std::string& strStagePath)
{
    return std::string(PathTable[PATH_WORK_DIR]) + FileNameOf(strStagePath);
}

std::string OldVersionPath(const std::string& strStagePath)
{
    return std::string(PathTable[PATH_OLD_VERSION_DIR]) + FileNameOf(strStagePath);
}

bool SameFilePath(const std::string& strA, const std::string& strB)
{
    // CompareString folds only whole characters: a trail byte is never taken for
    // a letter.
    return lstrcmpiA(FullPathOf(strA).c_str(), FullPathOf(strB).c_str()) == 0;
}

bool IsOlderVersionOf(const std::string& strOld, const std::string& strNew)
{
    if (strOld.empty() || strNew.empty() || SameFilePath(strOld, strNew)) return false;
    return lstrcmpiA(FullPathOf(WithoutExtension(strOld)).c_str(), FullPathOf(WithoutExtension(strNew)).c_str()) == 0;
}

// ---- the stage window's files ----

int32_t StageEditWindow::OpenStageFile()
{
    if (!AskToSaveStage()) return 0;
    char szPath[MAX_PATH] = {};
    if (!OpenFileDialog(m_hWnd, szPath, sizeof szPath, "data\\stg4", TITLE_OPEN, STAGE_OPEN_FILTER, "stg4_*", 0,
                        nullptr))
        return 0;
    if (!MakeRelativePath(szPath)) ErrorBoxF(MSG_OTHER_DRIVE);
    int32_t bLoaded = 0;
    {
        MessageDialogScope message(this, m_lpGroup, MSG_LOADING, CAPTION_LOADING, this, MESSAGE_CENTRED, 1);
        bLoaded = LoadStageThreaded(szPath, 0, nullptr);
    }
    // A file that could not be read has been named by the loader; the stage that
    // was open stays, with its history and its unsaved changes.
    if (!bLoaded) return 0;
    ReleaseUndo();
    StageDoc.m_bStageOpen = 1;
    StageDoc.m_strStagePath = szPath;
    return 1;
}

int32_t StageEditWindow::AskToSaveStage()
{
    if (!StageDoc.m_bStageOpen || !StageDoc.m_bStageModified) return 1;
    const int nAnswer = ShowMessageBoxOwned(m_hWnd, MSG_SAVE_STAGE, CAPTION_SAVE, MB_YESNOCANCEL);
    if (nAnswer == IDCANCEL) return 0;
    if (nAnswer != IDYES) return 1;
    if (!SaveStage(1)) return 0;
    StageDoc.m_bStageModified = 0;
    UpdateTitle();
    return 1;
}

int32_t StageEditWindow::ConfirmSave()
{
    if (!AskToSaveStage()) return 0;
    if (StageDoc.m_bCommonPaletteModified) {
        const int nAnswer = ShowMessageBoxOwned(m_hWnd, MSG_SAVE_COMMON, CAPTION_SAVE, MB_YESNOCANCEL);
        if (nAnswer == IDCANCEL) return 0;
        if (nAnswer == IDYES && !SaveCommonPalette()) return 0;
    }
    return 1;
}

int32_t StageEditWindow::SaveCommonPalette()
{
    if (!WriteCommonPalette(PathTable[PATH_COMMON_PALETTE])) {
        ReportLog("%s が保存できませんでした！", PathTable[PATH_COMMON_PALETTE]);
        ErrorBoxF(MSG_COMMON_SAVE_FAILED);
        return 0;
    }
    StageDoc.m_bCommonPaletteModified = 0;
    return 1;
}

int32_t StageEditWindow::SaveStage(int32_t bOverwrite)
{
    POINT ptHero;
    if (!OpenStage.HasHero(ptHero)) ShowMessageBoxOwned(m_hWnd, MSG_NO_PLAYER, CAPTION_WARNING, MB_OK);
    OpenStage.RemoveExtraHeroes();
    const std::string strOld = StageDoc.m_strStagePath;
    if (bOverwrite && !strOld.empty() && ExtensionOf(strOld) == CurrentStageExtension()) return OverwriteStage(strOld);
    return SaveStageAs(bOverwrite, strOld);
}

int32_t StageEditWindow::OverwriteStage(const std::string& strPath)
{
    if (!StageDoc.m_bStageModified) return 1;
    // The copy replaces a backup that an earlier save left behind.
    const std::string strBackup = StageBackupPath(strPath);
    CreateDirectoryA(PathTable[PATH_WORK_DIR], nullptr);
    const bool bBackup = CopyFileA(strPath.c_str(), strBackup.c_str(), FALSE) != 0;
    if (!bBackup && GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES)
        ReportLog("%s のバックアップを作れませんでした (%lu)", strPath.c_str(), GetLastError());
    if (!WriteOpenStage(this, strPath.c_str())) return 0;
    if (bBackup && !DeleteFileA(strBackup.c_str())) DebugErrorBoxF(MSG_BACKUP_NOT_DELETED);
    StageDoc.m_bStageModified = 0;
    return 1;
}

int32_t StageEditWindow::SaveStageAs(int32_t bOverwrite, const std::string& strOld)
{
    const std::string strExtension = CurrentStageExtension();
    char szFile[MAX_PATH] = {};
    if (bOverwrite && !strOld.empty())
        snprintf(szFile, sizeof szFile, "%s.%s", WithoutExtension(strOld).c_str(), strExtension.c_str());
    // "StageFile ( *.stg4_501 )", "*.stg4_501", each ended by a NUL, then the end.
    char szFilter[80] = {};
    const int nDescription = snprintf(szFilter, sizeof szFilter, "StageFile ( *.%s )", strExtension.c_str());
    snprintf(szFilter + nDescription + 1, sizeof szFilter - nDescription - 2, "*.%s", strExtension.c_str());
    if (!SaveFileDialog(m_hWnd, szFile, "data\\stg4\\", TITLE_SAVE, szFilter, strExtension.c_str(), szFile[0] != '\0'))
        return 0;
    if (!WriteOpenStage(this, szFile)) return 0;
    std::string strNew = szFile;
    if (!MakeRelativePathString(strNew)) ErrorBoxF(MSG_OTHER_DRIVE);
    StageDoc.m_strStagePath = strNew;
    // The file just written is never the older version, whatever name it has.
    if (bOverwrite && IsOlderVersionOf(strOld, strNew)) HandleOldVersionFile(strOld);
    StageDoc.m_bStageModified = 0;
    return 1;
}

int32_t StageEditWindow::OpenStagePalette()
{
    char szPath[MAX_PATH] = {};
    if (!OpenFileDialog(m_hWnd, szPath, sizeof szPath, "data\\plt4", TITLE_OPEN, PALETTE_FILTER, "plt4", 0, nullptr))
        return 0;
    if (!OpenStage.LoadPaletteFile(szPath, 0)) {
        ErrorBoxF(MSG_PALETTE_LOAD_FAILED, szPath);
        return 0;
    }
    // Entry 0 and the second entry of each palette, and every placement's source,
    // as any stage has them.
    OpenStage.Validate();
    StageDoc.m_bStageModified = 0;
    return 1;
}

int32_t StageEditWindow::SaveStagePalette()
{
    char szPath[MAX_PATH] = {};
    if (!SaveFileDialog(m_hWnd, szPath, "data\\plt4\\", TITLE_SAVE, PALETTE_FILTER, "plt4", 0)) return 0;
    if (!OpenStage.SavePaletteFile(szPath)) {
        ErrorBoxF(MSG_PALETTE_SAVE_FAILED, szPath);
        return 0;
    }
    return 1;
}
