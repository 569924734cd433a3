/*
 * Holds the project's system settings: a block of registered fixed fields followed by lists of
 * stock flags, status items, lives, rankings, terms, sounds, menu BGM, menus and INI keys. Read
 * fills a copy, which reads the fields and then the lists in a fixed order, requires the file to
 * end there, migrates an older version and fits every list's length before it replaces this
 * record. Write validates first, then writes every list regardless of version, in the order
 * ReadLists reads them. Validate takes each list's expected length and fill values from a
 * default-constructed record.
 */
#include "datamodel/SystemData.h"

#include "datamodel/DatabaseSet.h"
#include "datamodel/RecordList.h"
#include "datamodel/SystemOptionTables.h"
#include "datamodel/ValueList.h"
#include "datamodel/VocabularyTable.h"

// A global record built during static initialization with the values of SetDefaults.
SystemData ProjectSystemData;

// The stock targets in the index order of m_cgStock and m_cgStockResetOnDeath; for example, rows
// 11 and 12 (残りHP, 残りSP) are the two targets reset on death by default.
const char* const StockTargetNames[STOCK_TARGET_COUNT + 1] = {
    "グラフィック", "基本アニメセット", "Z座標", "透明", "キャラエフェクト", "向き固定", "飛行", "無敵",
    "巨大化", "オートスクロールとシンクロ", "視界", "残りHP", "残りSP", "最大HP", "最大SP",
    "体当たりの当たり判定範囲", "体当たりの威力", "体当たりの衝撃", "防御力", "衝撃耐性",
    "慣性移動時の止まりやすさ", "行動", "残り時間", "人数", "BGM", ""};

// One name for each entry of m_cgSoundFiles, which starts as empty paths.
const char* const SystemSoundNames[SYSTEM_SOUND_COUNT + 1] = {
    "カーソル移動", "決定", "キャンセル", "エラー", "メニュー呼出し", "セーブ", "ページ切り替え", "ダメージ",
    "主人公死亡", "敵死亡", "ブロックジャンプ", "メッセージ通知", "メッセージ進行", "警告カウント",
    "ステージクリア", "クリア後の1UP", "ランキング登録", ""};

// Besides the defaults of new projects, the migration steps take single entries from here by index
// to fill the terms that older files lack.
const char* const SystemTermDefaults[SYSTEM_TERM_COUNT] = {
    "ワールド", "ステージ", "スコア", "ハイスコア", "トータルスコア",
    "スコア", "残り時間", "クリア時間", "残りHP", "残りSP",
    "ステージに挑む", "やっぱりやめる",
    "セーブする", "やっぱりやめる",
    "オートセーブＯＮ", "オートセーブＯＦＦ", "保存先が不明です！一度は「セーブ」して下さい！",
    "タイトルへ戻る", "やっぱりやめる",
    "しゅうりょう", "つづける", "リトライ",
    "リトライ", "マップへ戻る",
    "Vキーでジャンルの切り替え", "スペースキーでタイトルへ戻る", "スペースキーで終了", "F3キーでランキングへ登録"};

