/*
 * Writes System.dat bytes for a chosen data version from a SystemFile. kFixedFields decides which
 * fixed fields a version stores. Build writes the version, the fixed fields, the title and then
 * the lists in stream order, leaving out the lists a version did not store yet. DefaultFile gives
 * a new project's content; OldFile starts from it and shortens the lists to an older version's
 * lengths, with TermsAddedAfter and OwnTerms covering the terms list, which grew in the middle.
 */
#pragma once
// System.dat files built field by field in the layout of a given data version, for
// the system-data tests. The field list and the defaults are written down here
// apart from the record class, so that a moved field or a changed default fails.
#include <map>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace sysfix {

typedef std::vector<uint8_t> Bytes;
using kstest::ByteBuilder;

// The fixed fields in stream order: name, first and last version that stored it,
// element width.
struct FixedField {
    // A field is written when from <= version <= until. Retired is stored for versions 221 to 259
    // and OldGiantFlyStart from 261, so a version 260 file has neither.
    const char* name;
    int from;
    int until;
    // A width of 1 is written as one int8, as for the three Trans fields; any other width is
    // written as an int32.
    int width;
};
const int kAlways = 0;
const int kStill = 100000;
const FixedField kFixedFields[] = {
    {"ExtraLifeOnClear", 185, kStill, 4},
    {"ExtraLifeScore", kAlways, kStill, 4},
    {"HideObjectsOnPause", kAlways, kStill, 4},
    {"SymbolImages", kAlways, kStill, 4},
    {"Font", 205, kStill, 4},
    {"EvenCharSpacing", 170, kStill, 4},
    {"TestFlowsAlways", 113, kStill, 4},
    {"ReplaySaveKeys", 184, kStill, 4},
    {"TitleImage", 157, kStill, 4},
    {"StoryShareLives", kAlways, kStill, 4},
    {"ReturnToMapOnDeath", 191, kStill, 4},
    {"ShowLivesOnMap", 191, kStill, 4},
    {"ChallengeWorlds", kAlways, kStill, 4},
    {"AllWorldsOpen", kAlways, kStill, 4},
    {"StoryHighScore", 167, kStill, 4},
    {"StoryTotalScore", 167, kStill, 4},
    {"StoryResetVars", 188, kStill, 4},
    {"StoryPauseRetry", 224, kStill, 4},
    {"ChallengeHighScore", 167, kStill, 4},
    {"ChallengeTotalScore", 167, kStill, 4},
    {"ChallengeResetVars", 188, kStill, 4},
    {"ChallengePauseRetry", 224, kStill, 4},
    {"FreeResetVars", 188, kStill, 4},
    {"TestPlayResetVars", 192, kStill, 4},
    {"BitmapMode", 187, kStill, 4},
    {"TransRed", 187, kStill, 1},
    {"TransGreen", 187, kStill, 1},
    {"TransBlue", 187, kStill, 1},
    {"OldAutoScrollChase", 214, kStill, 4},
    {"Retired", 221, 259, 4},
    {"OldGiantFlyStart", 261, kStill, 4},
    {"StatusDeathEffect", 272, kStill, 4},
    {"InvincibleEffect", 287, kStill, 4},
    {"ColourCycle8Bit", 289, kStill, 4},
};

struct StatusItem {
    int show, symbol;
    std::string caption;
    int digits, value;
};
struct Ranking {
    int on;
    std::vector<int> kinds;
};
struct Menu {
    int on;
    std::string text;
};
struct IniKey {
    int kind;
    std::string key;
    int number;
    std::string text;
};

struct SystemFile {
    std::map<std::string, int> fixed;  // by field name; a missing name is 0
    std::string title;
    std::vector<int> stock, stockReset, startLives, infiniteLives, menuBgm, menuBgmLoop;
    std::vector<StatusItem> status;
    std::vector<Ranking> rankings;
    std::vector<std::string> terms, sounds;
    std::vector<Menu> titleMenu, mapMenu, optionMenu;
    std::vector<IniKey> iniKeys;

