// Lines of the commands that make objects or hand one over: shot, sword, the three
// summons (kinds 11 to 15) and the item acquisition (kind 24).
#include "datamodel/DatabaseSet.h"
#include "datamodel/MoveVocabulary.h"
#include "datamodel/PaletteSizes.h"
#include "datamodel/ShotVocabulary.h"
#include "editor/commands/CommandLineParts.h"
#include "editor/commands/CommandLineRules.h"

namespace {

// cEdShot::m_summonType of the block summon: summon, erase, summon or erase.
const int8_t BLOCK_SUMMON_ERASE = 1;
const int8_t BLOCK_SUMMON_OR_ERASE = 2;

void AppendSummoned(StringEx& strLine, const CommandRecord& cmd, int32_t nObjectKind)
{
    const cEdShot& shot = CommandShot(cmd);
    AppendNumberedName(strLine, shot.m_summonIndex,
                       PaletteEntryName(nObjectKind, shot.m_summonPaletteKind, shot.m_summonIndex));
}

}  // namespace

void ShotTail(StringEx& strLine, const CommandRecord& cmd)
{
    const cEdShot& shot = CommandShot(cmd);
    AppendFormatString(strLine, " %s 数%d(%d)", RowText(ShotFormationNames, shot.m_formation), shot.m_count,
                       shot.m_clones);
    AppendFormatString(strLine, " %s", RowText(MoveDirectionNames, shot.m_direction));
    if (shot.m_angle != 0) AppendFormatString(strLine, "%d", shot.m_angle);
    AppendFormatString(strLine, " 速%d 威%d %s", shot.m_speed, shot.m_power,
                       RowText(ShotMoveTypeNames, shot.m_moveType));
}

void SwordTail(StringEx& strLine, const CommandRecord& cmd)
{
    // The sword keeps its sword type in the shot block's movement type.
    const cEdShot& shot = CommandShot(cmd);
    AppendFormatString(strLine, " %s 威%d", RecordNameAt(ProjectDatabases.m_cgSwordType, shot.m_moveType),
                       shot.m_power);
}

void BlockSummonTail(StringEx& strLine, const CommandRecord& cmd)
{
    const int8_t cType = CommandShot(cmd).m_summonType;
    if (cType == BLOCK_SUMMON_ERASE) {
        AppendFormatString(strLine, " ブロックを消す");
    } else if (cType == 0 || cType == BLOCK_SUMMON_OR_ERASE) {
        AppendSummoned(strLine, cmd, PALETTE_BLOCK);
    }
}

void CharaSummonTail(StringEx& strLine, const CommandRecord& cmd)
{
    AppendSummoned(strLine, cmd, PALETTE_CHARA);
}

void ItemSummonTail(StringEx& strLine, const CommandRecord& cmd)
{
    AppendSummoned(strLine, cmd, PALETTE_ITEM);
}

void GetItemTail(StringEx& strLine, const CommandRecord& cmd)
{
    const int32_t nIndex = CommandParam(cmd, 1);
    AppendNumberedName(strLine, nIndex, PaletteEntryName(PALETTE_ITEM, CommandParam(cmd, 0), nIndex));
}
