/*
 * Binds the game-system settings sheet's controls to fields of one SystemData record through six
 * FieldRow tables, one per page. Control numbers live in exported tables indexed by play mode,
 * stock pair, sound, music, status item, menu row and ini row. Small row builders pair each number
 * with a FieldRef, and macros expand those builders in sequence. A FieldRef carries an accessor,
 * an index and a field type. The accessors here find the field in the bound record at run time and
 * return null when the record is absent or the entry is missing.
 */
#include "editor/shell/SystemSettingsFields.h"

#include "datamodel/SystemOptionTables.h"
#include "editor/shell/SystemSettingsIds.h"

// Indexed by the GAME_* play mode. wRanking[0] is the ranking-on check and wRanking[1 + k] is the
// check for kind k, the order RankingOnRow and RankingKindRow rely on.
const PlayModeIds PlayModeControls[PLAY_MODE_COUNT] = {
    {IDC_SYS_STORY_LIVES, IDC_SYS_STORY_LIVES_SPIN, IDC_SYS_STORY_INFINITE,
     {IDC_SYS_STORY_RANKING, 1326, 1323, 1324, 1350, 1351}},
    {IDC_SYS_CHALLENGE_LIVES, IDC_SYS_CHALLENGE_LIVES_SPIN, IDC_SYS_CHALLENGE_INFINITE,
     {IDC_SYS_CHALLENGE_RANKING, 1332, 1333, 1334, 1352, 1353}},
    {IDC_SYS_FREE_LIVES, IDC_SYS_FREE_LIVES_SPIN, IDC_SYS_FREE_INFINITE,
     {IDC_SYS_FREE_RANKING, 1339, 1340, 1341, 1354, 1355}},
};

// Entry i is stock pair i's check. The pair's reset check is not listed because its number is
// computed as IDC_SYS_STOCK_RESET + i. The 25 entries match the 25 pairs that SystemStockRows
// expands.
const WORD StockTargetIds[STOCK_TARGET_COUNT] = {
    1327, 1328, 1329, 1330, 1331, 1332, 1333, 1334, 1335, 1336, 1337, 1338, 1339,
    1340, 1341, 1342, 1343, 1344, 1345, 1346, 1347, 1348, 1408, 1416, 1417,
};

// One row per system sound, 17 in all, matching the SoundRow entries in SystemStockRows. Only
// wEdit is bound in this file.
const SoundRowIds SystemSoundControls[SYSTEM_SOUND_COUNT] = {
    {1355, 1356, 1357}, {1358, 1359, 1360}, {1361, 1362, 1363}, {1364, 1365, 1366}, {1367, 1368, 1369},
    {1370, 1371, 1372}, {1373, 1374, 1375}, {1376, 1377, 1378}, {1379, 1380, 1381}, {1382, 1383, 1384},
    {1385, 1386, 1387}, {1388, 1389, 1390}, {1391, 1392, 1393}, {1394, 1395, 1396}, {1397, 1398, 1399},
    {1400, 1401, 1402}, {1405, 1406, 1407},
};

// Only wCombo and wLoop are bound here, and wPlay is not referenced in this file.
const MusicRowIds MenuMusicControls[MENU_BGM_COUNT] = {
    {1349, 1350, 1453}, {1352, 1351, 1454}, {1354, 1353, 1455}, {1404, 1403, 1456},
};

// Each item binds either wDigits with its spin or wNumber, chosen per item in SystemStatusRows;
// the other slot holds 0.
const StatusItemIds StatusItemControls[STATUS_ITEM_COUNT] = {
    {1358, 1359, 1002, 1360, 1373, 0},
    {1361, 1362, 1003, 1363, 1323, 0},
    {1364, 1365, 1004, 0, 0, 1369},
    {1367, 1368, 1005, 0, 0, 1391},
    {1370, 1371, 1006, 1372, 1326, 0},
};

// The title menu, the world-map menu, the option menu, each in its item order.
const MenuRowIds MenuRowControls[MENU_ROW_COUNT] = {
    {1374, 1007}, {1375, 1008}, {1376, 1009}, {1377, 1010}, {1378, 1011}, {1379, 1012}, {1383, 1016},
    {1380, 1013}, {1381, 1014}, {1382, 1015}, {1390, 1023},
    {1384, 1017}, {1385, 1018}, {1386, 1019}, {1387, 1020}, {1388, 1021}, {1389, 1022},
};

