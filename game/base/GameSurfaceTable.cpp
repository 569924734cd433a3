/*
 * Builds the Game's fixed table of 69 surface definitions and links each plain copy to the slot it
 * draws from. FillGameSurfaceDefs writes every slot through Set, which clears a definition and
 * copies a Row's five values into it. FillSheets lays out the character sheets and shots twice,
 * from slot 4 and as copies from slot 22. GameSurfaceRedirectOf maps copy slots to their sources,
 * and LinkGameSurfaceRedirects stores those as pointers into the same array, so definitions and
 * surfaces must use the same slot numbers.
 */
#include "game/base/GameSurfaceTable.h"

#include <cstdio>
#include <cstring>

namespace {

const int32_t CHARACTER_SHEET_COUNT = 8;
const int32_t CHARACTER_MIRROR_CELL = 32;
const int32_t SHOT_MIRROR_CELL = 16;
// The plain copies of the character sheets and shots (22-39) follow the surfaces
// they copy (4-21) at this distance.
const int32_t PLAIN_COPY_DISTANCE = 18;
const int32_t FIRST_CHARACTER_SLOT = 4;
const int32_t FIRST_CHARACTER_COPY = FIRST_CHARACTER_SLOT + PLAIN_COPY_DISTANCE;
const int32_t LAST_SHOT_COPY = 39;

// Its five values go, in order, to nColorKey, nMemoryKind, nSubstitute, nOptional and
// nMirrorWidth.
struct Row {
    int32_t nColorKey;
    int32_t nSystemMemory;
    int32_t nPlainCopy;
    int32_t nOptional;
    int32_t nMirrorWidth;
};

void Set(SURFACEDEF& def, const char* szFile, const Row& row, int32_t nWidth = 0, int32_t nHeight = 0)
{
    // Cleared first, so every field Set does not write is zero; snprintf cuts a long name to the
    // buffer.
    def = SURFACEDEF{};
    snprintf(def.szFileName, sizeof def.szFileName, "%s", szFile);
    def.nColorKey = row.nColorKey;
    def.nMemoryKind = row.nSystemMemory;
    def.nSubstitute = row.nPlainCopy;
    def.nOptional = row.nOptional;
    def.nMirrorWidth = row.nMirrorWidth;
    def.nWidth = nWidth;
    def.nHeight = nHeight;
}

// Slots 4 to 21: each character sheet as it is and mirrored, then the shots; the
// plain copies (22 to 39) are the same rows in system memory without a texture.
void FillSheets(SURFACEDEF* lpDefs, int32_t nFirst, int32_t nPlain)
{
    char szFile[MAX_PATH];
    // With nFirst 4, sheet i = 2 fills slots 8 and 9, the second with the mirror width, and the
    // shots land on 20 and 21.
    for (int32_t i = 0; i < CHARACTER_SHEET_COUNT; ++i) {
        snprintf(szFile, sizeof szFile, "bmp\\Character%d.bmp", static_cast<int>(i + 1));
        const int32_t nOptional = i == 0 ? 0 : 1;  // only the first sheet must exist
        Set(lpDefs[nFirst + 2 * i], szFile, {1, nPlain, nPlain, nOptional, 0});
        Set(lpDefs[nFirst + 2 * i + 1], szFile, {1, nPlain, nPlain, nOptional, CHARACTER_MIRROR_CELL});
    }
    const int32_t nShot = nFirst + 2 * CHARACTER_SHEET_COUNT;
    Set(lpDefs[nShot], "bmp\\Shot.bmp", {1, nPlain, nPlain, 0, 0});
    Set(lpDefs[nShot + 1], "bmp\\Shot.bmp", {1, nPlain, nPlain, 0, SHOT_MIRROR_CELL});
}

}  // namespace

