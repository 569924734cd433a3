#pragma once
// CharaDataPage1: the first page of the character data window (template 140):
// inheritance source, name, control kind, faction, character id, appearance
// conditions, facing, clones and start offsets, with a preview. It applies the sheet
// for the window (PaletteDataPage.h).
//
// A player-controlled character has no appearance conditions and no clones: sets A
// (the condition list, its buttons, judgement and latch) and B (clones) are enabled
// only for "コンピューター", unless their group is inherited. A placed character and
// the default record keep their control kind: box 1025 and its controls stay
// disabled. "継承しない" clears every inheritance flag of the record, the later
// pages' groups too.
#include <windows.h>

#include <cstdint>

#include "datamodel/cEdChara.h"
#include "editor/dataeditors/AppearanceConditionList.h"
#include "editor/dataeditors/CharaDataFields.h"
#include "editor/dataeditors/PaletteDataPage.h"
#include "library/window/BitmapControl.h"

const int32_t CHARA_PAGE1_HANDLER_COUNT = 7;

class CharaDataPage1 : public PaletteDataPageOf<CharaDataPage1, cEdChara> {
public:
    CharaDataPage1(WindowBase* lpOwner, WindowGroup* lpGroup);
    ~CharaDataPage1() override;

    void OnPaint() override;

    // ---- handlers (the table's order) ----
    void OnStepBack();
    void OnStepForward();
    void OnCharaInheritKind();
    void OnCharaInheritIndex();
    void OnControlKind();
    void OnRedrawPreview();
    void OnNothing() {}

    AppearanceConditionList& Conditions() { return m_Conditions; }

protected:
    void BindFields() override;
    void AfterBind() override;
    void AttachPageControls() override;
    void AfterLoad() override;
    void AfterReloadControls() override;
    bool PageListCommand(WPARAM wParam) override;
    BOOL OnContextMenu(HWND hWnd, WPARAM wParam, LPARAM lParam) override;
    void OnPageDestroy() override;
    void ClearInheritFlags() override;
    bool GroupLocked(int32_t nGroup) const override;
    void ApplyControlKind() override;
    int32_t GroupCount() const override { return CHARA_PAGE1_GROUPS; }
    const InheritGroupControlList* GroupControls(int32_t nGroup) const override;

private:
    void AfterStep();
    void SetTargetItems();
    void LockControlKindBox();

    Handler m_Handlers[CHARA_PAGE1_HANDLER_COUNT];
    AppearanceConditionList m_Conditions;
    ControlGroup<BitmapControl> m_Preview;
};
