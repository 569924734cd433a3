#pragma once
// The fixture of the palette-data window tests: a recorder as the stage editor, a
// hidden owner in a group of its own, the window opened as its opener opens it (edit
// target, edited record, palette index), the messages pumped through the group's
// routing (which deletes a sheet the user ended) and the sheet's buttons pressed.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <memory>

#include "datamodel/DatabaseSet.h"
#include "datamodel/PaletteData.h"
#include "editor/dataeditors/PaletteDataWindow.h"
#include "library/core/SerializableRecord.h"
#include "library/window/WindowGroup.h"
#include "tests/editor/support/EditorHostRecorder.h"

// The sheet's "適用" button.
const int SHEET_APPLY_BUTTON = 0x3021;

template <class TWindow, class TRecord>
class PaletteDataWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
        InitCommonControlsEx(&icc);
        SetDataVersion(DATA_VERSION, 0);
        m_lpHost = std::make_unique<kstest::EditorHostRecorder>();
        m_Owner.m_hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                         GetModuleHandleA(nullptr), nullptr);
        ProjectDatabases.SetDefaults();
        PaletteDataKind<TRecord>::LastPage() = 0;
    }
    void TearDown() override
    {
        delete m_lpWindow;
        m_lpWindow = nullptr;
        Pump();
        DestroyWindow(m_Owner.m_hWnd);
        m_lpHost.reset();
    }

    // The window held before deleted, the new one built on the record.
    void OpenWindow(int32_t nTarget, TRecord* lpRecord, int32_t nIndex)
    {
        DataEditState& state = m_lpHost->m_State;
        state.m_nEditTarget = nTarget;
        PaletteDataKind<TRecord>::Edited(state) = lpRecord;
        state.m_nEditedPaletteIndex = nIndex;
        delete m_lpWindow;
        m_lpWindow = new TWindow(&m_Owner, &m_Group, &m_lpWindow);
        m_lpWindow->Build();
        Pump();
    }
    void Pump()
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (m_Group.RouteMessage(&msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    void Press(int nButton)
    {
        SendMessageA(m_lpWindow->m_hSheetWnd, PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0);
        Pump();
    }
    // Whether the sheet's "適用" is enabled (a page told it of a change).
    bool ApplyEnabled() const
    {
        return IsWindowEnabled(GetDlgItem(m_lpWindow->m_hSheetWnd, SHEET_APPLY_BUTTON)) != FALSE;
    }
    // The sheet told that no page holds a change, so that the next command shows
    // whether it tells of one.
    void ForgetChanges()
    {
        Pump();
        const HWND hSheet = m_lpWindow->m_hSheetWnd;
        const HWND hTabs = reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0));
        const LRESULT nPages = SendMessageA(hTabs, TCM_GETITEMCOUNT, 0, 0);
        // A page not shown yet has no window (and no change).
        for (LRESULT i = 0; i < nPages; ++i) {
            const HWND hPage = reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_INDEXTOHWND, i, 0));
            if (hPage) SendMessageA(hSheet, PSM_UNCHANGED, reinterpret_cast<WPARAM>(hPage), 0);
        }
    }

    WindowBase m_Owner;
    WindowGroup m_Group;
    TWindow* m_lpWindow = nullptr;
    std::unique_ptr<kstest::EditorHostRecorder> m_lpHost;
};
