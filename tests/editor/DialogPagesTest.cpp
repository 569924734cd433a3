// Value edits and combo boxes on the other dialogs of the test resources: a modeless
// editor made, destroyed and made again with the same control objects, and the two pages
// of a modeless property sheet.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include "editor/controls/BoundCombo.h"
#include "editor/controls/ValueEditCtrl.h"
#include "tests/editor/EditorControlTestSupport.h"

namespace {

using kstest::ScriptedDialog;

TEST(DialogPagesTest, AModelessEditorMadeAgainFiltersItsEditsAgain)
{
    kstest::InitEditorControlClasses();
    int32_t value = 3;
    // One ControlGroup outlives the three dialogs, so each run attaches the same control object to
    // a new edit window.
    ControlGroup<ValueEditCtrl<int32_t>> edit;
    // Binds value to the edit with limits 0 to 500.
    edit.m_Desc.Set(IDC_E_PAGE_VALUE, &value, 0, 500, 0, 1);
    for (int nRun = 0; nRun < 3; ++nRun) {
        SCOPED_TRACE(nRun);
        ScriptedDialog dlg(IDD_STAND_IN);
        // Runs while the dialog initialises, so the edit is attached before the controls are
        // loaded.
        dlg.m_fnInit = [&](ScriptedDialog& d) { d.AttachOne(&edit); };
        HWND hDlg = dlg.CreateModeless(nullptr);
        ASSERT_NE(hDlg, nullptr);
        HWND h = edit.m_Ctrl.m_hWnd;
        // The edit's property points back at the control object, which is how the replaced window
        // procedure finds it again on each run.
        EXPECT_EQ(GetPropA(h, VALUE_EDIT_PROPERTY), &edit.m_Ctrl);
        kstest::EmptyField(h);
        // Only digits are kept: the x and the point are dropped while typing, leaving 125, which
        // lies inside 0 to 500.
        kstest::TypeChars(h, "1x2.5");
        EXPECT_EQ(kstest::WindowText(h), "125");
        dlg.StoreControls();
        EXPECT_EQ(value, 125);
        DestroyWindow(hDlg);
        kstest::PumpMessages();
        // Once the window is destroyed the control holds no old procedure, so the next run can
        // replace the procedure of the new edit.
        EXPECT_EQ(edit.m_Ctrl.m_lpfnOldWndProc, nullptr);
        EXPECT_FALSE(IsWindow(h));
    }
}

// A property-sheet page: the dialog object comes with the page's lParam.
class TestPage : public DialogBase {
public:
    explicit TestPage(WORD wResourceId) : DialogBase(wResourceId, nullptr, 2, nullptr)
    {
        // PageProc is used because a page's WM_INITDIALOG lParam is the PROPSHEETPAGEA rather than
        // the dialog object.
        m_lpfnDlgProc = PageProc;
        m_bModeless = 1;
    }
    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override
    {
        int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
        return uMsg == WM_INITDIALOG ? TRUE : nHandled;
    }
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override
    {
        DialogBase::OnInitDialog(wParam, lParam);
        // Controls are attached before LoadControls so they receive their first values from their
        // variables.
        if (m_fnAttach) m_fnAttach(*this);
        LoadControls();
        m_bInitialised = 1;
    }
    static INT_PTR CALLBACK PageProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        if (uMsg == WM_INITDIALOG) {
            // The page's lParam carries the TestPage pointer; keeping it in DWLP_USER lets every
            // later message find the object.
            SetWindowLongPtrA(hWnd, DWLP_USER, reinterpret_cast<const PROPSHEETPAGEA*>(lParam)->lParam);
        }
        auto* pPage = reinterpret_cast<TestPage*>(GetWindowLongPtrA(hWnd, DWLP_USER));
        // Messages arriving before WM_INITDIALOG find no object and return FALSE for default
        // handling.
        return pPage ? static_cast<INT_PTR>(pPage->MsgProc(hWnd, uMsg, wParam, lParam)) : FALSE;
    }
    std::function<void(TestPage&)> m_fnAttach;
};

