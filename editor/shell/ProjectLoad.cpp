/*
 * Loads the project at start-up in a fixed order, stopping at the first failure after a message:
 * the records, then the two palette bitmaps, then the standard surfaces, then the selection sheets
 * drawn from those surfaces, then the character-specific bitmaps. The palette step reads the
 * transparent colour from the system data, so the records must come first, and the sheets can only
 * be drawn once the surfaces are loaded. The two background names come from the open stage and the
 * world map instead of the bitmap table. Only full success resets the stage state to no stage
 * loaded and an empty path.
 */
#include "editor/shell/ProjectLoad.h"

#include <windows.h>

#include <cstdio>

#include "datamodel/DatabaseSet.h"
#include "datamodel/ProjectRecords.h"
#include "datamodel/StageData.h"
#include "datamodel/SystemData.h"
#include "datamodel/WorldMapData.h"
#include "editor/controls/BitmapFile.h"
#include "library/core/AppState.h"
#include "library/core/MessageBox.h"
#include "library/window/GlobalPalette.h"

namespace {
const char* const PALETTE_PATH = "bmp\\plt\\Palette.bmp";
const char* const CONVERSION_PALETTE_PATH = "bmp\\plt\\Palette2.bmp";
const char* const MSG_NO_PALETTE = "パレットの生成に失敗！\n%s が見つかりません！";
const char* const MSG_CANNOT_READ = "%s が読み込めません！";
const int32_t CELL = 32;
const int32_t SHOT_CELL = 16;
const int32_t PALETTE_TRANSPARENT_ENTRY = 0;
const int32_t PALETTE_MASK_ENTRY = 15;

// The main palette gets entry 0 as transparent and entry 15 as mask. A missing conversion palette
// also destroys the main window if there is one; a missing main palette does not.
int32_t LoadPalettes()
{
    if (!ReadBitmapPalette(GlobalPalette.m_Entries, PALETTE_PATH)) {
        ErrorBoxF(MSG_NO_PALETTE, PALETTE_PATH);
        return 0;
    }
    SetTransparentEntry(&GlobalPalette.m_Entries[PALETTE_TRANSPARENT_ENTRY]);
    SetMaskEntry(&GlobalPalette.m_Entries[PALETTE_MASK_ENTRY]);
    if (!ReadBitmapPalette(ConversionPalette, CONVERSION_PALETTE_PATH)) {
        ErrorBoxF(MSG_NO_PALETTE, CONVERSION_PALETTE_PATH);
        if (MainWindowHandle) DestroyWindow(MainWindowHandle);
        return 0;
    }
    SetTransparentColor24(ProjectSystemData.m_cTransRed, ProjectSystemData.m_cTransGreen,
                          ProjectSystemData.m_cTransBlue);
    return 1;
}

// The name entry i is loaded from; null when its surface stays empty (a stage or
// world map without a background).
const char* StandardName(int32_t i)
{
    if (i == STANDARD_BACK) {
        if (OpenStage.m_cgBackground.empty() || OpenStage.m_cgBackground[0].m_strImage.empty()) return nullptr;
        return OpenStage.m_cgBackground[0].m_strImage.c_str();
    }
    if (i == STANDARD_WORLD_BACK) {
        if (ProjectWorldMap.m_strBackImage.empty()) return nullptr;
        return ProjectWorldMap.m_strBackImage.c_str();
    }
    return StandardBitmapTable[i].szName;
}

int32_t LoadStandardBitmaps()
{
    for (int32_t i = 0; i < STANDARD_BITMAP_COUNT; ++i) {
        const char* szName = StandardName(i);
        if (!szName) {
            StandardSurfaces[i].Release();
            continue;
        }
        BitmapFileDef& def = StandardBitmapTable[i];
        // The name is copied into the table's buffer and cut to its size. A pointer equal to that
        // buffer is the table's own name, so it is left alone.
        if (szName != def.szName) snprintf(def.szName, sizeof(def.szName), "%s", szName);
        if (StandardSurfaces[i].LoadBitmapFile(def)) continue;
        // The backgrounds are optional: their loader's own message is enough.
        if (i == STANDARD_BACK || i == STANDARD_WORLD_BACK) continue;
        ErrorBoxF(MSG_CANNOT_READ, def.szName);
        return 0;
    }
    return 1;
}

// The sheets of the graphic selection, drawn from the loaded standard surfaces.
void DrawSelectionSheets()
{
    GdiSurface* s = StandardSurfaces;
    const RGBQUAD* crBack = &GlobalPalette.m_Entries[0];
    // The block sheet is the block surface as it is, with no fill first. The character sheet takes
    // a 32-pixel column j from every second character surface (STANDARD_CHARA + 0, 2 … 14). The
    // item sheet takes every second 32-pixel cell of the item surface.
    s[STANDARD_SHEET_BLOCK].BltMasked(0, 0, s[STANDARD_BLOCK].m_nWidth, s[STANDARD_BLOCK].m_nHeight,
                                      s[STANDARD_BLOCK], 0, 0, 0);
    s[STANDARD_SHEET_CHARA].FillRgb(crBack);
    for (int32_t j = 0; j < 8; ++j) {
        const GdiSurface& src = s[STANDARD_CHARA + 2 * j];
        s[STANDARD_SHEET_CHARA].BltMasked(CELL * j, 0, CELL, src.m_nHeight, src, 0, 0, 0);
    }
    s[STANDARD_SHEET_ITEM].FillRgb(crBack);
    for (int32_t j = 0; j < 8; ++j)
        s[STANDARD_SHEET_ITEM].BltMasked(CELL * j, 0, CELL, s[STANDARD_ITEM].m_nHeight, s[STANDARD_ITEM],
                                         2 * CELL * j, 0, 0);
    s[STANDARD_SHEET_SHOT].FillRgb(crBack);
    // Four groups of 30 shots of 16 pixels, each group two columns of 15 cells of 32 pixels, with
    // each shot placed 8 pixels in. For example j = 1, k = 16 reads source (32, 256) and draws at
    // (104, 40).
    for (int32_t j = 0; j < 4; ++j)
        for (int32_t k = 0; k < 30; ++k)
            s[STANDARD_SHEET_SHOT].BltMasked(2 * CELL * j + CELL * (k / 15) + 8, CELL * (k % 15) + 8, SHOT_CELL,
                                             SHOT_CELL, s[STANDARD_SHOT], CELL * j, SHOT_CELL * k, 0);
    s[STANDARD_SHEET_MARK].FillRgb(crBack);
    s[STANDARD_SHEET_MARK].BltMasked(0, 0, s[STANDARD_MARK].m_nWidth, s[STANDARD_MARK].m_nHeight, s[STANDARD_MARK],
                                     0, 0, 0);
}

}  // namespace

std::string CurrentStagePath;
int32_t StageLoaded = 0;

int32_t LoadProjectBitmaps()
{
    if (!LoadPalettes()) return 0;
    if (!LoadStandardBitmaps()) return 0;
    DrawSelectionSheets();
    if (!LoadCharaExcBitmaps(CharaExcSurfaces)) return 0;
    StageLoaded = 0;
    CurrentStagePath.clear();
    return 1;
}

int32_t ProjectLoad()
{
    if (!LoadProjectRecords()) return 0;
    return LoadProjectBitmaps();
}
