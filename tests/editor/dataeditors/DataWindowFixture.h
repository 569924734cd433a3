#pragma once
// The fixture of the data window tests: a recorder as the stage editor, a hidden owner
// and a window group of the test's own; the window TWindow the test opens is deleted
// at the end. Pump routes the queued messages through the group (which deletes a sheet
// the user closed and clears m_lpWindow); Press pushes a button of the sheet.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <memory>

#include "library/core/SerializableRecord.h"
#include "library/window/WindowBase.h"
#include "library/window/WindowGroup.h"
#include "tests/editor/support/EditorHostRecorder.h"

namespace dataeditortest {

template <class TWindow>
class DataWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
        InitCommonControlsEx(&icc);
        SetDataVersion(DATA_VERSION, 0);
        m_lpHost = std::make_unique<kstest::EditorHostRecorder>();
        m_Owner.m_hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                         GetModuleHandleA(nullptr), nullptr);
    }
    void TearDown() override
    {
        delete m_lpWindow;
        m_lpWindow = nullptr;
        Pump();
        DestroyWindow(m_Owner.m_hWnd);
        m_lpHost.reset();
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

    WindowBase m_Owner;
    WindowGroup m_Group;
    TWindow* m_lpWindow = nullptr;
    std::unique_ptr<kstest::EditorHostRecorder> m_lpHost;
};

}  // namespace dataeditortest
