#pragma once
// The probe's frame: a window of the toolkit with a menu of check items, a tool bar
// of standard buttons and of a bitmap file's images (one tooltip per button) and
// keys of its own, registered in the window group as the Editor's tool windows are;
// a right click on its view opens a popup menu.
#include <windows.h>

#include <cstdint>
#include <string>

#include "library/window/FrameWindow.h"

// Posted to the frame by a test: logged as "frame ping WPARAM".
const UINT WM_PROBE_PING = WM_APP + 1;

class ProbeFrame : public FrameWindow {
public:
    // Creates the frame at the top-left corner of the screen; szToolbarBitmap is the
    // file of the tool bar's own images.
    bool Create(HINSTANCE hInstance, WindowGroup* lpGroup, const char* szToolbarBitmap);
    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnCreate(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    // "toolbar buttons N tips N", then one "button ..." line per button with its
    // image, style and rectangle on the screen.
    void LogToolbar();

    static LRESULT CALLBACK WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

private:
    void Toggle(WORD wItemId, int32_t& bState);
    void ShowPopup();
    int32_t CountTooltips() const;

    std::string m_strToolbarBitmap;
    int32_t m_bGrid = 0;
    int32_t m_bRuler = 0;
};

extern ProbeFrame g_ProbeFrame;
