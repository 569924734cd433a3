// Platform start-up benchmark: what the first use of each platform service the
// Game starts with costs in a fresh process, step by step in the order given, with
// no code of the project in between. Each step prints its wall-clock time and the
// processor time of the whole process (all threads) in milliseconds; the processor
// time hardly moves with the machine's other load.
//
// Usage: platform_start_bench STEP...
//   dxdiag     DxDiag's provider made and initialised (as the system report does)
//   d3d9       Direct3DCreate9, kept for the steps after it
//   ddraw      DirectDrawCreateEx with the normal cooperative level, released
//   device     a windowed Direct3D 9 device on a 640 x 480 window (needs d3d9)
//   redevice   the device (and texture) let go, a new one made on a new window
//   texture    a 256 x 256 render-target texture and its system-memory copy
//   textures8  eight 640 x 480 render-target textures, each filled from its copy
//   draw       a textured quad drawn with alpha blending and presented
//   draw2      the same quad with another texture-stage set-up, presented
//   readback   the render-target texture read back into its system-memory copy
//   quad       the quad of draw without the presentation
//   present    the back buffer presented
//   fade       an untextured quad of the diffuse colour and alpha (the screen fade's)
//              from a vertex buffer in managed memory
//   fadeup     the same quad from the caller's memory
//   finish     waits until the device has done all it was asked (an event query)
//   thread     draw and finish on a thread of its own (the same device)
//   gdifont    a GDI font with text drawn into a memory device context
//   d3dxfont   a D3DX font and sprite with text drawn onto the back buffer, presented
//   d3dxfont-rt  a D3DX font and sprite with ten digits drawn into the render-target
//              texture one by one (as the Game draws its digit strips)
//   fill       the render-target texture filled with a colour
//   sound      DirectSound made with its cooperative level, released
//   sleep      100 ms of sleep (shows the timer's own cost)
// Example: platform_start_bench d3d9 device draw draw2 gdifont d3dxfont
#include <windows.h>
#include <d3d9.h>
#include <d3dx9.h>
#include <ddraw.h>
#include <mmsystem.h>
#include <dsound.h>
#include <initguid.h>
#include <dxdiag.h>

#include <cstdio>
#include <cstring>

#include "bench/BenchClock.h"

namespace {

IDirect3D9* g_lpD3D = nullptr;
IDirect3DDevice9* g_lpDevice = nullptr;
IDirect3DTexture9* g_lpTexture = nullptr;
IDirect3DSurface9* g_lpSystemCopy = nullptr;
HWND g_hWnd = nullptr;

struct Vertex {
    float x, y, z, rhw;
    DWORD colour;
    float u, v;
};
const DWORD VERTEX_FVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

double ProcessCpuMs()
{
    FILETIME ftCreate, ftExit, ftKernel, ftUser;
    if (!GetProcessTimes(GetCurrentProcess(), &ftCreate, &ftExit, &ftKernel, &ftUser)) return 0.0;
    auto ms = [](const FILETIME& ft) {
        return static_cast<double>((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime) * 1e-4;
    };
    return ms(ftKernel) + ms(ftUser);
}

void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

HWND Window()
{
    if (g_hWnd) return g_hWnd;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KsPlatformStartBench";
    RegisterClassA(&wc);
    g_hWnd = CreateWindowExA(0, wc.lpszClassName, "platform start bench", WS_POPUP | WS_VISIBLE, 100, 100, 640,
                             480, nullptr, nullptr, wc.hInstance, nullptr);
    PumpMessages();
    return g_hWnd;
}

bool DxDiag()
{
    if (FAILED(CoInitialize(nullptr))) return false;
    IDxDiagProvider* lpProvider = nullptr;
    bool bDone = false;
    if (SUCCEEDED(CoCreateInstance(CLSID_DxDiagProvider, nullptr, CLSCTX_INPROC_SERVER, IID_IDxDiagProvider,
                                   reinterpret_cast<void**>(&lpProvider)))) {
        DXDIAG_INIT_PARAMS params = {};
        params.dwSize = sizeof params;
        params.dwDxDiagHeaderVersion = DXDIAG_DX9_SDK_VERSION;
        params.bAllowWHQLChecks = FALSE;
        bDone = SUCCEEDED(lpProvider->Initialize(&params));
        lpProvider->Release();
    }
    CoUninitialize();
    return bDone;
}

bool Direct3D()
{
    if (!g_lpD3D) g_lpD3D = Direct3DCreate9(D3D_SDK_VERSION);
    return g_lpD3D != nullptr;
}

bool DirectDraw()
{
    IDirectDraw7* lpDD = nullptr;
    if (FAILED(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&lpDD), IID_IDirectDraw7, nullptr))) return false;
    const bool bDone = SUCCEEDED(lpDD->SetCooperativeLevel(Window(), DDSCL_NORMAL));
    lpDD->Release();
    return bDone;
}

