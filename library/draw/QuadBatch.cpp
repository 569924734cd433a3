#include "library/draw/QuadBatch.h"

#include <algorithm>
#include <cstring>

#include "library/draw/DrawDevice.h"

namespace {
QuadBatch g_QuadBatch;

// The two triangles of a strip quad as a triangle list, each with its corners in
// the order the strip gives them, so that the rasteriser sees the same triangles.
const int32_t STRIP_AS_LIST[6] = {0, 1, 2, 1, 3, 2};

bool Intersect(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool SameStage(const QUADSTAGE& a, const QUADSTAGE& b)
{
    return memcmp(&a, &b, sizeof a) == 0;
}

// The whole stage is set for every run: the effect quads, the fades and the text
// set stage 0 their own way in between.
void ApplyStage(const QUADSTAGE& stage)
{
    if (stage.nColorArg2 == D3DTA_TFACTOR || stage.nAlphaArg2 == D3DTA_TFACTOR)
        lpDevice->SetRenderState(D3DRS_TEXTUREFACTOR, stage.nFactor);
    lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, stage.nColorOp);
    lpDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, stage.nColorArg2);
    lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, stage.nAlphaOp);
    lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, stage.nAlphaArg2);
}
}  // namespace

// The last run of the quad's kind, when no quad of a run after it covers a pixel
// of the quad; -1 otherwise.
int32_t QuadBatch::JoinableRun(IDirect3DTexture9* lpTexture, const QUADSTAGE& stage, const RECT& rcDest) const
{
    for (int32_t i = m_nRuns - 1; i >= 0; --i) {
        const QUADRUN& run = m_Runs[i];
        if (run.lpTexture == lpTexture && SameStage(run.Stage, stage)) return i;
        if (!Intersect(run.rcBounds, rcDest)) continue;
        for (const RECT& rc : run.Rects)
            if (Intersect(rc, rcDest)) return -1;
    }
    return -1;
}

QuadBatch::QUADRUN& QuadBatch::StartRun(IDirect3DTexture9* lpTexture, const QUADSTAGE& stage, const RECT& rcDest)
{
    QUADRUN& run = m_Runs[m_nRuns++];
    // A reference of its own: the surface may be released before the quads are
    // drawn, and another texture could then be made at the same address.
    if (lpTexture) lpTexture->AddRef();
    run.lpTexture = lpTexture;
    run.Stage = stage;
    run.rcBounds = rcDest;
    return run;
}

HRESULT QuadBatch::Add(IDirect3DTexture9* lpTexture, const QUADSTAGE& stage, const RECT& rcDest,
                       const QUADVERTEX* pQuad)
{
    if (!m_bEnabled) {
        Flush();
        return DrawAlone(lpTexture, stage, pQuad);
    }
    HRESULT hr = D3D_OK;
    if (m_nQuads == MAX_QUADS) hr = Flush();
    int32_t nRun = JoinableRun(lpTexture, stage, rcDest);
    if (nRun < 0 && m_nRuns == MAX_RUNS) hr = Flush();
    QUADRUN& run = nRun >= 0 ? m_Runs[nRun] : StartRun(lpTexture, stage, rcDest);
    for (int32_t nCorner : STRIP_AS_LIST) run.Vertices.push_back(pQuad[nCorner]);
    run.Rects.push_back(rcDest);
    run.rcBounds.left = std::min(run.rcBounds.left, rcDest.left);
    run.rcBounds.top = std::min(run.rcBounds.top, rcDest.top);
    run.rcBounds.right = std::max(run.rcBounds.right, rcDest.right);
    run.rcBounds.bottom = std::max(run.rcBounds.bottom, rcDest.bottom);
    ++m_nQuads;
    return hr;
}

HRESULT QuadBatch::DrawRun(QUADRUN& run)
{
    HRESULT hr = D3DERR_INVALIDCALL;
    if (lpDevice) {
        ApplyStage(run.Stage);
        lpDevice->SetTexture(0, run.lpTexture);
        lpDevice->SetFVF(QUADVERTEX_FVF);
        hr = lpDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(run.Rects.size() * 2),
                                       run.Vertices.data(), sizeof(QUADVERTEX));
    }
    if (run.lpTexture) run.lpTexture->Release();
    run.lpTexture = nullptr;
    run.Vertices.clear();
    run.Rects.clear();
    return hr;
}

HRESULT QuadBatch::Flush()
{
    HRESULT hr = D3D_OK;
    for (int32_t i = 0; i < m_nRuns; ++i) {
        HRESULT hrRun = DrawRun(m_Runs[i]);
        if (SUCCEEDED(hr)) hr = hrRun;
    }
    m_nRuns = 0;
    m_nQuads = 0;
    return hr;
}

HRESULT QuadBatch::DrawAlone(IDirect3DTexture9* lpTexture, const QUADSTAGE& stage, const QUADVERTEX* pQuad)
{
    if (!lpDevice) return D3DERR_INVALIDCALL;
    ApplyStage(stage);
    lpDevice->SetTexture(0, lpTexture);
    lpDevice->SetFVF(QUADVERTEX_FVF);
    return lpDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, pQuad, sizeof(QUADVERTEX));
}

void QuadBatch::SetEnabled(bool bOn)
{
    Flush();
    m_bEnabled = bOn;
}

HRESULT DDQueueQuad(IDirect3DTexture9* lpTexture, const QUADSTAGE& stage, const RECT& rcDest, const QUADVERTEX* pQuad)
{
    return g_QuadBatch.Add(lpTexture, stage, rcDest, pQuad);
}

HRESULT DDFlushQuads()
{
    return g_QuadBatch.Flush();
}

void DDSetQuadBatching(bool bOn)
{
    g_QuadBatch.SetEnabled(bOn);
}
