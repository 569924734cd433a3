#pragma once
// The quads of the Direct3D blits and fills, gathered into few draw calls. Under a
// software renderer every draw call costs far more than the pixels of a small
// quad, so a frame of hundreds of cells is drawn in a handful of calls.
//
// A run is one draw call: quads of one texture and one stage set-up. A quad joins
// the last run of its kind unless a quad of a later run covers a pixel of it (the
// later one must stay on top); otherwise it starts a new run. Every pixel so sees
// its quads in the order they were queued, and the picture is the one that
// drawing each quad at once would give.
//
// The quads held go to the render target bound when they were queued. Whatever
// could see or change their result draws them first (DDFlushQuads): binding
// another render target, ending the scene, locking a surface, clearing, and every
// drawing that does not go through the batch (text, effect quads, fades).
#include <windows.h>
#include <d3d9.h>

#include <cstdint>
#include <vector>

#include "library/draw/QuadVertex.h"

// Texture stage 0 of a run: the colour and alpha operations with their second
// arguments (the first is the texture), and the texture factor they may read.
struct QUADSTAGE {
    DWORD nColorOp;
    DWORD nColorArg2;
    DWORD nAlphaOp;
    DWORD nAlphaArg2;
    DWORD nFactor;
};

class QuadBatch {
public:
    static const int32_t MAX_RUNS = 16;
    static const int32_t MAX_QUADS = 1024;  // over all runs

    // Adds the quad covering the pixels of rcDest (four corners in strip order:
    // top-left, bottom-left, top-right, bottom-right).
    HRESULT Add(IDirect3DTexture9* lpTexture, const QUADSTAGE& stage, const RECT& rcDest, const QUADVERTEX* pQuad);
    // Draws what is held onto the bound render target; returns the first failure.
    HRESULT Flush();
    // Off: every quad is drawn alone as it is added, as a strip of two triangles
    // (the result the batch must equal).
    void SetEnabled(bool bOn);

private:
    struct QUADRUN {
        IDirect3DTexture9* lpTexture = nullptr;  // held by a reference while quads use it
        QUADSTAGE Stage = {};
        RECT rcBounds = {};
        std::vector<QUADVERTEX> Vertices;  // six a quad: its two triangles
        std::vector<RECT> Rects;           // the pixels of each quad
    };

    int32_t JoinableRun(IDirect3DTexture9* lpTexture, const QUADSTAGE& stage, const RECT& rcDest) const;
    QUADRUN& StartRun(IDirect3DTexture9* lpTexture, const QUADSTAGE& stage, const RECT& rcDest);
    HRESULT DrawRun(QUADRUN& run);
    HRESULT DrawAlone(IDirect3DTexture9* lpTexture, const QUADSTAGE& stage, const QUADVERTEX* pQuad);

    QUADRUN m_Runs[MAX_RUNS];
    int32_t m_nRuns = 0;
    int32_t m_nQuads = 0;
    bool m_bEnabled = true;
};

// The batch of the device's blits and fills.
HRESULT DDQueueQuad(IDirect3DTexture9* lpTexture, const QUADSTAGE& stage, const RECT& rcDest, const QUADVERTEX* pQuad);
HRESULT DDFlushQuads();
void DDSetQuadBatching(bool bOn);
