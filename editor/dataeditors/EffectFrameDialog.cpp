/*
 * Binds the frame dialog's two fields to the frame that was current on the opening effect page
 * when the dialog was constructed.
 */
#include "editor/dataeditors/EffectFrameDialog.h"

#include "editor/dataeditors/EffectFields.h"
#include "editor/dataeditors/EffectPage.h"

EffectFrameDialog::EffectFrameDialog(WORD wTemplateId, WindowBase* lpOwner, int32_t nMode, WindowGroup* lpGroup,
                                     BoundControl* lpPlaceOver, BOOL bCenter)
    : FieldDialog(wTemplateId, lpOwner, nMode, lpGroup, lpPlaceOver, bCenter)
{
    // If the owner is not an EffectPage, or it has no current frame, m_lpFrame stays null and is
    // bound as null.
    if (auto* lpPage = dynamic_cast<EffectPage*>(lpOwner)) m_lpFrame = lpPage->CurrentFrame();
}

void EffectFrameDialog::BindFields()
{
    m_Fields.Bind(EffectFrameFields, m_lpFrame);
}
