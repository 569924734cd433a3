#pragma once
// ProjectOptionsWindow "プロジェクトオプション": the modeless sheet over the project's
// options (data\PrjOption.dat) with two pages: ProjectGeneralPage "全般" (the default
// records, the handling of old stage files, the Game program of test plays) and
// InheritDefaultsPage "継承のデフォルト" (the inheritance palette and flags a palette
// entry gets by default). The pages edit their controls only; OK and Apply store
// both pages and write the file. A page never shown stores nothing.
#include <windows.h>

#include <cstdint>

#include "datamodel/ProjectOptionData.h"
#include "editor/controls/FieldSheetPage.h"
#include "editor/shell/SettingsSheet.h"

class BlockDataWindow;
class CharaDataWindow;
class ItemDataWindow;
class ProjectOptionsWindow;

// The common form of the two pages: the field table bound on OnInitDialog, each
// command reported to the sheet, the sheet's apply on PSN_APPLY.
class ProjectOptionsPage : public FieldSheetPage {
public:
    ProjectOptionsPage(WORD wTemplateId, ProjectOptionsWindow* lpSheet, WindowGroup* lpGroup,
                       ProjectOptionData& options);

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;

protected:
    ProjectOptionsWindow* m_lpSheetWindow;
    ProjectOptionData& m_Options;
};

class ProjectGeneralPage : public ProjectOptionsPage {
public:
    ProjectGeneralPage(ProjectOptionsWindow* lpSheet, WindowGroup* lpGroup, ProjectOptionData& options);
    // The data windows it opened go with it.
    ~ProjectGeneralPage() override;

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The path edit only while the program is not found automatically.
    void UpdateEnables() override;

    // The data windows opened on the default records, one per kind.
    BlockDataWindow* m_lpBlockDataWindow = nullptr;
    CharaDataWindow* m_lpCharaDataWindow = nullptr;
    ItemDataWindow* m_lpItemDataWindow = nullptr;

protected:
    void BindFields() override;
    void OnOwnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void BrowseProgram();
    template <class TWindow, class TRecord>
    void OpenDefaultRecord(TWindow** lpSlot, TRecord* lpRecord);
};

class InheritDefaultsPage : public ProjectOptionsPage {
public:
    InheritDefaultsPage(ProjectOptionsWindow* lpSheet, WindowGroup* lpGroup, ProjectOptionData& options);

protected:
    void BindFields() override;
};

class ProjectOptionsWindow : public SettingsSheet {
public:
    // Over the owner (the stage window), in its window group; the caller registers it
    // with the group (RegisterDataWindow) and calls CreatePages. Both pages carry the
    // sheet.
    ProjectOptionsWindow(WindowBase* lpOwner, WindowGroup* lpGroup, ProjectOptionData& options);
    ~ProjectOptionsWindow() override;

    // Makes the two pages and opens the sheet.
    void CreatePages();
    // Both pages stored in order, then again, then data\PrjOption.dat written. False
    // after "... の保存に失敗しました！" when the file could not be written.
    bool ApplyAll() override;
    // The sheet grown to show the page's whole template (the pages lay out in their
    // own font, larger than the sheet's).
    void FitPage(const DialogBase* lpPage);

    ProjectGeneralPage* m_lpGeneral = nullptr;
    InheritDefaultsPage* m_lpInherit = nullptr;

private:
    ProjectOptionData& m_Options;
    SIZE m_PageSize = {};  // the pages' size in dots once the first page was fitted
};
