#pragma once
// StageData: one stage: its placements on the three cell grids and its three
// stage palettes, from which objects are placed and inherit.
//
// This class so far holds what the palettes need of a stage: the grids and the
// stage palettes, the stage palette files ("*.plt4" in data\plt4) and the refresh
// of placed objects after the stage palettes changed. The stage's settings, its
// file and its editing operations are built on it.
//
// Stage palette file: the data version, then the block, character and item
// palettes, each an int32 count and the records; no record body, no end code.
#include <cstdint>

#include "datamodel/DefinitionPalettes.h"
#include "datamodel/cEdBlock.h"
#include "datamodel/cEdChara.h"
#include "datamodel/cEdItem.h"
#include "library/CheckedContainers.h"
#include "library/SerializableRecord.h"

class StageData : public SerializableRecord {
public:
    StageData();
    StageData(const StageData& src) = default;
    StageData& operator=(const StageData& src) = default;

    // No placements; each stage palette holds one default record, its entry 0.
    void SetDefaults();
    void RegisterFields(int32_t nVersion) override;

    // Reads a stage palette file into the three stage palettes, replacing them
    // whole, and refreshes the placed objects that inherit from them. With
    // nStripCR every entry's strings lose their carriage returns. 1 on success;
    // 0 when the file cannot be opened or is damaged (nothing changes; a damaged
    // file is named in the report log). Entry 0 is not reset and the palettes are
    // not padded here: the stage's validation does that before any save.
    int32_t LoadPaletteFile(const char* szPath, int32_t nStripCR);
    // Writes the three stage palettes to a stage palette file (replaced only when
    // the whole file was written). 1 on success, 0 otherwise.
    int32_t SavePaletteFile(const char* szPath);

    // Re-apply inheritance to every occupied placed record that inherits from the
    // stage palette (after the stage palettes were replaced).
    void InheritPlacedBlocks();
    void InheritPlacedCharas();
    void InheritPlacedItems();

    // The stage palettes, for binding them as a palette side.
    PaletteLists Palettes();
    // True when definitions read these palettes as the stage palettes.
    bool IsStagePaletteInUse();

    // Placements: one record per cell; a record with m_nGraphicNo 0 is an empty cell.
    CheckedVector<cEdBlock> m_cgBlock;
    CheckedVector<cEdChara> m_cgChara;
    CheckedVector<cEdItem> m_cgItem;
    // Stage palettes: entry 0 the empty definition, the stage's own from entry 1.
    CheckedVector<cEdBlock> m_cgBlockPalette;
    CheckedVector<cEdChara> m_cgCharaPalette;
    CheckedVector<cEdItem> m_cgItemPalette;
};

// The stage open in the program.
extern StageData OpenStage;