TEST(DialogPagesTest, BoundControlsWorkOnThePagesOfAPropertySheet)
{
    kstest::InitEditorControlClasses();
    int16_t value = 12;
    int8_t choice = 2;
    const char* const texts[] = {"一", "二", "三", ""};
    ControlGroup<ValueEditCtrl<int16_t>> edit;
    edit.m_Desc.Set(IDC_E_PAGE_VALUE, &value, -50, 50, 0, 1);
    ControlGroup<BoundCombo<int8_t>> combo;
    // Per the checks below, the stored value is the selection index plus 1: choice 2 shows index
    // 1, and index 2 stores 3.
    combo.m_Desc.Set(IDC_E_PAGE_COMBO, &choice, texts, 1);
    TestPage one(IDD_PAGE_ONE);
    TestPage two(IDD_PAGE_TWO);
    one.m_fnAttach = [&](TestPage& p) { p.AttachOne(&edit); };
    two.m_fnAttach = [&](TestPage& p) { p.AttachOne(&combo); };

    HPROPSHEETPAGE pages[2] = {};
    TestPage* objects[2] = {&one, &two};
    for (int i = 0; i < 2; ++i) {
        PROPSHEETPAGEA psp = {};
        psp.dwSize = sizeof psp;
        psp.hInstance = GetModuleHandleA(nullptr);
        psp.pszTemplate = MAKEINTRESOURCEA(objects[i]->m_wResourceId);
        psp.pfnDlgProc = TestPage::PageProc;
        // The object pointer that PageProc reads back on WM_INITDIALOG.
        psp.lParam = reinterpret_cast<LPARAM>(objects[i]);
        pages[i] = CreatePropertySheetPageA(&psp);
        ASSERT_NE(pages[i], nullptr);
    }
    PROPSHEETHEADERA psh = {};
    psh.dwSize = sizeof psh;
    psh.dwFlags = PSH_MODELESS;
    psh.hInstance = GetModuleHandleA(nullptr);
    psh.nPages = 2;
    psh.phpage = pages;
    HWND hSheet = reinterpret_cast<HWND>(PropertySheetA(&psh));
    ASSERT_NE(hSheet, nullptr);
    // The second page's window, and with it the combo, does not exist until that page is selected.
    SendMessageA(hSheet, PSM_SETCURSEL, 1, 0);  // the second page is made when shown
    kstest::PumpMessages();

    ASSERT_NE(edit.m_Ctrl.m_hWnd, nullptr);
    ASSERT_NE(combo.m_Ctrl.m_hWnd, nullptr);
    EXPECT_EQ(kstest::WindowText(edit.m_Ctrl.m_hWnd), "12");
    EXPECT_EQ(SendMessageA(combo.m_Ctrl.m_hWnd, CB_GETCURSEL, 0, 0), 1);
    kstest::EmptyField(edit.m_Ctrl.m_hWnd);
    kstest::TypeChars(edit.m_Ctrl.m_hWnd, "-70");
    // -70 is below the lower limit and is clamped to -50 as it is typed.
    EXPECT_EQ(kstest::WindowText(edit.m_Ctrl.m_hWnd), "-50");
    SendMessageA(combo.m_Ctrl.m_hWnd, CB_SETCURSEL, 2, 0);
    one.StoreControls();
    two.StoreControls();
    EXPECT_EQ(value, -50);
    EXPECT_EQ(choice, 3);
    DestroyWindow(hSheet);
    kstest::PumpMessages();
    // Destroying the sheet destroys the page's edit, and the control gives up the old procedure as
    // on a plain dialog.
    EXPECT_EQ(edit.m_Ctrl.m_lpfnOldWndProc, nullptr);
}

}  // namespace
