#pragma once
// What the drivers of the project files share: the project state every reader
// expects (reset before each input, so an input reads the same whatever came
// before it), seeds written by the data model's own writers, and rich records
// (flows with conditions, key conditions and commands with both parameter blocks)
// that reach the deep parts of the readers.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "datamodel/CommandKinds.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/FlowRecord.h"
#include "datamodel/PaletteData.h"
#include "datamodel/PaletteSizes.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"
#include "datamodel/cEdBlock.h"
#include "datamodel/cEdChara.h"
#include "datamodel/cEdItem.h"
#include "library/core/SerializableRecord.h"
#include "tools/fuzz/FuzzHarness.h"
#include "tools/fuzz/FuzzMutator.h"

namespace ksfuzz {

typedef std::vector<uint8_t> Bytes;

// The project as a freshly started Editor holds it: current data version, default
// databases, palettes, options and an open stage without a file.
inline void ResetProject()
{
    SetDataVersion(DATA_VERSION, 0);
    SetTestPlayOnlyRemoval(0);
    ProjectDatabases.SetDefaults();
    ProjectCommonPalette.SetDefaults();
    ProjectOptions.SetDefaults();
    OpenStage.SetDefaults();
    OpenStage.m_strPath.clear();
    ForgetPaletteSizes();
}

// The input's bytes: the drivers read them once and give them to the readers in
// memory (a file opened per reader costs more than the reading under Wine).
inline Bytes ReadInput(const char* szPath)
{
    Bytes bytes;
    FILE* fp = fopen(szPath, "rb");
    if (!fp) return bytes;
    uint8_t buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, fp)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    fclose(fp);
    return bytes;
}

// The record file the record's own Save writes.
inline Bytes Saved(SerializableRecord& record)
{
    Bytes bytes;
    record.SaveToBuffer(bytes);
    return bytes;
}

// A file of a valid layout read as if an older version had written it: the reader
// then takes the older field lists and migrations.
inline void AddSeedWithVersions(std::vector<Bytes>& seeds, const Bytes& valid, std::initializer_list<int32_t> versions)
{
    if (valid.size() < 4) return;
    seeds.push_back(valid);
    for (int32_t nVersion : versions) {
        Bytes b = valid;
        PutInt32(b, 0, nVersion);
        seeds.push_back(b);
    }
}

inline ConditionRecord RichCondition(int8_t nKind)
{
    ConditionRecord c;
    c.m_kind = nKind;
    c.m_value = 12;
    c.m_leftVar = 3;
    return c;
}

inline CommandRecord Command(int8_t nFamily, int8_t nKind)
{
    CommandRecord c;
    c.m_family = nFamily;
    c.m_kind = nKind;
    c.m_text = "メッセージ\r\n二行目";
    c.m_time = 10;
    c.Validate();
    for (size_t i = 0; i < c.m_params.size(); ++i) c.m_params[static_cast<int32_t>(i)] = static_cast<int32_t>(i + 1);
    return c;
}

// A flow with every part: conditions, a key condition, and commands with a move
// block, a shot block, a message and a status change.
inline FlowRecord RichFlow(int8_t nTrigger)
{
    FlowRecord f;
    f.m_trigger = nTrigger;
    f.m_id = 2;
    f.m_conditions.push_back(RichCondition(4));
    f.m_conditions.push_back(RichCondition(7));
    KeyConditionRecord key;
    key.m_keys.assign(12, 1);
    key.m_holdFrom = 1;
    key.m_holdTo = 20;
    f.m_keyConditions.push_back(key);
    CommandRecord move = Command(0, CMD_MOVE_STRAIGHT);
    move.ResetMove();
    f.m_commands.push_back(move);
    CommandRecord shot = Command(0, CMD_SHOT);
    shot.ResetShot();
    f.m_commands.push_back(shot);
    f.m_commands.push_back(Command(0, CMD_SWORD));
    f.m_commands.push_back(Command(0, CMD_MESSAGE));
    f.m_commands.push_back(Command(0, CMD_STATUS));
    return f;
}

inline cEdBlock RichBlock()
{
    cEdBlock b;
    b.m_nGraphicNo = 3;
    b.m_strName = "壁";
    b.m_cgAppearCond.push_back(RichCondition(1));
    return b;
}

inline cEdChara RichChara(int8_t nControl)
{
    cEdChara c;
    c.m_nGraphicNo = 5;
    c.m_cControl = nControl;
    c.m_strName = "敵キャラ";
    c.m_cgAppearCond.push_back(RichCondition(5));
    c.m_cgFlow.push_back(RichFlow(0));
    c.m_cgFlow.push_back(RichFlow(11));
    return c;
}

inline cEdItem RichItem()
{
    cEdItem t;
    t.m_nGraphicNo = 4;
    t.m_strName = "コイン";
    t.m_cgAppearCond.push_back(RichCondition(2));
    CommandRecord change = Command(COMMAND_FAMILY_ITEM, static_cast<int8_t>(ITEM_CMD_FLOW_CHANGE));
    change.m_flows.push_back(RichFlow(12));
    t.m_cgCommand.push_back(change);
    t.m_cgCommand.push_back(Command(COMMAND_FAMILY_ITEM, 5));
    return t;
}

// An accepted record must save and read back.
template <class T>
void CheckReadsBack(T& loaded)
{
    Bytes bytes;
    if (!loaded.SaveToBuffer(bytes)) FuzzFault("an accepted file does not save");
    T again;
    if (!again.LoadFromBuffer(bytes)) FuzzFault("an accepted file does not read back");
}

}  // namespace ksfuzz
