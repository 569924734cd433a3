#pragma once
// The four pages of the database window whose records name a file: the
// character-specific bitmaps (tab 2), the pictures (tab 7), the sound effects (tab 8)
// and the music (tab 9). Each edits a name, the "ファイル名と同じ" box that makes the
// name follow the file's name, and the path, which "参照" fills with a file chosen in
// the open dialog (made relative to the project folder; a file on another drive is
// refused without a word and the command ends). The sound and music pages play the
// record's file ("再生"); the bitmap page adds the giant size and rebuilds the
// Editor's character-specific surfaces at every apply.
#include <windows.h>

#include <cstdint>

#include "datamodel/DatabaseSet.h"
#include "editor/controls/ButtonControl.h"
#include "editor/dataeditors/DatabasePage.h"
#include "editor/dataeditors/FileFields.h"
#include "editor/dataeditors/FilePageIds.h"
#include "editor/recordlist/RecordListRowTexts.h"

// How "参照" asks for a file: the open dialog's folder, title, filter (pairs of
// NUL-ended texts, ended by an empty one) and default extension.
struct FileChoice {
    const char* szInitialDir;
    const char* szTitle;
    const char* szFilter;
    const char* szDefExt;
};

// The filter of the pages that choose a bitmap ("BitmapFile ( *.bmp )").
extern const char BitmapFileFilter[];

// While the same-as-file-name box is ticked the name edit is greyed and, when the
// path's file name has an extension, shows that name without its folder and its last
// extension (cut to the edit's limit); a path without one leaves the name. Clear, the
// name edit is enabled.
void UpdateNameFromPath(DialogBase& page, FieldBinding& fields, WORD wPathId);

enum FileChoiceEnd : int32_t {
    FILE_CHOICE_NONE = 0,     // the dialog was cancelled
    FILE_CHOICE_MADE = 1,     // the path edit shows the chosen file
    FILE_CHOICE_REFUSED = 2,  // the file lies where no relative path leads (another drive)
};
// "参照": the open dialog owned by the page; the chosen file, made relative to the
// project folder, into the path edit.
FileChoiceEnd ChooseFileInto(DialogBase& page, FieldBinding& fields, WORD wPathId, const FileChoice& choice);

// The shape of the four pages: a record over the name, flag and path of a file.
template <class TPage, class TRecord>
class FilePageOf : public DatabasePageOf<TPage, TRecord> {
public:
    FilePageOf(WORD wTemplateId, WindowBase* lpOwner, WindowGroup* lpGroup, CheckedVector<TRecord>* lpProject,
               int32_t nListConfig, const FieldTable<TRecord>& table, const FileChoice& choice)
        : DatabasePageOf<TPage, TRecord>(wTemplateId, lpOwner, lpGroup, lpProject,
                                         *FindRecordListConfig(nListConfig), RecordNameRowText<TRecord>),
          m_Table(table),
          m_Choice(choice)
    {
        m_cgBrowse.m_Desc.Set(IDC_FILE_BROWSE);
    }

protected:
    void AttachPageControls() override
    {
        this->m_Fields.Bind(m_Table, &this->Editor());
        this->m_Fields.Attach(this);
        this->AttachOne(&m_cgBrowse);
        AttachOwnControls();
    }

    void UpdateControls() override
    {
        // The name shown by the program is no command of the user's.
        ControlReload reload(this->m_nReloading);
        UpdateNameFromPath(*this, this->m_Fields, IDC_FILE_PATH);
        UpdateOwnControls();
    }

    PageCommandEnd OnPageCommand(WPARAM wParam, LPARAM) override
    {
        if (HIWORD(wParam) != BN_CLICKED) return PAGE_COMMAND_GO_ON;
        switch (LOWORD(wParam)) {
        case IDC_FILE_BROWSE: {
            const FileChoiceEnd eEnd = ChooseFileInto(*this, this->m_Fields, IDC_FILE_PATH, m_Choice);
            if (eEnd == FILE_CHOICE_REFUSED) return PAGE_COMMAND_STOP;
            if (eEnd == FILE_CHOICE_MADE) AfterChoice();
            return PAGE_COMMAND_GO_ON;
        }
        case IDC_FILE_PLAY:
            return PlayFile();
        default:
            return PAGE_COMMAND_GO_ON;
        }
    }

    // The page's controls besides the table's and "参照".
    virtual void AttachOwnControls() {}
    virtual void UpdateOwnControls() {}
    // After "参照" wrote a path into the edit.
    virtual void AfterChoice() {}
    // "再生".
    virtual PageCommandEnd PlayFile() { return PAGE_COMMAND_GO_ON; }

private:
    const FieldTable<TRecord>& m_Table;
    const FileChoice& m_Choice;
    ControlGroup<ButtonControl> m_cgBrowse;
};

// Tab 2: the giant size is enabled while "巨大キャラ" is ticked; every flush rebuilds
// the Editor's character-specific surfaces from the project's database.
class CharaExcBmpPage : public FilePageOf<CharaExcBmpPage, CharaExcBmpRecord> {
public:
    CharaExcBmpPage(WindowBase* lpOwner, WindowGroup* lpGroup);

    // Also when the tab was never shown: "キャラの専用bmpの生成に失敗しました！"
    // after the bitmap's own message when a bitmap cannot be read.
    void FlushList() override;

protected:
    void UpdateOwnControls() override;
};

class PicturePage : public FilePageOf<PicturePage, PictureRecord> {
public:
    PicturePage(WindowBase* lpOwner, WindowGroup* lpGroup);
};

// Tab 8: "再生" plays the record's WAV on the Editor's sound preview; the chosen file
// reaches the working record at once.
class SoundPage : public FilePageOf<SoundPage, SoundRecord> {
public:
    SoundPage(WindowBase* lpOwner, WindowGroup* lpGroup);

protected:
    void AttachOwnControls() override { AttachOne(&m_cgPlay); }
    void AfterChoice() override;
    PageCommandEnd PlayFile() override;

private:
    ControlGroup<ButtonControl> m_cgPlay;
};

// Tab 9: "再生" plays the record's music looping on the Editor's music track; a file
// that cannot be played ends the command after "読み込み失敗！".
class BgmPage : public FilePageOf<BgmPage, BgmRecord> {
public:
    BgmPage(WindowBase* lpOwner, WindowGroup* lpGroup);

    // The player of "再生" (tests replace it).
    static bool (*PlayBgm)(const char* szPath);

protected:
    void AttachOwnControls() override { AttachOne(&m_cgPlay); }
    PageCommandEnd PlayFile() override;

private:
    ControlGroup<ButtonControl> m_cgPlay;
};

// The pages of tabs 2, 7, 8 and 9 (null when they cannot be allocated).
DatabasePage* CreateCharaExcBmpPage(WindowBase* lpOwner, WindowGroup* lpGroup);
DatabasePage* CreatePicturePage(WindowBase* lpOwner, WindowGroup* lpGroup);
DatabasePage* CreateSoundPage(WindowBase* lpOwner, WindowGroup* lpGroup);
DatabasePage* CreateBgmPage(WindowBase* lpOwner, WindowGroup* lpGroup);
