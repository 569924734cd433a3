#pragma once
// PaletteDataPageOf: what every page of the block, character and item data windows
// shares, written once:
//
//   - the working copy of the edited record, bound to the page's field table; for a
//     palette target (1, 2) the window's working palette: the first page copies the
//     whole palette of its kind, later pages use the first page's copy. Stepping
//     ("←" / "→") and apply use this one palette, so nothing reaches the real one
//     before apply, and Cancel leaves it as it was;
//   - the "継承→" boxes (ids 1024 + group), each governing the controls its group lists;
//     ticking one takes the group's fields from the inheritance source;
//   - the table of control handlers (ControlHandlerEntry), run in table order by
//     RunValueHandlers (every handler but the buttons') after a load, and one at most
//     per command;
//   - the sheet notifications: PSN_SETACTIVE reloads, PSN_KILLACTIVE stores and hands
//     the record to the other pages; the first page applies (by edit target: undo
//     level and the placed object, the stage palette, the common palette, the default
//     record) and remembers the current page;
//   - PSM_CHANGED to the sheet after every handled command but a refused paste.
//
// A page class T over records R derives from PaletteDataPageOf<T, R>, binds its field
// table in BindFields, fills its handler table and its group controls, and writes the
// hooks it needs (AttachPageControls, PageCommand, AfterStep, OnPageDestroy, OnPaint).
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <cstdint>
#include <vector>

#include "editor/controls/ControlHandlerEntry.h"
#include "editor/controls/EditorHost.h"
#include "editor/controls/FieldBinding.h"
#include "editor/controls/LabelControl.h"
#include "editor/controls/NumberedNames.h"
#include "editor/controls/RecordStepping.h"
#include "editor/controls/ValueEditCtrl.h"
#include "editor/dataeditors/BlockDataIds.h"
#include "editor/dataeditors/PaletteDataWindow.h"
#include "library/core/CheckedContainers.h"

// The control kinds of the handler table.
const int32_t HANDLER_BUTTON = 1;
const int32_t HANDLER_VALUE = 2;
const int32_t HANDLER_CHECK = 5;
const int32_t HANDLER_COMBO = 7;

// The controls of one inheritance group, up to the first zero (the flow page's
// "継承" locks 24).
const int32_t GROUP_CONTROLS_MAX = 24;
struct InheritGroupControlList {
    WORD wIds[GROUP_CONTROLS_MAX];
};

template <class TPage, class TRecord>
class PaletteDataPageOf : public PaletteDataPage {
public:
    typedef ControlHandlerEntry<TPage> Handler;

    // The first page (index 0) copies the palette of the target; a later page uses
    // the first page's copy, lpFirstPalette (its WorkingPalette). nMode 1 makes a page
    // that also runs as a modal dialog of its own (the flow page of the item flow change).
    PaletteDataPageOf(WORD wTemplateId, WindowBase* lpOwner, WindowGroup* lpGroup, int32_t nPageIndex,
                      CheckedVector<TRecord>* lpFirstPalette, int32_t nMode = 2)
        : PaletteDataPage(wTemplateId, lpOwner, nMode, lpGroup), m_nPageIndex(nPageIndex)
    {
        const int32_t nTarget = Target();
        if (CheckedVector<TRecord>* lpPalette = TargetPalette<TRecord>(nTarget)) {
            if (nPageIndex > 0) {
                m_lpPalette = lpFirstPalette;
            } else {
                m_OwnPalette = *lpPalette;
                m_lpPalette = &m_OwnPalette;
            }
        }
    }

