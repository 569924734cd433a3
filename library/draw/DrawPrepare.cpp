// The graphics libraries made ready on a thread of their own while the program does
// other start-up work: the device object of the back end the program expects is
// made there, and that back end's set-up takes it. Under Wine the first Direct3D or
// DirectDraw object of a process loads and sets up the OpenGL libraries, a second
// or more of work; a later one costs a few hundred milliseconds.
#include <windows.h>
#include <process.h>

#include "library/core/ComRelease.h"
#include "library/core/WorkerThread.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"

namespace {

// Never freed: the thread may still run while the program's statics go.
struct PreparedGraphics {
    HANDLE hThread = nullptr;
    int32_t nBackEnd = DDBACKEND_DIRECT3D;
    IDirect3D9* lpD3D = nullptr;
    IDirectDraw7* lpDD = nullptr;
};
PreparedGraphics* g_pPrepared = nullptr;

unsigned __stdcall PrepareThread(void* pArg)
{
    PreparedGraphics* p = static_cast<PreparedGraphics*>(pArg);
    if (p->nBackEnd == DDBACKEND_DIRECT3D) {
        p->lpD3D = Direct3DCreate9(D3D_SDK_VERSION);
    } else if (FAILED(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&p->lpDD), IID_IDirectDraw7, nullptr))) {
        p->lpDD = nullptr;
    }
    return 0;
}

// The preparation once its thread has ended; null without one.
PreparedGraphics* FinishedPreparation()
{
    if (!g_pPrepared) return nullptr;
    if (HANDLE hThread = g_pPrepared->hThread) {
        WaitDeliveringSentMessages(hThread);
        CloseHandle(hThread);
        g_pPrepared->hThread = nullptr;
    }
    return g_pPrepared;
}

}  // namespace

void DDPrepareGraphics(int32_t nBackEnd)
{
    if (nBackEnd == DDBACKEND_NULL) return;
    // One preparation at a time; a new one once the last was taken or dropped.
    if (g_pPrepared && (g_pPrepared->hThread || g_pPrepared->lpD3D || g_pPrepared->lpDD)) return;
    if (!g_pPrepared) g_pPrepared = new PreparedGraphics;
    g_pPrepared->nBackEnd = nBackEnd;
    g_pPrepared->hThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, PrepareThread, g_pPrepared, 0, nullptr));
}

IDirect3D9* DDTakePreparedDirect3D()
{
    PreparedGraphics* p = FinishedPreparation();
    IDirect3D9* lpD3D = p ? p->lpD3D : nullptr;
    if (p) p->lpD3D = nullptr;
    return lpD3D;
}

IDirectDraw7* DDTakePreparedDirectDraw()
{
    PreparedGraphics* p = FinishedPreparation();
    IDirectDraw7* lpDD = p ? p->lpDD : nullptr;
    if (p) p->lpDD = nullptr;
    return lpDD;
}

void DDDropPreparedGraphics(int32_t nKeep)
{
    if (!g_pPrepared) return;
    if (nKeep != DDBACKEND_DIRECT3D) {
        IDirect3D9* lpD3D = DDTakePreparedDirect3D();
        ReleaseCom(lpD3D);
    }
    if (nKeep != DDBACKEND_DIRECTDRAW) {
        IDirectDraw7* lpDD = DDTakePreparedDirectDraw();
        ReleaseCom(lpDD);
    }
}
