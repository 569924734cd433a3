#pragma once
// BlockDataWindow ("ブロックデータ"): the data window of one block definition, a
// modeless sheet of one page (BlockDataPage). Its opener (the stage window, a palette
// window, the project options) sets the edit target and the edited block, deletes the
// window it held before and holds the new one in its owner slot; the Editor's
// routing deletes a sheet the user closed and clears the slot. While it is open the
// window group is disabled; the page's closing step enables it again.
#include "datamodel/cEdBlock.h"
#include "editor/dataeditors/BlockDataPage.h"
#include "editor/dataeditors/PaletteDataWindow.h"

class BlockDataWindow : public PaletteDataWindowOf<BlockDataWindow, cEdBlock> {
public:
    BlockDataWindow(WindowBase* lpOwner, WindowGroup* lpGroup, BlockDataWindow** lpOwnerSlot);

    // The page made and the sheet opened on it.
    void Build();
    // One page: nothing to hand on.
    void SyncPages(const cEdBlock& record, int32_t nPage) override {}

    BlockDataPage* Page() const;
};
