/*
 * Reads command parameters, blocks and project names with bounds checks, so bad stored values give
 * 0, a default block or "". Palette names are chosen by object kind and by common or stage
 * palette. Variable names are chosen by scope.
 */
#include "editor/commands/CommandLineParts.h"

#include "datamodel/GValInfo.h"
#include "datamodel/PaletteData.h"
#include "datamodel/PaletteSizes.h"
#include "datamodel/StageData.h"
#include "datamodel/VariableVocabulary.h"
#include "library/core/NumberFormat.h"

namespace {

const int32_t NUMBER_DIGITS = 3;

template <class T>
const char* PaletteName(const CheckedVector<T>& common, const CheckedVector<T>& stage, int32_t nWhich, int32_t nIndex)
{
    // An nWhich other than common or stage gives "".
    if (nWhich == PALETTE_COMMON) return RecordNameAt(common, nIndex);
    if (nWhich == PALETTE_STAGE) return RecordNameAt(stage, nIndex);
    return "";
}

}  // namespace

int32_t CommandParam(const CommandRecord& cmd, int32_t n)
{
    // A negative index or one at or past the count reads 0 rather than indexing out of range.
    return IsTableRow(n, cmd.m_params.Count()) ? cmd.m_params[n] : 0;
}

const cEdMove& CommandMove(const CommandRecord& cmd)
{
    // A function-local static default, so the returned reference stays valid after the call.
    static const cEdMove s_DefaultMove;
    return cmd.GetMove() ? *cmd.GetMove() : s_DefaultMove;
}

const cEdShot& CommandShot(const CommandRecord& cmd)
{
    static const cEdShot s_DefaultShot;
    return cmd.GetShot() ? *cmd.GetShot() : s_DefaultShot;
}

const char* PaletteEntryName(int32_t nObjectKind, int32_t nWhich, int32_t nIndex)
{
    const PaletteData& common = ProjectCommonPalette;
    switch (nObjectKind) {
    case PALETTE_BLOCK:
        return PaletteName(common.m_cgBlock, OpenStage.m_cgBlockPalette, nWhich, nIndex);
    case PALETTE_CHARA:
        return PaletteName(common.m_cgChara, OpenStage.m_cgCharaPalette, nWhich, nIndex);
    case PALETTE_ITEM:
        return PaletteName(common.m_cgItem, OpenStage.m_cgItemPalette, nWhich, nIndex);
    default:
        return "";
    }
}

const char* VariableName(int32_t nScope, int32_t nIndex)
{
    // Scope 0 reads the common variables and scope 1 the open stage's; any other scope gives "".
    if (nScope == 0) return RecordNameAt(GValInfo, nIndex);
    if (nScope == 1) return RecordNameAt(OpenStage.m_cgStageVar, nIndex);
    return "";
}

const char* CharaVariableName(int32_t nNumber)
{
    // The status dialogs store character variable n as n (list position + 1).
    if (nNumber <= 0) return "";
    // Number 1 reads row 0 of the table; 0 or a negative number gives "" before the table is
    // touched.
    return RowText(CharaVarNameTable, nNumber - 1);
}

void AppendNumberedName(StringEx& strOut, int32_t nIndex, const char* szName)
{
    StringEx strNumber;
    // With three digits, index 7 gives " 「007 name」".
    FormatZeroPadded(strNumber, nIndex, NUMBER_DIGITS);
    AppendFormatString(strOut, " 「%s %s」", strNumber.SafeCStr(), szName);
}