namespace {
// The versions from which members and lists are stored.
const int32_t V_TEST_FLOWS = 113;
const int32_t V_TITLE_IMAGE = 157;
const int32_t V_SCORE_DISPLAY = 167;
const int32_t V_STOCK_16 = 168;
const int32_t V_AUTO_SAVE = 169;
const int32_t V_EVEN_SPACING = 170;
const int32_t V_RANKING_HP_SP = 181;
const int32_t V_REPLAY_KEYS = 184;
const int32_t V_EXTRA_LIFE_ON_CLEAR = 185;
const int32_t V_RANKINGS = 186;
const int32_t V_BITMAP_MODE = 187;
const int32_t V_RESET_VARS = 188;
const int32_t V_INFINITE_LIVES = 191;
const int32_t V_TEST_PLAY_RESET = 192;
const int32_t V_DEATH_MENU = 193;
const int32_t V_STOCK_14 = 201;
const int32_t V_BGM_LOOP = 202;
const int32_t V_FONT = 205;
const int32_t V_STOCK_9 = 210;
const int32_t V_OLD_AUTO_SCROLL = 214;
const int32_t V_RETIRED_FROM = 221;
const int32_t V_PAUSE_RETRY = 224;
const int32_t V_RETIRED_UNTIL = 259;
const int32_t V_OLD_GIANT_FLY = 261;
const int32_t V_STATUS_DEATH = 272;
const int32_t V_DIRECT3D_KEY = 286;
const int32_t V_INVINCIBLE_EFFECT = 287;
const int32_t V_COLOUR_CYCLE = 289;
const int32_t V_STOCK_RESET = 501;

// Indices into StockTargetNames of the targets that are on by default; for example, 13 and 14 are
// 最大HP and 最大SP.
const int32_t STOCK_DEFAULT_ON[] = {0, 1, 13, 14, 16, 17, 19, 20, 21};
const int32_t STOCK_RESET_DEFAULT_ON[] = {11, 12};
// The index of VSync among the INI keys once Direct3D stands first: it was 2 before the Direct3D
// key was inserted.
const int32_t INI_VSYNC = 3;  // after the Direct3D key

const char* const TITLE_MENU_TEXTS[TITLE_MENU_COUNT] = {
    "はじめから", "つづきから", "チャレンジ", "フリー", "リプレイ", "オプション", "しゅうりょう"};
const char* const MAP_MENU_TEXTS[MAP_MENU_COUNT] = {"セーブ", "オートセーブ", "もどる", "タイトルへ"};
const char* const OPTION_MENU_TEXTS[OPTION_MENU_COUNT] = {
    "カラー", "BGM", "SE", "ランキング登録", "ランキング登録名", "もどる"};

// Each menu gets exactly one item per text; Validate later fits stored menus to these lengths.
template <size_t N>
void SetMenu(CheckedVector<SystemMenuItem>& menu, const char* const (&texts)[N])
{
    menu.clear();
    for (const char* szText : texts) menu.push_back(SystemMenuItem(1, szText));
}

// Sizes the list to nCount zeros and sets the listed indices to 1; every index in pOn must be
// below nCount.
void SetFlags(CheckedVector<int8_t>& list, int32_t nCount, const int32_t* pOn, size_t nOn)
{
    list.assign(static_cast<size_t>(nCount), 0);
    for (size_t i = 0; i < nOn; ++i) list[pOn[i]] = 1;
}
}  // namespace

SystemData::SystemData()
{
    RegisterFields(DATA_VERSION);
    SetDefaults();
}

