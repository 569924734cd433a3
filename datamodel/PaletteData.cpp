#include "datamodel/PaletteData.h"

#include "datamodel/ProjectDefaults.h"
#include "datamodel/RecordList.h"

PaletteData ProjectCommonPalette;

namespace {
// A palette of fewer than two entries gets entry 1 from the project's default
// record; an existing entry 1 is never replaced.
template <class T>
void PadToTwo(CheckedVector<T>& list, const T& projectDefault)
{
    if (list.Count() >= 2) return;
    list.Resize(2);
    list[1] = projectDefault;
}

template <class T>
void ResetEntry0AndFlags(CheckedVector<T>& list)
{
    if (!list.empty()) list[0] = T();
    for (T& entry : list)
        for (int8_t& cFlag : entry.m_bbInherit) cFlag = 0;
}

// Reads a palette straight into a list that is bound as a palette side, so that
// an entry inheriting from an earlier entry of the same palette finds it.
template <class T>
bool ReadPaletteInto(CheckedVector<T>& list, RecordFile& file)
{
    list.clear();
    return ReadRecordListFrom(CheckedVector<T>(), list, file);
}
}  // namespace

void RefreshPaletteEntries(CheckedVector<cEdBlock>& cgBlocks, CheckedVector<cEdChara>& cgCharas,
                           CheckedVector<cEdItem>& cgItems, int32_t nNested)
{
    for (cEdBlock& block : cgBlocks) {
        block.Validate();
        if (nNested) block.ValidateItemPaletteRef();
    }
    for (cEdChara& chara : cgCharas) {
        chara.Validate();
        if (nNested) chara.ValidateFlows();
    }
    for (cEdItem& item : cgItems) {
        item.Validate();
        if (nNested) item.ValidateCommands();
    }
}

PaletteData::PaletteData()
{
    RegisterFields(CurrentDataVersion);
    SetDefaults();
}

void PaletteData::SetDefaults()
{
    Clear();
    m_cgBlock.assign(1, cEdBlock());
    m_cgChara.assign(1, cEdChara());
    m_cgItem.assign(1, cEdItem());
}

void PaletteData::RegisterFields(int32_t)
{
    ClearFields();
}

PaletteLists PaletteData::Lists()
{
    PaletteLists lists;
    lists.m_pBlocks = &m_cgBlock;
    lists.m_pCharas = &m_cgChara;
    lists.m_pItems = &m_cgItem;
    return lists;
}

bool PaletteData::IsCommonPaletteInUse()
{
    return &PaletteOf<cEdBlock>(PALETTE_COMMON) == &m_cgBlock && &PaletteOf<cEdChara>(PALETTE_COMMON) == &m_cgChara &&
           &PaletteOf<cEdItem>(PALETTE_COMMON) == &m_cgItem;
}

// The palette is read into a copy that stands in as the common palette while it
// is read and checked; only a whole, valid palette replaces this one. The sizes
// that commands are checked against are those of the palette in use afterwards.
bool PaletteData::Read(RecordFile& file)
{
    bool bInUse = IsCommonPaletteInUse();
    PaletteSizes saved = LoadedPaletteSizes;
    PaletteData read;
    bool bOk;
    {
        PaletteBindingScope scope(PALETTE_COMMON, read.Lists());
        bOk = read.ReadContents(file);
    }
    LoadedPaletteSizes = saved;
    if (!bOk) return false;
    m_cgBlock.swap(read.m_cgBlock);
    m_cgChara.swap(read.m_cgChara);
    m_cgItem.swap(read.m_cgItem);
    if (bInUse) PublishPaletteSizes(PALETTE_COMMON);
    return true;
}

bool PaletteData::ReadContents(RecordFile& file)
{
    if (!SerializableRecord::Read(file)) return false;
    if (!ReadPaletteInto(m_cgBlock, file) || !ReadPaletteInto(m_cgChara, file) || !ReadPaletteInto(m_cgItem, file))
        return false;
    if (!file.AtEnd()) return file.Fail("bytes after the item palette");
    ResetEntry0AndFlags(m_cgBlock);
    ResetEntry0AndFlags(m_cgChara);
    ResetEntry0AndFlags(m_cgItem);
    Normalize();
    return true;
}

bool PaletteData::Write(RecordFile& file)
{
    Normalize();
    if (!SerializableRecord::Write(file)) return false;
    return WriteRecordList(m_cgBlock, file) && WriteRecordList(m_cgChara, file) && WriteRecordList(m_cgItem, file);
}

void PaletteData::Normalize()
{
    PadToTwo(m_cgBlock, ProjectDefaultBlock());
    PadToTwo(m_cgChara, ProjectDefaultChara());
    PadToTwo(m_cgItem, ProjectDefaultItem());
    if (IsCommonPaletteInUse()) PublishPaletteSizes(PALETTE_COMMON);
    RefreshPaletteEntries(m_cgBlock, m_cgChara, m_cgItem, 1);
}

void PaletteData::RefreshAll(int32_t nNested)
{
    RefreshPaletteEntries(m_cgBlock, m_cgChara, m_cgItem, nNested);
}
