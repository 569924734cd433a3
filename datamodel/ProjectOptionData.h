#pragma once
// ProjectOptionData: the project-wide options of the Editor (data\PrjOption.dat):
// the default block, character and item that new palette entries start from, the
// inheritance defaults given to a new stage-palette entry and to objects placed
// from the common or the stage palette, the Game program of test plays, and what
// the stage save does with stage files of older versions. The Game does not read
// it.
//
// File: the data version; the record body (11 int32 and the program path at
// 501); the default block, character and item records (from 120); eleven window
// placements, read and dropped (71 to 129); nine inherit-flag vectors (from 50),
// each an int32 length and the bytes: stage-entry block, character, item;
// common-placement block, character, item (from 70); stage-placement block,
// character, item.
#include <cstdint>
#include <string>

#include "datamodel/PaletteSizes.h"
#include "datamodel/cEdBlock.h"
#include "datamodel/cEdChara.h"
#include "datamodel/cEdItem.h"
#include "library/core/CheckedContainers.h"
#include "library/core/SerializableRecord.h"

// What the stage save does with the file of an older version of a stage.
const int32_t OLD_VERSION_MOVE = 0;    // move it to the "old_ver" folder
const int32_t OLD_VERSION_KEEP = 1;
const int32_t OLD_VERSION_DELETE = 2;
const int32_t OLD_VERSION_HANDLING_COUNT = 3;
extern const char* const OldVersionHandlingNames[OLD_VERSION_HANDLING_COUNT + 1];

class ProjectOptionData : public SerializableRecord {
public:
    ProjectOptionData();
    ProjectOptionData(const ProjectOptionData& src) = default;
    ProjectOptionData& operator=(const ProjectOptionData& src) = default;

    void SetDefaults();
    void RegisterFields(int32_t nVersion) override;
    // Reads the whole file's contents. A damaged file (a bad count or record,
    // bytes after the flag vectors) returns false and leaves the options as they
    // were; the reason is in the report log. Older files gain the flags of the
    // field groups added since, and every flag vector ends with its kind's group
    // count.
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    // The default inherit flags of each situation, by object kind (PALETTE_BLOCK,
    // PALETTE_CHARA, PALETTE_ITEM).
    const CheckedVector<int8_t>& StageEntryInherit(int32_t nObjectKind) const;

    cEdBlock m_DefBlock;                          // "ブロック" of new palette entries
    cEdChara m_DefChara;
    cEdItem m_DefItem;
    int32_t m_nStageEntryKind[PALETTE_OBJECT_KIND_COUNT] = {0, 0, 0};     // [51] 0 none, 1 common
    int32_t m_nCommonPlaceKind[PALETTE_OBJECT_KIND_COUNT] = {1, 1, 1};    // [70] 0 none, 1 common
    int32_t m_nStagePlaceKind[PALETTE_OBJECT_KIND_COUNT] = {2, 2, 2};     // [51] 0 none, 2 stage
    CheckedVector<int8_t> m_bbStageEntryInherit[PALETTE_OBJECT_KIND_COUNT];   // "ステージ"
    CheckedVector<int8_t> m_bbCommonPlaceInherit[PALETTE_OBJECT_KIND_COUNT];  // "コモン→配置"
    CheckedVector<int8_t> m_bbStagePlaceInherit[PALETTE_OBJECT_KIND_COUNT];   // "ステージ→配置"
    int32_t m_bFindGameProgram = 1;               // "自動で取得"
    std::string m_strGameProgram;                 // used when the flag is 0
    int32_t m_nOldVersionHandling = 0;            // [142] OLD_VERSION_*

private:
    bool ReadContents(RecordFile& file);
    void ApplyMigrations(int32_t nVersion);
    void InsertGroup(int32_t nObjectKind, int32_t nGroup, int8_t cStageEntry, int8_t cPlacement);
    void ResizeFlags(int32_t nObjectKind);
    void Validate();

    // Fields that files before version 130 stored and that are dropped.
    std::string m_strRetired[3];
    int32_t m_nRetired = 0;
};

// The number of inheritance groups of an object kind (11, 37, 13); 0 outside.
int32_t InheritGroupCount(int32_t nObjectKind);

// The project's options.
extern ProjectOptionData ProjectOptions;
