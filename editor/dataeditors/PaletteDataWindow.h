#pragma once
// The palette-data windows: modeless property sheets that edit one block, character
// or item definition at a time, named by the edit target (EditorHost's DataEditState):
// a placed object (0), a stage palette entry (1), a common palette entry (2) or a
// project default record (3). This header holds what the windows share:
//
//   - PaletteDataKind<TRecord>: where a kind's edited record, palettes, undo flag,
//     stage refresh, closing step and last page live;
//   - PaletteDataSheet<TRecord> and PaletteDataWindowOf<TWindow, TRecord>: the sheet, held by its opener in an owner slot
//     that the Editor's routing clears when the user closes the sheet; it is the
//     kind's current window until it is deleted (its destructor clears the pointer,
//     so no reader finds a deleted window);
//   - PaletteDataPage: what the sheet asks of each of its pages (store and hand the
//     record to the other pages).
//
// The pages keep working copies: nothing reaches the palettes, the open stage or the
// default records before the sheet is applied (PaletteDataPage.h).
#include <windows.h>

#include <cstdint>

#include "datamodel/EditConfig.h"
#include "datamodel/PaletteData.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"
#include "editor/controls/EditorHost.h"
#include "editor/dataeditors/SheetFit.h"
#include "library/core/MessageBox.h"
#include "library/core/StringEx.h"
#include "library/window/DialogBase.h"
#include "library/window/PropertySheetWindow.h"
#include "library/window/WindowGroup.h"

// The name lists of a page's numbered combos (its field table's locals).
struct PaletteDataLocals {
    CheckedVector<StringEx> cgInheritNames;  // combo 1269
    CheckedVector<StringEx> cgItemNames;     // the item source of the block page
    CheckedVector<StringEx> cgAnimeSetNames;     // character page 2: the animation sets
    CheckedVector<StringEx> cgCharaEffectNames;  // character page 2: the character effects
    CheckedVector<StringEx> cgEffectNames;       // character page 3: the effects
};

template <class TRecord>
struct PaletteDataKind;

template <>
struct PaletteDataKind<cEdBlock> {
    static const int32_t UNDO_KIND = HOST_UNDO_BLOCKS;
    static cEdBlock*& Edited(DataEditState& state) { return state.m_lpEditedBlock; }
    static CheckedVector<cEdBlock>& Stage() { return OpenStage.m_cgBlockPalette; }
    static CheckedVector<cEdBlock>& Common() { return ProjectCommonPalette.m_cgBlock; }
    static void InheritPlaced() { OpenStage.InheritPlacedBlocks(); }
    static void RefreshStage() { OpenStage.RefreshBlocks(); }
    static void Closed(EditorHost& host) { host.OnBlockDataClosed(); }
    static int32_t& LastPage() { return EditorConfig.m_nBlockDataPage; }
    static BlockDataWindow*& Current(DataEditState& state) { return state.m_lpBlockDataWindow; }
    static void ClearOthers(DataEditState& state)
    {
        state.m_lpCharaDataWindow = nullptr;
        state.m_lpItemDataWindow = nullptr;
    }
};

template <>
struct PaletteDataKind<cEdChara> {
    static const int32_t UNDO_KIND = HOST_UNDO_CHARAS;
    static cEdChara*& Edited(DataEditState& state) { return state.m_lpEditedChara; }
    static CheckedVector<cEdChara>& Stage() { return OpenStage.m_cgCharaPalette; }
    static CheckedVector<cEdChara>& Common() { return ProjectCommonPalette.m_cgChara; }
    static void InheritPlaced() { OpenStage.InheritPlacedCharas(); }
    static void RefreshStage() { OpenStage.RefreshCharas(); }
    static void Closed(EditorHost& host) { host.OnCharaDataClosed(); }
    static int32_t& LastPage() { return EditorConfig.m_nCharaDataPage; }
    static CharaDataWindow*& Current(DataEditState& state) { return state.m_lpCharaDataWindow; }
    static void ClearOthers(DataEditState& state)
    {
        state.m_lpBlockDataWindow = nullptr;
        state.m_lpItemDataWindow = nullptr;
    }
};

// The palette of the target the window edits (1 the stage palette, 2 the common one),
// or null for the other targets.
template <class TRecord>
CheckedVector<TRecord>* TargetPalette(int32_t nTarget)
{
    if (nTarget == EDIT_TARGET_STAGE_PALETTE) return &PaletteDataKind<TRecord>::Stage();
    if (nTarget == EDIT_TARGET_COMMON_PALETTE) return &PaletteDataKind<TRecord>::Common();
    return nullptr;
}

