#pragma once
// The character-effect page ("キャラエフェクト", tab 5) and the screen-effect page
// ("画面エフェクト", tab 6) of the database window: effects of a kind with five
// parameters (CharaEffect.dat, ScrEffect.dat). The kind decides each parameter's
// label, range, default and use, and the speed note under the kind (the tables of
// datamodel/EffectKinds.h). Picking another kind in the combo gives the parameters
// that kind's defaults; selecting a record, and every other list command that shows
// another record ("新規", "クリア", cut, paste, clear), shows its stored values in its
// kind's ranges without changing them, so that no value outside them is stored. A
// kind outside the family (a damaged file) shows no note and greyed parameters, left
// as stored. The character-effect page shows the palette colour "色" of kind 13
// ("色変化") in a swatch.
#include <windows.h>

#include <cstdint>

#include "datamodel/CharaEffectRecord.h"
#include "datamodel/EffectKindFamily.h"
#include "datamodel/ScrEffectRecord.h"
#include "editor/dataeditors/DatabasePage.h"
#include "editor/dataeditors/EffectKindFields.h"
#include "editor/dataeditors/EffectKindIds.h"
#include "editor/recordlist/RecordListRowTexts.h"
#include "library/window/BitmapControl.h"

// The parameter edits and their labels, in parameter order.
extern const WORD EffectParamEditIds[EFFECT_PARAM_COUNT];
extern const WORD EffectParamLabelIds[EFFECT_PARAM_COUNT];

// The kind step of both pages, on the page's controls: the note and labels of the
// kind the combo shows, each parameter enabled while its label is not empty; with
// bRanges the kind's ranges (the values shown held to them); with bDefaults, when the
// kind differs from nLastKind (not -1), the kind's defaults. Returns the kind shown.
// A kind outside the family changes no range and no value.
int32_t ApplyEffectKind(HWND hPage, FieldBinding& fields, const EffectKindFamily& family, bool bRanges,
                        bool bDefaults, int32_t nLastKind);
// The five parameter edits' ranges set to -9999..9999, so that loading a record
// shows its values as stored.
void WidenParamRanges(FieldBinding& fields);

template <class TPage, class TRecord>
class EffectKindPageOf : public DatabasePageOf<TPage, TRecord> {
public:
    EffectKindPageOf(WORD wTemplateId, WindowBase* lpOwner, WindowGroup* lpGroup, CheckedVector<TRecord>* lpProject,
                     const RecordListConfig& config, const FieldTable<TRecord>& table, const EffectKindFamily& family)
        : DatabasePageOf<TPage, TRecord>(wTemplateId, lpOwner, lpGroup, lpProject, config,
                                         RecordNameRowText<TRecord>),
          m_Table(table),
          m_Family(family)
    {
    }

    // The kind applied last; -1 until the page is first initialised.
    int32_t LastKind() const { return m_nLastKind; }

    // The kind step (see ApplyEffectKind); LastKind becomes the kind shown.
    void ApplyKind(bool bRanges, bool bDefaults)
    {
        ControlReload reload(this->m_nReloading);
        m_nLastKind = ApplyEffectKind(this->m_hWnd, this->m_Fields, m_Family, bRanges, bDefaults, m_nLastKind);
        if (bRanges) m_bWidened = false;
        AfterKind(m_nLastKind);
    }

protected:
    void AttachPageControls() override
    {
        this->m_Fields.Bind(m_Table, &this->Editor());
        this->m_Fields.Attach(this);
        AttachOwnControls();
    }
    // Every load of the controls shows the record's values as stored; the kind step
    // that follows in the same command gives the edits that record's ranges again.
    void BeforeLoad() override
    {
        WidenParamRanges(this->m_Fields);
        m_bWidened = true;
    }

    PageCommandEnd OnPageCommand(WPARAM wParam, LPARAM) override
    {
        m_bInCommand = true;
        m_wCommand = wParam;
        return PAGE_COMMAND_GO_ON;
    }

    // At initialisation and on a return to the tab, the record shown; after the kind
    // combo, the kind picked (its defaults when it is another kind); after any
    // command that loaded the controls again (a selection, "新規", "クリア", the
    // count, and cut, paste, clear or delete from the keys or the popup menu), the
    // kind of the record now shown: its labels, and its ranges, so that no value
    // outside them is stored.
    void UpdateControls() override
    {
        if (!m_bInCommand) {
            ApplyKind(true, !this->m_bInitialised);
        } else if (LOWORD(m_wCommand) == IDC_KIND) {
            ApplyKind(true, true);
        } else if (m_bWidened) {
            ApplyKind(true, false);
        }
    }

    void AfterCommand() override { m_bInCommand = false; }

    virtual void AttachOwnControls() {}
    // After every kind step, with the kind shown.
    virtual void AfterKind(int32_t nKind) {}

private:
    const FieldTable<TRecord>& m_Table;
    const EffectKindFamily& m_Family;
    int32_t m_nLastKind = -1;
    bool m_bWidened = false;  // the edits take any value until the next kind step
    bool m_bInCommand = false;
    WPARAM m_wCommand = 0;
};

class CharaEffectPage : public EffectKindPageOf<CharaEffectPage, CharaEffectRecord> {
public:
    CharaEffectPage(WindowBase* lpOwner, WindowGroup* lpGroup);

    // The swatch: the palette colour of the number "色" shows (held to 0..255).
    void OnPaint() override { DrawColour(); }
    void DrawColour();
    // The palette entry the swatch shows.
    int32_t SwatchEntry();
    const GdiSurface& Swatch() const { return m_cgSwatch.m_Ctrl.m_Surface; }

protected:
    void AttachOwnControls() override { AttachOne(&m_cgSwatch); }
    void AfterKind(int32_t nKind) override;
    LRESULT OnPageMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT lResult) override;

private:
    ControlGroup<BitmapControl> m_cgSwatch;
};

class ScrEffectPage : public EffectKindPageOf<ScrEffectPage, ScrEffectRecord> {
public:
    ScrEffectPage(WindowBase* lpOwner, WindowGroup* lpGroup);
};

// The pages of tabs 5 and 6 (null when they cannot be allocated).
DatabasePage* CreateCharaEffectPage(WindowBase* lpOwner, WindowGroup* lpGroup);
DatabasePage* CreateScrEffectPage(WindowBase* lpOwner, WindowGroup* lpGroup);