    // A record of the working palette that stepping made the edited one goes with it.
    ~PaletteDataPageOf() override
    {
        TRecord*& lpEdited = PaletteDataKind<TRecord>::Edited(CurrentEditorHost().DataEdit());
        if (lpEdited && !m_OwnPalette.empty() && lpEdited >= m_OwnPalette.data() &&
            lpEdited < m_OwnPalette.data() + m_OwnPalette.size())
            lpEdited = nullptr;
    }

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT lResult = HandleMessage(hWnd, uMsg, wParam, lParam);
        switch (uMsg) {
        case WM_INITDIALOG:
            lResult = TRUE;
            break;
        case WM_CLOSE:
            End(0);
            lResult = TRUE;
            break;
        case WM_CONTEXTMENU:
            if (m_bInitialised && OnContextMenu(hWnd, wParam, lParam)) lResult = TRUE;
            break;
        case WM_DESTROY:
            OnPageDestroy();
            if (m_nPageIndex == 0) PaletteDataKind<TRecord>::Closed(CurrentEditorHost());
            break;
        case WM_NOTIFY:
            if (OnSheetNotify(hWnd, reinterpret_cast<NMHDR*>(lParam))) lResult = TRUE;
            break;
        default:
            break;
        }
        if (lResult && m_bInitialised && HasWindow() && uMsg != WM_DESTROY) OnPaint();
        return lResult;
    }

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override
    {
        DialogBase::OnInitDialog(wParam, lParam);
        ShowWindow(GetDlgItem(m_hWnd, IDC_DATA_PICTURE), SW_HIDE);
        m_Fields.Attach(this);
        m_cgNumber.m_Desc.Set(IDC_PDATA_NUMBER);
        AttachOneUnlisted(&m_cgNumber);
        AttachPageControls();
        const int32_t nTarget = Target();
        if (m_nPageIndex == 0 && (nTarget == EDIT_TARGET_COMMON_PALETTE || nTarget == EDIT_TARGET_DEFAULT)) {
            m_Fields.Enable(IDC_PDATA_INHERIT_KIND, FALSE);
            m_Fields.Enable(IDC_PDATA_INHERIT_INDEX, FALSE);
        }
        if (m_lpPalette) {
            WriteRecordNumber(&m_cgNumber.m_Ctrl, EditedIndex());
        } else {
            for (WORD wId : {IDC_PDATA_BACK, IDC_PDATA_FORWARD, IDC_PDATA_NUMBER})
                ShowWindow(GetDlgItem(m_hWnd, wId), SW_HIDE);
        }
        LoadControls();
        AfterLoad();
        for (int32_t g = 0; g < GroupCount(); ++g) UpdateGroupEnable(g);
        ApplyControlKind();
        RunValueHandlers();
        m_bInitialised = 1;
    }

    void OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (!AcceptCommand(wParam)) return;
        DialogBase::OnCommand(wParam, lParam);
        HandleCommand(wParam);
        // The base turned the lists' drawing off; showing their selection turns it on.
        for (int32_t i = 0; i < m_cgControls.Count(); ++i)
            if (m_cgControls[i]->m_nKind == CTRL_KIND_LIST) m_cgControls[i]->RestoreSelection();
    }

    void HandleCommand(WPARAM wParam)
    {
        if (!m_bInitialised || !HasWindow() || m_nReloading) return;
        // The working copy follows the control the user changed (a combo box keeps
        // its choice in the control until it is stored), so the handlers read it.
        if (const WORD wChanged = ChangedControlId(wParam)) {
            for (int32_t i = 0; i < m_cgControls.Count(); ++i)
                if (m_cgControls[i]->m_wId == wChanged) m_cgControls[i]->StoreFromControl();
        }
        const bool bTell = PageListCommand(wParam);
        const int32_t nGroup = HIWORD(wParam) == BN_CLICKED ? GroupOfBox(LOWORD(wParam)) : -1;
        if (nGroup >= 0) {
            if (IsDlgButtonChecked(m_hWnd, BoxId(nGroup)) == BST_CHECKED) ReapplyInheritance();
            UpdateGroupEnable(nGroup);
            ApplyControlKind();
            RunValueHandlers();
        }
        RunControlHandler(static_cast<TPage*>(this), m_lpHandlers, m_nHandlers, wParam);
        // A page run as a dialog of its own has no sheet to tell; a refused paste
        // changed nothing to tell of.
        if (m_lpSheet && bTell) SendMessageA(GetParent(m_hWnd), PSM_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
    }

    void StoreAndSync() override
    {
        if (!HasWindow()) return;
        StoreControls();
        if (auto* lpSheet = Sheet()) lpSheet->SyncPages(m_Work, m_nPageIndex);
    }

    // Another page's record becomes this page's working copy; a page with a window
    // shows it at once, so that what it stores later is that record.
    void TakeRecord(const TRecord& record)
    {
        BindRecord(&record);
        if (HasWindow()) Quietly([this]() { LoadControls(); });
    }

    // ---- for stepping (StepEditedRecord) ----
    CheckedVector<TRecord>& RecordVector() { return m_lpPalette ? *m_lpPalette : m_OwnPalette; }
    TRecord& WorkingCopy() { return m_Work; }
    void BindToRecord(TRecord* lpRecord) { BindRecord(lpRecord); }

    // The record the page's controls edit (its working copy).
    TRecord& Work() { return m_Work; }
    // The window's working palette (null for targets 0 and 3).
    CheckedVector<TRecord>* WorkingPalette() const { return m_lpPalette; }
    // A later page whose first page is of another class takes that page's working
    // palette in place of its own copy.
    void SharePalette(CheckedVector<TRecord>* lpPalette)
    {
        if (!lpPalette) return;
        m_lpPalette = lpPalette;
        m_OwnPalette.clear();
    }
    FieldBinding& Fields() { return m_Fields; }

    // Copies the record into the working copy and binds every control on it (again);
    // once the page has its window the controls are attached again.
    void BindRecord(const TRecord* lpRecord)
    {
        if (lpRecord) m_Work = *lpRecord;
        BindFields();
        AfterBind();
    }

    // Every handler but the buttons', in table order: ranges, enables, dependent lists
    // and previews follow the loaded values.
    void RunValueHandlers()
    {
        BeforeValueHandlers();
        for (int32_t i = 0; i < m_nHandlers; ++i) {
            if (m_lpHandlers[i].nKind == HANDLER_BUTTON || !m_lpHandlers[i].pfnHandler) continue;
            (static_cast<TPage*>(this)->*m_lpHandlers[i].pfnHandler)();
        }
    }

    // The group's controls enabled exactly while its "継承→" box is clear.
    void UpdateGroupEnable(int32_t nGroup)
    {
        const InheritGroupControlList* lpList = GroupControls(nGroup);
        if (!lpList || !HasWindow()) return;
        const BOOL bEnable = IsDlgButtonChecked(m_hWnd, BoxId(nGroup)) != BST_CHECKED && !GroupLocked(nGroup);
        for (WORD wId : lpList->wIds) {
            if (wId == 0) break;
            EnableControl(wId, bEnable);
        }
    }

    // The ticked groups taken from the inheritance source again.
    void ReapplyInheritance()
    {
        StoreControls();
        m_Work.ApplyInheritance();
        BeforeInheritedLoad();
        Quietly([this]() { LoadControls(); });
        AfterInheritedLoad();
    }

    // "←" / "→": the shown values into the working palette, the next entry (wrapping
    // inside 1 .. size - 1) bound and shown, each group's controls enabled by the new
    // entry's "継承→" box (an inherited group stays locked, a free one editable). The
    // page's handlers run after this, on the enables the new entry gives.
    void Step(int32_t nStep)
    {
        if (!m_lpPalette) return;
        DataEditState& state = CurrentEditorHost().DataEdit();
        Quietly([&]() {
            StepEditedRecord(&PaletteDataKind<TRecord>::Edited(state), &state.m_nEditedPaletteIndex, nStep,
                             static_cast<TPage*>(this), &m_cgNumber.m_Ctrl);
        });
        for (int32_t g = 0; g < GroupCount(); ++g) UpdateGroupEnable(g);
    }

    // Combo 1268: "継承しない" disables 1269 and frees every group (boxes cleared and
    // disabled, the controls enabled); a palette enables 1269 and the boxes and fills
    // 1269 with that palette's entries. Then the ticked groups are taken again.
    void OnInheritKind()
    {
        const int8_t cKind = m_Work.m_cInheritKind;
        if (cKind == 0) {
            m_Fields.Enable(IDC_PDATA_INHERIT_INDEX, FALSE);
            for (int32_t g = 0; g < GroupCount(); ++g) {
                CheckDlgButton(m_hWnd, BoxId(g), BST_UNCHECKED);
                EnableControl(BoxId(g), FALSE);
                UpdateGroupEnable(g);
            }
            ClearInheritFlags();
            for (int32_t i = 0; i < m_nHandlers; ++i) {
                const Handler& h = m_lpHandlers[i];
                if (h.nKind == HANDLER_BUTTON || h.wId == IDC_PDATA_INHERIT_KIND || !h.pfnHandler) continue;
                (static_cast<TPage*>(this)->*h.pfnHandler)();
            }
        } else {
            // A common palette entry or a default record has no source (the combos stay disabled).
            if (Target() != EDIT_TARGET_COMMON_PALETTE && Target() != EDIT_TARGET_DEFAULT)
                m_Fields.Enable(IDC_PDATA_INHERIT_INDEX, TRUE);
            for (int32_t g = 0; g < GroupCount(); ++g)
                EnableControl(BoxId(g), TRUE);
            FillInheritNames();
        }
        ReapplyInheritance();
    }
    void OnInheritIndex() { ReapplyInheritance(); }

protected:
    // The entries of the palette named by the record's inheritance source into combo 1269.
    void FillInheritNames()
    {
        const CheckedVector<TRecord>* lpSource = m_Work.m_cInheritKind == 1   ? &PaletteDataKind<TRecord>::Common()
                                                 : m_Work.m_cInheritKind == 2 ? &PaletteDataKind<TRecord>::Stage()
                                                                              : nullptr;
        if (!lpSource) {
            m_Locals.cgInheritNames.clear();
        } else {
            BuildNumberedNameListSkipFirst(&m_Locals.cgInheritNames, lpSource);
        }
        if (auto* lpCombo = m_Fields.template FindAs<BoundCombo<int16_t>>(IDC_PDATA_INHERIT_INDEX))
            lpCombo->SetItems(&m_Locals.cgInheritNames);
    }
    // The page's flags cleared when its source is "継承しない" (character page 1 and
    // item page 1 clear the flags of every page).
    virtual void ClearInheritFlags() {}
    // The "継承→" box of a group (the boxes of the later character pages leave the
    // 1024 + group numbering for their last groups).
    virtual WORD BoxId(int32_t nGroup) const { return static_cast<WORD>(IDC_PDATA_INHERIT_BOX_0 + nGroup); }
    int32_t GroupOfBox(WORD wId) const
    {
        for (int32_t g = 0; g < GroupCount(); ++g)
            if (BoxId(g) == wId) return g;
        return -1;
    }
    // A group whose controls stay disabled whatever its box says.
    virtual bool GroupLocked(int32_t nGroup) const { return false; }
    // Before the value handlers run: what the page enables by the record as a whole.
    virtual void BeforeValueHandlers() {}
    // The controls that only a computer-controlled character has, by the control kind.
    virtual void ApplyControlKind() {}

    // Binds m_Fields (and the page's other controls) on m_Work.
    virtual void BindFields() = 0;
    // After every bind: the page's list shown on the new record, the combos' items by
    // edit target (attaching sets a combo's items from its row).
    virtual void AfterBind() {}
    // Before the controls show what the source gave: ranges that the page's handlers
    // narrowed for the old values widen again, so inherited values show unclamped.
    virtual void BeforeInheritedLoad() {}
    // After the controls show what the source gave.
    virtual void AfterInheritedLoad() {}
    // The page's controls beyond the field table (lists, buttons, pictures).
    virtual void AttachPageControls() {}
    // After the first load: the page's list on its first row.
    virtual void AfterLoad() {}
    // After a reload's controls: the page's list shows the record again.
    virtual void AfterReloadControls() {}
    // The page's list commands, before the handlers; false when the command was a
    // paste the list refused (nothing changed: the sheet is not told).
    virtual bool PageListCommand(WPARAM wParam) { return true; }
    virtual BOOL OnContextMenu(HWND hWnd, WPARAM wParam, LPARAM lParam) { return FALSE; }
    virtual void OnPageDestroy() {}
    // PSN_SETACTIVE: the controls show the working copy again.
    virtual void Reload()
    {
        Quietly([this]() { RefreshControls(); });
        AfterReloadControls();
        for (int32_t g = 0; g < GroupCount(); ++g) UpdateGroupEnable(g);
        ApplyControlKind();
        RunValueHandlers();
        if (m_lpPalette) WriteRecordNumber(&m_cgNumber.m_Ctrl, EditedIndex());
    }
    // The page's inheritance groups.
    virtual int32_t GroupCount() const { return 0; }
    virtual const InheritGroupControlList* GroupControls(int32_t nGroup) const { return nullptr; }

    // Runs fn with the change notifications of the controls it loads ignored.
    template <class F>
    void Quietly(F fn)
    {
        ++m_nReloading;
        fn();
        --m_nReloading;
    }

    // A value edit's range (a 16- or 32-bit field), its shown value clamped into it.
    void SetEditRange(WORD wId, int32_t nMin, int32_t nMax)
    {
        if (auto* lpEdit = m_Fields.template FindAs<ValueEditCtrl<int16_t>>(wId)) {
            lpEdit->SetRange(static_cast<int16_t>(nMin), static_cast<int16_t>(nMax));
            Quietly([&]() { lpEdit->OnChange(); });
        } else if (auto* lpEdit32 = m_Fields.template FindAs<ValueEditCtrl<int32_t>>(wId)) {
            lpEdit32->SetRange(nMin, nMax);
            Quietly([&]() { lpEdit32->OnChange(); });
        }
    }
    // A value put into an edit as the user would type it (a chooser's answer, an
    // action's default). It is written while a command of the page runs, and the
    // window drops the commands raised inside a command, the edit's own change
    // notifications among them: what they would do is done here, so the working copy
    // holds the value at once and the edit's handler (the previews) runs on it.
    void SetEditValue(WORD wId, int32_t nValue)
    {
        BoundControl* lpEdit = m_Fields.Find(wId);
        if (!lpEdit) return;
        StringEx strText;
        FormatString(strText, "%d", nValue);
        lpEdit->SetText(strText.SafeCStr());
        lpEdit->OnChange();
        lpEdit->StoreFromControl();
        RunControlHandler(static_cast<TPage*>(this), m_lpHandlers, m_nHandlers, MAKEWPARAM(wId, EN_CHANGE));
    }
    // The group's "継承→" box is ticked.
    bool BoxTicked(int32_t nGroup) const { return IsDlgButtonChecked(m_hWnd, BoxId(nGroup)) == BST_CHECKED; }
    // A control that is missing or disabled (its group inherited, or its handler's
    // condition off).
    bool ControlOff(WORD wId) const
    {
        HWND hCtrl = GetDlgItem(m_hWnd, wId);
        return !hCtrl || !IsWindowEnabled(hCtrl);
    }

    void EnableControl(WORD wId, BOOL bEnable)
    {
        if (m_Fields.RowOf(wId)) {
            m_Fields.Enable(wId, bEnable);
        } else if (HWND hCtrl = GetDlgItem(m_hWnd, wId)) {
            EnableWindow(hCtrl, bEnable);
        }
    }

    static int32_t Target() { return CurrentEditorHost().DataEdit().m_nEditTarget; }
    static int32_t EditedIndex() { return CurrentEditorHost().DataEdit().m_nEditedPaletteIndex; }
    PaletteDataSheet<TRecord>* Sheet() const { return dynamic_cast<PaletteDataSheet<TRecord>*>(m_lpSheet); }

    TRecord m_Work;
    PaletteDataLocals m_Locals;
    FieldBinding m_Fields;
    const Handler* m_lpHandlers = nullptr;
    int32_t m_nHandlers = 0;
    int32_t m_nPageIndex = 0;
    int32_t m_nReloading = 0;
    ControlGroup<LabelControl> m_cgNumber;

private:
    BOOL OnSheetNotify(HWND hWnd, NMHDR* lpHeader)
    {
        if (!lpHeader) return FALSE;
        switch (lpHeader->code) {
        case PSN_SETACTIVE:
            if (auto* lpSheet = Sheet()) lpSheet->FitPage(this);
            if (m_bInitialised) Reload();
            SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, 0);
            return TRUE;
        case PSN_KILLACTIVE:
            StoreAndSync();
            SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, FALSE);
            return TRUE;
        case PSN_APPLY:
            if (m_nPageIndex == 0) {
                Apply();
                // "OK" (not "適用") ends the sheet: the routing deletes it once a message passes.
                if (reinterpret_cast<PSHNOTIFY*>(lpHeader)->lParam) PostSheetEnded();
            }
            SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, PSNRET_NOERROR);
            return TRUE;
        case PSN_RESET:
            if (m_nPageIndex == 0) {
                RememberPage();
                PostSheetEnded();
            }
            return TRUE;
        default:
            return FALSE;
        }
    }

    void PostSheetEnded()
    {
        PaletteDataSheet<TRecord>* lpSheet = Sheet();
        if (lpSheet && lpSheet->m_hSheetWnd) PostMessageA(lpSheet->m_hSheetWnd, WM_NULL, 0, 0);
    }

    void RememberPage()
    {
        PaletteDataSheet<TRecord>* lpSheet = Sheet();
        const int32_t nPage = lpSheet ? lpSheet->GetActivePage() : -1;
        if (nPage >= 0) PaletteDataKind<TRecord>::LastPage() = nPage;
    }

    // The current page's values, handed to every page, go where the edit target says.
    void Apply()
    {
        RememberPage();
        PaletteDataSheet<TRecord>* lpSheet = Sheet();
        PaletteDataPage* lpCurrent = lpSheet ? lpSheet->CurrentPage() : nullptr;
        // Only the current page's controls are live: a page left earlier handed its
        // values on, and its controls may still show an entry stepped away from since.
        if (lpCurrent) lpCurrent->StoreAndSync();
        else StoreAndSync();
        EditorHost& host = CurrentEditorHost();
        DataEditState& state = host.DataEdit();
        TRecord* lpEdited = PaletteDataKind<TRecord>::Edited(state);
        switch (state.m_nEditTarget) {
        case EDIT_TARGET_PLACED:
            host.PushUndo(PaletteDataKind<TRecord>::UNDO_KIND);
            if (lpEdited) *lpEdited = m_Work;
            host.SetStageModified();
            break;
        case EDIT_TARGET_STAGE_PALETTE:
        case EDIT_TARGET_COMMON_PALETTE:
            ApplyPalette(host, state);
            break;
        case EDIT_TARGET_DEFAULT:
            if (lpEdited) *lpEdited = m_Work;
            break;
        default:
            break;
        }
        host.RedrawPalettes();
        host.RedrawStage();
    }

    void ApplyPalette(EditorHost& host, DataEditState& state)
    {
        if (!m_lpPalette) return;
        const int32_t nIndex = state.m_nEditedPaletteIndex;
        if (nIndex >= 0 && nIndex < m_lpPalette->Count()) (*m_lpPalette)[nIndex] = m_Work;
        if (state.m_nEditTarget == EDIT_TARGET_STAGE_PALETTE) {
            PaletteDataKind<TRecord>::Stage() = *m_lpPalette;
            PaletteDataKind<TRecord>::InheritPlaced();
            host.SetStageModified();
        } else {
            PaletteDataKind<TRecord>::Common() = *m_lpPalette;
            PaletteDataKind<TRecord>::RefreshStage();
            host.SetCommonPaletteModified();
        }
    }

    CheckedVector<TRecord> m_OwnPalette;
    CheckedVector<TRecord>* m_lpPalette = nullptr;
};
