// Lines of the commands that show or play something: animation set and animation
// (kinds 26, 27), effects (28 to 30), picture (31), screen colour (32), background
// (33), sound and music (34, 35).
#include <cstdint>
#include <limits>

#include "datamodel/DatabaseSet.h"
#include "datamodel/FlowVocabulary.h"
#include "editor/commands/CommandLineParts.h"
#include "editor/commands/CommandLineRules.h"

namespace {

// This is a running cap on an animation's total time, not a final clamp: with frame times 5000,
// 6000 and 100 the sum goes 5000, 9999, 9999.
const int64_t ANIME_TIME_CAP = 9999;
// Parameter 1 of a character or screen effect: 2 runs it there and back, twice as long.
const int32_t PLAY_MODE_BACK_AND_FORTH = 2;

// Times are added up wide and shown as the 32-bit value they come to.
int32_t ClampToInt32(int64_t nValue)
{
    // A total outside the 32-bit range is shown as the nearest end of that range instead of
    // wrapping around.
    if (nValue > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (nValue < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(nValue);
}

// "P-0 ◆": the time column of the erasing forms of the effect and picture commands.
void AppendEraseColumn(StringEx& strLine)
{
    AppendFormatString(strLine, "P-0");
    AppendCommandSeparator(strLine);
}

int32_t AnimeTime(int32_t nAnime)
{
    const CheckedVector<AnimeRecord>& anime = ProjectDatabases.m_cgAnime;
    // An animation index outside the Anime database shows a time of 0 instead of reading outside
    // the table.
    if (!IsTableRow(nAnime, anime.Count())) return 0;
    int64_t nSum = 0;
    for (const AnimeFrameRecord& frame : anime[nAnime].m_cgFrame) {
        nSum += frame.m_nTime;
        // The cap is checked after every frame, so the running sum never stays above 9999.
        if (nSum > ANIME_TIME_CAP) nSum = ANIME_TIME_CAP;
    }
    return ClampToInt32(nSum);
}

int32_t EffectTime(int32_t nEffect)
{
    const CheckedVector<EffectRecord>& effects = ProjectDatabases.m_cgEffect;
    if (!IsTableRow(nEffect, effects.Count())) return 0;
    int64_t nSum = 0;
    // Effect frames are summed without a cap; only the 32-bit clamp limits the total.
    for (const EffectFrameRecord& frame : effects[nEffect].m_cgFrame) nSum += frame.m_nTime;
    return ClampToInt32(nSum);
}

// The run time of a character or screen effect is its first parameter.
template <class T>
void AppendParamEffectTime(StringEx& strLine, const CommandRecord& cmd, const CheckedVector<T>& effects)
{
    const int32_t nEffect = CommandParam(cmd, 0);
    // The time is the effect record's first parameter, or 0 for an index outside the list.
    // Back-and-forth play doubles it (30 shows as 60), and the doubling is done in 64 bits before
    // clamping.
    int64_t nTime = IsTableRow(nEffect, effects.Count()) ? effects[nEffect].m_nParam[0] : 0;
    if (CommandParam(cmd, 1) == PLAY_MODE_BACK_AND_FORTH) nTime *= 2;
    FormatCommandTime(strLine, cmd, ClampToInt32(nTime));
}

template <class T>
void AppendParamEffectTail(StringEx& strLine, const CommandRecord& cmd, const CheckedVector<T>& effects)
{
    const int32_t nEffect = CommandParam(cmd, 0);
    // Entry 0 means no effect, so only "なし" is shown and the mode and loop texts are skipped.
    if (nEffect == 0) {
        AppendFormatString(strLine, " なし");
        return;
    }
    AppendFormatString(strLine, " %s", RecordNameAt(effects, nEffect));
    const int32_t nMode = CommandParam(cmd, 1);
    // Mode 0 adds no text; any other mode is named by its row in EffectPlayModeNames.
    if (nMode != 0) AppendFormatString(strLine, " %s", RowText(EffectPlayModeNames, nMode));
    // Any non-zero parameter 2 adds the loop marker.
    if (CommandParam(cmd, 2) != 0) AppendFormatString(strLine, " ループ実行");
}

template <class T>
void AppendDatabaseName(StringEx& strLine, const CommandRecord& cmd, const CheckedVector<T>& list)
{
    AppendFormatString(strLine, " %s", RecordNameAt(list, CommandParam(cmd, 0)));
}

// The effect and the picture commands erase what they show when they name entry 0.
template <class T>
void AppendShownOrErased(StringEx& strLine, const CommandRecord& cmd, const CheckedVector<T>& list,
                         const char* szErase)
{
    // The erase texts the callers pass begin with their own space, so they line up with the " %s"
    // of a shown name.
    if (CommandParam(cmd, 0) == 0) {
        AppendFormatString(strLine, "%s", szErase);
    } else {
        AppendDatabaseName(strLine, cmd, list);
    }
}

}  // namespace

void AnimeSetTail(StringEx& strLine, const CommandRecord& cmd)
{
    AppendDatabaseName(strLine, cmd, ProjectDatabases.m_cgAnimeSet);
}

void AnimeTimeColumn(StringEx& strLine, const CommandRecord& cmd)
{
    // The column shows the capped frame total of the animation named by parameter 0, with P- in
    // front when the command runs in parallel.
    FormatCommandTime(strLine, cmd, AnimeTime(CommandParam(cmd, 0)));
}

void AnimeTail(StringEx& strLine, const CommandRecord& cmd)
{
    AppendDatabaseName(strLine, cmd, ProjectDatabases.m_cgAnime);
}

void EffectTimeColumn(StringEx& strLine, const CommandRecord& cmd)
{
    const int32_t nEffect = CommandParam(cmd, 0);
    // The erasing form shows the fixed "P-0 ◆" column whether or not the command runs in parallel.
    if (nEffect == 0) {
        AppendEraseColumn(strLine);
    } else {
        FormatCommandTime(strLine, cmd, EffectTime(nEffect));
    }
}

void EffectTail(StringEx& strLine, const CommandRecord& cmd)
{
    AppendShownOrErased(strLine, cmd, ProjectDatabases.m_cgEffect, " エフェクトの消去");
}

void CharaEffectTimeColumn(StringEx& strLine, const CommandRecord& cmd)
{
    AppendParamEffectTime(strLine, cmd, ProjectDatabases.m_cgCharaEffect);
}

void CharaEffectTail(StringEx& strLine, const CommandRecord& cmd)
{
    AppendParamEffectTail(strLine, cmd, ProjectDatabases.m_cgCharaEffect);
}

void ScrEffectTimeColumn(StringEx& strLine, const CommandRecord& cmd)
{
    AppendParamEffectTime(strLine, cmd, ProjectDatabases.m_cgScrEffect);
}

void ScrEffectTail(StringEx& strLine, const CommandRecord& cmd)
{
    AppendParamEffectTail(strLine, cmd, ProjectDatabases.m_cgScrEffect);
}

void PictureTimeColumn(StringEx& strLine, const CommandRecord& cmd)
{
    if (CommandParam(cmd, 0) == 0) {
        AppendEraseColumn(strLine);
    } else {
        // A shown picture's duration column is built from parameters 8 and 9.
        AppendShowDurationColumn(strLine, cmd, CommandParam(cmd, 8), CommandParam(cmd, 9));
    }
}

void PictureTail(StringEx& strLine, const CommandRecord& cmd)
{
    AppendShownOrErased(strLine, cmd, ProjectDatabases.m_cgPicture, " ピクチャーの消去");
}

// "画面の色を変更": parameters 0..3 the colour and its strength, 4 back to normal, 5
// the time, 6 flashing, 7 how many flashes.
void ScreenColourTimeColumn(StringEx& strLine, const CommandRecord& cmd)
{
    int64_t nTime = CommandParam(cmd, 5);
    // With flashing on, the time is multiplied by the flash count: time 10 with 3 flashes shows
    // 30. The product is taken in 64 bits and then clamped.
    if (CommandParam(cmd, 6) != 0) nTime *= CommandParam(cmd, 7);
    FormatCommandTime(strLine, cmd, ClampToInt32(nTime));
}

void ScreenColourTail(StringEx& strLine, const CommandRecord& cmd)
{
    // A return to normal shows only " 元に戻す"; the colour, strength and flash count are left out.
    if (CommandParam(cmd, 4) != 0) {
        AppendFormatString(strLine, " 元に戻す");
        return;
    }
    AppendFormatString(strLine, " R%d G%d B%d %d%%", CommandParam(cmd, 0), CommandParam(cmd, 1), CommandParam(cmd, 2),
                       CommandParam(cmd, 3));
    // The flash count appears only when flashing is on, matching the time column above.
    if (CommandParam(cmd, 6) != 0) AppendFormatString(strLine, " 瞬間表示 × %d", CommandParam(cmd, 7));
}

void BackgroundTail(StringEx& strLine, const CommandRecord& cmd)
{
    // Parameter 0 is printed as a plain number, not looked up, and parameter 1 picks the row of
    // BackgroundShowNames.
    AppendFormatString(strLine, " %d番 を %s", CommandParam(cmd, 0),
                       RowText(BackgroundShowNames, CommandParam(cmd, 1)));
}

void SoundTail(StringEx& strLine, const CommandRecord& cmd)
{
    // Parameter 0 is the row in the Sound database whose name is shown.
    AppendDatabaseName(strLine, cmd, ProjectDatabases.m_cgSound);
}

void BgmTail(StringEx& strLine, const CommandRecord& cmd)
{
    AppendDatabaseName(strLine, cmd, ProjectDatabases.m_cgBgm);
}
