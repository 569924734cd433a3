#pragma once
// BlockDataPage: the only page of the block data window (template 137): inheritance
// source, name, appearance conditions, graphic and mark with their previews, drawing
// order, transparency, collision type, immune faction, the action applied to
// characters with its parameter X, the item taken and the block-summon lock.
//
// The action's X takes the action's range; a change of action by the user puts the
// action's default in, while a loaded record keeps its stored X. An action outside
// the table (a damaged file) leaves X disabled with its value, and OK keeps both.
#include <windows.h>

#include <cstdint>

#include "datamodel/cEdBlock.h"
#include "editor/dataeditors/AppearanceConditionList.h"
#include "editor/dataeditors/PaletteGraphicPage.h"
#include "library/window/BitmapControl.h"

const int32_t BLOCK_INHERIT_BOX_COUNT = 11;
const int32_t BLOCK_HANDLER_COUNT = 14;
const int32_t BLOCK_ACTION_NONE_SHOWN = 255;

// The range and default of X by action.
struct BlockActionRange {
    int32_t nMin;
    int32_t nMax;
    int32_t nDefault;
};
const int32_t BLOCK_ACTION_ROWS = 6;
extern const BlockActionRange BlockActionRanges[BLOCK_ACTION_ROWS];

class BlockDataPage : public PaletteGraphicPageOf<BlockDataPage, cEdBlock> {
public:
    BlockDataPage(WindowBase* lpOwner, WindowGroup* lpGroup);
    ~BlockDataPage() override;

    void OnPaint() override;

    // ---- handlers (the table's order) ----
    void OnStepBack();
    void OnStepForward();
    void OnAction();
    void OnItemKind();
    void OnNothing() {}

    AppearanceConditionList& Conditions() { return m_Conditions; }
    int32_t LastActionShown() const { return m_nLastAction; }

protected:
    void BindFields() override;
    void AfterBind() override;
    void AttachPageControls() override;
    void AfterLoad() override;
    bool PageListCommand(WPARAM wParam) override;
    void BeforeInheritedLoad() override;
    BOOL OnContextMenu(HWND hWnd, WPARAM wParam, LPARAM lParam) override;
    void OnPageDestroy() override;
    int32_t GroupCount() const override { return BLOCK_INHERIT_BOX_COUNT; }
    const InheritGroupControlList* GroupControls(int32_t nGroup) const override;

private:
    void AfterStep();
    void SetTargetItems();
    void DrawPreview(ControlGroup<BitmapControl>& picture);

    Handler m_Handlers[BLOCK_HANDLER_COUNT];
    AppearanceConditionList m_Conditions;
    ControlGroup<BitmapControl> m_Preview;
    ControlGroup<BitmapControl> m_Preview2;
    int32_t m_nLastAction = BLOCK_ACTION_NONE_SHOWN;
};
