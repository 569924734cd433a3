// The image sets of a stage that the databases name: the character-specific
// bitmaps (four surfaces per record from record 1), the swords (four per record)
// and the effects (two per record from record 1), and the 32-dot shot sheets.
// Each database record takes its slots even when its bitmap is missing, so the
// slot of a later record never moves.
#include <cstdio>
#include <string>

#include "game/play/PlayScene.h"
#include "game/play/StageImageSets.h"
#include "game/base/GameGlobals.h"
#include "datamodel/DatabaseSet.h"
#include "library/core/Log.h"
#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"

namespace {
// The side of a shot cell in dots, and the mirror width of a character bitmap that is not giant.
const int32_t CELL = 32;
// Indices into GameSurfaces: BuildShotSheets copies from slot 20 into slot 63 and from the
// mirrored slot 21 into slot 64.
const int32_t SHOT_SLOT = 20, SHOT_MIRRORED_SLOT = 21;
const int32_t SHOT_SHEET_SLOT = 63, SHOT_SHEET_MIRRORED_SLOT = 64;
// The sheets take 30 rows of 4 cell pairs from each source.
const int32_t SHOT_ROWS = 30, SHOT_PAIRS = 4;

// The definition starts zeroed, so every field not set here (the system-memory flag, the kept
// index map, the mirror height) is 0. A path longer than szFileName is cut by snprintf.
SURFACEDEF Definition(const std::string& strFile, int32_t bSystemMemory, int32_t bOptional, int32_t nMirrorWidth)
{
    SURFACEDEF def = {};
    snprintf(def.szFileName, sizeof def.szFileName, "%s", strFile.c_str());
    def.nColorKey = 1;
    def.nMemoryKind = bSystemMemory;
    // The system-memory copies are plain copies (no texture) under Direct3D.
    def.nSubstitute = bSystemMemory && UseDirect3D ? 1 : 0;
    def.nOptional = bOptional;
    def.nMirrorWidth = nMirrorWidth;
    return def;
}

// The mirror cell of a character-specific bitmap: 32 dots, 32 x its size when it
// is giant (a size below 1 counts as 1).
int32_t CharaExcMirrorWidth(const CharaExcBmpRecord& record)
{
    // For example, giant size 3 gives 96 dots, and giant size 0 gives 32.
    if (!record.m_bGiant) return CELL;
    return CELL * (record.m_nGiantSize < 1 ? 1 : record.m_nGiantSize);
}
}  // namespace

// All of the record's definitions and empty surfaces are appended before any surface is created,
// so index nFirst + i exists for every partner pointer. pPartners must hold defs.size() entries,
// each -1 or an index within the record.
void AppendImageSetRecord(ImageSet& set, const std::vector<SURFACEDEF>& defs, const int32_t* pPartners,
                          const char* szFailure)
{
    const size_t nFirst = set.Surfaces.size();
    for (const SURFACEDEF& def : defs) {
        set.Definitions.push_back(def);
        set.Surfaces.emplace_back();
    }
    // i-- > nFirst walks i from the last new index down to nFirst; a record with no definitions
    // runs no steps.
    for (size_t i = set.Surfaces.size(); i-- > nFirst;) {
        const SURFACEDEF& def = set.Definitions[i];
        DDSURFACEDATA& sd = set.Surfaces[i];
        const int32_t nCode = DDCreateSurfaceFromFile(&sd, def.szFileName, 1, ColorDepth, def.nMemoryKind,
                                                      def.nSystemMemory, def.nSubstitute, def.nKeepIndexMap,
                                                      def.nMirrorWidth, def.nMirrorHeight, 0);
        // A surface that fails to load is left in its slot, so later slots keep their places and
        // loading goes on.
        if (!DDCheckSurfaceError(nCode)) EcLog(szFailure, def.szFileName);
    }
    for (size_t i = 0; i < defs.size(); ++i) {
        const int32_t nPartner = pPartners[i];
        // These are pointers into set.Surfaces; they stay valid only while the vector does not
        // reallocate, which the reserve in LoadImageSet ensures.
        set.Surfaces[nFirst + i].lpRedirect = nPartner < 0 ? nullptr : &set.Surfaces[nFirst + nPartner];
    }
}

void ReleaseImageSet(ImageSet& set)
{
    // Both vectors are emptied together so that index i of Surfaces always matches index i of
    // Definitions.
    DDReleaseSurfaceVector(set.Surfaces);
    set.Surfaces.clear();
    set.Definitions.clear();
}

void LoadImageSet(ImageSet& set, int32_t nRecords, int32_t nFirstRecord, int32_t nPerRecord,
                  const std::function<std::vector<SURFACEDEF>(int32_t)>& defsOf, const int32_t* pPartners,
                  const char* szFailure)
{
    ReleaseImageSet(set);
    // For example, 10 character records from record 1 at 4 per record reserve 36. When nRecords ≤
    // nFirstRecord, nothing is reserved and no record is loaded.
    const int32_t nReserve = nPerRecord * (nRecords - nFirstRecord);
    if (nReserve > 0) {
        set.Surfaces.reserve(nReserve);
        set.Definitions.reserve(nReserve);
    }
    // defsOf is called once per record index, in rising order.
    for (int32_t r = nFirstRecord; r < nRecords; ++r) AppendImageSetRecord(set, defsOf(r), pPartners, szFailure);
}

