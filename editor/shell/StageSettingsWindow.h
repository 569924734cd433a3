#pragma once
// StageSettingsWindow "ステージの設定": the modeless sheet over the open stage with
// three pages, StageBasicPage "基本設定" (name, size, scrolling, time, gravity,
// music, ranking, background layers), StageAdvancedPage "高度な設定" (frame rate,
// collision level and accuracy, automatic removal) and StageAdvancedPage2
// "高度な設定2" (collision boxes and their debug display). The pages edit their
// controls only; the sheet's OK and Apply store them all (ApplyAll) and flag the
// stage modified. A page never shown stores nothing: the stage keeps those values.
//
// Opening the sheet frees the stage's undo history (the memory report weighs the
// typed size against the memory the history would use); the stage window sets the
// history up again when the sheet closes.
#include <windows.h>

#include <cstdint>

#include "datamodel/StageBackgroundRecord.h"
#include "datamodel/StageData.h"
#include "editor/controls/DialogHolder.h"
#include "editor/controls/FieldBinding.h"
#include "editor/controls/FieldDialog.h"
#include "editor/controls/FieldSheetPage.h"
#include "editor/recordlist/RecordListCtrl.h"
#include "editor/shell/StageSettingsFields.h"
#include "library/window/DialogBase.h"
#include "library/window/PropertySheetWindow.h"

class StageUndo;
class StageSettingsWindow;

// The common form of the three pages (a FieldSheetPage on the stage), with the
// sheet's apply and the page's destruction.
class StageSettingsPage : public FieldSheetPage {
public:
    StageSettingsPage(WORD wTemplateId, StageSettingsWindow* lpSheet, WindowGroup* lpGroup, StageData& stage);

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;

protected:
    // The record lists show what a command changed.
    void AfterCommand() override { RefreshLists(); }
    virtual void OnApply() {}
    virtual void OnDestroy() {}

    StageSettingsWindow* m_lpSheetWindow;
    StageData& m_Stage;
};

class StageBasicPage : public StageSettingsPage {
public:
    StageBasicPage(StageSettingsWindow* lpSheet, WindowGroup* lpGroup, StageData& stage, StageUndo& undo);
    ~StageBasicPage() override;

    // A right click over the background list selects the row under the pointer and
    // opens the list's popup menu.
    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;

    // Stores the page and changes the stage's size (at least 20 x 15) as the size
    // edits and the directions say; the directions are saved with the Editor's
    // configuration.
    void Apply();
    void UpdateEnables() override;
    // The hidden widths (1429 to 1432) and the memory report (1427, 1428) from the
    // values the edits show.
    void ShowHiddenWidths();
    void ShowMemoryReport();
    // The music of the combo's entry on the preview; nothing for "なし".
    void PlayChosenBgm();

    // Plays a music file on the preview; false when it cannot be played. Tests
    // replace it.
    static bool (*PlayBgm)(const char* szPath);

    StageBasicLocals m_Locals;
    RecordListGroup<StageBackgroundRecord> m_cgBackgrounds;
    CheckedVector<StageBackgroundRecord> m_cgBackgroundWork;
    StageBackgroundRecord m_BackgroundEdit;
    DialogHolder m_BackgroundHolder;

protected:
    void BindFields() override;
    void AttachOwnControls() override;
    void AfterLoad() override;
    void OnOwnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnApply() override;
    void OnDestroy() override;

private:
    int32_t EditValue(WORD wId);
    void LoadSize();

    StageUndo& m_Undo;
};

class StageAdvancedPage : public StageSettingsPage {
public:
    StageAdvancedPage(StageSettingsWindow* lpSheet, WindowGroup* lpGroup, StageData& stage);
    // Each removal check enables its distance.
    void UpdateEnables() override;

protected:
    void BindFields() override;
};

class StageAdvancedPage2 : public StageSettingsPage {
public:
    StageAdvancedPage2(StageSettingsWindow* lpSheet, WindowGroup* lpGroup, StageData& stage);
    // Each of the hero's display combos enables its colour combo unless it shows
    // "表示しない".
    void UpdateEnables() override;

protected:
    void BindFields() override;
    // The defaults after each box's label: " (%d,%d,%s)" or " (%d,%d)".
    void AfterLoad() override;
};

class StageSettingsWindow : public PropertySheetWindow {
public:
    // Over the owner (the stage window), in its window group; the caller registers
    // it with the group (RegisterDataWindow) and calls CreatePages.
    StageSettingsWindow(WindowBase* lpOwner, WindowGroup* lpGroup, StageData& stage, StageUndo& undo,
                        int32_t& nStageModified);
    ~StageSettingsWindow() override;

    // Makes the three pages and opens the sheet.
    void CreatePages();
    // The basic page's apply, then the two advanced pages' stores, then all three
    // again (a size change comes before the pages stored after it).
    void ApplyAll();
    // PSN_APPLY of the basic page: ApplyAll, the stage flagged modified.
    void OnApply();
    // A page shown at the size the sheet took for its largest page.
    void FitPage(const DialogBase* lpPage);

    StageBasicPage* m_lpBasic = nullptr;
    StageAdvancedPage* m_lpAdvanced = nullptr;
    StageAdvancedPage2* m_lpAdvanced2 = nullptr;

    // Called while the basic page is destroyed (the stage window's closing step).
    void (*m_pfnClosed)() = nullptr;

private:
    StageData& m_Stage;
    StageUndo& m_Undo;
    int32_t& m_nStageModified;
    SIZE m_PageSize = {};  // the pages' size in dots once the sheet was fitted
};

// BackgroundDialog "背景": one background layer of the basic page's list, edited in
// place (OK stores every control into the layer, Cancel nothing).
class BackgroundDialog : public FieldDialog<BackgroundDialog> {
public:
    // As the list's element editor constructs it: the template, the page that owns
    // the list, the mode, the window group, the control it opens over.
    BackgroundDialog(WORD wTemplateId, WindowBase* lpOwner, int32_t nMode, WindowGroup* lpGroup,
                     BoundControl* lpPlaceOver, BOOL bCenter);

    // A plain colour enables the colour number; an image its file, its browse
    // button, the speeds and the automatic scrolls.
    void UpdateEnables() override;
    void OnPaint() override;

protected:
    void BindFields() override;
    void OnOwnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    StageBackgroundRecord* m_lpLayer = nullptr;
    StageBackgroundRecord m_Spare;  // bound when the page has no current layer
};