// Rows 0 to 4 have a number edit and row 5 a text edit, as SystemIniRows binds them; 0 marks the
// control a row lacks.
const IniRowIds IniRowControls[INI_KEY_COUNT] = {
    {1418, 1423, 1424, 0}, {1419, 1426, 1427, 0}, {1420, 1428, 1429, 0},
    {1421, 1430, 1431, 0}, {1422, 1425, 1434, 0}, {1432, 0, 0, 1433},
};

namespace {
using F = FieldsOf<SystemData>;
using FS = FieldsOf<SystemData, SystemStockLocals>;

// Member M of element i of the record's vector V (nowhere past its end).
template <auto V, auto M>
void* EntryMemberAt(const FieldBindTarget& t, int32_t i)
{
    // Null for a missing record or an index outside the vector, so a row past the vector's current
    // size binds nothing. For example, with three rankings, index 3 returns null.
    if (!t.lpRecord) return nullptr;
    auto& v = static_cast<SystemData*>(t.lpRecord)->*V;
    if (i < 0 || i >= static_cast<int32_t>(v.size())) return nullptr;
    return &(v[i].*M);
}
template <auto V, auto M>
constexpr FieldRef EntryMember(int32_t i)
{
    using T = typename field_detail::MemberOf<decltype(M)>::Type;
    // The member's type picks the field type, so the row's conversion follows the data member
    // without being spelled out.
    return FieldRef{&EntryMemberAt<V, M>, i, FieldTypeFor<T>()};
}

// Kind k of the rankings of mode m, at index m * RANKING_KIND_COUNT + k.
void* RankingKindAt(const FieldBindTarget& t, int32_t nIndex)
{
    if (!t.lpRecord) return nullptr;
    SystemData& data = *static_cast<SystemData*>(t.lpRecord);
    // Unpacks the flat index: with five kinds, index 13 is mode 13 / 5 = 2 and kind 13 % 5 = 3.
    // RankingKindRow packs the index the same way.
    const int32_t nMode = nIndex / RANKING_KIND_COUNT, nKind = nIndex % RANKING_KIND_COUNT;
    if (nMode < 0 || nMode >= static_cast<int32_t>(data.m_cgRankings.size())) return nullptr;
    CheckedVector<int8_t>& kinds = data.m_cgRankings[nMode].m_cgKinds;
    return nKind < static_cast<int32_t>(kinds.size()) ? &kinds[nKind] : nullptr;
}

// A System.ini row's default: the number for a row of kind 0, the text for kind 1;
// the other control of the row binds nothing.
IniKeyEntry* IniEntry(const FieldBindTarget& t, int32_t i, int32_t nKind)
{
    if (!t.lpRecord) return nullptr;
    SystemData& data = *static_cast<SystemData*>(t.lpRecord);
    if (i < 0 || i >= static_cast<int32_t>(data.m_cgIniKeys.size())) return nullptr;
    IniKeyEntry& entry = data.m_cgIniKeys[i];
    // A kind mismatch returns null, so the number accessor yields nothing for a text entry and the
    // text accessor nothing for a number entry.
    return entry.m_nKind == nKind ? &entry : nullptr;
}
void* IniNumberAt(const FieldBindTarget& t, int32_t i)
{
    IniKeyEntry* lpEntry = IniEntry(t, i, INI_KEY_NUMBER);
    return lpEntry ? &lpEntry->m_nDefault : nullptr;
}
void* IniTextAt(const FieldBindTarget& t, int32_t i)
{
    IniKeyEntry* lpEntry = IniEntry(t, i, INI_KEY_TEXT);
    return lpEntry ? &lpEntry->m_strDefault : nullptr;
}

// Page 1: single members of SystemData, one row per control.
const FieldRow SystemGeneralRows[] = {
    TextRow(IDC_SYS_TITLE, F::Member<&SystemData::m_strGameTitle>(), 30, 1),
    CheckRow(IDC_SYS_HIDE_ON_PAUSE, F::Member<&SystemData::m_bHideObjectsOnPause>()),
    CheckRow(IDC_SYS_SYMBOL_IMAGES, F::Member<&SystemData::m_bSymbolImages>()),
    ComboRow(IDC_SYS_FONT, F::Member<&SystemData::m_nFont>(), FontFaceTable),
    CheckRow(IDC_SYS_EVEN_SPACING, F::Member<&SystemData::m_bEvenCharSpacing>()),
    CheckRow(IDC_SYS_STATUS_DEATH, F::Member<&SystemData::m_bStatusDeathEffect>()),
    CheckRow(IDC_SYS_EXTRA_LIFE, F::Member<&SystemData::m_bExtraLifeOnClear>()),
    ValueRow(IDC_SYS_EXTRA_LIFE_SCORE, F::Member<&SystemData::m_nExtraLifeScore>(), 1, 999999,
             IDC_SYS_EXTRA_LIFE_SCORE_SPIN),
    CheckRow(IDC_SYS_TEST_FLOWS, F::Member<&SystemData::m_bTestFlowsAlways>()),
    CheckRow(IDC_SYS_REPLAY_KEYS, F::Member<&SystemData::m_bReplaySaveKeys>()),
    CheckRow(IDC_SYS_OLD_CHASE, F::Member<&SystemData::m_bOldAutoScrollChase>()),
    CheckRow(IDC_SYS_OLD_GIANT_FLY, F::Member<&SystemData::m_bOldGiantFlyStart>()),
    CheckRow(IDC_SYS_INVINCIBLE_EFFECT, F::Member<&SystemData::m_bInvincibleEffect>()),
    CheckRow(IDC_SYS_COLOUR_CYCLE, F::Member<&SystemData::m_bColourCycle8Bit>()),
};

FieldRow LivesRow(int32_t m)
{
    // m indexes both PlayModeControls and m_cgStartLives, so a GAME_* value must stay below
    // PLAY_MODE_COUNT.
    return ValueRow(PlayModeControls[m].wLives, F::Element<&SystemData::m_cgStartLives>(m), 1, 99,
                    PlayModeControls[m].wLivesSpin);
}
FieldRow InfiniteRow(int32_t m)
{
    return CheckRow(PlayModeControls[m].wInfinite, F::Element<&SystemData::m_cgInfiniteLives>(m));
}
FieldRow RankingOnRow(int32_t m)
{
    return CheckRow(PlayModeControls[m].wRanking[0],
                    EntryMember<&SystemData::m_cgRankings, &RankingFlagsEntry::m_bEnabled>(m));
}
FieldRow RankingKindRow(int32_t m, int32_t k)
{
    // FIELD_INT8 is given by hand because RankingKindAt returns an element of the int8_t kinds
    // vector.
    return CheckRow(PlayModeControls[m].wRanking[1 + k], FieldRef{&RankingKindAt, m * RANKING_KIND_COUNT + k, FIELD_INT8});
}
// Six rows per mode: the on check, then kinds 0 to 4 in wRanking order.
#define KS_RANKING(m) RankingOnRow(m), RankingKindRow(m, 0), RankingKindRow(m, 1), RankingKindRow(m, 2), \
    RankingKindRow(m, 3), RankingKindRow(m, 4)

// Page 2: story rows, challenge rows and free rows, then the test-play reset check.
const FieldRow SystemModesRows[] = {
    LivesRow(GAME_STORY),
    InfiniteRow(GAME_STORY),
    CheckRow(IDC_SYS_SHARE_LIVES, F::Member<&SystemData::m_bStoryShareLives>()),
    CheckRow(IDC_SYS_RETURN_TO_MAP, F::Member<&SystemData::m_bReturnToMapOnDeath>()),
    CheckRow(IDC_SYS_LIVES_ON_MAP, F::Member<&SystemData::m_bShowLivesOnMap>()),
    CheckRow(IDC_SYS_STORY_HIGH_SCORE, F::Member<&SystemData::m_bStoryHighScore>()),
    CheckRow(IDC_SYS_STORY_TOTAL_SCORE, F::Member<&SystemData::m_bStoryTotalScore>()),
    CheckRow(IDC_SYS_STORY_RESET_VARS, F::Member<&SystemData::m_bStoryResetVars>()),
    CheckRow(IDC_SYS_STORY_PAUSE_RETRY, F::Member<&SystemData::m_bStoryPauseRetry>()),
    KS_RANKING(GAME_STORY),
    LivesRow(GAME_CHALLENGE),
    InfiniteRow(GAME_CHALLENGE),
    ValueRow(IDC_SYS_WORLDS, F::Member<&SystemData::m_nChallengeWorlds>(), 1, 99, IDC_SYS_WORLDS_SPIN),
    CheckRow(IDC_SYS_ALL_WORLDS, F::Member<&SystemData::m_bAllWorldsOpen>()),
    CheckRow(IDC_SYS_CHALLENGE_HIGH_SCORE, F::Member<&SystemData::m_bChallengeHighScore>()),
    CheckRow(IDC_SYS_CHALLENGE_TOTAL_SCORE, F::Member<&SystemData::m_bChallengeTotalScore>()),
    CheckRow(IDC_SYS_CHALLENGE_RESET_VARS, F::Member<&SystemData::m_bChallengeResetVars>()),
    CheckRow(IDC_SYS_CHALLENGE_PAUSE_RETRY, F::Member<&SystemData::m_bChallengePauseRetry>()),
    KS_RANKING(GAME_CHALLENGE),
    LivesRow(GAME_FREE),
    InfiniteRow(GAME_FREE),
    CheckRow(IDC_SYS_FREE_RESET_VARS, F::Member<&SystemData::m_bFreeResetVars>()),
    KS_RANKING(GAME_FREE),
    CheckRow(IDC_SYS_TEST_RESET_VARS, F::Member<&SystemData::m_bTestPlayResetVars>()),
};
#undef KS_RANKING

// FS rows bind SystemStockLocals as well as SystemData, which MusicRow needs for its name list.
FieldRow StockRow(int32_t i)
{
    return CheckRow(StockTargetIds[i], FS::Element<&SystemData::m_cgStock>(i));
}
FieldRow StockResetRow(int32_t i)
{
    return CheckRow(static_cast<WORD>(IDC_SYS_STOCK_RESET + i), FS::Element<&SystemData::m_cgStockResetOnDeath>(i));
}
FieldRow SoundRow(int32_t i)
{
    return TextRow(SystemSoundControls[i].wEdit, FS::Element<&SystemData::m_cgSoundFiles>(i), MAX_PATH, 0);
}
FieldRow MusicRow(int32_t i)
{
    // The combo's items come from the page's own m_cgBgmNames list, not from SystemData, while the
    // combo is bound to m_cgMenuBgm[i].
    return ListComboRow(MenuMusicControls[i].wCombo, FS::Element<&SystemData::m_cgMenuBgm>(i),
                        FS::LocalList<&SystemStockLocals::m_cgBgmNames>());
}
FieldRow MusicLoopRow(int32_t i)
{
    return CheckRow(MenuMusicControls[i].wLoop, FS::Element<&SystemData::m_cgMenuBgmLoop>(i));
}
#define KS_PAIR(i) StockRow(i), StockResetRow(i)
// Each use expands five stock pairs, so the five uses in SystemStockRows give pairs 0 to 24.
#define KS_PAIRS5(i) KS_PAIR(i), KS_PAIR(i + 1), KS_PAIR(i + 2), KS_PAIR(i + 3), KS_PAIR(i + 4)
#define KS_SOUNDS4(i) SoundRow(i), SoundRow(i + 1), SoundRow(i + 2), SoundRow(i + 3)
#define KS_MUSIC(i) MusicRow(i), MusicLoopRow(i)

// Page 3: 25 stock pairs, 17 sounds (four groups of four plus sound 16), four music rows, then the
// colour mode and the three transparent-colour values.
const FieldRow SystemStockRows[] = {
    KS_PAIRS5(0), KS_PAIRS5(5), KS_PAIRS5(10), KS_PAIRS5(15), KS_PAIRS5(20),
    KS_SOUNDS4(0), KS_SOUNDS4(4), KS_SOUNDS4(8), KS_SOUNDS4(12), SoundRow(16),
    KS_MUSIC(0), KS_MUSIC(1), KS_MUSIC(2), KS_MUSIC(3),
    ComboRow(IDC_SYS_COLOUR_MODE, FS::Member<&SystemData::m_nBitmapMode>(), BitmapModeTable),
    ValueRow(IDC_SYS_TRANS_RED, FS::Member<&SystemData::m_cTransRed>(), 0, 255, IDC_SYS_TRANS_RED_SPIN),
    ValueRow(IDC_SYS_TRANS_GREEN, FS::Member<&SystemData::m_cTransGreen>(), 0, 255, IDC_SYS_TRANS_GREEN_SPIN),
    ValueRow(IDC_SYS_TRANS_BLUE, FS::Member<&SystemData::m_cTransBlue>(), 0, 255, IDC_SYS_TRANS_BLUE_SPIN),
};
#undef KS_PAIR
#undef KS_PAIRS5
#undef KS_SOUNDS4
#undef KS_MUSIC

// A status item: shown, symbol, caption (5 characters), and its digits or number check.
using StatusEntry = StatusItemEntry;
FieldRow StatusShownRow(int32_t i)
{
    // Status rows reach their entry through EntryMember, so an item index past m_cgStatusItems
    // binds nothing.
    return CheckRow(StatusItemControls[i].wShown, EntryMember<&SystemData::m_cgStatusItems, &StatusEntry::m_bShow>(i));
}
FieldRow StatusSymbolRow(int32_t i)
{
    return CheckRow(StatusItemControls[i].wSymbol,
                    EntryMember<&SystemData::m_cgStatusItems, &StatusEntry::m_bShowSymbol>(i));
}
FieldRow StatusCaptionRow(int32_t i)
{
    return TextRow(StatusItemControls[i].wCaption,
                   EntryMember<&SystemData::m_cgStatusItems, &StatusEntry::m_strCaption>(i), 5, 1);
}
FieldRow StatusDigitsRow(int32_t i, int32_t nMax)
{
    return ValueRow(StatusItemControls[i].wDigits, EntryMember<&SystemData::m_cgStatusItems, &StatusEntry::m_nDigits>(i),
                    1, nMax, StatusItemControls[i].wDigitsSpin);
}
FieldRow StatusNumberRow(int32_t i)
{
    return CheckRow(StatusItemControls[i].wNumber,
                    EntryMember<&SystemData::m_cgStatusItems, &StatusEntry::m_bShowValue>(i));
}
#define KS_STATUS(i) StatusShownRow(i), StatusSymbolRow(i), StatusCaptionRow(i)

// A menu row: offered, text (8 characters), from the menu's vector.
template <auto V>
FieldRow MenuOfferedRow(int32_t nRow, int32_t i)
{
    // nRow indexes MenuRowControls, which lists all three menus back to back, while i indexes the
    // menu's own vector. Map item 2 therefore uses control row TITLE_MENU_COUNT + 2 but element 2
    // of m_cgMapMenu.
    return CheckRow(MenuRowControls[nRow].wOffered, EntryMember<V, &SystemMenuItem::m_bEnabled>(i));
}
template <auto V>
FieldRow MenuTextRow(int32_t nRow, int32_t i)
{
    return TextRow(MenuRowControls[nRow].wText, EntryMember<V, &SystemMenuItem::m_strText>(i), 8, 1);
}
#define KS_TITLE_MENU(i) MenuOfferedRow<&SystemData::m_cgTitleMenu>(i, i), MenuTextRow<&SystemData::m_cgTitleMenu>(i, i)
#define KS_MAP_MENU(i)                                                       \
    MenuOfferedRow<&SystemData::m_cgMapMenu>(TITLE_MENU_COUNT + i, i), \
        MenuTextRow<&SystemData::m_cgMapMenu>(TITLE_MENU_COUNT + i, i)
#define KS_OPTION_MENU(i)                                                                        \
    MenuOfferedRow<&SystemData::m_cgOptionMenu>(TITLE_MENU_COUNT + MAP_MENU_COUNT + i, i), \
        MenuTextRow<&SystemData::m_cgOptionMenu>(TITLE_MENU_COUNT + MAP_MENU_COUNT + i, i)

// Page 4: each status item's shown, symbol and caption rows plus its digits or number row. Then
// come seven title, four map and six option menu rows, and finally the title-image check.
const FieldRow SystemStatusRows[] = {
    KS_STATUS(STATUS_WORLD_SCORE), StatusDigitsRow(STATUS_WORLD_SCORE, 9),
    KS_STATUS(STATUS_SCORE), StatusDigitsRow(STATUS_SCORE, 9),
    KS_STATUS(STATUS_HP), StatusNumberRow(STATUS_HP),
    KS_STATUS(STATUS_SP), StatusNumberRow(STATUS_SP),
    KS_STATUS(STATUS_LIVES), StatusDigitsRow(STATUS_LIVES, 2),
    KS_TITLE_MENU(0), KS_TITLE_MENU(1), KS_TITLE_MENU(2), KS_TITLE_MENU(3), KS_TITLE_MENU(4), KS_TITLE_MENU(5),
    KS_TITLE_MENU(6),
    KS_MAP_MENU(0), KS_MAP_MENU(1), KS_MAP_MENU(2), KS_MAP_MENU(3),
    KS_OPTION_MENU(0), KS_OPTION_MENU(1), KS_OPTION_MENU(2), KS_OPTION_MENU(3), KS_OPTION_MENU(4), KS_OPTION_MENU(5),
    CheckRow(IDC_SYS_TITLE_IMAGE, F::Member<&SystemData::m_bTitleImage>()),
};
#undef KS_STATUS
#undef KS_TITLE_MENU
#undef KS_MAP_MENU
#undef KS_OPTION_MENU

// The terms and their limits in characters.
constexpr int32_t TermLimit(int32_t i)
{
    // Limits by term index: 0 to 9 get 8, 16 gets 24, 24 and above get 16, and the rest get 12.
    // For example, term 20 gets 12 and term 26 gets 16.
    return i < 10 ? 8 : i == 16 ? 24 : i >= 24 ? 16 : 12;
}
FieldRow TermRow(int32_t i)
{
    // Term controls are numbered consecutively from IDC_SYS_TERM, one per element of m_cgTerms.
    return TextRow(static_cast<WORD>(IDC_SYS_TERM + i), F::Element<&SystemData::m_cgTerms>(i), TermLimit(i), 1);
}
#define KS_TERMS4(i) TermRow(i), TermRow(i + 1), TermRow(i + 2), TermRow(i + 3)

// Page 5: seven groups of four, covering terms 0 to 27.
const FieldRow SystemTermsRows[] = {
    KS_TERMS4(0), KS_TERMS4(4), KS_TERMS4(8), KS_TERMS4(12), KS_TERMS4(16), KS_TERMS4(20), KS_TERMS4(24),
};
#undef KS_TERMS4

FieldRow IniKeyRow(int32_t i)
{
    return TextRow(IniRowControls[i].wKey, EntryMember<&SystemData::m_cgIniKeys, &IniKeyEntry::m_strKey>(i), 64, 0);
}
FieldRow IniNumberRow(int32_t i)
{
    // Bound through IniNumberAt, so the edit reaches m_nDefault only while the entry is of the
    // number kind.
    return ValueRow(IniRowControls[i].wNumber, FieldRef{&IniNumberAt, i, FIELD_INT32}, 0, 99,
                    IniRowControls[i].wNumberSpin);
}
FieldRow IniTextRow(int32_t i)
{
    return TextRow(IniRowControls[i].wText, FieldRef{&IniTextAt, i, FIELD_STRING}, MAX_PATH, 0);
}

// Page 6: key and number for rows 0 to 4, then key and text for row 5.
const FieldRow SystemIniRows[] = {
    IniKeyRow(0), IniNumberRow(0), IniKeyRow(1), IniNumberRow(1), IniKeyRow(2), IniNumberRow(2),
    IniKeyRow(3), IniNumberRow(3), IniKeyRow(4), IniNumberRow(4), IniKeyRow(5), IniTextRow(5),
};
}  // namespace

const FieldTable<SystemData> SystemGeneralFields = TableOf<SystemData>(SystemGeneralRows);
const FieldTable<SystemData> SystemModesFields = TableOf<SystemData>(SystemModesRows);
// The stock table also carries SystemStockLocals, so binding this page needs the locals that hold
// the music name list.
const FieldTable<SystemData, SystemStockLocals> SystemStockFields =
    TableOf<SystemData, SystemStockLocals>(SystemStockRows);
const FieldTable<SystemData> SystemStatusFields = TableOf<SystemData>(SystemStatusRows);
const FieldTable<SystemData> SystemTermsFields = TableOf<SystemData>(SystemTermsRows);
const FieldTable<SystemData> SystemIniFields = TableOf<SystemData>(SystemIniRows);
