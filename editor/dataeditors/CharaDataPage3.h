#pragma once
// CharaDataPage3: page 3 of the character data window (template 143): hit points,
// skill points, body attack, defence, impact resistance, inertia, the action
// condition (range and group) and what defeating the character gives (score, the
// item on its cell), with a preview of the record as stored.
//
// A player character has no action condition, group, score or carried item: those
// controls are enabled only for a computer character, unless their group is
// inherited. "全範囲" leaves no room for a group: it unticks and disables it.
#include <windows.h>

#include <cstdint>

#include "editor/dataeditors/CharaLaterPage.h"
#include "library/window/BitmapControl.h"

const int32_t CHARA_PAGE3_HANDLER_COUNT = 5;

class CharaDataPage3 : public CharaLaterPage<CharaDataPage3> {
public:
    CharaDataPage3(WindowBase* lpOwner, WindowGroup* lpGroup, CheckedVector<cEdChara>* lpFirstPalette);
    ~CharaDataPage3() override;

    void OnPaint() override;

    // ---- handlers (the table's order) ----
    void OnActRange();
    void OnGroupFlag();
    void OnNothing() {}

protected:
    void BindFields() override;
    void AttachPageControls() override;
    void ApplyControlKind() override;
    int32_t GroupCount() const override { return CHARA_PAGE3_GROUPS; }
    const InheritGroupControlList* GroupControls(int32_t nGroup) const override;

private:
    Handler m_Handlers[CHARA_PAGE3_HANDLER_COUNT];
    ControlGroup<BitmapControl> m_Preview;
};
