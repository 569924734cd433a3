#pragma once
// ItemDataWindow ("アイテムデータ"): the data window of one item definition, a
// modeless sheet of two pages, "1" (ItemDataPage1) and "2" (ItemDataPage2). Its
// opener sets the edit target and the edited item, deletes the window it held before
// and holds the new one in its owner slot; the Editor's routing deletes a sheet the
// user closed and clears the slot. Page 1 applies for the window and calls the
// closing step; a page that is left hands its record to the other one.
#include "datamodel/cEdItem.h"
#include "editor/dataeditors/ItemDataKind.h"
#include "editor/dataeditors/ItemDataPage1.h"
#include "editor/dataeditors/ItemDataPage2.h"
#include "editor/dataeditors/PaletteDataWindow.h"

class ItemDataWindow : public PaletteDataWindowOf<ItemDataWindow, cEdItem> {
public:
    ItemDataWindow(WindowBase* lpOwner, WindowGroup* lpGroup, ItemDataWindow** lpOwnerSlot);

    // The pages made and the sheet opened on the remembered page.
    void Build();
    // Page 0's record into page 1's working copy, or page 1's into page 0's.
    void SyncPages(const cEdItem& record, int32_t nPage) override;

    ItemDataPage1* Page1() const;
    ItemDataPage2* Page2() const;
};
