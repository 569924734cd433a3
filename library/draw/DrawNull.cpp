// The Null back end: sizes without pixels, and the frame log it keeps (which the
// other back ends keep too while a test asks).
#include "library/draw/DrawNull.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "library/core/Log.h"
#include "library/core/PathUtil.h"
#include "library/core/StringUtil.h"
#include "library/draw/BitmapCheck.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawBackEndParts.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawLog.h"
#include "library/draw/PixelFormat.h"

// On while drawing calls are to be recorded. DDLogStart and DDRecordFrames set it together with
// g_bDrawLogNext, and DDLogStop clears both.
bool g_bDrawLogOn = false;
// Armed whenever g_bDrawLogOn is switched on. The first DrawLogScope to record afterwards clears
// it and marks itself held, so Quiet in a later scope does nothing until it is armed again.
bool g_bDrawLogNext = false;

namespace {

// Current collects records since the last DDLogEndFrame and Last holds the frame that ended then.
// bAsked keeps a test's DDRecordFrames request so DDLogStart can apply it again.
struct FrameLog {
    std::vector<NULLDRAWOP> Current;
    std::vector<NULLDRAWOP> Last;
    int32_t nFrames = 0;
    bool bAsked = false;  // a test has the other back ends record
};

FrameLog& Log()
{
    static FrameLog s_Log;
    return s_Log;
}

// The name a record goes by in the log: the same in every back end.
void NameSurface(DDSURFACEDATA* lpSD, std::string& strName, int32_t& nIndex)
{
    // Cleared first so every early return gives a defined answer: a null surface gets the empty
    // name and index -1.
    strName.clear();
    nIndex = -1;
    if (!lpSD) return;
    static const struct {
        DDSURFACEDATA* lpSD;
        const char* szName;
    } kFixed[] = {{&PrimarySurface, "PrimarySurface"}, {&BackBuffer, "BackBuffer"},
                  {&VirBackBuffer, "VirBackBuffer"},   {&WorkSD, "WorkSD"},
                  {&SnapshotSurface, "SnapshotSurface"}};
    for (const auto& f : kFixed) {
        if (f.lpSD == lpSD) {
            strName = f.szName;
            return;
        }
    }
    // A record inside SurfaceTable is named by its offset, e.g. SurfaceTable + 3 gives index 3,
    // and by its definition's file name. "E", which CreateSurfaceNull writes for a surface made
    // without a bitmap, leaves the name empty.
    if (SurfaceTable && lpSD >= SurfaceTable && lpSD < SurfaceTable + SurfaceCount) {
        nIndex = static_cast<int32_t>(lpSD - SurfaceTable);
        if (DefinitionTable && strcmp(DefinitionTable[nIndex].szFileName, "E") != 0)
            strName = DefinitionTable[nIndex].szFileName;
        return;
    }
    if (lpSD->szFileName[0] && strcmp(lpSD->szFileName, "E") != 0) strName = lpSD->szFileName;
}

// Turns origin and size into edges, with right and bottom exclusive: (10, 20, 5, 4) gives {10, 20,
// 15, 24}.
RECT MakeRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    return RECT{x, y, x + w, y + h};
}

}  // namespace

bool NULLDRAWOP::operator==(const NULLDRAWOP& o) const
{
    return strOp == o.strOp && strTarget == o.strTarget && strSource == o.strSource && nTarget == o.nTarget &&
           nSource == o.nSource && EqualRect(&rcDest, &o.rcDest) && EqualRect(&rcSrc, &o.rcSrc) &&
           nFlags == o.nFlags && nColor == o.nColor && Params == o.Params && strText == o.strText;
}