bool Device()
{
    if (!g_lpD3D) return false;
    D3DPRESENT_PARAMETERS pp = {};
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.BackBufferCount = 1;
    pp.SwapEffect = D3DSWAPEFFECT_COPY;
    pp.Windowed = TRUE;
    pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    return SUCCEEDED(g_lpD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, Window(),
                                           D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &g_lpDevice));
}

// The device and its texture let go, and a new device made on a second window.
bool Redevice()
{
    if (g_lpSystemCopy) g_lpSystemCopy->Release();
    if (g_lpTexture) g_lpTexture->Release();
    if (g_lpDevice) g_lpDevice->Release();
    g_lpSystemCopy = nullptr;
    g_lpTexture = nullptr;
    g_lpDevice = nullptr;
    g_hWnd = nullptr;  // the next window is a new one
    return Device();
}

// Eight more screen-sized render-target textures with their system-memory copies
// (what the Game keeps before it first draws); kept to the end.
bool ScreenTextures()
{
    if (!g_lpDevice) return false;
    for (int i = 0; i < 8; ++i) {
        IDirect3DTexture9* lpTexture = nullptr;
        IDirect3DSurface9* lpCopy = nullptr;
        if (FAILED(g_lpDevice->CreateTexture(640, 480, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                             &lpTexture, nullptr)) ||
            FAILED(g_lpDevice->CreateOffscreenPlainSurface(640, 480, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &lpCopy,
                                                           nullptr)))
            return false;
        IDirect3DSurface9* lpLevel = nullptr;
        lpTexture->GetSurfaceLevel(0, &lpLevel);
        g_lpDevice->UpdateSurface(lpCopy, nullptr, lpLevel, nullptr);
        lpLevel->Release();
    }
    return true;
}

bool Texture()
{
    if (!g_lpDevice) return false;
    if (FAILED(g_lpDevice->CreateTexture(256, 256, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                         &g_lpTexture, nullptr)))
        return false;
    if (FAILED(g_lpDevice->CreateOffscreenPlainSurface(256, 256, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &g_lpSystemCopy,
                                                       nullptr)))
        return false;
    D3DLOCKED_RECT lock;
    if (FAILED(g_lpSystemCopy->LockRect(&lock, nullptr, 0))) return false;
    for (int y = 0; y < 256; ++y) {
        DWORD* p = reinterpret_cast<DWORD*>(static_cast<BYTE*>(lock.pBits) + y * lock.Pitch);
        for (int x = 0; x < 256; ++x) p[x] = 0xFF000000u | (x << 16) | (y << 8);
    }
    g_lpSystemCopy->UnlockRect();
    IDirect3DSurface9* lpLevel = nullptr;
    if (FAILED(g_lpTexture->GetSurfaceLevel(0, &lpLevel))) return false;
    const bool bDone = SUCCEEDED(g_lpDevice->UpdateSurface(g_lpSystemCopy, nullptr, lpLevel, nullptr));
    lpLevel->Release();
    return bDone;
}

bool DrawQuadOnly(bool bModulate)
{
    if (!g_lpDevice || !g_lpTexture) return false;
    const Vertex quad[4] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0},
                            {256, 0, 0, 1, 0xFFFFFFFF, 1, 0},
                            {0, 256, 0, 1, 0xFFFFFFFF, 0, 1},
                            {256, 256, 0, 1, 0xFFFFFFFF, 1, 1}};
    g_lpDevice->BeginScene();
    g_lpDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    g_lpDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    g_lpDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    g_lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, bModulate ? D3DTOP_MODULATE : D3DTOP_SELECTARG1);
    g_lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, bModulate ? D3DTOP_MODULATE : D3DTOP_SELECTARG1);
    g_lpDevice->SetTexture(0, g_lpTexture);
    g_lpDevice->SetFVF(VERTEX_FVF);
    const bool bDrawn = SUCCEEDED(g_lpDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex)));
    g_lpDevice->EndScene();
    return bDrawn;
}

