#pragma once
// DatabaseWindow ("データベース"): the Editor's editor of the project's ten databases,
// a modeless property sheet with one page per database (DatabasePage.h), in the tab
// order of DatabaseTabs. The pages keep working copies; the sheet's apply ("OK",
// "適用") stores every page's copy into the project (twice, in tab order) and writes
// the ten database files, also those whose tab was never shown.
//
// The stage window opens it (the window group hidden and disabled first) and holds
// it in a member whose address the window registers with the group, so that the
// message routing deletes a sheet the user closed and clears the member. The first
// tab's page is the window's close step: it stops the preview music and hands the
// stage window its closing step through the EditorHost.
#include <windows.h>

#include <cstdint>

#include "editor/dataeditors/DatabasePage.h"
#include "library/window/PropertySheetWindow.h"

const int32_t DATABASE_TAB_COUNT = 10;

// One tab of the window: its page's template, caption and list, and how the page is
// made (null while the tab's page is not part of the Editor: the tab is left out).
struct DatabaseTab {
    WORD wTemplateId;
    const char* szCaption;
    WORD wListId;
    DatabasePage* (*pfnCreate)(WindowBase* lpOwner, WindowGroup* lpGroup);
};

extern const DatabaseTab DatabaseTabs[DATABASE_TAB_COUNT];

class DatabaseWindow : public PropertySheetWindow {
public:
    // Registers itself in the group's sheets with the owner's member that holds it.
    DatabaseWindow(int32_t bModeless, WindowBase* lpOwner, WindowGroup* lpGroup, DatabaseWindow** lpHolder);
    // The sheet's windows go first, then the pages in tab order.
    ~DatabaseWindow() override;

    // Makes the pages in tab order and opens the sheet on the first tab.
    void Build();
    // The apply: every page's FlushList in tab order, twice, then the ten files
    // written. 1 when every file was written, else 0 (after the files' message).
    int32_t SaveAll();
    // The idle step of the Editor: the current page's idle step.
    void OnIdle(int32_t bAdvance);
    // Whether the current page shows a moving preview (the idle step then runs 60
    // times a second).
    bool PreviewRunning();

    // The sheet has ended (OK, Cancel or the close box): a message is posted so that
    // the routing, which deletes the window when a message passes, runs even when
    // nothing else comes (the Editor idles without messages while a preview runs).
    void OnSheetEnded();

    // A page made current shows its whole template: the sheet sizes its pages in its
    // own font's units, the pages lay out in theirs; where the template is larger the
    // sheet grows (tabs and buttons with it), and every page takes the grown size.
    void FitPage(HWND hPage, WORD wTemplateId);

    // The page of a tab of DatabaseTabs, or null when the tab has no page.
    DatabasePage* PageOfTab(int32_t nTab) const;
    // The page of the sheet's current tab, or null.
    DatabasePage* CurrentPage();

private:
    DatabasePage* m_lpTabPages[DATABASE_TAB_COUNT] = {};
    SIZE m_PageSize = {};  // the pages' size in dots once the first page was fitted
};
