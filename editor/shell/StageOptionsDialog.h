#pragma once
// StageOptionsDialog (template 195 "ステージオプション"): the stage's undo depth
// ("元に戻せる回数", 0 to 9, edit 1036 with its up-down 1037) and the direction the
// mouse wheel scrolls the stage view (combo 1288, "水平方向" or "垂直方向"; the
// direction lasts for the session and is not written with the stage).
//
// OK stores both into the stage and flags it modified; then a lower depth rebuilds
// the history at once, a higher one only when the memory would hold the new levels
// (else "メモリ不足により、「元に戻せる回数」が変更できませんでした！" and the stage
// keeps its old depth). A rebuilt history is empty. Cancel changes nothing.
#include <windows.h>

#include <cstdint>

#include "datamodel/StageData.h"
#include "editor/controls/BoundCombo.h"
#include "editor/controls/ValueEditCtrl.h"
#include "editor/shell/StageUndo.h"
#include "library/window/DialogBase.h"

class StageOptionsDialog : public DialogOf<StageOptionsDialog> {
public:
    StageOptionsDialog(WindowBase* lpOwner, WindowGroup* lpGroup, StageData& stage, StageUndo& undo,
                       int32_t& nStageModified);
    ~StageOptionsDialog() override;

    // Runs the dialog modally over the owner (nFlags as DoModal's: the stage window
    // disables its group meanwhile): IDOK when the user accepted, else 0.
    static INT_PTR Run(WindowBase* lpOwner, WindowGroup* lpGroup, StageData& stage, StageUndo& undo,
                       int32_t& nStageModified, int32_t nFlags = 0);

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The new depth against the old one: rebuilds the history or, when more levels
    // would not fit the free memory, puts the old depth back after the message.
    static void ApplyDepthChange(StageData& stage, StageUndo& undo, int32_t nOldDepth);

private:
    void OnOk();

    StageData& m_Stage;
    StageUndo& m_Undo;
    int32_t& m_nStageModified;
    ControlGroup<ValueEditCtrl32> m_cgDepth;
    ControlGroup<BoundCombo32> m_cgWheel;
};
