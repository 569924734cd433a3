#include "datamodel/StageData.h"

#include "datamodel/RecordList.h"

StageData OpenStage;

namespace {
// Reads one stage palette straight into a list bound as the stage palette, so
// that an entry inheriting from an earlier entry of its palette finds it.
template <class T>
bool ReadPaletteInto(CheckedVector<T>& list, RecordFile& file)
{
    list.clear();
    return ReadRecordListFrom(CheckedVector<T>(), list, file);
}

template <class T>
void StripEntries(CheckedVector<T>& list)
{
    for (T& entry : list) entry.StripCR();
}

template <class T>
void InheritFromStagePalette(CheckedVector<T>& grid)
{
    for (T& record : grid)
        if (record.m_nGraphicNo != 0 && record.m_cInheritKind == SOURCE_STAGE) record.ApplyInheritance();
}
}  // namespace

StageData::StageData()
{
    RegisterFields(CurrentDataVersion);
    SetDefaults();
}

void StageData::SetDefaults()
{
    Clear();
    m_cgBlock.clear();
    m_cgChara.clear();
    m_cgItem.clear();
    m_cgBlockPalette.assign(1, cEdBlock());
    m_cgCharaPalette.assign(1, cEdChara());
    m_cgItemPalette.assign(1, cEdItem());
}

void StageData::RegisterFields(int32_t)
{
    ClearFields();
}

PaletteLists StageData::Palettes()
{
    PaletteLists lists;
    lists.m_pBlocks = &m_cgBlockPalette;
    lists.m_pCharas = &m_cgCharaPalette;
    lists.m_pItems = &m_cgItemPalette;
    return lists;
}

bool StageData::IsStagePaletteInUse()
{
    return &PaletteOf<cEdBlock>(PALETTE_STAGE) == &m_cgBlockPalette &&
           &PaletteOf<cEdChara>(PALETTE_STAGE) == &m_cgCharaPalette &&
           &PaletteOf<cEdItem>(PALETTE_STAGE) == &m_cgItemPalette;
}

// The palettes are read into a separate set that stands in as the stage palette
// while it is read; only a whole file replaces the stage's palettes.
int32_t StageData::LoadPaletteFile(const char* szPath, int32_t nStripCR)
{
    RecordFile file = OpenRecordFileRead(szPath);
    if (!file.IsOpen()) return 0;
    StageData read;
    bool bOk;
    {
        PaletteBindingScope scope(PALETTE_STAGE, read.Palettes());
        bOk = ReadPaletteInto(read.m_cgBlockPalette, file) && ReadPaletteInto(read.m_cgCharaPalette, file) &&
              ReadPaletteInto(read.m_cgItemPalette, file);
        if (bOk && !file.AtEnd()) bOk = file.Fail("bytes after the item palette");
    }
    CloseRecordFile(file);
    if (!bOk) return 0;
    m_cgBlockPalette.swap(read.m_cgBlockPalette);
    m_cgCharaPalette.swap(read.m_cgCharaPalette);
    m_cgItemPalette.swap(read.m_cgItemPalette);
    if (nStripCR) {
        StripEntries(m_cgBlockPalette);
        StripEntries(m_cgCharaPalette);
        StripEntries(m_cgItemPalette);
    }
    if (IsStagePaletteInUse()) PublishPaletteSizes(PALETTE_STAGE);
    InheritPlacedBlocks();
    InheritPlacedCharas();
    InheritPlacedItems();
    return 1;
}

int32_t StageData::SavePaletteFile(const char* szPath)
{
    RecordFile file = OpenRecordFileWrite(szPath);
    if (!file.IsOpen()) return 0;
    PaletteBindingScope scope(PALETTE_STAGE, Palettes());  // entries are checked against their own stage
    bool bOk = WriteRecordList(m_cgBlockPalette, file) && WriteRecordList(m_cgCharaPalette, file) &&
               WriteRecordList(m_cgItemPalette, file);
    return (CloseRecordFile(file) && bOk) ? 1 : 0;
}

void StageData::InheritPlacedBlocks()
{
    PaletteBindingScope scope(PALETTE_STAGE, Palettes());
    InheritFromStagePalette(m_cgBlock);
}

void StageData::InheritPlacedCharas()
{
    PaletteBindingScope scope(PALETTE_STAGE, Palettes());
    InheritFromStagePalette(m_cgChara);
}

void StageData::InheritPlacedItems()
{
    PaletteBindingScope scope(PALETTE_STAGE, Palettes());
    InheritFromStagePalette(m_cgItem);
}