    Bytes Build(int version) const
    {
        ByteBuilder b;
        b.I32(version);
        int n = 0;
        // n counts only the fields in range, so it matches the values written after it.
        for (const FixedField& f : kFixedFields) n += (version >= f.from && version <= f.until) ? 1 : 0;
        b.I32(n);
        for (const FixedField& f : kFixedFields) {
            if (version < f.from || version > f.until) continue;
            auto it = fixed.find(f.name);
            int v = it == fixed.end() ? 0 : it->second;
            if (f.width == 1) b.I8(static_cast<int8_t>(v));
            else b.I32(v);
        }
        // The 1 counts the one string after the fixed values: the title.
        b.I32(1).Str(title);
        Int8List(b, stock);
        // stockReset is written only from 501, so older files drop it even when it is filled.
        if (version >= 501) Int8List(b, stockReset);
        b.I32(static_cast<int32_t>(status.size()));
        for (const StatusItem& s : status) {
            // The first number counts the ints: 4 from version 204, which adds value, otherwise 3.
            // One string follows, the caption.
            b.I32(version >= 204 ? 4 : 3).I32(s.show).I32(s.symbol).I32(s.digits);
            if (version >= 204) b.I32(s.value);
            b.I32(1).Str(s.caption);
        }
        Int32List(b, startLives);
        if (version >= 191) Int32List(b, infiniteLives);
        if (version >= 186) {
            b.I32(static_cast<int32_t>(rankings.size()));
            for (const Ranking& r : rankings) {
                // One int (on), then no strings, then the kinds as an int8 list.
                b.I32(1).I32(r.on).I32(0);
                Int8List(b, r.kinds);
            }
        }
        StringList(b, terms);
        StringList(b, sounds);
        Int32List(b, menuBgm);
        if (version >= 202) Int8List(b, menuBgmLoop);
        for (const std::vector<Menu>* menu : {&titleMenu, &mapMenu, &optionMenu}) {
            b.I32(static_cast<int32_t>(menu->size()));
            for (const Menu& m : *menu) b.I32(1).I32(m.on).I32(1).Str(m.text);
        }
        b.I32(static_cast<int32_t>(iniKeys.size()));
        // Two ints, kind then number, and two strings, key then text; this is not the struct's
        // member order.
        for (const IniKey& k : iniKeys) b.I32(2).I32(k.kind).I32(k.number).I32(2).Str(k.key).Str(k.text);
        return b.Data();
    }

    // Each value is narrowed to one byte after the int32 count.
    static void Int8List(ByteBuilder& b, const std::vector<int>& v)
    {
        b.I32(static_cast<int32_t>(v.size()));
        for (int x : v) b.I8(static_cast<int8_t>(x));
    }
    static void Int32List(ByteBuilder& b, const std::vector<int>& v)
    {
        b.I32(static_cast<int32_t>(v.size()));
        for (int x : v) b.I32(x);
    }
    static void StringList(ByteBuilder& b, const std::vector<std::string>& v)
    {
        b.I32(static_cast<int32_t>(v.size()));
        for (const std::string& s : v) b.Str(s);
    }
};

const char* const kTerms[28] = {
    "ワールド", "ステージ", "スコア", "ハイスコア", "トータルスコア", "スコア", "残り時間", "クリア時間", "残りHP",
    "残りSP", "ステージに挑む", "やっぱりやめる", "セーブする", "やっぱりやめる", "オートセーブＯＮ",
    "オートセーブＯＦＦ", "保存先が不明です！一度は「セーブ」して下さい！", "タイトルへ戻る", "やっぱりやめる",
    "しゅうりょう", "つづける", "リトライ", "リトライ", "マップへ戻る", "Vキーでジャンルの切り替え",
    "スペースキーでタイトルへ戻る", "スペースキーで終了", "F3キーでランキングへ登録"};