void SystemData::SetDefaults()
{
    Clear();
    m_strGameTitle.clear();
    // Nine targets are on by default (see STOCK_DEFAULT_ON), and only remaining HP and SP are
    // reset on death.
    SetFlags(m_cgStock, STOCK_TARGET_COUNT, STOCK_DEFAULT_ON, sizeof STOCK_DEFAULT_ON / sizeof STOCK_DEFAULT_ON[0]);
    SetFlags(m_cgStockResetOnDeath, STOCK_TARGET_COUNT, STOCK_RESET_DEFAULT_ON,
             sizeof STOCK_RESET_DEFAULT_ON / sizeof STOCK_RESET_DEFAULT_ON[0]);
    m_bExtraLifeOnClear = 0;
    m_nExtraLifeScore = 100;
    m_bHideObjectsOnPause = 1;
    m_bSymbolImages = 0;
    m_nFont = FONT_FACE_DEFAULT;
    m_bEvenCharSpacing = 0;
    m_bReplaySaveKeys = 1;
    m_bTestFlowsAlways = 0;
    m_cgStatusItems.clear();
    // Five items in status-window order; the two HP and SP items take 0 digits.
    m_cgStatusItems.push_back(StatusItemEntry(4, "スコア"));
    m_cgStatusItems.push_back(StatusItemEntry(3, "スコア"));
    m_cgStatusItems.push_back(StatusItemEntry(0, "HP"));
    m_cgStatusItems.push_back(StatusItemEntry(0, "SP"));
    m_cgStatusItems.push_back(StatusItemEntry(2, "人"));
    m_bTitleImage = 1;
    SetMenu(m_cgTitleMenu, TITLE_MENU_TEXTS);
    SetMenu(m_cgMapMenu, MAP_MENU_TEXTS);
    SetMenu(m_cgOptionMenu, OPTION_MENU_TEXTS);
    m_bStoryShareLives = 1;
    m_bReturnToMapOnDeath = 1;
    m_bShowLivesOnMap = 1;
    m_nChallengeWorlds = 40;
    m_bAllWorldsOpen = 1;
    // Four start-life counts, the last one 99; Validate keeps this list at four entries.
    m_cgStartLives.assign({5, 5, 5, 99});
    m_cgInfiniteLives.assign(GAME_TYPE_COUNT, 1);
    m_cgRankings.assign(GAME_TYPE_COUNT, RankingFlagsEntry());
    for (int32_t i = 0; i < GAME_TYPE_COUNT; ++i) m_cgRankings[i].SetAll(i < GAME_TYPE_COUNT - 1 ? 1 : 0);
    m_bStoryHighScore = m_bStoryTotalScore = m_bStoryResetVars = m_bStoryPauseRetry = 1;
    m_bChallengeHighScore = m_bChallengeTotalScore = m_bChallengeResetVars = m_bChallengePauseRetry = 1;
    m_bFreeResetVars = 1;
    m_bTestPlayResetVars = 0;
    m_nBitmapMode = 0;
    m_cTransRed = m_cTransGreen = m_cTransBlue = 0;
    m_cgSoundFiles.assign(SYSTEM_SOUND_COUNT, std::string());
    m_cgMenuBgm.assign(MENU_BGM_COUNT, 0);
    m_cgMenuBgmLoop.assign(MENU_BGM_COUNT, 1);
    m_cgTerms.assign(SystemTermDefaults, SystemTermDefaults + SYSTEM_TERM_COUNT);
    m_cgIniKeys.assign(INI_KEY_COUNT, IniKeyEntry());
    // Six keys in a fixed order; INI_VSYNC (3) must stay the index of VSync.
    m_cgIniKeys[0].SetNumber("Direct3D", 2);
    m_cgIniKeys[1].SetNumber("WindowMode", 0);
    m_cgIniKeys[2].SetNumber("Bpp", 0);
    m_cgIniKeys[3].SetNumber("VSync", 2);
    m_cgIniKeys[4].SetNumber("ShowFps", 1);
    m_cgIniKeys[5].SetText("FreeStage", "");
    // These are off for new projects; ApplyMigrations turns the old auto-scroll and giant-flight
    // switches on for files before 214 and 261.
    m_bOldAutoScrollChase = 0;
    m_bOldGiantFlyStart = 0;
    m_bStatusDeathEffect = 0;
    m_bInvincibleEffect = 0;
    m_bColourCycle8Bit = 0;
    m_nRetired = 0;
}

