#pragma once
// SwordTypePage ("ソードタイプ", tab 3 of the database window): the sword types
// (SwordType.dat), from element 0 and 1 to 99 of them: a name that may follow the
// left-facing bitmap's file name, the bitmaps for both facings ("参照" in
// "bmp\sword\"), and the positions of the attack in a second list whose element
// editor is the sword position dialog ("挿入", "編集" or a double click, "削除").
#include <windows.h>

#include <cstdint>

#include "datamodel/SwordTypeRecord.h"
#include "editor/controls/ButtonControl.h"
#include "editor/controls/DialogHolder.h"
#include "editor/dataeditors/DatabasePage.h"

class SwordTypePage : public DatabasePageOf<SwordTypePage, SwordTypeRecord> {
public:
    SwordTypePage(WindowBase* lpOwner, WindowGroup* lpGroup);

    // The position at the positions list's current row, or null.
    SwordFrameRecord* CurrentPosition();
    RecordListCtrl<SwordFrameRecord>& Positions() { return m_cgPositions.m_Ctrl; }

protected:
    void AttachPageControls() override;
    void UpdateControls() override;
    PageCommandEnd OnPageCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnPageMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT lResult) override;

private:
    RecordListGroup<SwordFrameRecord> m_cgPositions;
    ControlGroup<ButtonControl> m_cgButtons[6];  // the two "参照", "挿入", "編集", "削除"
    DialogHolder m_PositionHolder;
};

// The page of tab 3 (null when it cannot be allocated).
DatabasePage* CreateSwordTypePage(WindowBase* lpOwner, WindowGroup* lpGroup);
