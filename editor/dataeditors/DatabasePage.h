#pragma once
// DatabasePage: the shape of every page of the database window (DatabaseWindow.h).
// A page edits one of the project's databases (DatabaseSet) through a working copy,
// made when the page is constructed: a record list on the left (the list group of
// its RecordListConfigs row) over the working vector, and on the right the controls
// of one record, the element editor, into which the list copies its current row.
// Nothing reaches the project before the sheet is applied (FlushList).
//
// Every command of a page runs one tail: the shared list commands ("新規", "クリア",
// "データ数", the list's keys and popup menu), then the page's own (OnPageCommand),
// then the ranges and enables (UpdateControls); a command that changed a bound
// control stores every control into the element editor and the element editor into
// the current working element; the lists show their selection again, and the sheet
// hears PSM_CHANGED (its "適用" button), also when nothing changed.
//
// A page class T over records R derives from DatabasePageOf<T, R> and attaches its
// controls in AttachPageControls (its field table through m_Fields, its buttons and
// pictures); it writes UpdateControls, OnPageCommand, AfterCommand and OnPageMessage
// where it needs them. Adding a page to the window is its own files and one row of
// the window's tab table (DatabaseWindow.cpp).
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <cstdint>

#include "editor/controls/ButtonControl.h"
#include "editor/controls/DialogPlacement.h"
#include "editor/controls/EditorContainers.h"
#include "editor/controls/FieldBinding.h"
#include "editor/controls/ValueInputDialog.h"
#include "editor/dataeditors/DatabaseIds.h"
#include "editor/dataeditors/RecordListPopup.h"
#include "editor/recordlist/RecordListConfigs.h"
#include "editor/recordlist/RecordListCtrl.h"
#include "library/window/DialogBase.h"

class DatabaseWindow;

// What the window asks of every page, whatever its record.
class DatabasePage : public DialogBase {
public:
    DatabasePage(WORD wTemplateId, WindowBase* lpOwner, WindowGroup* lpGroup);

    // Stores the working copy into the project's database; nothing while the page has
    // no window (its tab was never shown), so its database keeps the project's values.
    virtual void FlushList() = 0;
    // Copies the working element of the list's current row, or the first shown
    // element when no row is current, into the element editor.
    virtual void ReloadEditor() = 0;
    // The idle step while the page's tab is current: a moving preview advanced by
    // one tick (bAdvance), else the page's paint step.
    virtual void OnIdleStep(int32_t bAdvance) { OnPaint(); }
    // Whether the idle step wants 60 calls a second.
    virtual bool HasMovingPreview() const { return false; }

    // The window whose sheet holds the page (null before the sheet is created).
    DatabaseWindow* Database() const;

protected:
    // The page shown whole in its sheet (DatabaseWindow::FitPage), when it becomes current.
    void FitToTemplate();
};

// The page's answer to a command after the shared list commands.
enum PageCommandEnd : int32_t {
    PAGE_COMMAND_GO_ON = 0,         // the tail runs on
    PAGE_COMMAND_LIST_CHANGED = 1,  // the same after the controls reload from the element editor
    PAGE_COMMAND_STOP = 2,          // the command ends here: nothing stored, no PSM_CHANGED
};

// Counts the reloads of a dialog's controls from its records while it lives: the
// change notifications they raise are not the user's commands.
class ControlReload {
public:
    explicit ControlReload(int32_t& nDepth) : m_nDepth(nDepth) { ++m_nDepth; }
    ~ControlReload() { --m_nDepth; }
    ControlReload(const ControlReload&) = delete;
    ControlReload& operator=(const ControlReload&) = delete;

private:
    int32_t& m_nDepth;
};

