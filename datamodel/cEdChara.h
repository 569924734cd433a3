#pragma once
// cEdChara: the definition of one character: an entry of the common or a stage
// character palette, the project's default character, or a character placed on a
// stage cell. It holds the name, appearance conditions, placement offsets,
// display, state, abilities and the behaviour as a list of flows. A cell whose
// m_nGraphicNo is 0 is empty.
//
// Stream: the record stream (53 fixed fields, 82 bytes, at version 501; older
// versions store fewer, see RegisterFields) and the name; then the cell (two
// uint16), the held item (int32), the inherit flags (int32 length, 37 bytes), the
// appearance conditions and the flows (each an int32 count and the records).
#include <cstdint>
#include <string>

#include "datamodel/ConditionRecord.h"
#include "datamodel/FlowRecord.h"
#include "datamodel/InheritFlags.h"
#include "datamodel/PaletteInheritance.h"
#include "library/core/CheckedContainers.h"
#include "library/core/SerializableRecord.h"

const int32_t CHARA_INHERIT_GROUP_COUNT = 37;

class cEdChara : public SerializableRecord {
public:
    cEdChara();
    cEdChara(const cEdChara& src) = default;
    cEdChara& operator=(const cEdChara& src) = default;

    // Every field 0 except the non-zero defaults (computer control, faction 1,
    // depth 3, looping start effect, 10 HP, character sheet, normal size, inertia
    // 10, fixed direction, holds its item); 37 clear flags. The cell, the
    // conditions and the flows are left as they are.
    void SetDefaults();
    // The empty cell: the defaults with no conditions or flows, at cell (0, 0).
    void SetEmpty();
    // "右向き" becomes "左向き" and the other way round.
    void ToggleFacing() { m_bFaceRight = m_bFaceRight ? 0 : 1; }
    void RegisterFields(int32_t nVersion) override;
    // A record kept without field lists (a stage cell) registers them before it
    // is compared or copied from.
    void PrepareCopySource(int32_t nVersion) override;
    // Reading ends with the migrations of older files, the inheritance (not
    // while reading as stored, ReadAsStored.h) and Validate; writing begins with
    // Validate. A damaged stream makes Read return
    // false.
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    // Drops a source outside its palette, repairs database indices and choices
    // outside their lists, validates the conditions and flows and removes flows
    // that hold nothing.
    void Validate();
    // Resets the palette references of every flow's commands; run by the loaders
    // once every palette is in place.
    void ValidateFlows();
    void ApplyInheritance();

    // The start offset of copy n of a multiple placement ("分身数"): the base plus n
    // steps, negated when nFacing is 1 and the axis mirrors for right-facing
    // placements.
    double NthOffsetX(int32_t n, int32_t nFacing) const;
    double NthOffsetY(int32_t n, int32_t nFacing) const;

    uint16_t m_nCellX = 0;                 // the stage cell of a placed character
    uint16_t m_nCellY = 0;
    int32_t m_nHeldItem = 0;               // placed items before the one it holds, or -1
    int8_t m_cInheritKind = 0;             // 0 none, 1 common, 2 stage palette
    int16_t m_nInheritIndex = 0;
    InheritFlags m_bbInherit;     // one flag per group of CharaInheritGroups
    std::string m_strName;                 // "キャラ名"
    CheckedVector<ConditionRecord> m_cgAppearCond;
    int8_t m_cAppearJudge = 0;             // row of ConditionJudgeNames
    int8_t m_bAppearLatch = 0;
    int8_t m_bFaceRight = 0;               // "右向き"
    int8_t m_cCloneCount = 0;              // "分身数", 0..32
    int16_t m_nShiftX = 0;                 // start offset in dots, -640..640
    int16_t m_nShiftXPerClone = 0;         // added per clone number
    int16_t m_nShiftY = 0;
    int16_t m_nShiftYPerClone = 0;
    int8_t m_bMirrorShiftX = 0;            // mirrored when placed facing right
    int8_t m_bMirrorShiftY = 0;
    int16_t m_nGraphicNo = 0;              // 1..119; 0 = empty cell
    int8_t m_cGraphicKind = 1;             // row of GraphicSheetNames
    int16_t m_nGraphicShift = 0;           // "ズレ", -999..999
    int16_t m_nAnimeSet = 0;               // AnimeSet database index
    int8_t m_cZ = 3;                       // drawing depth 0..7
    int8_t m_bTransparent = 0;
    int16_t m_nStartEffect = 0;            // CharaEffect database index, 0 none
    int8_t m_cStartEffectRun = 0;          // [196] row of EffectPlayModeNames
    int8_t m_bStartEffectLoop = 1;
    int16_t m_nDeathEffect = 0;            // CharaEffect database index
    int8_t m_cDeathEffectRun = 0;          // [196]
    int8_t m_cEmblemShow = 0;              // row of EmblemShowNames
    int16_t m_nEmblemNo = 0;               // 0..119
    int8_t m_cControl = 1;                 // 0 player (the hero), 1 computer
    int8_t m_cPlayerNo = 0;
    int8_t m_cFaction = 1;                 // 0..7
    int8_t m_cCharaId = 0;                 // 0..99
    int8_t m_cFly = 0;                     // row of FlyModeNames
    int8_t m_bFixedDirection = 1;
    int8_t m_cInvincible = 0;              // row of InvincibleModeNames
    int8_t m_cInvincibleEffect = 0;        // [285] row of ColourNameTable
    int8_t m_bBlock = 0;                   // acts as a block
    int8_t m_cGiant = 1;                   // 1 normal size, 2..10 "×4".."×100"
    int8_t m_bScrollSync = 0;              // [210] moves with the automatic scroll
    int8_t m_cSightShape = 0;              // row of SightShapeNames
    int8_t m_cSightRange = 0;              // half blocks, 0..40
    int32_t m_nHP = 10;
    int32_t m_nSP = 0;
    int16_t m_nInertiaStop = 10;           // 0..200
    int8_t m_cBodyHitRange = 0;            // [201] row of BodyHitRangeNames
    int32_t m_nBodyPower = 0;
    int8_t m_cBodyImpact = 0;              // half blocks, -20..20
    int16_t m_nBodyEffect = 0;             // Effect database index
    int32_t m_nDefense = 0;                // [168]
    int8_t m_cImpactResist = 0;            // 0..20
    int32_t m_nScore = 0;
    int8_t m_bHoldItem = 1;                // holds the item placed on its cell
    int8_t m_bGroup = 0;
    int16_t m_nGroupNo = 0;                // 0..59
    int8_t m_cActRange = 0;                // row of ActRangeNames
    int8_t m_cActJudge = 0;                // row of ActJudgeNames
    CheckedVector<FlowRecord> m_cgFlow;

private:
    void ApplyMigrations(int32_t nVersion);
    void ValidateCharaExcGraphic();
    void ResetChoices();
};

// Groups in the order of the data window: 0 name .. 35 held item, 36 the flows.
extern const InheritGroup<cEdChara> CharaInheritGroups[CHARA_INHERIT_GROUP_COUNT];

// Sets the source with the default flags (DefInheritCheck) and inherits.
void SetInheritSource(cEdChara& def, int32_t nObjectType, int8_t cKind, int16_t nIndex,
                      CheckedVector<int8_t> cgDefInheritCheck);

// Two empty cells are equal whatever else they hold; otherwise the registered
// fields, the flags, the conditions and the flows count (the cell and the held
// item do not).
bool operator==(const cEdChara& a, const cEdChara& b);
inline bool operator!=(const cEdChara& a, const cEdChara& b) { return !(a == b); }
