#pragma once
// The name lists that several families of command dialogs show (CommandLocals.h):
// the Anime and Sound databases led by "なし" (list position = database index, two
// digits), and the common and stage variables from variable 1 (list position + 1 =
// variable number, three digits).
#include "library/core/CheckedContainers.h"
#include "library/core/StringEx.h"

void BuildAnimeNamesWithNone(CheckedVector<StringEx>* lpOut);
void BuildSoundNamesWithNone(CheckedVector<StringEx>* lpOut);
void BuildCommonVariableNames(CheckedVector<StringEx>* lpOut);
void BuildStageVariableNames(CheckedVector<StringEx>* lpOut);
