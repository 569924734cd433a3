#pragma once
// EffectFrameDialog ("アニメ"): edits one frame of an effect's animation, the element
// editor of the effect page's frames list: the frame at that list's current row,
// bound directly (frame 0..640, display time 0..999). OK stores both values; Cancel,
// Escape and the close box leave the frame as it was.
#include <windows.h>

#include <cstdint>

#include "datamodel/EffectFrameRecord.h"
#include "editor/controls/FieldDialog.h"

class EffectFrameDialog : public FieldDialog<EffectFrameDialog> {
public:
    // As the list's element editor constructs it: the template, the opener (the effect
    // page), the mode (1 modal), the window group, and the control it opens over
    // (centred on it with bCenter).
    EffectFrameDialog(WORD wTemplateId, WindowBase* lpOwner, int32_t nMode, WindowGroup* lpGroup,
                      BoundControl* lpPlaceOver, BOOL bCenter);

protected:
    void BindFields() override;

private:
    EffectFrameRecord* m_lpFrame = nullptr;
};
