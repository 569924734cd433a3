#pragma once
// ItemDataPage1: page "1" of the item data window (template 202): inheritance source,
// name, appearance conditions, start offset, graphic with its previews, depth,
// transparency and mark. The graphic and mark controls are the block page's.
// "継承しない" clears the flags of both pages, so page 2's boxes come clear too.
#include <windows.h>

#include <cstdint>

#include "datamodel/cEdItem.h"
#include "editor/dataeditors/AppearanceConditionList.h"
#include "editor/dataeditors/ItemDataFields.h"
#include "editor/dataeditors/ItemDataKind.h"
#include "editor/dataeditors/PaletteGraphicPage.h"
#include "library/window/BitmapControl.h"

const int32_t ITEM_PAGE1_HANDLER_COUNT = 11;

class ItemDataPage1 : public PaletteGraphicPageOf<ItemDataPage1, cEdItem> {
public:
    ItemDataPage1(WindowBase* lpOwner, WindowGroup* lpGroup);
    ~ItemDataPage1() override;

    void OnPaint() override;

    void OnStepBack();
    void OnStepForward();

    AppearanceConditionList& Conditions() { return m_Conditions; }

protected:
    void BindFields() override;
    void AfterBind() override;
    void AttachPageControls() override;
    void AfterLoad() override;
    bool PageListCommand(WPARAM wParam) override;
    BOOL OnContextMenu(HWND hWnd, WPARAM wParam, LPARAM lParam) override;
    void OnPageDestroy() override;
    void ClearInheritFlags() override;
    int32_t GroupCount() const override { return ITEM_PAGE1_GROUP_COUNT; }
    const InheritGroupControlList* GroupControls(int32_t nGroup) const override;

private:
    void AfterStep();
    void DrawPreview(ControlGroup<BitmapControl>& picture);

    Handler m_Handlers[ITEM_PAGE1_HANDLER_COUNT];
    AppearanceConditionList m_Conditions;
    ControlGroup<BitmapControl> m_Preview;
    ControlGroup<BitmapControl> m_Preview2;
};
