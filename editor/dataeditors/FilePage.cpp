/*
 * Implements the four file pages. Two shared helpers make the name follow the path and fill the
 * path from the open dialog. Each constructor hands FilePageOf its dialog template, the project
 * vector it edits, its list configuration row, its field table and its file choice. The bitmap
 * page rebuilds the character-specific surfaces after each flush. The sound page applies a chosen
 * file at once and previews it. The music page previews through a replaceable pointer and stops
 * the command when that fails.
 */
#include "editor/dataeditors/FilePage.h"

#include <new>

#include "editor/controls/EditorObjects.h"
#include "editor/controls/NumberedNames.h"
#include "editor/controls/StandardSurfaces.h"
#include "library/core/MessageBox.h"
#include "library/core/PathUtil.h"
#include "library/core/StringEx.h"
#include "library/window/BoundEdit.h"
#include "library/window/FileDialog.h"

namespace {
// The rows of RecordListConfigs.
const int32_t LIST_BGM = 5;
const int32_t LIST_CHARA_EXC_BMP = 6;
const int32_t LIST_PICTURE = 10;
const int32_t LIST_SOUND = 12;

const char* const MSG_SURFACES_FAILED = "キャラの専用bmpの生成に失敗しました！";
const char* const MSG_PLAY_FAILED = "読み込み失敗！";

const FileChoice CHARA_EXC_BMP_CHOICE = {"bmp\\chara_sp\\", "専用bmpの選択", BitmapFileFilter, "bmp"};
const FileChoice PICTURE_CHOICE = {"bmp\\picture\\", "ビットマップの選択", BitmapFileFilter, "bmp"};
// Each filter is a description and a pattern joined by embedded NULs. The literal's own closing
// NUL, after the last explicit one, gives the empty text that ends the list.
const FileChoice SOUND_CHOICE = {"wave", "効果音の選択", "WaveFile ( *.wav )\0*.wav\0", "wav"};
// The two patterns, joined by ';' in one entry, list MIDI and Ogg files together.
const FileChoice BGM_CHOICE = {"bgm\\", "BGMの選択", "BgmFile ( *.mid;*.ogg )\0*.mid;*.ogg\0", "mid;ogg"};

template <class TPage>
DatabasePage* CreatePage(WindowBase* lpOwner, WindowGroup* lpGroup)
{
    // A failed nothrow allocation gives null, which each Create function passes on to its caller.
    return new (std::nothrow) TPage(lpOwner, lpGroup);
}
}  // namespace

const char BitmapFileFilter[] = "BitmapFile ( *.bmp )\0*.bmp\0";

void UpdateNameFromPath(DialogBase& page, FieldBinding& fields, WORD wPathId)
{
    // The box is read from the dialog itself, not from the record, so a click takes effect before
    // it is stored.
    const BOOL bSame = IsDlgButtonChecked(page.m_hWnd, IDC_FILE_SAME_NAME) == BST_CHECKED;
    fields.Enable(IDC_DB_NAME, !bSame);
    // With the box clear the name edit is only enabled, and its text is left alone.
    if (!bSame) return;
    BoundEdit* lpPath = fields.FindAs<BoundEdit>(wPathId);
    BoundEdit* lpName = fields.FindAs<BoundEdit>(IDC_DB_NAME);
    // A page that bound no path or name edit leaves the name as it is.
    if (!lpPath || !lpName) return;
    StringEx strName;
    lpPath->GetTextTo(&strName);
    StripDirectoryString(strName);
    // 'bgm\title.mid' gives 'title'. 'bgm\title' has no extension, so the name keeps what it
    // showed.
    if (!RemoveExtensionString(strName)) return;
    StringEx strShown;
    lpName->GetTextTo(&strShown);
    // Setting the same text again would only raise another change.
    if (!strShown.Equals(strName)) lpName->SetText(strName.SafeCStr());
}

FileChoiceEnd ChooseFileInto(DialogBase& page, FieldBinding& fields, WORD wPathId, const FileChoice& choice)
{
    char szFile[MAX_PATH] = {};
    // The buffer starts empty, so the dialog opens with no file name. A cancel gives
    // FILE_CHOICE_NONE and leaves the edit untouched.
    if (!OpenFileDialog(page.m_hWnd, szFile, sizeof szFile, choice.szInitialDir, choice.szTitle, choice.szFilter,
                        choice.szDefExt, 0, nullptr))
        return FILE_CHOICE_NONE;
    // MakeRelativePath rewrites szFile in place. When it fails the edit stays as it was, and the
    // page stops the command.
    if (!MakeRelativePath(szFile)) return FILE_CHOICE_REFUSED;
    if (BoundEdit* lpPath = fields.FindAs<BoundEdit>(wPathId)) lpPath->SetText(szFile);
    // This is reported even when the page has no path edit to write into.
    return FILE_CHOICE_MADE;
}

