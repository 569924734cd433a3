#pragma once
// ItemDataPage2: page "2" of the item data window (template 203): enlargement, how
// the item is taken, whether it shows above the taker's head, its sound (heard when
// chosen), and its commands under "効果" (ItemCommandList). The five "継承→" boxes
// (flags 8..12; the commands' box is "継承↓") can be ticked only while the record has
// an inheritance source, which page 1 chooses.
#include <windows.h>

#include <cstdint>

#include "datamodel/cEdItem.h"
#include "editor/dataeditors/ItemCommandList.h"
#include "editor/dataeditors/ItemDataFields.h"
#include "editor/dataeditors/ItemDataKind.h"
#include "editor/dataeditors/PaletteDataPage.h"
#include "library/window/BitmapControl.h"

const int32_t ITEM_PAGE2_HANDLER_COUNT = 3;

class ItemDataPage2 : public PaletteDataPageOf<ItemDataPage2, cEdItem> {
public:
    // lpFirstPalette: page 1's working palette (null for targets 0 and 3).
    ItemDataPage2(WindowBase* lpOwner, WindowGroup* lpGroup, CheckedVector<cEdItem>* lpFirstPalette);
    ~ItemDataPage2() override;

    void OnPaint() override;

    void OnStepBack();
    void OnStepForward();
    void OnNothing() {}

    ItemCommandList& Commands() { return m_Commands; }
    // Whether the item command chooser runs from this page.
    bool CommandEditorOpen() const { return m_Commands.EditorOpen(); }

protected:
    void BindFields() override;
    void AfterBind() override;
    void AttachPageControls() override;
    void AfterLoad() override;
    bool PageListCommand(WPARAM wParam) override;
    BOOL OnContextMenu(HWND hWnd, WPARAM wParam, LPARAM lParam) override;
    void OnPageDestroy() override;
    void Reload() override;
    int32_t GroupCount() const override { return ITEM_PAGE2_GROUP_COUNT; }
    const InheritGroupControlList* GroupControls(int32_t nGroup) const override;

private:
    void AfterStep();
    // The five boxes offered only while the record has a source.
    void EnableBoxes();

    Handler m_Handlers[ITEM_PAGE2_HANDLER_COUNT];
    ItemCommandList m_Commands;
    ControlGroup<BitmapControl> m_Preview;
};
