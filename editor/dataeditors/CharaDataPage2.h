#pragma once
// CharaDataPage2: page 2 of the character data window (template 200): graphic,
// animation set, depth, transparency, character effects at start and at death, mark,
// direction lock, flight, invincibility, block behaviour, enlargement, auto-scroll
// synchronisation and sight, with two previews.
//
// Its numbered combos (animation sets, character effects) keep a stored index beyond
// their database until the user picks an entry. Only a player character has a sight
// to edit, and only a computer character acts as a block. Here 1268 / 1269 are the
// sight range and its spin, not the inheritance source of page 1.
#include <windows.h>

#include <cstdint>

#include "editor/dataeditors/CharaLaterPage.h"
#include "library/window/BitmapControl.h"

const int32_t CHARA_PAGE2_HANDLER_COUNT = 13;

class CharaDataPage2 : public CharaLaterPage<CharaDataPage2> {
public:
    CharaDataPage2(WindowBase* lpOwner, WindowGroup* lpGroup, CheckedVector<cEdChara>* lpFirstPalette);
    ~CharaDataPage2() override;

    void OnPaint() override;

    // ---- handlers (the table's order) ----
    void OnGraphicSheet();
    void OnRedrawPreviews();
    void OnGraphicChooser();
    void OnMarkShow();
    void OnMarkChooser();
    void OnSight();

protected:
    void BindFields() override;
    void AttachPageControls() override;
    void ApplyControlKind() override;
    int32_t GroupCount() const override { return CHARA_PAGE2_GROUPS; }
    const InheritGroupControlList* GroupControls(int32_t nGroup) const override;

private:
    Handler m_Handlers[CHARA_PAGE2_HANDLER_COUNT];
    ControlGroup<BitmapControl> m_Preview;
    ControlGroup<BitmapControl> m_Preview2;
};