void SystemData::RegisterFields(int32_t nVersion)
{
    ClearFields();
    AddString(&m_strGameTitle, 1);
    // Each version check keeps a field out of the stream of files older than that field; the order
    // of the Add calls is the stream order.
    if (nVersion >= V_EXTRA_LIFE_ON_CLEAR) AddField4(&m_bExtraLifeOnClear, 1);
    AddField4(&m_nExtraLifeScore, 1);
    AddField4(&m_bHideObjectsOnPause, 1);
    AddField4(&m_bSymbolImages, 1);
    if (nVersion >= V_FONT) AddField4(&m_nFont, 1);
    if (nVersion >= V_EVEN_SPACING) AddField4(&m_bEvenCharSpacing, 1);
    if (nVersion >= V_TEST_FLOWS) AddField4(&m_bTestFlowsAlways, 1);
    if (nVersion >= V_REPLAY_KEYS) AddField4(&m_bReplaySaveKeys, 1);
    if (nVersion >= V_TITLE_IMAGE) AddField4(&m_bTitleImage, 1);
    AddField4(&m_bStoryShareLives, 1);
    if (nVersion >= V_INFINITE_LIVES) {
        AddField4(&m_bReturnToMapOnDeath, 1);
        AddField4(&m_bShowLivesOnMap, 1);
    }
    AddField4(&m_nChallengeWorlds, 1);
    AddField4(&m_bAllWorldsOpen, 1);
    if (nVersion >= V_SCORE_DISPLAY) {
        AddField4(&m_bStoryHighScore, 1);
        AddField4(&m_bStoryTotalScore, 1);
        if (nVersion >= V_RESET_VARS) AddField4(&m_bStoryResetVars, 1);
        if (nVersion >= V_PAUSE_RETRY) AddField4(&m_bStoryPauseRetry, 1);
        AddField4(&m_bChallengeHighScore, 1);
        AddField4(&m_bChallengeTotalScore, 1);
        if (nVersion >= V_RESET_VARS) {
            AddField4(&m_bChallengeResetVars, 1);
            if (nVersion >= V_PAUSE_RETRY) AddField4(&m_bChallengePauseRetry, 1);
            AddField4(&m_bFreeResetVars, 1);
        }
        if (nVersion >= V_TEST_PLAY_RESET) AddField4(&m_bTestPlayResetVars, 1);
    }
    if (nVersion >= V_BITMAP_MODE) {
        AddField4(&m_nBitmapMode, 1);
        // The transparent colour is stored as three single-byte fields.
        AddField1(&m_cTransRed, 1);
        AddField1(&m_cTransGreen, 1);
        AddField1(&m_cTransBlue, 1);
    }
    if (nVersion >= V_OLD_AUTO_SCROLL) AddField4(&m_bOldAutoScrollChase, 1);
    // Stored only by versions 221 to 259; ReadContents resets it to 0 after every read.
    if (nVersion >= V_RETIRED_FROM && nVersion <= V_RETIRED_UNTIL) AddField4(&m_nRetired, 1);
    if (nVersion >= V_OLD_GIANT_FLY) AddField4(&m_bOldGiantFlyStart, 1);
    if (nVersion >= V_STATUS_DEATH) AddField4(&m_bStatusDeathEffect, 1);
    if (nVersion >= V_INVINCIBLE_EFFECT) AddField4(&m_bInvincibleEffect, 1);
    if (nVersion >= V_COLOUR_CYCLE) AddField4(&m_bColourCycle8Bit, 1);
}

// Read into a copy first: a file that turns out damaged halfway leaves this record
// exactly as it was. Lists that an old file does not hold keep their elements.
bool SystemData::Read(RecordFile& file)
{
    SystemData read(*this);
    if (!read.ReadContents(file)) return false;
    *this = read;
    return true;
}

// System.dat holds this record alone, so bytes after its last list mean that a
// count was damaged.
bool SystemData::ReadContents(RecordFile& file)
{
    if (!SerializableRecord::Read(file)) return false;
    // The version the field read found decides which lists follow and which migration steps run.
    const int32_t nVersion = FileDataVersion;
    if (!ReadLists(file, nVersion)) return false;
    if (!file.AtEnd()) return file.Fail("bytes after the last list");
    // A retired value read from a 221..259 file does not outlive the read.
    m_nRetired = 0;
    // Migration runs before Validate, so the inserts work on the file's own list lengths and
    // Validate then only completes what is still short.
    if (nVersion < DATA_VERSION) ApplyMigrations(nVersion);
    Validate();
    return true;
}