template <class TPage, class TRecord>
class DatabasePageOf : public DatabasePage {
public:
    // The project's vector is brought to the list's minimum first (the first shown
    // element and one record), then copied into the working vector.
    DatabasePageOf(WORD wTemplateId, WindowBase* lpOwner, WindowGroup* lpGroup, CheckedVector<TRecord>* lpProject,
                   const RecordListConfig& config, RowTextFn<TRecord> pfnRowText)
        : DatabasePage(wTemplateId, lpOwner, lpGroup), m_lpProject(lpProject), m_Config(config)
    {
        s_lpLive = this;
        const int32_t nMinimum = config.nFirstIndex + (config.nMinCount > 0 ? config.nMinCount : 1);
        if (m_lpProject->Count() < nMinimum) m_lpProject->Resize(nMinimum, TRecord());
        m_cgWork.assign(m_lpProject->begin(), m_lpProject->end());
        SetDescFromConfig(&m_cgList.m_Desc, config, m_lpProject, &m_cgWork, &m_Editor, pfnRowText);
        m_cgCount.m_Desc.Set(IDC_DB_COUNT);
    }
    // A page whose window still exists ends it first (the window normally goes with
    // the sheet, before any page is deleted).
    ~DatabasePageOf() override
    {
        DestroyModeless();
        if (s_lpLive == this) s_lpLive = nullptr;
    }

    // The page of this class constructed last, while it lives.
    static TPage* Live() { return static_cast<TPage*>(s_lpLive); }

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT lResult = HandleMessage(hWnd, uMsg, wParam, lParam);
        switch (uMsg) {
        case WM_INITDIALOG:
            lResult = TRUE;
            break;
        case WM_CONTEXTMENU:
            if (reinterpret_cast<HWND>(wParam) == List().m_hWnd && m_bInitialised) {
                OpenListPopup(lParam);
                lResult = TRUE;
            }
            break;
        case WM_NOTIFY:
            if (reinterpret_cast<NMHDR*>(lParam)->code == PSN_SETACTIVE) {
                OnSetActive();
                SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, 0);
                lResult = TRUE;
            }
            break;
        default:
            break;
        }
        return OnPageMessage(hWnd, uMsg, wParam, lParam, lResult);
    }

    void OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (!AcceptCommand(wParam)) return;
        DialogBase::OnCommand(wParam, lParam);
        const bool bCommand = m_bInitialised && !m_nReloading && HasWindow();
        const bool bNotify = bCommand && RunCommand(wParam, lParam);
        // The base turned the lists' drawing off; showing their selection turns it on.
        RestoreListSelections();
        if (bNotify) SendMessageA(GetParent(m_hWnd), PSM_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
    }

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override
    {
        DialogBase::OnInitDialog(wParam, lParam);
        ShowWindow(GetDlgItem(m_hWnd, IDC_DATA_PICTURE), SW_HIDE);
        ControlReload reload(m_nReloading);
        AttachOne(&m_cgList);
        AttachOneUnlisted(&m_cgCount);
        AttachPageControls();
        ConfigureCommands(&List(), m_Config);
        ReloadEditor();
        List().SetCurSel(0, TRUE);
        BeforeLoad();
        LoadControls();
        UpdateControls();
        m_bInitialised = 1;
    }

    void FlushList() override
    {
        if (HasWindow()) List().StoreFromControl();
    }

    void ReloadEditor() override
    {
        int32_t nIndex = List().m_hWnd ? List().GetCurDataIndex() : -1;
        if (nIndex == -1) nIndex = m_Config.nFirstIndex;
        if (nIndex >= 0 && nIndex < m_cgWork.Count()) m_Editor = m_cgWork[nIndex];
    }

    // "データ数": the number of shown elements set to n; a number outside the list's
    // limits is refused with a beep and changes nothing.
    BOOL SetListCount(int32_t nCount)
    {
        if (!List().SetCount(nCount)) return FALSE;
        RefreshExceptList();
        return TRUE;
    }

    RecordListCtrl<TRecord>& List() { return m_cgList.m_Ctrl; }
    const CheckedVector<TRecord>& Work() const { return m_cgWork; }
    TRecord& Editor() { return m_Editor; }
    FieldBinding& Fields() { return m_Fields; }

