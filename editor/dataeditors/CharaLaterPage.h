#pragma once
// CharaLaterPage: what pages 2 and 3 of the character data window share. They have
// no inheritance source of their own: their "継承→" boxes (the record's later flags)
// are enabled exactly while the record has a source (chosen on page 1), and a reload
// takes the control kind and the source from the working copy, so a change on page 1
// shows when the page is shown. Stepping shows the next record with its enables
// and ranges worked out again.
#include "datamodel/cEdChara.h"
#include "editor/dataeditors/CharaDataFields.h"
#include "editor/dataeditors/CharaPreview.h"
#include "editor/dataeditors/PaletteDataPage.h"

template <class TPage>
class CharaLaterPage : public PaletteDataPageOf<TPage, cEdChara> {
public:
    typedef PaletteDataPageOf<TPage, cEdChara> Base;
    using Base::Base;

    void OnStepBack() { StepAndShow(-1); }
    void OnStepForward() { StepAndShow(1); }

protected:
    WORD BoxId(int32_t nGroup) const override { return CharaLaterPageBox(nGroup); }

    void BeforeValueHandlers() override
    {
        if (!this->HasWindow()) return;
        const BOOL bSource = this->m_Work.m_cInheritKind != 0;
        for (int32_t g = 0; g < this->GroupCount(); ++g) this->EnableControl(BoxId(g), bSource);
    }

    // Enables the set's controls exactly for a computer-controlled character, unless
    // the group that holds them is inherited.
    void EnableForComputer(int32_t nGroup, std::initializer_list<WORD> ids)
    {
        if (this->BoxTicked(nGroup)) return;
        const BOOL bComputer = this->m_Work.m_cControl != 0;
        for (WORD wId : ids) this->EnableControl(wId, bComputer);
    }

private:
    void StepAndShow(int32_t nStep)
    {
        this->Step(nStep);
        this->ApplyControlKind();
        this->RunValueHandlers();
    }
};