bool SystemData::ReadLists(RecordFile& file, int32_t nVersion)
{
    if (!ReadValueList(m_cgStock, file)) return false;
    // Files before 501 hold no reset-on-death list; ApplyMigrations then switches every flag off.
    if (nVersion >= V_STOCK_RESET && !ReadValueList(m_cgStockResetOnDeath, file)) return false;
    m_cgStatusItems.clear();
    if (!ReadRecordList(m_cgStatusItems, file)) return false;
    if (!ReadValueList(m_cgStartLives, file)) return false;
    // Before 191 the list is absent, and the migration step sets it instead.
    if (nVersion >= V_INFINITE_LIVES && !ReadValueList(m_cgInfiniteLives, file)) return false;
    if (nVersion >= V_RANKINGS) {
        m_cgRankings.clear();
        if (!ReadRecordList(m_cgRankings, file)) return false;
    }
    if (!ReadStringList(m_cgTerms, file)) return false;
    if (!ReadStringList(m_cgSoundFiles, file)) return false;
    if (!ReadValueList(m_cgMenuBgm, file)) return false;
    if (nVersion >= V_BGM_LOOP && !ReadValueList(m_cgMenuBgmLoop, file)) return false;
    // Read in the order title, map, option, the same order Write uses.
    for (CheckedVector<SystemMenuItem>* pMenu : {&m_cgTitleMenu, &m_cgMapMenu, &m_cgOptionMenu}) {
        pMenu->clear();
        if (!ReadRecordList(*pMenu, file)) return false;
    }
    m_cgIniKeys.clear();
    // The INI keys are the last list, and ReadContents then demands that the file end here.
    return ReadRecordList(m_cgIniKeys, file);
}

bool SystemData::Write(RecordFile& file)
{
    // Validating first writes every list at the length of a default record.
    Validate();
    if (!SerializableRecord::Write(file)) return false;
    WriteValueList(m_cgStock, file);
    WriteValueList(m_cgStockResetOnDeath, file);
    WriteRecordList(m_cgStatusItems, file);
    WriteValueList(m_cgStartLives, file);
    WriteValueList(m_cgInfiniteLives, file);
    WriteRecordList(m_cgRankings, file);
    WriteStringList(m_cgTerms, file);
    WriteStringList(m_cgSoundFiles, file);
    WriteValueList(m_cgMenuBgm, file);
    WriteValueList(m_cgMenuBgmLoop, file);
    WriteRecordList(m_cgTitleMenu, file);
    WriteRecordList(m_cgMapMenu, file);
    WriteRecordList(m_cgOptionMenu, file);
    WriteRecordList(m_cgIniKeys, file);
    // The result of each list write is not checked; only the file's state at the end decides the
    // result.
    return file.Ok();
}