// An untextured quad whose colour and alpha are the diffuse colour, from a vertex
// buffer in managed memory (the screen fade's quad).
bool FadeQuad(bool bManaged)
{
    if (!g_lpDevice) return false;
    const Vertex quad[4] = {{0, 0, 0, 1, 0x80000000, 0, 0},
                            {640, 0, 0, 1, 0x80000000, 1, 0},
                            {0, 480, 0, 1, 0x80000000, 0, 1},
                            {640, 480, 0, 1, 0x80000000, 1, 1}};
    g_lpDevice->BeginScene();
    g_lpDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    g_lpDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    g_lpDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    g_lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    g_lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    g_lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    g_lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    g_lpDevice->SetTexture(0, nullptr);
    g_lpDevice->SetFVF(VERTEX_FVF);
    bool bDrawn;
    if (bManaged) {
        IDirect3DVertexBuffer9* lpBuffer = nullptr;
        if (FAILED(g_lpDevice->CreateVertexBuffer(sizeof quad, D3DUSAGE_WRITEONLY, VERTEX_FVF, D3DPOOL_MANAGED,
                                                  &lpBuffer, nullptr)))
            return false;
        void* p = nullptr;
        lpBuffer->Lock(0, 0, &p, 0);
        memcpy(p, quad, sizeof quad);
        lpBuffer->Unlock();
        g_lpDevice->SetStreamSource(0, lpBuffer, 0, sizeof(Vertex));
        bDrawn = SUCCEEDED(g_lpDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2));
        g_lpDevice->SetStreamSource(0, nullptr, 0, 0);
        lpBuffer->Release();
    } else {
        bDrawn = SUCCEEDED(g_lpDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex)));
    }
    g_lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    g_lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    g_lpDevice->EndScene();
    return bDrawn;
}

bool Present()
{
    return g_lpDevice && SUCCEEDED(g_lpDevice->Present(nullptr, nullptr, nullptr, nullptr));
}

bool DrawQuad(bool bModulate)
{
    return DrawQuadOnly(bModulate) && Present();
}

// Waits until the device has done everything asked of it so far (an event query).
bool Finish()
{
    if (!g_lpDevice) return false;
    IDirect3DQuery9* lpQuery = nullptr;
    if (FAILED(g_lpDevice->CreateQuery(D3DQUERYTYPE_EVENT, &lpQuery))) return false;
    lpQuery->Issue(D3DISSUE_END);
    while (lpQuery->GetData(nullptr, 0, D3DGETDATA_FLUSH) == S_FALSE) {
    }
    lpQuery->Release();
    return true;
}

bool ReadBack()
{
    if (!g_lpDevice || !g_lpTexture) return false;
    IDirect3DSurface9* lpLevel = nullptr;
    if (FAILED(g_lpTexture->GetSurfaceLevel(0, &lpLevel))) return false;
    const bool bDone = SUCCEEDED(g_lpDevice->GetRenderTargetData(lpLevel, g_lpSystemCopy));
    lpLevel->Release();
    return bDone;
}

bool GdiFont()
{
    HFONT hFont = CreateFontA(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "ＭＳ ゴシック");
    if (!hFont) return false;
    HDC hDC = CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = CreateCompatibleBitmap(hDC, 160, 16);
    HGDIOBJ hOldBitmap = SelectObject(hDC, hBitmap);
    HGDIOBJ hOldFont = SelectObject(hDC, hFont);
    const bool bDone = TextOutA(hDC, 0, 0, "0123456789", 10) != 0;
    SelectObject(hDC, hOldFont);
    SelectObject(hDC, hOldBitmap);
    DeleteObject(hBitmap);
    DeleteDC(hDC);
    DeleteObject(hFont);
    return bDone;
}

// Ten digits through a D3DX font and sprite: onto the back buffer in one call and
// presented, or into the render-target texture one by one (as the Game draws its
// digit strips).
bool D3DXDigits(bool bOnTexture)
{
    if (!g_lpDevice || (bOnTexture && !g_lpTexture)) return false;
    IDirect3DSurface9* lpLevel = nullptr;
    IDirect3DSurface9* lpBack = nullptr;
    if (bOnTexture) {
        if (FAILED(g_lpTexture->GetSurfaceLevel(0, &lpLevel))) return false;
        g_lpDevice->GetRenderTarget(0, &lpBack);
        g_lpDevice->SetRenderTarget(0, lpLevel);
    }
    ID3DXFont* lpFont = nullptr;
    ID3DXSprite* lpSprite = nullptr;
    bool bDone = false;
    if (SUCCEEDED(D3DXCreateFontA(g_lpDevice, 16, 0, 0, 1, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH, "ＭＳ ゴシック", &lpFont)) &&
        SUCCEEDED(D3DXCreateSprite(g_lpDevice, &lpSprite))) {
        g_lpDevice->BeginScene();
        const DWORD nFlags = bOnTexture ? D3DXSPRITE_ALPHABLEND | D3DXSPRITE_SORT_TEXTURE | D3DXSPRITE_DONOTSAVESTATE
                                        : D3DXSPRITE_ALPHABLEND;
        if (SUCCEEDED(lpSprite->Begin(nFlags))) {
            for (int i = 0; i < (bOnTexture ? 10 : 1); ++i) {
                RECT rc = {i * 16, 0, i * 16, 0};
                const char* szText = "0123456789";
                bDone = lpFont->DrawTextA(lpSprite, szText + (bOnTexture ? i : 0), bOnTexture ? 1 : 10, &rc, DT_NOCLIP,
                                          0xFFFFFFFF) > 0;
            }
            lpSprite->End();
        }
        g_lpDevice->EndScene();
        if (!bOnTexture) g_lpDevice->Present(nullptr, nullptr, nullptr, nullptr);
    }
    if (lpSprite) lpSprite->Release();
    if (lpFont) lpFont->Release();
    if (bOnTexture) {
        g_lpDevice->SetRenderTarget(0, lpBack);
        if (lpBack) lpBack->Release();
        lpLevel->Release();
    }
    return bDone;
}