// One line per record; a fill might read: DDFillRect BackBuffer[-1] (0,0,8,8) <- [-1] (0,0,0,0)
// flags 0 colour 5 params {} text ""
std::string DescribeDrawOp(const NULLDRAWOP& op)
{
    std::ostringstream os;
    os << op.strOp << " " << op.strTarget << "[" << op.nTarget << "] (" << op.rcDest.left << "," << op.rcDest.top
       << "," << op.rcDest.right << "," << op.rcDest.bottom << ") <- " << op.strSource << "[" << op.nSource << "] ("
       << op.rcSrc.left << "," << op.rcSrc.top << "," << op.rcSrc.right << "," << op.rcSrc.bottom
       << ") flags " << op.nFlags << " colour " << op.nColor << " params {";
    for (size_t i = 0; i < op.Params.size(); ++i) os << (i ? "," : "") << op.Params[i];
    os << "} text \"" << op.strText << "\"";
    return os.str();
}

void PrintTo(const NULLDRAWOP& op, std::ostream* os)
{
    *os << DescribeDrawOp(op);
}

// Appends without looking at g_bDrawLogOn; the caller decides whether to record.
void DrawLogScope::Record(const NULLDRAWOP& op)
{
    Log().Current.push_back(op);
    Quiet();
}

// Claims g_bDrawLogNext for this scope: the scope becomes held only when the flag is armed, and
// the flag is disarmed at once.
void DrawLogScope::Quiet()
{
    if (!g_bDrawLogNext) return;
    g_bDrawLogNext = false;
    m_bHeld = true;
}

// Starts a record with only the call's name and the two surface names. Rectangles, flags, colour,
// parameters and text keep their zero or empty defaults for the caller to fill.
NULLDRAWOP DrawOp(const char* szOp, DDSURFACEDATA* lpTarget, DDSURFACEDATA* lpSource)
{
    NULLDRAWOP op;
    op.strOp = szOp;
    NameSurface(lpTarget, op.strTarget, op.nTarget);
    NameSurface(lpSource, op.strSource, op.nSource);
    return op;
}

NULLDRAWOP BlitOp(const char* szOp, DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                  DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags)
{
    NULLDRAWOP op = DrawOp(szOp, lpDest, lpSrc);
    op.rcDest = MakeRect(dx, dy, dw, dh);
    op.rcSrc = MakeRect(sx, sy, sw, sh);
    op.nFlags = nFlags;
    return op;
}

NULLDRAWOP RectOp(const char* szOp, DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight,
                  uint32_t nColor)
{
    NULLDRAWOP op = DrawOp(szOp, lpSD, nullptr);
    op.rcDest = MakeRect(x, y, nWidth, nHeight);
    op.nColor = nColor;
    return op;
}

NULLDRAWOP EffectOp(const char* szOp, DDSURFACEDATA* lpTarget, const RECT& rcDest, DDSURFACEDATA* lpSource,
                    const RECT& rcSrc, int32_t nFlags, uint32_t nColor, std::vector<int32_t> params)
{
    NULLDRAWOP op = DrawOp(szOp, lpTarget, lpSource);
    op.rcDest = rcDest;
    op.rcSrc = rcSrc;
    op.nFlags = nFlags;
    op.nColor = nColor;
    op.Params = std::move(params);
    return op;
}

void DDLogEndFrame()
{
    FrameLog& log = Log();
    // After the swap, Last holds the finished frame and Current holds the older one, which the
    // clear then empties while its storage is reused.
    log.Last.swap(log.Current);
    log.Current.clear();
    ++log.nFrames;
}

// Each start begins with an empty log and a zero count. Recording is on for the Null back end or
// when a test has asked through DDRecordFrames.
void DDLogStart(bool bNullBackEnd)
{
    DDNullClearLog();
    g_bDrawLogOn = g_bDrawLogNext = bNullBackEnd || Log().bAsked;
}

// bAsked is kept, so the next DDLogStart turns recording back on for a test that asked.
void DDLogStop()
{
    g_bDrawLogOn = g_bDrawLogNext = false;
}

const std::vector<NULLDRAWOP>& DDNullLastFrame()
{
    return Log().Last;
}