void PlayScene::BuildShotSheets()
{
    // Both sheets are cleared to 0 first, so the 8-dot margins around each half cell stay empty.
    for (int32_t nSheet : {SHOT_SHEET_SLOT, SHOT_SHEET_MIRRORED_SLOT}) {
        DDSURFACEDATA& sd = GameSurfaces[nSheet];
        DDFillRect(&sd, 0, 0, sd.nWidth, sd.nHeight, 0);
    }
    const int32_t HALF = CELL / 2;
    for (int32_t r = 0; r < SHOT_ROWS; ++r) {
        for (int32_t p = 0; p < SHOT_PAIRS; ++p) {
            for (int32_t nSide = 0; nSide < 2; ++nSide) {
                DDSURFACEDATA* lpFrom = &GameSurfaces[nSide ? SHOT_MIRRORED_SLOT : SHOT_SLOT];
                DDSURFACEDATA* lpTo = &GameSurfaces[nSide ? SHOT_SHEET_MIRRORED_SLOT : SHOT_SHEET_SLOT];
                // Each 32×16 source cell is split into two 16×16 halves, each placed 8 dots into a
                // 32-dot cell. For r=1, p=2, source (64,16) lands at (136,40), and source (80,16)
                // lands at (168,40).
                DDBlt(lpTo, 64 * p + 8, CELL * r + 8, HALF, HALF, lpFrom, CELL * p, HALF * r, 1);
                DDBlt(lpTo, 64 * p + 40, CELL * r + 8, HALF, HALF, lpFrom, CELL * p + HALF, HALF * r, 1);
            }
        }
    }
}

void PlayScene::LoadCharaBitmaps()
{
    // Surfaces 2 and 3, the system-memory copies, point at surfaces 0 and 1. Record 0 is skipped
    // because loading starts at 1.
    static const int32_t PARTNERS[4] = {-1, -1, 0, 1};
    const CheckedVector<CharaExcBmpRecord>& records = ProjectDatabases.m_cgCharaExcBmp;
    ImageSet set{CharaExcSurfaces, CharaExcSurfaceDefs};
    LoadImageSet(set, records.Count(), 1, 4,
                 [&records](int32_t r) {
                     const CharaExcBmpRecord& record = records[r];
                     const int32_t nMirror = CharaExcMirrorWidth(record);
                     return std::vector<SURFACEDEF>{Definition(record.m_strPath, 0, 0, 0),
                                                    Definition(record.m_strPath, 0, 0, nMirror),
                                                    Definition(record.m_strPath, 1, 0, 0),
                                                    Definition(record.m_strPath, 1, 0, nMirror)};
                 },
                 PARTNERS, "専用bmp %s 読み込み失敗！");
}

void PlayScene::LoadSwordBitmaps()
{
    // Sword records load from record 0; each gives a left and a right image, plain and then in
    // system memory.
    static const int32_t PARTNERS[4] = {-1, -1, 0, 1};
    const CheckedVector<SwordTypeRecord>& records = ProjectDatabases.m_cgSwordType;
    ImageSet set{SwordSurfaces, SwordSurfaceDefs};
    LoadImageSet(set, records.Count(), 0, 4,
                 [&records](int32_t r) {
                     const SwordTypeRecord& record = records[r];
                     return std::vector<SURFACEDEF>{Definition(record.m_strPathLeft, 0, 0, 0),
                                                    Definition(record.m_strPathRight, 0, 0, 0),
                                                    Definition(record.m_strPathLeft, 1, 0, 0),
                                                    Definition(record.m_strPathRight, 1, 0, 0)};
                 },
                 PARTNERS, "ソード %s 読み込み失敗！");
}

void PlayScene::LoadEffectBitmaps()
{
    // Effect bitmaps are loaded as optional, and the system-memory copy points at the first
    // surface.
    static const int32_t PARTNERS[2] = {-1, 0};
    const CheckedVector<EffectRecord>& records = ProjectDatabases.m_cgEffect;
    ImageSet set{EffectSurfaces, EffectSurfaceDefs};
    LoadImageSet(set, records.Count(), 1, 2,
                 [&records](int32_t r) {
                     const EffectRecord& record = records[r];
                     return std::vector<SURFACEDEF>{Definition(record.m_strPath, 0, 1, 0),
                                                    Definition(record.m_strPath, 1, 1, 0)};
                 },
                 PARTNERS, "エフェクト %s 読み込み失敗！");
}

void PlayScene::ReleaseImageSets()
{
    // ImageSet holds references, so releasing through these empties the scene's own vectors.
    ImageSet sets[3] = {{CharaExcSurfaces, CharaExcSurfaceDefs},
                        {SwordSurfaces, SwordSurfaceDefs},
                        {EffectSurfaces, EffectSurfaceDefs}};
    for (ImageSet& set : sets) ReleaseImageSet(set);
}
