#pragma once
// PaletteData: the common palette of a project (data\CommonPalette.cplt4): the
// block, character and item definitions that every stage can place and inherit
// from. In each palette entry 0 is the empty definition (placing it erases a cell)
// and the definitions start at entry 1, which always exists. Common palette
// entries never inherit.
//
// File: the data version; the record body (no fields: int32 0, int32 0); the
// block, character and item palettes, each an int32 count and the records.
#include <cstdint>

#include "datamodel/DefinitionPalettes.h"
#include "datamodel/cEdBlock.h"
#include "datamodel/cEdChara.h"
#include "datamodel/cEdItem.h"
#include "library/core/CheckedContainers.h"
#include "library/core/SerializableRecord.h"

class PaletteData : public SerializableRecord {
public:
    PaletteData();
    PaletteData(const PaletteData& src) = default;
    PaletteData& operator=(const PaletteData& src) = default;

    // Each palette holds one default record, its entry 0.
    void SetDefaults();
    // Never more than its lists: registers nothing.
    void RegisterFields(int32_t nVersion) override;
    // Reads the whole file's contents. A damaged file (a bad count or record,
    // bytes after the item palette) returns false and leaves the palette as it
    // was; the reason is in the report log. Entry 0 of each palette becomes the
    // empty definition again, every inherit flag 0, and the palettes are
    // normalised. The entries are checked against the palette being read.
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    // Pads each palette to two entries (entry 1 a copy of the project's default
    // record) and validates every entry with its nested references. When this is
    // the common palette in use, its sizes become the ones commands are checked
    // against.
    void Normalize();
    // The inheritance-source check of every entry; with nNested also the item
    // references of blocks and the palette references of flows and commands.
    void RefreshAll(int32_t nNested);

    // The palette's lists, for binding them as a palette side.
    PaletteLists Lists();
    // True when definitions read this palette as the common palette.
    bool IsCommonPaletteInUse();

    CheckedVector<cEdBlock> m_cgBlock;
    CheckedVector<cEdChara> m_cgChara;
    CheckedVector<cEdItem> m_cgItem;

private:
    bool ReadContents(RecordFile& file);
};

// The project's common palette.
extern PaletteData ProjectCommonPalette;

// The entry-by-entry checks of a palette, shared with the stage palettes: the
// inheritance-source check of each entry and, with nNested, its nested references.
void RefreshPaletteEntries(CheckedVector<cEdBlock>& cgBlocks, CheckedVector<cEdChara>& cgCharas,
                           CheckedVector<cEdItem>& cgItems, int32_t nNested);
