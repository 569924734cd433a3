#pragma once
// DataMoveDialog ("データの移動"): rearranges one palette of blocks, characters or
// items, common or stage: entries A..B moved before entry C, copied in before entry
// C, or deleted. Nothing changes before OK; OK applies the operation, lowers the
// palette selection to the last entry where it now lies past the end, brings the
// open stage up to date (the common palette's records refreshed, the stage
// palette's inherited again), empties the palette clipboard and sets the scope's
// modified flag. The target edit is disabled for "削除".
#include <windows.h>

#include <cstdint>

#include "editor/controls/FieldDialog.h"
#include "editor/dataeditors/DataMove.h"

// The palette kinds and scopes the dialog addresses.
const int32_t DATA_MOVE_KIND_BLOCK = 0;
const int32_t DATA_MOVE_KIND_CHARA = 1;
const int32_t DATA_MOVE_KIND_ITEM = 2;
const int32_t DATA_MOVE_SCOPE_COMMON = 0;
const int32_t DATA_MOVE_SCOPE_STAGE = 1;

// The entry count of the palette of that kind and scope (0 for an unknown kind).
int32_t DataMovePaletteCount(int32_t nKind, int32_t nScope);
// The operation on the palette of that kind and scope, then the selection clamp,
// the stage brought up to date, the clipboard emptied and the flag set.
void ApplyDataMoveToPalette(int32_t nKind, int32_t nScope, const DataMoveRequest& request,
                            int32_t* lpSelectionIndex);

class DataMoveDialog : public FieldDialog<DataMoveDialog> {
public:
    // The template, the owner, the mode (1 modal), the window group, the palette's
    // kind and scope, the screen point it opens at, and the palette selection's
    // index (may be null).
    DataMoveDialog(WORD wTemplateId, WindowBase* lpOwner, int32_t nMode, WindowGroup* lpGroup, int32_t nKind,
                   int32_t nScope, int32_t x, int32_t y, int32_t* lpSelectionIndex);

    void UpdateEnables() override;
    const DataMoveRequest& Request() const { return m_Request; }

protected:
    void BindFields() override;
    // The ranges by the palette's size (the attached edits and their spins).
    void AttachOwnControls() override;
    void AfterStore() override;

private:
    int32_t m_nKind = 0;
    int32_t m_nScope = 0;
    int32_t m_nCount = 0;
    int32_t* m_lpSelectionIndex = nullptr;
    DataMoveRequest m_Request;
};