protected:
    // Attaches the page's own controls (after the list): the field table through
    // m_Fields, its buttons and pictures.
    virtual void AttachPageControls() = 0;
    // Ranges and enables from the controls' current values.
    virtual void UpdateControls() {}
    // The page's own commands, after the shared list commands.
    virtual PageCommandEnd OnPageCommand(WPARAM wParam, LPARAM lParam) { return PAGE_COMMAND_GO_ON; }
    // The end of every command of the initialised page, and of a return to its tab.
    virtual void AfterCommand() {}
    // The page's own messages after the shared handling; what the procedure returns.
    virtual LRESULT OnPageMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT lResult)
    {
        return lResult;
    }
    // Before the controls load from the element editor, and after they stored into it
    // (a page whose controls edit values of its own copies them here).
    virtual void BeforeLoad() {}
    virtual void AfterStore() {}

    // Every control but the main list reloads from the element editor.
    void RefreshExceptList()
    {
        ControlReload reload(m_nReloading);
        BeforeLoad();
        RefreshControlsExcept(&List());
    }

    FieldBinding m_Fields;
    int32_t m_nReloading = 0;

private:
    // The tail of a command; false when the page ended it early (no PSM_CHANGED).
    bool RunCommand(WPARAM wParam, LPARAM lParam)
    {
        RecordListCtrl<TRecord>& list = List();
        const WORD wId = LOWORD(wParam);
        const WORD wCode = HIWORD(wParam);
        BOOL bListChanged = FALSE;
        if (wId == list.m_wId && wCode == LBN_SELCHANGE) {
            list.ReadSelection();
            bListChanged = TRUE;
        } else if (wCode == BN_CLICKED && wId == IDC_DB_NEW) {
            bListChanged = list.AppendNew();
        } else if (wCode == BN_CLICKED && wId == IDC_DB_CLEAR) {
            bListChanged = list.ClearSelected();
        } else if (wCode == BN_CLICKED && wId == IDC_DB_COUNT) {
            bListChanged = AskCount();
        }
        if (bListChanged) RefreshExceptList();
        const PageCommandEnd eEnd = OnPageCommand(wParam, lParam);
        if (eEnd == PAGE_COMMAND_STOP) return false;
        if (eEnd == PAGE_COMMAND_LIST_CHANGED) RefreshExceptList();
        if (list.HandleAccelCommand(wParam) || list.HandlePopupCommand(wParam)) RefreshExceptList();
        UpdateControls();
        if (ChangedControlId(wParam)) StoreEditor();
        AfterCommand();
        return true;
    }

    // Every control but the lists into the element editor, the element editor into
    // the current working element.
    void StoreEditor()
    {
        for (int32_t i = 0; i < m_cgControls.Count(); ++i) {
            if (m_cgControls[i]->m_nKind != CTRL_KIND_LIST) m_cgControls[i]->StoreFromControl();
        }
        AfterStore();
        List().ApplyEdit();
    }

    void RestoreListSelections()
    {
        for (int32_t i = 0; i < m_cgControls.Count(); ++i) {
            if (m_cgControls[i]->m_nKind == CTRL_KIND_LIST) m_cgControls[i]->RestoreSelection();
        }
    }

    BOOL AskCount()
    {
        int32_t nCount = m_cgWork.Count() - m_Config.nFirstIndex;
        if (ValueInputDialog::Run(this, m_lpGroup, &nCount, m_Config.nMinCount, m_Config.nMaxCount, "データ数",
                                  DialogPlacement::NextTo(&m_cgCount.m_Ctrl)) != IDOK)
            return FALSE;
        return List().SetCount(nCount);
    }

    // The controls show the element editor again, with the ranges of its values.
    void ShowEditor()
    {
        ControlReload reload(m_nReloading);
        BeforeLoad();
        RefreshControlsExcept(&List());
        UpdateControls();
    }

    void OnSetActive()
    {
        FitToTemplate();
        if (!m_bInitialised) return;
        ReloadEditor();
        ShowEditor();
        AfterCommand();
    }

    void OpenListPopup(LPARAM lParam)
    {
        PopupListMenu(List(), m_hWnd, lParam, [this]() {
            ShowEditor();
            AfterCommand();
        });
    }

    CheckedVector<TRecord>* m_lpProject;
    const RecordListConfig& m_Config;
    EditorVector<TRecord> m_cgWork;
    TRecord m_Editor;
    RecordListGroup<TRecord> m_cgList;
    ControlGroup<ButtonControl> m_cgCount;  // the anchor of the count dialog

    static DatabasePageOf* s_lpLive;
};

template <class TPage, class TRecord>
DatabasePageOf<TPage, TRecord>* DatabasePageOf<TPage, TRecord>::s_lpLive = nullptr;