bool ClearTexture()
{
    if (!g_lpDevice || !g_lpTexture) return false;
    IDirect3DSurface9* lpLevel = nullptr;
    if (FAILED(g_lpTexture->GetSurfaceLevel(0, &lpLevel))) return false;
    const bool bDone = SUCCEEDED(g_lpDevice->ColorFill(lpLevel, nullptr, 0));
    lpLevel->Release();
    return bDone;
}

bool Sound()
{
    IDirectSound* lpDS = nullptr;
    if (FAILED(DirectSoundCreate(nullptr, &lpDS, nullptr))) return false;
    const bool bDone = SUCCEEDED(lpDS->SetCooperativeLevel(Window(), DSSCL_PRIORITY));
    lpDS->Release();
    return bDone;
}

// A quad drawn and presented, and waited for, on a thread of its own (the same device).
DWORD WINAPI QuadThread(void*)
{
    return DrawQuad(false) && Finish() ? 1 : 0;
}

bool OtherThread()
{
    HANDLE hThread = CreateThread(nullptr, 0, QuadThread, nullptr, 0, nullptr);
    if (!hThread) return false;
    WaitForSingleObject(hThread, INFINITE);
    DWORD nResult = 0;
    GetExitCodeThread(hThread, &nResult);
    CloseHandle(hThread);
    return nResult != 0;
}

struct StepRow {
    const char* szName;
    bool (*pfnStep)();
};
const StepRow STEPS[] = {
    {"dxdiag", DxDiag},
    {"d3d9", Direct3D},
    {"ddraw", DirectDraw},
    {"device", Device},
    {"redevice", Redevice},
    {"texture", Texture},
    {"textures8", ScreenTextures},
    {"draw", [] { return DrawQuad(false); }},
    {"draw2", [] { return DrawQuad(true); }},
    {"readback", ReadBack},
    {"quad", [] { return DrawQuadOnly(false); }},
    {"present", Present},
    {"fade", [] { return FadeQuad(true); }},
    {"fadeup", [] { return FadeQuad(false); }},
    {"finish", Finish},
    {"thread", OtherThread},
    {"gdifont", GdiFont},
    {"d3dxfont", [] { return D3DXDigits(false); }},
    {"d3dxfont-rt", [] { return D3DXDigits(true); }},
    {"fill", ClearTexture},
    {"sound", Sound},
    {"sleep", [] { Sleep(100); return true; }},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: platform_start_bench STEP... (see the source's head)\n");
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        const StepRow* pRow = nullptr;
        for (const StepRow& row : STEPS)
            if (strcmp(row.szName, argv[i]) == 0) pRow = &row;
        if (!pRow) {
            fprintf(stderr, "unknown step: %s\n", argv[i]);
            return 2;
        }
        const double t0 = Now(), c0 = ProcessCpuMs();
        const bool bDone = pRow->pfnStep();
        const double dWall = (Now() - t0) * 1000.0, dCpu = ProcessCpuMs() - c0;
        printf("%-9s %8.1f ms  process CPU %8.1f ms%s\n", pRow->szName, dWall, dCpu, bDone ? "" : "  (failed)");
        fflush(stdout);
    }
    if (g_lpSystemCopy) g_lpSystemCopy->Release();
    if (g_lpTexture) g_lpTexture->Release();
    if (g_lpDevice) g_lpDevice->Release();
    if (g_lpD3D) g_lpD3D->Release();
    if (g_hWnd) DestroyWindow(g_hWnd);
    return 0;
}
