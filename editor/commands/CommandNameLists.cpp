/*
 * Fills the command dialogs' name lists by handing a project database or variable table to the
 * shared numbered-list builders. The Anime and Sound lists use the builder that adds a leading
 * caption; the common and stage variable lists use the builder that skips the first entry.
 */
#include "editor/commands/CommandNameLists.h"

#include "datamodel/DatabaseSet.h"
#include "datamodel/GValInfo.h"
#include "datamodel/StageData.h"
#include "editor/controls/NumberedNames.h"

namespace {
const char* const NONE_CAPTION = "なし";
const int32_t DATABASE_DIGITS = 2;
}  // namespace

void BuildAnimeNamesWithNone(CheckedVector<StringEx>* lpOut)
{
    BuildNumberedNameList(lpOut, &ProjectDatabases.m_cgAnime, NONE_CAPTION, 0, DATABASE_DIGITS, 0);
}

void BuildSoundNamesWithNone(CheckedVector<StringEx>* lpOut)
{
    BuildNumberedNameList(lpOut, &ProjectDatabases.m_cgSound, NONE_CAPTION, 0, DATABASE_DIGITS, 0);
}

void BuildCommonVariableNames(CheckedVector<StringEx>* lpOut)
{
    BuildNumberedNameListSkipFirst(lpOut, &GValInfo);
}

void BuildStageVariableNames(CheckedVector<StringEx>* lpOut)
{
    BuildNumberedNameListSkipFirst(lpOut, &OpenStage.m_cgStageVar);
}
