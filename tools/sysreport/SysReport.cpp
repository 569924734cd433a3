// sysreport: describes the machine in a report log the way both programs do at
// start-up, then adds the display lines the Game writes once its display is set up
// (a window with a DirectDraw object and a windowed Direct3D 9 device).
//
// Usage: sysreport [report file]    (default "Report_SysReport.txt")
// Exit code 0 when every part was written; 1 the log could not be created; 2 the
// machine lines failed; 3 no display could be set up (the display lines are then
// as far as they go).
#include <windows.h>
#include <ddraw.h>
#include <d3d9.h>

#include <cstdio>

#include "library/core/DisplayReport.h"
#include "library/core/Log.h"
#include "library/core/PathUtil.h"
#include "library/core/StringUtil.h"
#include "library/core/SystemReport.h"

namespace {

HWND CreateReportWindow()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KS_SYSREPORT";
    RegisterClassA(&wc);
    return CreateWindowExA(0, "KS_SYSREPORT", "sysreport", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                           wc.hInstance, nullptr);
}

// The display the report describes, released in reverse order of creation.
struct Display {
    HWND hWnd = nullptr;
    IDirectDraw7* lpDD = nullptr;
    IDirect3D9* lpD3D = nullptr;
    IDirect3DDevice9* lpDevice = nullptr;
    D3DDISPLAYMODE mode = {};

    ~Display()
    {
        if (lpDevice) lpDevice->Release();
        if (lpD3D) lpD3D->Release();
        if (lpDD) lpDD->Release();
        if (hWnd) DestroyWindow(hWnd);
    }

    bool Open()
    {
        hWnd = CreateReportWindow();
        if (!hWnd) return false;
        if (SUCCEEDED(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&lpDD), IID_IDirectDraw7, nullptr)))
            lpDD->SetCooperativeLevel(hWnd, DDSCL_NORMAL);
        else
            lpDD = nullptr;
        lpD3D = Direct3DCreate9(D3D_SDK_VERSION);
        if (!lpD3D || FAILED(lpD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) return false;
        D3DPRESENT_PARAMETERS pp = {};
        pp.Windowed = TRUE;
        pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
        pp.BackBufferFormat = mode.Format;
        pp.BackBufferWidth = 640;
        pp.BackBufferHeight = 480;
        pp.hDeviceWindow = hWnd;
        if (FAILED(lpD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hWnd, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                       &pp, &lpDevice)))
            lpDevice = nullptr;
        return lpDD && lpDevice;
    }

    int32_t Bpp() const
    {
        if (!lpDD) return 32;
        DDSURFACEDESC2 desc = {};
        desc.dwSize = sizeof desc;
        if (FAILED(lpDD->GetDisplayMode(&desc))) return 32;
        return static_cast<int32_t>(desc.ddpfPixelFormat.dwRGBBitCount);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    char szPath[MAX_PATH];
    BoundedCopy(szPath, sizeof szPath, argc > 1 ? argv[1] : "Report_SysReport.txt");
    MakeFullPath(szPath);
    if (!ReportLogCreate(szPath)) {
        fprintf(stderr, "sysreport: cannot create %s\n", szPath);
        return 1;
    }
    ReportLog("App : ver %s", "501");
    if (!ReportSystemInfo()) return 2;

    Display display;
    bool bOpened = display.Open();
    DisplayReportState state = {};
    state.bWindowMode = true;
    state.nBpp = display.Bpp();
    state.lpDD = display.lpDD;
    state.lpD3D = display.lpDevice ? display.lpD3D : nullptr;
    state.lpD3DDevice = display.lpDevice;
    state.nAdapter = D3DADAPTER_DEFAULT;
    state.nDeviceType = D3DDEVTYPE_HAL;
    state.nDisplayFormat = display.mode.Format;
    ReportDisplayInfo(state);
    ReportLog("DDI version : %d", static_cast<int>(GetDDIVersion()));
    if (!bOpened) {
        fprintf(stderr, "sysreport: no display (DirectDraw %s, Direct3D device %s)\n", display.lpDD ? "ok" : "missing",
                display.lpDevice ? "ok" : "missing");
        return 3;
    }
    return 0;
}
