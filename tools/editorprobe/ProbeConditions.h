#pragma once
// The probe's appearance-condition list: a page of the sheet ("page4" in the log)
// holding the condition list of a character's first page, with the stage editor
// working on characters (so "距離条件" is offered). After every command the list takes
// the probe logs its rows as "row page4 N TEXT" (Shift-JIS) and the answer as
// "page4 conditions command ID ANSWER"; the list's place and rows are logged as the
// record list page's are ("place page4.records", "rows page4 HEIGHT FIRST_ROW_TOP").
#include <windows.h>

#include "editor/dataeditors/AppearanceConditionList.h"
#include "tools/editorprobe/ProbeWindows.h"

DialogBase* ProbeCreateConditionPage(const ProbePageDef& def, WindowBase* lpOwner, WindowGroup* lpGroup);

class ProbeConditionPage : public DialogBase {
public:
    ProbeConditionPage(const ProbePageDef& def, WindowBase* lpOwner, WindowGroup* lpGroup);
    ~ProbeConditionPage() override;
    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void LogRows();
    void LogPlaces();

    const ProbePageDef& m_Def;
    EditorVector<ConditionRecord> m_Conditions;
    AppearanceConditionList m_List;
};
