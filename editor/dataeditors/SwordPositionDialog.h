#pragma once
// SwordPositionDialog ("ソードの位置"): edits one position of a sword type, the
// element editor of the sword type page's positions list: the position at that
// list's current row, bound directly. The X offset's "右向きなら反転" box shows
// ticked at every opening; OK stores every control into the position, Cancel, Escape
// and the close box leave it as it was.
#include <windows.h>

#include <cstdint>

#include "datamodel/SwordFrameRecord.h"
#include "editor/controls/FieldDialog.h"

class SwordPositionDialog : public FieldDialog<SwordPositionDialog> {
public:
    // As the list's element editor constructs it: the template, the opener (the sword
    // type page), the mode (1 modal), the window group, and the control it opens over
    // (centred on it with bCenter).
    SwordPositionDialog(WORD wTemplateId, WindowBase* lpOwner, int32_t nMode, WindowGroup* lpGroup,
                        BoundControl* lpPlaceOver, BOOL bCenter);

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

protected:
    void BindFields() override;

private:
    SwordFrameRecord* m_lpPosition = nullptr;
};
