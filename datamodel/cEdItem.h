#pragma once
// cEdItem: the definition of one item: an entry of the common or a stage item
// palette, the project's default item, or an item placed on a stage cell. It says
// how the item looks, how and how often it can be taken, which sound plays, and
// what taking it does, as a list of item commands ("効果"). A cell whose
// m_nGraphicNo is 0 is empty.
//
// Stream (every data version): the record stream of 17 fixed fields (24 bytes;
// m_bShowOnTake before m_cTakeType) and the name; then the cell (two uint16), the
// inherit flags (int32 length, 13 bytes), the appearance conditions and the
// commands (each an int32 count and the records).
#include <cstdint>
#include <string>

#include "datamodel/CommandRecord.h"
#include "datamodel/ConditionRecord.h"
#include "datamodel/InheritFlags.h"
#include "datamodel/PaletteInheritance.h"
#include "library/core/CheckedContainers.h"
#include "library/core/SerializableRecord.h"

const int32_t ITEM_INHERIT_GROUP_COUNT = 13;

class cEdItem : public SerializableRecord {
public:
    cEdItem();
    cEdItem(const cEdItem& src) = default;
    cEdItem& operator=(const cEdItem& src) = default;

    // Every field 0 except the item sheet, depth 6, shown when taken and normal
    // size; 13 clear flags. The cell and the two lists are left as they are.
    void SetDefaults();
    // The empty cell: the defaults with no conditions or commands, at cell (0, 0).
    void ResetCell();
    void RegisterFields(int32_t nVersion) override;
    // A record kept without field lists (a stage cell) registers them before it
    // is compared or copied from.
    void PrepareCopySource(int32_t nVersion) override;
    // Reading ends with the migration of older files, the inheritance and Validate;
    // writing begins with Validate. A damaged stream makes Read return false.
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    // Drops a source outside its palette, repairs the size, the sound and choices
    // outside their tables, and validates the conditions and commands.
    void Validate();
    // Resets the palette references of the commands; run by the loaders once every
    // palette is in place.
    void ValidateCommands();
    void ApplyInheritance();

    // The entry of the common (kind 1) or stage (kind 2) item palette; null for
    // another kind or an index outside the palette.
    static cEdItem* GetItemPaletteEntry(int8_t cPaletteKind, int16_t nIndex);

    uint16_t m_nCellX = 0;                 // the stage cell of a placed item
    uint16_t m_nCellY = 0;
    int8_t m_cInheritKind = 0;             // 0 none, 1 common, 2 stage palette
    int16_t m_nInheritIndex = 0;
    InheritFlags m_bbInherit;     // one flag per group of ItemInheritGroups
    std::string m_strName;                 // "アイテム名"
    CheckedVector<ConditionRecord> m_cgAppearCond;
    int8_t m_cAppearJudge = 0;             // row of ConditionJudgeNames
    int8_t m_bAppearLatch = 0;
    int16_t m_nShiftX = 0;                 // start offset in dots, -640..640
    int16_t m_nShiftY = 0;
    int16_t m_nGraphicNo = 0;              // 1..119; 0 = empty cell
    int8_t m_cGraphicKind = 2;             // row of GraphicSheetNames
    int16_t m_nFrameCount = 0;             // "コマ", 0..999
    int8_t m_cZ = 6;                       // drawing depth 0..7
    int8_t m_bTransparent = 0;
    int8_t m_cEmblemShow = 0;              // row of EmblemShowNames
    int16_t m_nEmblemNo = 0;               // 0..119
    int8_t m_cTakeType = 0;                // row of TakeTypeNames
    int8_t m_bShowOnTake = 1;              // shown above the character when taken
    int8_t m_cGiant = 1;                   // 1 normal size, 2..10 "×4".."×100"
    int16_t m_nTakeSound = 0;              // Sound database index
    CheckedVector<CommandRecord> m_cgCommand;  // item commands

private:
    void ResetChoices();
};

// Groups: 0 name, 1 appearance conditions, 2 offset X, 3 offset Y, 4 graphic,
// 5 depth, 6 transparent, 7 emblem, 8 size, 9 take type, 10 shown when taken,
// 11 sound, 12 the commands.
extern const InheritGroup<cEdItem> ItemInheritGroups[ITEM_INHERIT_GROUP_COUNT];

// Sets the source with the default flags (DefInheritCheck) and inherits.
void SetInheritSource(cEdItem& def, int32_t nObjectType, int8_t cKind, int16_t nIndex,
                      CheckedVector<int8_t> cgDefInheritCheck);

// Two empty cells are equal whatever else they hold; otherwise the registered
// fields, the flags, the conditions and the commands count (the cell does not).
bool operator==(const cEdItem& a, const cEdItem& b);
inline bool operator!=(const cEdItem& a, const cEdItem& b) { return !(a == b); }
