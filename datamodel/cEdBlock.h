#pragma once
// cEdBlock: the definition of one block: an entry of the common or a stage block
// palette, the project's default block, or a block placed on a stage cell. It says
// how the block looks, how characters collide with it, which action it applies to
// them and which item a character takes from it. A cell whose m_nGraphicNo is 0 is
// empty.
//
// Stream (every data version): the record stream of 18 fixed fields (26 bytes) and
// the name; then the cell (two uint16), the inherit flags (int32 length, 11 bytes)
// and the appearance conditions (int32 count and the records).
#include <cstdint>
#include <string>

#include "datamodel/ConditionRecord.h"
#include "datamodel/InheritFlags.h"
#include "datamodel/PaletteInheritance.h"
#include "library/core/CheckedContainers.h"
#include "library/core/SerializableRecord.h"

const int32_t BLOCK_INHERIT_GROUP_COUNT = 11;

class cEdBlock : public SerializableRecord {
public:
    cEdBlock();
    cEdBlock(const cEdBlock& src) = default;
    cEdBlock& operator=(const cEdBlock& src) = default;

    // Every field 0 except m_cBlockType 1 and m_cImmuneFaction -1; 11 clear flags.
    // The cell and the conditions are left as they are.
    void SetDefaults();
    // The empty cell: the defaults with no conditions, at cell (0, 0).
    void ResetCell();
    void RegisterFields(int32_t nVersion) override;
    // A record kept without field lists (a stage cell) registers them before it
    // is compared or copied from.
    void PrepareCopySource(int32_t nVersion) override;
    // Reading ends with the migration of older files, the inheritance and Validate;
    // writing begins with Validate. A damaged stream makes Read return false.
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    // Drops a source outside its palette, validates the conditions, makes an empty
    // cell non-solid, and resets choices outside their tables.
    void Validate();
    // Drops the take-item reference when it lies outside its item palette; run by
    // the loaders once every palette is in place.
    void ValidateItemPaletteRef();
    void ApplyInheritance();

    uint16_t m_nCellX = 0;                     // the stage cell of a placed block
    uint16_t m_nCellY = 0;
    int8_t m_cInheritKind = 0;                 // 0 none, 1 common, 2 stage palette
    int16_t m_nInheritIndex = 0;
    InheritFlags m_bbInherit;         // one flag per group of BlockInheritGroups
    std::string m_strName;                     // "ブロック名"
    CheckedVector<ConditionRecord> m_cgAppearCond;
    int8_t m_cAppearJudge = 0;                 // row of ConditionJudgeNames
    int8_t m_bAppearLatch = 0;                 // once met, always met
    int16_t m_nGraphicNo = 0;                  // 1..119; 0 = empty cell
    int8_t m_cGraphicKind = 0;                 // row of BlockGraphicSheetNames
    int16_t m_nFrameCount = 0;                 // "コマ", 0..999
    int8_t m_bFrontOfChara = 0;                // drawn in front of characters
    int8_t m_bTransparent = 0;
    int8_t m_cEmblemShow = 0;                  // row of EmblemShowNames
    int16_t m_nEmblemNo = 0;                   // 0..119
    int8_t m_cBlockType = 1;                   // row of BlockTypeNames
    int8_t m_cImmuneFaction = -1;              // -1 none, 0..7
    int8_t m_cAction = 0;                      // row of BlockActionNames
    int32_t m_nActionX = 0;                    // the action's parameter, -999..999
    int8_t m_cTakeItemKind = 0;                // 0 none, 1 common, 2 stage item palette
    int16_t m_nTakeItemIndex = 0;
    int8_t m_bNoSummon = 0;                    // the block-summon command leaves it
};

// Groups: 0 name, 1 appearance conditions, 2 graphic, 3 in front, 4 transparent,
// 5 emblem, 6 block type, 7 immune faction, 8 action, 9 take item, 10 no summon.
extern const InheritGroup<cEdBlock> BlockInheritGroups[BLOCK_INHERIT_GROUP_COUNT];

// Sets the source with the default flags (DefInheritCheck) and inherits.
void SetInheritSource(cEdBlock& def, int32_t nObjectType, int8_t cKind, int16_t nIndex,
                      CheckedVector<int8_t> cgDefInheritCheck);

// Two empty cells are equal whatever else they hold; otherwise the registered
// fields, the flags and the conditions count (the cell does not).
bool operator==(const cEdBlock& a, const cEdBlock& b);
inline bool operator!=(const cEdBlock& a, const cEdBlock& b) { return !(a == b); }