const std::vector<NULLDRAWOP>& DDNullCurrentOps()
{
    return Log().Current;
}

int32_t DDNullFrameCount()
{
    return Log().nFrames;
}

// bAsked is always stored, and under the Null back end nothing else changes. Otherwise the log is
// emptied and recording starts now only if Initialised is set; if not, bAsked takes effect at the
// next DDLogStart.
void DDRecordFrames(bool bOn)
{
    FrameLog& log = Log();
    log.bAsked = bOn;
    if (DDBackEnd() == DDBACKEND_NULL) return;  // records whatever was asked
    DDNullClearLog();
    g_bDrawLogOn = g_bDrawLogNext = bOn && Initialised;
}

void DDNullClearLog()
{
    FrameLog& log = Log();
    log.Current.clear();
    log.Last.clear();
    log.nFrames = 0;
}

namespace {

// The Null surfaces: a size, a kind text and a file name; no device part.
void SizeNullRecord(DDSURFACEDATA& sd, const char* szType, int32_t nWidth, int32_t nHeight)
{
    BoundedCopy(sd.szSurfaceType, sizeof sd.szSurfaceType, szType);
    sd.nWidth = sd.nTexWidth = nWidth;
    sd.nHeight = sd.nTexHeight = nHeight;
}

// The window, the last argument and all device work are ignored, and set-up always succeeds; each
// of the five fixed records gets the full screen size.
bool InitNull(HWND, int32_t nWidth, int32_t nHeight, int32_t nColorDepth, int32_t)
{
    SizeNullRecord(PrimarySurface, "PrimarySurface", nWidth, nHeight);
    SizeNullRecord(BackBuffer, "BackBuffer", nWidth, nHeight);
    SizeNullRecord(VirBackBuffer, "VirBackBuffer", nWidth, nHeight);
    SizeNullRecord(WorkSD, "WorkSD", nWidth, nHeight);
    SizeNullRecord(SnapshotSurface, "SnapshotSurface", nWidth, nHeight);
    // Colours are worked out as DirectDraw does, in the formats a device would most
    // likely report.
    TexturePixelFormat = BackBufferPixelFormat = nColorDepth == 16 ? PIXELFORMAT_R5G6B5 : PIXELFORMAT_A8R8G8B8;
    return true;
}

// Only DDReleaseFixedTable is called; InitNull made nothing else to free.
void ReleaseNull()
{
    DDReleaseFixedTable();
}

int32_t PresentNull()
{
    return 1;
}

int32_t DialogModeNull(int32_t)
{
    return 1;
}

bool RestoreNull()
{
    return true;
}

int32_t RestoreSurfaceNull()
{
    return 1;
}

void AllocSurfaceDataNull(DDSURFACEDATA*)
{
}

// With bRecreate nonzero the kind text and file name are kept, so a recreated surface keeps the
// name it is logged under; only its size and memory kind change.
bool CreateSurfaceNull(DDSURFACEDATA* lpSD, int32_t nWidth, int32_t nHeight, int32_t, int32_t nMemoryKind, int32_t,
                       int32_t, int32_t bRecreate)
{
    if (!bRecreate) {
        BoundedCopy(lpSD->szSurfaceType, sizeof lpSD->szSurfaceType, "OffScreen");
        BoundedCopy(lpSD->szFileName, sizeof lpSD->szFileName, "E");
    }
    lpSD->nWidth = lpSD->nTexWidth = nWidth;
    lpSD->nHeight = lpSD->nTexHeight = nHeight;
    lpSD->nMemoryKind = nMemoryKind;
    return true;
}

// Width and height from the information header of a bitmap the loaders accept.
bool ReadBitmapSize(const char* szFileName, int32_t& nWidth, int32_t& nHeight)
{
    // Only files CheckBitmapFile accepts are opened. The first 26 bytes are the 14-byte file
    // header and the start of the information header, with width and height at offsets 18 and 22.
    if (CheckBitmapFile(szFileName) != BITMAP_OK) return false;
    FILE* fp = fopen(ProjectPath(szFileName).c_str(), "rb");
    if (!fp) return false;
    uint8_t header[26] = {};
    const bool bRead = fread(header, 1, sizeof header, fp) == sizeof header;
    fclose(fp);
    if (!bRead) return false;
    int32_t w = 0, h = 0;
    memcpy(&w, header + 18, 4);
    memcpy(&h, header + 22, 4);
    nWidth = w;
    nHeight = h < 0 ? -h : h;  // a negative height stores the rows top-down
    return true;
}

int32_t CreateSurfaceFromFileNull(DDSURFACEDATA* lpSD, const char* szFileName, int32_t, int32_t, int32_t nMemoryKind,
                                  int32_t, int32_t, int32_t, int32_t nMirrorWidth, int32_t nMirrorHeight, int32_t)
{
    int32_t nWidth = 0, nHeight = 0;
    // A rejected or unreadable bitmap logs its name and returns 8, and the record is left
    // untouched; success returns 0.
    if (!ReadBitmapSize(szFileName, nWidth, nHeight)) {
        EcLogLine(szFileName);
        return 8;
    }
    BoundedCopy(lpSD->szSurfaceType, sizeof lpSD->szSurfaceType, "OffScreenFromFile");
    BoundedCopy(lpSD->szFileName, sizeof lpSD->szFileName, szFileName);
    lpSD->nWidth = lpSD->nTexWidth = nWidth;
    lpSD->nHeight = lpSD->nTexHeight = nHeight;
    lpSD->nMirrorWidth = nMirrorWidth;
    lpSD->nMirrorHeight = nMirrorHeight;
    lpSD->nMemoryKind = nMemoryKind;
    return 0;
}

// The pixel calls do nothing and report success: each call is recorded by the flat DD functions
// before it reaches the back end.
HRESULT BltNull(DDSURFACEDATA*, int32_t, int32_t, int32_t, int32_t, DDSURFACEDATA*, int32_t, int32_t, int32_t)
{
    return DD_OK;
}

HRESULT BltCoreNull(DDSURFACEDATA*, int32_t, int32_t, int32_t, int32_t, DDSURFACEDATA*, int32_t, int32_t, int32_t,
                    int32_t, int32_t)
{
    return DD_OK;
}

void BltExNull(DDSURFACEDATA*, int32_t, int32_t, int32_t, int32_t, DDSURFACEDATA*, int32_t, int32_t, int32_t,
               const DDBLTCOLOR&)
{
}

void BltColorNull(DDSURFACEDATA*, int32_t, int32_t, int32_t, int32_t, DDSURFACEDATA*, int32_t, int32_t, int32_t,
                  int32_t, int32_t, const DDBLTCOLOR&)
{
}

HRESULT FillRectColorNull(DDSURFACEDATA*, int32_t, int32_t, int32_t, int32_t, uint32_t)
{
    return DD_OK;
}

}  // namespace

// Entries follow the order of DDBACKENDOPS's fields. extern gives this const table external
// linkage, which a namespace-scope const would otherwise lack.
extern const DDBACKENDOPS g_NullOps = {
    DDBACKEND_NULL,
    InitNull,
    ReleaseNull,
    PresentNull,
    DialogModeNull,
    RestoreNull,
    RestoreSurfaceNull,
    AllocSurfaceDataNull,
    CreateSurfaceNull,
    CreateSurfaceFromFileNull,
    DDReloadSurfaceBitsNothing,
    DDLockScratch,
    BltNull,
    BltCoreNull,
    BltExNull,
    BltColorNull,
    FillRectColorNull,
    DDFadeNull,
    FontCreateNull,
    FontDrawNull,
    FontMeasureNull,
    DDNoDirectDevice,
};

IDirect3DDevice9* DDNoDirectDevice()
{
    return nullptr;
}
