#pragma once
// EffectPage ("エフェクト", tab 4 of the database window): the effects (Effect.dat),
// animated bitmaps the game shows at a place: name, "ファイル名と同じ", the bitmap
// ("参照" in "bmp\effect\"), the size and whether the game may enlarge it, and the
// frames of the animation in a second list whose element editor is the effect frame
// dialog ("挿入", "編集" or a double click, "削除").
#include <windows.h>

#include <cstdint>

#include "datamodel/EffectRecord.h"
#include "editor/controls/DialogHolder.h"
#include "editor/dataeditors/EffectFields.h"
#include "editor/dataeditors/FilePage.h"

class EffectPage : public FilePageOf<EffectPage, EffectRecord> {
public:
    EffectPage(WindowBase* lpOwner, WindowGroup* lpGroup);

    // The frame at the frames list's current row, or null.
    EffectFrameRecord* CurrentFrame();
    RecordListCtrl<EffectFrameRecord>& Frames() { return m_cgFrames.m_Ctrl; }

protected:
    void AttachOwnControls() override;
    PageCommandEnd OnPageCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnPageMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT lResult) override;

private:
    RecordListGroup<EffectFrameRecord> m_cgFrames;
    ControlGroup<ButtonControl> m_cgButtons[3];  // "挿入", "編集", "削除"
    DialogHolder m_FrameHolder;
};

// The page of tab 4 (null when it cannot be allocated).
DatabasePage* CreateEffectPage(WindowBase* lpOwner, WindowGroup* lpGroup);