CharaExcBmpPage::CharaExcBmpPage(WindowBase* lpOwner, WindowGroup* lpGroup)
    : FilePageOf(IDD_CHARA_EXC_BMP_PAGE, lpOwner, lpGroup, &ProjectDatabases.m_cgCharaExcBmp, LIST_CHARA_EXC_BMP,
                 CharaExcBmpFields, CHARA_EXC_BMP_CHOICE)
{
}

void CharaExcBmpPage::FlushList()
{
    // The base flush runs first, so the surfaces are rebuilt from the database after this page's
    // records have reached it.
    FilePageOf::FlushList();
    if (!LoadCharaExcBitmaps(CharaExcSurfaces)) ErrorBoxF(MSG_SURFACES_FAILED);
}

void CharaExcBmpPage::UpdateOwnControls()
{
    // UpdateControls calls this on every refresh, so the size combo follows the giant box.
    m_Fields.Enable(IDC_FILE_GIANT_SIZE, IsDlgButtonChecked(m_hWnd, IDC_FILE_GIANT) == BST_CHECKED);
}

PicturePage::PicturePage(WindowBase* lpOwner, WindowGroup* lpGroup)
    : FilePageOf(IDD_PICTURE_PAGE, lpOwner, lpGroup, &ProjectDatabases.m_cgPicture, LIST_PICTURE, PictureFields,
                 PICTURE_CHOICE)
{
}

SoundPage::SoundPage(WindowBase* lpOwner, WindowGroup* lpGroup)
    : FilePageOf(IDD_SOUND_PAGE, lpOwner, lpGroup, &ProjectDatabases.m_cgSound, LIST_SOUND, SoundFields, SOUND_CHOICE)
{
    // Only the descriptor is set here; AttachOwnControls attaches the button.
    m_cgPlay.m_Desc.Set(IDC_FILE_PLAY);
}

void SoundPage::AfterChoice()
{
    // The edit is applied to the list at once, so the chosen file reaches the working record
    // without another change.
    List().ApplyEdit();
}

PageCommandEnd SoundPage::PlayFile()
{
    // A failure has its message; the command goes on.
    PreviewSoundFile(m_hWnd, Editor().m_strPath.c_str());
    return PAGE_COMMAND_GO_ON;
}

// The default player is the Editor's music preview. As one static pointer, a replacement applies
// to every music page.
bool (*BgmPage::PlayBgm)(const char* szPath) = PlayBgmPreview;

BgmPage::BgmPage(WindowBase* lpOwner, WindowGroup* lpGroup)
    : FilePageOf(IDD_BGM_PAGE, lpOwner, lpGroup, &ProjectDatabases.m_cgBgm, LIST_BGM, BgmFields, BGM_CHOICE)
{
    m_cgPlay.m_Desc.Set(IDC_FILE_PLAY);
}

PageCommandEnd BgmPage::PlayFile()
{
    const std::string& strPath = Editor().m_strPath;
    // An empty path plays nothing and shows no message.
    if (strPath.empty()) return PAGE_COMMAND_GO_ON;
    if (PlayBgm(strPath.c_str())) return PAGE_COMMAND_GO_ON;
    ErrorBoxF(MSG_PLAY_FAILED);
    // A failed preview stops the command. The sound page goes on either way.
    return PAGE_COMMAND_STOP;
}

DatabasePage* CreateCharaExcBmpPage(WindowBase* lpOwner, WindowGroup* lpGroup)
{
    return CreatePage<CharaExcBmpPage>(lpOwner, lpGroup);
}

DatabasePage* CreatePicturePage(WindowBase* lpOwner, WindowGroup* lpGroup)
{
    return CreatePage<PicturePage>(lpOwner, lpGroup);
}

DatabasePage* CreateSoundPage(WindowBase* lpOwner, WindowGroup* lpGroup)
{
    return CreatePage<SoundPage>(lpOwner, lpGroup);
}

DatabasePage* CreateBgmPage(WindowBase* lpOwner, WindowGroup* lpGroup)
{
    return CreatePage<BgmPage>(lpOwner, lpGroup);
}
