#pragma once
// CharaDataWindow ("キャラデータ"): the data window of one character definition, a
// modeless sheet of four pages (CharaDataPage1 .. 3 and the flow page). The opener sets the edit target
// and the edited character, deletes the window it held before and holds the new one
// in its owner slot; the Editor's routing deletes a sheet the user closed and clears
// the slot. The first page owns the working palette and applies the sheet.
//
// A character without flows gets one default flow when the window is built, before
// anything is copied: the stored record keeps it even when the window is cancelled.
#include "datamodel/cEdChara.h"
#include "editor/dataeditors/CharaDataPage1.h"
#include "editor/dataeditors/CharaDataPage2.h"
#include "editor/dataeditors/CharaDataPage3.h"
#include "editor/dataeditors/FlowPage.h"
#include "editor/dataeditors/PaletteDataWindow.h"

const int32_t CHARA_DATA_PAGE_COUNT = 4;

class CharaDataWindow : public PaletteDataWindowOf<CharaDataWindow, cEdChara> {
public:
    CharaDataWindow(WindowBase* lpOwner, WindowGroup* lpGroup, CharaDataWindow** lpOwnerSlot);

    // The pages made and the sheet opened on the remembered page.
    void Build();
    // The record page nPage stored, into the working copies of the other pages.
    void SyncPages(const cEdChara& record, int32_t nPage) override;

    CharaDataPage1* Page1() const { return m_lpPage1; }
    CharaDataPage2* Page2() const { return m_lpPage2; }
    CharaDataPage3* Page3() const { return m_lpPage3; }
    FlowPage* Page4() const { return m_lpPage4; }

private:
    CharaDataPage1* m_lpPage1 = nullptr;
    CharaDataPage2* m_lpPage2 = nullptr;
    CharaDataPage3* m_lpPage3 = nullptr;
    FlowPage* m_lpPage4 = nullptr;
};
