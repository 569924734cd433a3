#pragma once
// SystemSettingsWindow "システムの設定": the modeless sheet over the project's game-
// system settings (data\System.dat) with six pages, tabs "1" to "6":
// SystemGeneralPage (title, font, general switches), SystemModesPage (story,
// challenge and free play), SystemStockPage (stock targets, system sounds, menu
// music, bitmap format), SystemStatusPage (status window and menus), SystemTermsPage
// (the Game's words) and SystemIniPage (the System.ini keys). The pages edit their
// controls only; OK and Apply store all six pages and write the file. A page never
// shown stores nothing: the settings keep those values.
#include <windows.h>

#include <cstdint>

#include "datamodel/SystemData.h"
#include "editor/controls/FieldBinding.h"
#include "editor/controls/FieldSheetPage.h"
#include "editor/shell/SettingsSheet.h"
#include "editor/shell/SystemSettingsFields.h"
#include "library/window/DialogBase.h"

class SystemSettingsWindow;

// The common form of the six pages: the field table bound on OnInitDialog, the
// enables after loading, on showing and after every change of a bound control, each
// change reported to the sheet (PSM_CHANGED). Pages 1 and 2 also carry the sheet's
// apply and closing step.
class SystemSettingsPage : public FieldSheetPage {
public:
    SystemSettingsPage(WORD wTemplateId, SystemSettingsWindow* lpSheet, WindowGroup* lpGroup, SystemData& data,
                       int32_t bCarriesSheet);

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;

protected:
    bool Checked(WORD wId) const;

    SystemSettingsWindow* m_lpSheetWindow;
    SystemData& m_Data;
    int32_t m_bCarriesSheet;
};

// A page that binds its table and nothing more.
template <class TLocals = NoLocals>
class SystemTablePage : public SystemSettingsPage {
public:
    SystemTablePage(WORD wTemplateId, const FieldTable<SystemData, TLocals>& table, SystemSettingsWindow* lpSheet,
                    WindowGroup* lpGroup, SystemData& data, int32_t bCarriesSheet = 0)
        : SystemSettingsPage(wTemplateId, lpSheet, lpGroup, data, bCarriesSheet), m_Table(table)
    {
    }

    TLocals m_Locals;

protected:
    void BindFields() override { m_Fields.Bind(m_Table, &m_Data, &m_Locals); }

private:
    const FieldTable<SystemData, TLocals>& m_Table;
};

class SystemGeneralPage : public SystemTablePage<> {
public:
    SystemGeneralPage(SystemSettingsWindow* lpSheet, WindowGroup* lpGroup, SystemData& data);
    ~SystemGeneralPage() override;

    // The extra-life score only while extra lives at a clear are on.
    void UpdateEnables() override;
    // The chosen face's sample text, white on black, in the picture.
    void OnPaint() override;

    // The preview's font: one per chosen face, replaced (and the old one deleted) when
    // the face changes, deleted with the page.
    HFONT m_hPreviewFont = nullptr;
    int32_t m_nPreviewFace = -1;
};

class SystemModesPage : public SystemTablePage<> {
public:
    SystemModesPage(SystemSettingsWindow* lpSheet, WindowGroup* lpGroup, SystemData& data);
    // A lives edit while its "∞" is off; the map switches while the lives are shared
    // (unchecked otherwise); the ranking kinds while their mode's ranking is on.
    void UpdateEnables() override;
};

class SystemStockPage : public SystemTablePage<SystemStockLocals> {
public:
    SystemStockPage(SystemSettingsWindow* lpSheet, WindowGroup* lpGroup, SystemData& data);
    // The transparent colour for 24-bit bitmaps only; each reset check while its stock
    // check is on.
    void UpdateEnables() override;

    // Seams of the tests: the music preview, the sound preview (a failure shows its
    // own message).
    static bool (*PlayBgm)(const char* szPath);
    static int32_t (*PlayEffect)(HWND hNotify, const char* szPath);

protected:
    void OnOwnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void PlayMusic(int32_t nRow);
    void BrowseSound(int32_t nRow);
    void PlaySoundRow(int32_t nRow);
};

class SystemStatusPage : public SystemTablePage<> {
public:
    SystemStatusPage(SystemSettingsWindow* lpSheet, WindowGroup* lpGroup, SystemData& data);
    // A status item's symbol, caption and digits while it is shown (the caption only
    // without its symbol); a menu text while its item is offered.
    void UpdateEnables() override;
};

// Page 5: the words the Game shows in its menus and screens (28 texts).
class SystemTermsPage : public SystemTablePage<> {
public:
    SystemTermsPage(SystemSettingsWindow* lpSheet, WindowGroup* lpGroup, SystemData& data);
};

// Page 6: the System.ini keys the Game looks for and the values it takes without them.
class SystemIniPage : public SystemTablePage<> {
public:
    SystemIniPage(SystemSettingsWindow* lpSheet, WindowGroup* lpGroup, SystemData& data);
};

class SystemSettingsWindow : public SettingsSheet {
public:
    // Over the owner (the stage window), in its window group; the caller registers it
    // with the group (RegisterDataWindow) and calls CreatePages. Pages 1 and 2 carry
    // the sheet.
    SystemSettingsWindow(WindowBase* lpOwner, WindowGroup* lpGroup, SystemData& data);
    ~SystemSettingsWindow() override;

    // Makes the six pages and opens the sheet.
    void CreatePages();
    // The six pages stored in order, then again, then data\System.dat written. False
    // after "... の保存に失敗しました！" when the file could not be written.
    bool ApplyAll() override;
    // A page shown at the size the sheet took for its largest page.
    void FitPage(const DialogBase* lpPage);

    SystemGeneralPage* m_lpGeneral = nullptr;
    SystemModesPage* m_lpModes = nullptr;
    SystemStockPage* m_lpStock = nullptr;
    SystemStatusPage* m_lpStatus = nullptr;
    SystemTermsPage* m_lpTerms = nullptr;
    SystemIniPage* m_lpIni = nullptr;

    // Stops the Editor's music; tests replace it.
    static void (*StopMusic)();

protected:
    // The music stops before the closing step.
    void BeforeClosed() override;

private:
    SystemData& m_Data;
    SIZE m_PageSize = {};  // the pages' size in dots once the sheet was fitted
};