// Each step brings a file of an older version one change closer to the current
// layout; a file takes every step above its version, in this order. Old files keep
// the behaviour they were made with: where a setting did not exist yet, the value
// that matches the old behaviour is taken, not the default of new projects.
void SystemData::ApplyMigrations(int32_t nVersion)
{
    if (nVersion < V_TEST_FLOWS) m_bTestFlowsAlways = 0;
    if (nVersion < V_TITLE_IMAGE) m_bTitleImage = 0;
    if (nVersion < V_SCORE_DISPLAY)
        m_bStoryHighScore = m_bStoryTotalScore = m_bChallengeHighScore = m_bChallengeTotalScore = 1;
    // Steps insert at positions of the layout of their own version: a flag inserted at 16 for a
    // file before 168 moves to 17 and then 18 as the later steps insert at 14 and 9.
    if (nVersion < V_STOCK_16) InsertAtFixedLength<int8_t>(m_cgStock, STOCK_TARGET_COUNT, 16, 1);
    if (nVersion < V_AUTO_SAVE) {
        InsertAtFixedLength(m_cgMapMenu, MAP_MENU_COUNT, 1, SystemMenuItem(1, "オートセーブ"));
        // Inserting defaults 16, 15 and 14 each at 12 leaves them at 12, 13 and 14 in ascending
        // order; the later inserts at 8 and 9 move them to 14..16, their indices in
        // SystemTermDefaults.
        for (int32_t nTerm : {16, 15, 14}) InsertAtFixedLength<std::string>(m_cgTerms, SYSTEM_TERM_COUNT, 12, SystemTermDefaults[nTerm]);
    }
    if (nVersion < V_EVEN_SPACING) m_bEvenCharSpacing = 0;
    if (nVersion < V_RANKING_HP_SP) {
        // Before 186 the rankings are not read, so this loop works on the elements this record
        // already held; each entry is validated before its kinds 3 and 4 are switched off.
        for (int32_t i = 0; i < GAME_TYPE_COUNT && i < m_cgRankings.Count(); ++i) {
            m_cgRankings[i].Validate();
            m_cgRankings[i].m_cgKinds[3] = m_cgRankings[i].m_cgKinds[4] = 0;
        }
        InsertAtFixedLength<std::string>(m_cgTerms, SYSTEM_TERM_COUNT, 8, SystemTermDefaults[8]);
        InsertAtFixedLength<std::string>(m_cgTerms, SYSTEM_TERM_COUNT, 9, SystemTermDefaults[9]);
    }
    if (nVersion < V_REPLAY_KEYS) m_bReplaySaveKeys = 1;
    if (nVersion < V_EXTRA_LIFE_ON_CLEAR) m_bExtraLifeOnClear = 1;
    // Files before 187 take bitmap mode 0 with a fixed transparent colour.
    if (nVersion < V_BITMAP_MODE) {
        m_nBitmapMode = 0;
        m_cTransRed = 0;
        m_cTransGreen = 177;
        m_cTransBlue = 0;
    }
    if (nVersion < V_RESET_VARS) m_bStoryResetVars = m_bChallengeResetVars = m_bFreeResetVars = 1;
    // Before 191 only the last game type had unlimited lives, and returning to the map on death
    // and showing lives on the map were off.
    if (nVersion < V_INFINITE_LIVES) {
        m_cgInfiniteLives.assign(GAME_TYPE_COUNT, 0);
        m_cgInfiniteLives[GAME_TYPE_COUNT - 1] = 1;
        m_bReturnToMapOnDeath = m_bShowLivesOnMap = 0;
    }
    if (nVersion < V_TEST_PLAY_RESET) m_bTestPlayResetVars = 1;
    if (nVersion < V_DEATH_MENU) {
        InsertAtFixedLength<std::string>(m_cgTerms, SYSTEM_TERM_COUNT, 22, SystemTermDefaults[22]);
        InsertAtFixedLength<std::string>(m_cgTerms, SYSTEM_TERM_COUNT, 23, SystemTermDefaults[23]);
    }
    if (nVersion < V_STOCK_14) InsertAtFixedLength<int8_t>(m_cgStock, STOCK_TARGET_COUNT, 14, 0);
    if (nVersion < V_BGM_LOOP) m_cgMenuBgmLoop.assign(MENU_BGM_COUNT, 1);
    if (nVersion < V_FONT) m_nFont = FONT_FACE_DEFAULT;
    if (nVersion < V_STOCK_9) InsertAtFixedLength<int8_t>(m_cgStock, STOCK_TARGET_COUNT, 9, 0);
    if (nVersion < V_OLD_AUTO_SCROLL) m_bOldAutoScrollChase = 1;
    // Old files get no pause retry in either story or challenge mode.
    if (nVersion < V_PAUSE_RETRY) m_bStoryPauseRetry = m_bChallengePauseRetry = 0;
    if (nVersion < V_OLD_GIANT_FLY) m_bOldGiantFlyStart = 1;
    if (nVersion < V_STATUS_DEATH) m_bStatusDeathEffect = 0;
    if (nVersion < V_DIRECT3D_KEY) {
        IniKeyEntry direct3d;
        direct3d.SetNumber("Direct3D", 1);
        // Inserting the Direct3D key first shifts every older key up by one, so VSync moves from 2
        // to INI_VSYNC before its default is capped at 2.
        InsertAtFixedLength(m_cgIniKeys, INI_KEY_COUNT, 0, direct3d);
        if (m_cgIniKeys[INI_VSYNC].m_nDefault >= 3) m_cgIniKeys[INI_VSYNC].m_nDefault = 2;
    }
    if (nVersion < V_INVINCIBLE_EFFECT) m_bInvincibleEffect = 1;
    // 8-bit colour cycling stays on only for files in bitmap mode 0.
    if (nVersion < V_COLOUR_CYCLE) m_bColourCycle8Bit = m_nBitmapMode == 0 ? 1 : 0;
    // A file before 501 resets no target on death.
    if (nVersion < V_STOCK_RESET) m_cgStockResetOnDeath.assign(STOCK_TARGET_COUNT, 0);
}