void FillGameSurfaceDefs(SURFACEDEF* lpDefs)
{
    // Plain has only a colour key, copy adds system memory and the substitute flag, and opaque is
    // all zero.
    const Row plain = {1, 0, 0, 0, 0};
    const Row copy = {1, 1, 1, 0, 0};
    const Row opaque = {0, 0, 0, 0, 0};
    Set(lpDefs[0], "bmp\\plt\\Palette.bmp", {0, 1, 0, 0, 0});
    Set(lpDefs[1], "bmp\\Debug.bmp", plain);
    Set(lpDefs[2], "bmp\\Block.bmp", plain);
    Set(lpDefs[3], "bmp\\Block.bmp", copy);
    FillSheets(lpDefs, FIRST_CHARACTER_SLOT, 0);
    // The same layout again from slot 22, with the memory and substitute values both 1.
    FillSheets(lpDefs, FIRST_CHARACTER_COPY, 1);
    Set(lpDefs[40], "bmp\\Item.bmp", plain);
    Set(lpDefs[41], "bmp\\Item.bmp", copy);
    Set(lpDefs[42], "bmp\\Item_Mini.bmp", plain);
    Set(lpDefs[43], "bmp\\Mark.bmp", plain);
    Set(lpDefs[44], "bmp\\Mark.bmp", copy);
    Set(lpDefs[45], "bmp\\Window.bmp", opaque);
    Set(lpDefs[46], "bmp\\StatusWindow.bmp", opaque);
    Set(lpDefs[47], "bmp\\Title.bmp", opaque);
    Set(lpDefs[48], "bmp\\GameMode.bmp", {1, 0, 0, 1, 0});
    Set(lpDefs[49], "bmp\\Accessory.bmp", plain);
    Set(lpDefs[50], "bmp\\Symbol.bmp", plain);
    Set(lpDefs[51], "bmp\\Word.bmp", plain);
    Set(lpDefs[52], "bmp\\WorldMapChip.bmp", plain);
    Set(lpDefs[53], "bmp\\WorldEvent.bmp", {1, 1, 0, 0, 0});
    Set(lpDefs[SURFACE_WORLD_BACK], "bmp\\WorldBack.bmp", {0, 1, 0, 1, 0});
    // The stage backgrounds are templates: the play scene names the stage's files.
    char szFile[MAX_PATH];
    // Slots 55 to 62, all optional; only the first has no colour key.
    for (int32_t i = 0; i < SURFACE_STAGE_BACK_COUNT; ++i) {
        snprintf(szFile, sizeof szFile, "背景その%d.bmp", static_cast<int>(i + 1));
        Set(lpDefs[SURFACE_STAGE_BACK_FIRST + i], szFile, {i == 0 ? 0 : 1, 0, 0, 1, 0});
    }
    // Slots 63 to 68 are the only ones given an explicit width and height.
    Set(lpDefs[63], "E", {1, 1, 0, 0, 0}, 256, 960);
    Set(lpDefs[64], "E", {1, 1, 0, 0, 0}, 256, 960);
    Set(lpDefs[65], "E", {1, 1, 0, 0, 0}, 640, 480);
    Set(lpDefs[66], "E", {0, 1, 0, 0, 0}, 640, 480);
    Set(lpDefs[67], "E", {1, 0, 0, 0, 0}, 640, 480);
    Set(lpDefs[68], "E", copy, 640, 480);
}

int32_t GameSurfaceRedirectOf(int32_t nSlot)
{
    // Single copies whose source is not 18 slots away.
    switch (nSlot) {
    case 3: return 2;
    case 41: return 40;
    case 44: return 43;
    case 68: return 67;
    default: break;
    }
    // For example slot 25 gives 7, while 21 and 40 fall outside the range and give -1.
    if (nSlot >= FIRST_CHARACTER_COPY && nSlot <= LAST_SHOT_COPY) return nSlot - PLAIN_COPY_DISTANCE;
    return -1;
}

void LinkGameSurfaceRedirects(DDSURFACEDATA* lpSurfaces)
{
    for (int32_t i = 0; i < GAME_SURFACE_COUNT; ++i) {
        const int32_t nTarget = GameSurfaceRedirectOf(i);
        // Slots that are not copies get null, so linking again clears any old link.
        lpSurfaces[i].lpRedirect = nTarget < 0 ? nullptr : &lpSurfaces[nTarget];
    }
}