// What the sheet asks of a page of a data window.
class PaletteDataPage : public DialogBase {
public:
    using DialogBase::DialogBase;
    // Stores the page's controls into its working copy and hands the copy to the
    // window's other pages (nothing while the page has no window).
    virtual void StoreAndSync() = 0;
};

// The sheet as its pages see it, whatever the window's class.
template <class TRecord>
class PaletteDataSheet : public PropertySheetWindow {
public:
    PaletteDataSheet(WindowBase* lpOwner, WindowGroup* lpGroup) : PropertySheetWindow(1, lpOwner, lpGroup) {}

    // After page k stored its controls into its working copy: that record into the
    // working copies of the other pages.
    virtual void SyncPages(const TRecord& record, int32_t nPage) = 0;

    // The sheet on its first page, then the remembered page (clamped to the pages), so
    // that the first page always has a window.
    void Open(const char* szCaption)
    {
        Create();
        if (!m_hSheetWnd) return;
        SetWindowTextA(m_hSheetWnd, szCaption);
        // The first page became current while the sheet was made, before it was known.
        if (PaletteDataPage* lpPage = CurrentPage()) FitPage(lpPage);
        // It opens at its opener's place, which may be near the screen's edge.
        KeepSheetInWorkArea(m_hSheetWnd);
        int32_t& nLast = PaletteDataKind<TRecord>::LastPage();
        if (nLast < 0 || nLast >= m_cgPages.Count()) nLast = 0;
        if (nLast > 0) SetActivePage(nLast);
    }

    // Appends a page made by the window's Build; a failed allocation ends the program.
    template <class TPage>
    TPage* AddPage(TPage* lpPage)
    {
        if (!lpPage) {
            OutOfMemoryExit();
            return nullptr;
        }
        lpPage->m_lpSheet = this;
        m_cgPages.push_back(lpPage);
        return lpPage;
    }

    // The page of the sheet's current tab, or null (also once the user closed the sheet).
    PaletteDataPage* CurrentPage()
    {
        if (!m_hSheetWnd || !SendMessageA(m_hSheetWnd, PSM_GETCURRENTPAGEHWND, 0, 0)) return nullptr;
        const int32_t nIndex = GetActivePage();
        if (nIndex < 0 || nIndex >= m_cgPages.Count()) return nullptr;
        return dynamic_cast<PaletteDataPage*>(m_cgPages[nIndex]);
    }
    // The sheet grown to show the page's whole template.
    void FitPage(DialogBase* lpPage)
    {
        if (lpPage) FitSheetToPage(m_hSheetWnd, lpPage->m_hWnd, lpPage->m_wResourceId, &m_PageSize);
    }
    // The current page repainted (the Editor's idle step).
    void OnIdle()
    {
        PaletteDataPage* lpPage = CurrentPage();
        if (lpPage && lpPage->HasWindow()) lpPage->OnPaint();
    }

private:
    SIZE m_PageSize = {};  // the pages' size in dots once the first page was fitted
};

// TWindow is the deriving window class (BlockDataWindow, ...), the type of the kind's
// current-window pointer.
template <class TWindow, class TRecord>
class PaletteDataWindowOf : public PaletteDataSheet<TRecord> {
public:
    // Registers the sheet with the group together with the owner slot that holds it,
    // and becomes the kind's current window (the other kinds' are cleared).
    PaletteDataWindowOf(WindowBase* lpOwner, WindowGroup* lpGroup, void* lpOwnerSlot)
        : PaletteDataSheet<TRecord>(lpOwner, lpGroup)
    {
        this->m_lpKey = static_cast<PropertySheetWindow*>(this);
        if (this->m_lpGroup) this->m_lpGroup->RegisterDataWindow(this, lpOwnerSlot, &this->m_hSheetWnd);
        DataEditState& state = CurrentEditorHost().DataEdit();
        PaletteDataKind<TRecord>::Current(state) = Self();
        PaletteDataKind<TRecord>::ClearOthers(state);
    }
    // The sheet's window goes first, then the pages; a reader of the current window
    // no longer finds this one.
    ~PaletteDataWindowOf() override
    {
        this->Destroy();
        for (int32_t i = 0; i < this->m_cgPages.Count(); ++i) delete this->m_cgPages[i];
        this->m_cgPages.clear();
        TWindow*& lpCurrent = PaletteDataKind<TRecord>::Current(CurrentEditorHost().DataEdit());
        if (lpCurrent == Self()) lpCurrent = nullptr;
    }

private:
    TWindow* Self() { return static_cast<TWindow*>(this); }
};