// A new project's System.dat, in the layout of version 501.
inline SystemFile DefaultFile()
{
    SystemFile f;
    // Fields not in the map are written as 0 by Build. The list lengths are today's: 25 stock
    // targets, 5 status items, 4 lives and rankings of 5 kinds, 28 terms, 17 sounds and menus of
    // 7, 4 and 6.
    f.fixed = {{"ExtraLifeScore", 100}, {"HideObjectsOnPause", 1}, {"Font", 60}, {"ReplaySaveKeys", 1},
               {"TitleImage", 1}, {"StoryShareLives", 1}, {"ReturnToMapOnDeath", 1}, {"ShowLivesOnMap", 1},
               {"ChallengeWorlds", 40}, {"AllWorldsOpen", 1}, {"StoryHighScore", 1}, {"StoryTotalScore", 1},
               {"StoryResetVars", 1}, {"StoryPauseRetry", 1}, {"ChallengeHighScore", 1},
               {"ChallengeTotalScore", 1}, {"ChallengeResetVars", 1}, {"ChallengePauseRetry", 1},
               {"FreeResetVars", 1}};
    f.stock.assign(25, 0);
    for (int i : {0, 1, 13, 14, 16, 17, 19, 20, 21}) f.stock[i] = 1;
    f.stockReset.assign(25, 0);
    f.stockReset[11] = f.stockReset[12] = 1;
    f.status = {{1, 1, "スコア", 4, 1}, {1, 1, "スコア", 3, 1}, {1, 1, "HP", 0, 1}, {1, 1, "SP", 0, 1},
                {1, 1, "人", 2, 1}};
    f.startLives = {5, 5, 5, 99};
    f.infiniteLives = {1, 1, 1, 1};
    f.rankings = {{1, {1, 1, 1, 1, 1}}, {1, {1, 1, 1, 1, 1}}, {1, {1, 1, 1, 1, 1}}, {0, {0, 0, 0, 0, 0}}};
    f.terms.assign(kTerms, kTerms + 28);
    f.sounds.assign(17, "");
    f.menuBgm = {0, 0, 0, 0};
    f.menuBgmLoop = {1, 1, 1, 1};
    f.titleMenu = {{1, "はじめから"}, {1, "つづきから"}, {1, "チャレンジ"}, {1, "フリー"},
                   {1, "リプレイ"}, {1, "オプション"}, {1, "しゅうりょう"}};
    f.mapMenu = {{1, "セーブ"}, {1, "オートセーブ"}, {1, "もどる"}, {1, "タイトルへ"}};
    f.optionMenu = {{1, "カラー"}, {1, "BGM"}, {1, "SE"}, {1, "ランキング登録"}, {1, "ランキング登録名"}, {1, "もどる"}};
    f.iniKeys = {{0, "Direct3D", 2, ""}, {0, "WindowMode", 0, ""}, {0, "Bpp", 0, ""},
                 {0, "VSync", 2, ""},    {0, "ShowFps", 1, ""},    {1, "FreeStage", 0, ""}};
    return f;
}

// The indices (in today's list) of the terms that files older than a version did
// not hold yet: later versions opened their places in the middle of the list.
inline std::vector<int> TermsAddedAfter(int version)
{
    // The thresholds add up: version 170 lacks {8, 9} and {22, 23}, four terms, while version 160
    // lacks all seven. The indices come in threshold order, not sorted.
    std::vector<int> added;
    if (version < 169) added.insert(added.end(), {14, 15, 16});
    if (version < 181) added.insert(added.end(), {8, 9});
    if (version < 193) added.insert(added.end(), {22, 23});
    return added;
}

// The terms of a file of that version: "own0", "own1", ... as many as it held.
inline std::vector<std::string> OwnTerms(int version)
{
    std::vector<std::string> terms;
    // 28 minus the missing count: own0 to own23 for version 170, and 21 names for version 160.
    for (size_t i = 0; i < 28 - TermsAddedAfter(version).size(); ++i) terms.push_back("own" + std::to_string(i));
    return terms;
}

// A System.dat of an old version: lists as long as that version kept them, the
// terms its own texts, every stock target on.
inline SystemFile OldFile(int version)
{
    SystemFile f = DefaultFile();
    f.terms = OwnTerms(version);
    // Each true comparison removes one entry: version 167 keeps 22, version 205 keeps 24, and 210
    // or later keeps all 25, all of them 1.
    f.stock.assign(25 - (version < 168) - (version < 201) - (version < 210), 1);
    // Before 169 the second map menu entry is removed, leaving three.
    if (version < 169) f.mapMenu.erase(f.mapMenu.begin() + 1);
    if (version < 181)
        for (Ranking& r : f.rankings) r.kinds.resize(3);
    // Before 286 the first ini key is removed, leaving five. Every other list keeps its
    // DefaultFile length.
    if (version < 286) f.iniKeys.erase(f.iniKeys.begin());
    return f;
}

}  // namespace sysfix