// Every part of both programs indexes these lists by meaning (the third term, the
// challenge start lives, ...), so a list of another length (a damaged or foreign
// file) is cut or completed with the defaults.
void SystemData::Validate()
{
    // The constructor does not call Validate, so building these defaults here cannot recurse.
    const SystemData defaults;
    FitToDefaults(m_cgStock, defaults.m_cgStock);
    FitToDefaults(m_cgStockResetOnDeath, defaults.m_cgStockResetOnDeath);
    FitToDefaults(m_cgStatusItems, defaults.m_cgStatusItems);
    FitToDefaults(m_cgTitleMenu, defaults.m_cgTitleMenu);
    FitToDefaults(m_cgMapMenu, defaults.m_cgMapMenu);
    FitToDefaults(m_cgOptionMenu, defaults.m_cgOptionMenu);
    FitToDefaults(m_cgStartLives, defaults.m_cgStartLives);
    FitToDefaults(m_cgInfiniteLives, defaults.m_cgInfiniteLives);
    FitToDefaults(m_cgRankings, defaults.m_cgRankings);
    // Each ranking is checked on its own once the list has its default length.
    for (RankingFlagsEntry& ranking : m_cgRankings) ranking.Validate();
    FitToDefaults(m_cgSoundFiles, defaults.m_cgSoundFiles);
    FitToDefaults(m_cgMenuBgm, defaults.m_cgMenuBgm);
    FitToDefaults(m_cgMenuBgmLoop, defaults.m_cgMenuBgmLoop);
    FitToDefaults(m_cgTerms, defaults.m_cgTerms);
    FitToDefaults(m_cgIniKeys, defaults.m_cgIniKeys);
    // Runs last, after the list length is fixed, so every menu BGM entry is checked.
    ValidateMenuBgm();
}

int32_t SystemData::RankingCount(int32_t nMode) const
{
    // A mode outside the list, or one whose ranking is disabled, counts 0; otherwise the kinds
    // that are on are counted, so kinds {1, 0, 1} give 2.
    if (nMode < 0 || nMode >= m_cgRankings.Count() || !m_cgRankings[nMode].m_bEnabled) return 0;
    int32_t nKinds = 0;
    for (int8_t cKind : m_cgRankings[nMode].m_cgKinds)
        if (cKind) ++nKinds;
    return nKinds;
}

// ProjectDatabases' BGM list must be loaded before this runs, because its count decides which
// values stay; any other value falls back to 0.
void SystemData::ValidateMenuBgm()
{
    for (int32_t& nBgm : m_cgMenuBgm)
        if (!IsTableRow(nBgm, ProjectDatabases.m_cgBgm.Count())) nBgm = 0;
}
