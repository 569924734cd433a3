#pragma once
// The probe's record list: a page of the sheet with a list of frames (the Editor's
// command keys, popup menu and right click), and a modal dialog with the same list
// over a copy of the page's frames. After every command that reaches a list the probe
// logs the list's vector as "vector NAME F1 F2 ..." (the frames' numbers, in order);
// the places of the list and of the page's button are logged as "place NAME.records"
// and "place NAME.open", the rows as "rows NAME HEIGHT FIRST_ROW_TOP".
#include <windows.h>

#include "editor/recordlist/RecordListRowTexts.h"
#include "library/window/DialogBase.h"
#include "tools/editorprobe/ProbeWindows.h"

// Posted by a window to itself once it initialised: its places are logged then,
// followed by "shown NAME".
const UINT WM_PROBE_SHOWN = WM_APP + 31;

// One list of frames on a window: attached with the frame lists' commands (table 108,
// menu 115), commands routed to it, its vector logged.
class ProbeRecordHost {
public:
    ProbeRecordHost(const char* szName, CheckedVector<AnimeFrameRecord>* lpSource);
    void Attach(DialogBase* lpDialog);
    // The owner's command handling: a selection change read, any other id offered to
    // the two handlers; the result and the vector logged; the selection restored.
    void OnCommand(WPARAM wParam);
    // A right click: the row under the point selected and the popup menu shown.
    void OnContextMenu(HWND hOwner, LPARAM lParam);
    void LogVector();
    void LogPlaces();

    const char* m_szName;
    EditorVector<AnimeFrameRecord> m_Work;
    AnimeFrameRecord m_Edit;
    RecordListGroup<AnimeFrameRecord> m_cgList;
};

// The sheet's record list page ("page3" in the log).
DialogBase* ProbeCreateListPage(const ProbePageDef& def, WindowBase* lpOwner, WindowGroup* lpGroup);

class ProbeListPage : public DialogBase {
public:
    ProbeListPage(const ProbePageDef& def, WindowBase* lpOwner, WindowGroup* lpGroup);
    ~ProbeListPage() override;
    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

    const ProbePageDef& m_Def;
    EditorVector<AnimeFrameRecord> m_Frames;  // what the page edits; the modal edits a copy
    ProbeRecordHost m_Host;
};

// The modal list dialog ("listmodal" in the log): OK stores its copy back and ends with 1.
class ProbeListModal : public DialogOf<ProbeListModal> {
public:
    ProbeListModal(WindowBase* lpOwner, CheckedVector<AnimeFrameRecord>* lpFrames);
    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

    ProbeRecordHost m_Host;
};
