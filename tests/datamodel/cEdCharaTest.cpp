// Character definitions: the stream and its golden bytes, the field lists and
// migrations of older files (inherit flags inserted at 27, 24 and 21), validation
// of database indices and flows, equality, and the character group table.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/CommandKinds.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/DefinitionPalettes.h"
#include "datamodel/cEdChara.h"
#include "library/core/SerializableRecord.h"
#include "tests/datamodel/DefinitionFixtures.h"
#include "tests/datamodel/DefinitionTestFixture.h"
#include "tests/datamodel/FlowFixtures.h"
#include "tests/support/TestSupport.h"

using deffix::Bytes;
using deffix::Chara;
using deffix::CharaStream;
using deffix::FileOf;
using kstest::Hex;

namespace {

// Tests cEdChara through the generic definition fixture, which binds palettes of characters and
// supplies the Load and Saved file helpers used throughout. deffix::CharaStream writes the same
// Chara description in any version's layout. Reading those streams checks what each version stores
// and how flags, ranges and graphics migrate. Validation is checked against database sizes set on
// ProjectDatabases, and flows are built with flowfix. As in the block tests, the inheritance tests
// diff members as strings before and after ApplyInheritance.
class CharaTest : public deffix::DefinitionTest<cEdChara, &PaletteLists::m_pCharas> {};

// One flow holding one command of the given kind, with as many zero parameters as the command
// table row for that kind lists.
Bytes FlowWithCommand(int kind)
{
    flowfix::Cmd c;
    c.kind = kind;
    c.params = std::vector<int32_t>(static_cast<size_t>(CommandKindRowOf(0, static_cast<int8_t>(kind))->m_nParamCount), 0);
    flowfix::Flow f;
    f.commands = {flowfix::CommandStream(c)};
    return flowfix::FlowStream(f);
}

// --- Streams -----------------------------------------------------------------

TEST_F(CharaTest, DefaultCharacterGoldenBytes)
{
    cEdChara chara;
    // 37 inherit flags, one per group in the character group table.
    EXPECT_EQ(37, chara.m_bbInherit.Count());
    Bytes expected = FileOf(501, CharaStream(Chara(), 501));
    EXPECT_EQ(Hex(expected), Hex(Saved(chara)));
    // 53 fixed fields of 82 bytes.
    EXPECT_EQ(53, chara.Fields().Count());
    // Summing count x width over the field table gives the bytes of the fixed block.
    int nBytes = 0;
    for (const FieldDesc& d : chara.Fields()) nBytes += d.count * d.width;
    EXPECT_EQ(82, nBytes);
    // Version, field count, 82 field bytes, then the counted groups that follow: 155 bytes in all.
    EXPECT_EQ(static_cast<size_t>(4 + 4 + 82 + 4 + 4 + 8 + 4 + 37 + 4 + 4), expected.size());
}

TEST_F(CharaTest, RoundTripKeepsEveryMember)
{
    cEdChara chara;
    chara.m_nGraphicNo = 5;
    // A default with graphic 5 survives save, load and validation unchanged.
    Load(chara, Saved(chara));  // the defaults with a graphic
    cEdChara written;
    written.m_nGraphicNo = 5;
    EXPECT_TRUE(chara == written);

    Chara c;
    int64_t v = 1;
    // Values cycle 1, 2, 3, plus 3 for multi-byte fields, so neighbouring fields differ and a
    // misplaced field would show.
    for (deffix::CharaField& f : c.fields) f.value = (v++ % 3) + (f.width > 1 ? 3 : 0);
    // These fields are set to chosen values so the resave below still matches the input byte for
    // byte.
    c.Set("inheritKind", 0).Set("graphicKind", 1).Set("control", 0).Set("giant", 2).Set("animeSet", 4);
    c.name = "勇者";
    c.cellX = 40, c.cellY = 2, c.heldItem = 6;
    c.inherit[36] = 0;
    c.flows = {FlowWithCommand(CMD_WAIT)};
    Bytes bytes = FileOf(501, CharaStream(c, 501));
    cEdChara read;
    Load(read, bytes);
    EXPECT_EQ("勇者", read.m_strName);
    EXPECT_EQ(40, read.m_nCellX);
    EXPECT_EQ(6, read.m_nHeldItem);
    EXPECT_EQ(1, read.m_cgFlow.Count());
    // Reading and saving again yields the same bytes.
    EXPECT_EQ(Hex(bytes), Hex(Saved(read)));
}

// One version's expectations: body hit range and sheet-3 graphic as stored and as read, and the
// invincible effect read.
struct MigrationCase {
    int version;
    int bodyHitRangeStored, bodyHitRangeRead;
    int sheet, graphicStored, graphicRead;
    int invincibleEffectRead;
};

TEST_F(CharaTest, OlderVersionsReadWithTheirFieldsAndMigrate)
{
    // At 205, stored ranges of 2 or more move up one (2 becomes 3) while 1 stays; 206 already
    // stores the new numbering. Sheet-3 graphics move up one before 219, capped at 119, and the
    // invincible effect reads 1 before 285.
    const MigrationCase cases[] = {
        {167, 2, 0, 3, 5, 6, 1},       // no body hit range stored: 0
        {205, 2, 3, 3, 119, 119, 1},   // a range inserted before row 2
        {205, 1, 1, 2, 5, 5, 1},
        {206, 2, 2, 3, 5, 6, 1},
        {218, 3, 3, 3, 5, 6, 1},
        {219, 3, 3, 3, 5, 5, 1},
        {284, 0, 0, 3, 5, 5, 1},
        {285, 0, 0, 3, 5, 5, 7},       // stored from 285 on
        {501, 0, 0, 3, 5, 5, 7},
    };
    for (const MigrationCase& m : cases) {
        SCOPED_TRACE(m.version);
        Chara c;
        c.Set("graphicKind", m.sheet).Set("graphicNo", m.graphicStored).Set("bodyHitRange", m.bodyHitRangeStored);
        c.Set("invincibleEffect", 7).Set("defense", 50).Set("startEffectRun", 2).Set("deathEffectRun", 1);
        c.Set("scrollSync", 1).Set("hp", 77).Set("actJudge", 2);
        // Flags stored per version: 34 before 168, 35 before 201, 36 before 210, then 37.
        int nFlagsStored = m.version < 168 ? 34 : m.version < 201 ? 35 : m.version < 210 ? 36 : 37;
        c.inherit.assign(static_cast<size_t>(nFlagsStored), 0);
        cEdChara read;
        // Preset so a version lacking these fields is seen to reset them to 0.
        read.m_nDefense = 9;  // members the file does not store are set, not kept
        read.m_bScrollSync = 1;
        Load(read, FileOf(m.version, CharaStream(c, m.version)));
        EXPECT_EQ(m.bodyHitRangeRead, read.m_cBodyHitRange);
        EXPECT_EQ(m.graphicRead, read.m_nGraphicNo);
        EXPECT_EQ(m.invincibleEffectRead, read.m_cInvincibleEffect);
        EXPECT_EQ(m.version < 168 ? 0 : 50, read.m_nDefense);
        EXPECT_EQ(m.version < 196 ? 0 : 2, read.m_cStartEffectRun);
        EXPECT_EQ(m.version < 196 ? 0 : 1, read.m_cDeathEffectRun);
        EXPECT_EQ(m.version < 210 ? 0 : 1, read.m_bScrollSync);
        EXPECT_EQ(77, read.m_nHP);  // fields behind the missing ones land in place
        EXPECT_EQ(2, read.m_cActJudge);
        EXPECT_EQ(37, read.m_bbInherit.Count());
        // A 501 layout from now on.
        EXPECT_EQ(53, read.Fields().Count());
    }
}

TEST_F(CharaTest, Version167InsertsThreeFlagsEachSet)
{
    Chara c;
    c.Set("graphicNo", 1);
    c.inherit.clear();
    // Distinct values 10..43 let each stored flag be traced to its new position.
    for (int i = 0; i < 34; ++i) c.inherit.push_back(static_cast<int8_t>(10 + i));
    cEdChara read;
    Load(read, FileOf(167, CharaStream(c, 167)));
    // Inserted at 27, then 24, then 21: the new groups sit at 21, 25 and 29.
    std::vector<int8_t> expected;
    // Inserting at 27 first, then at 24 moves that flag to 28, then at 21 moves the two to 25 and
    // 29, with the third new flag at 21.
    for (int i = 0; i < 21; ++i) expected.push_back(static_cast<int8_t>(10 + i));
    expected.push_back(1);
    for (int i = 21; i < 24; ++i) expected.push_back(static_cast<int8_t>(10 + i));
    expected.push_back(1);
    for (int i = 24; i < 27; ++i) expected.push_back(static_cast<int8_t>(10 + i));
    expected.push_back(1);
    for (int i = 27; i < 34; ++i) expected.push_back(static_cast<int8_t>(10 + i));
    ASSERT_EQ(37u, expected.size());
    EXPECT_EQ(expected, std::vector<int8_t>(read.m_bbInherit));

    // A 205 file stored 36 flags: only the scroll-sync flag is new.
    c.inherit.assign(36, 0);
    Load(read, FileOf(205, CharaStream(c, 205)));
    // Only position 21 is new and set; the stored zeros fill the rest.
    std::vector<int8_t> only21(37, 0);
    only21[21] = 1;
    EXPECT_EQ(only21, std::vector<int8_t>(read.m_bbInherit));
}

// --- Validation ----------------------------------------------------------------

TEST_F(CharaTest, DatabaseIndicesAreRepairedToValidValues)
{
    struct Case {
        const char* what;
        int animeSets, charaExc, graphicKind, graphicNo, animeSet;
        int graphicKindAfter, graphicNoAfter, animeSetAfter;
    };
    // Values at or past a database's size, or negative, become record 1. A database of one record
    // has no record 1, so there the sheet falls back to 1 and the anime set to 0; sheets other
    // than 4 are not checked.
    const Case cases[] = {
        {"inside", 10, 10, 4, 9, 9, 4, 9, 9},
        {"outside: record 1", 10, 10, 4, 10, 10, 4, 1, 1},
        {"negative", 10, 10, 4, -1, -1, 4, 1, 1},
        {"a database of one record has no record 1", 1, 1, 4, 3, 1, 1, 1, 0},
        {"other sheets are not checked", 1, 1, 2, 50, 0, 2, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both databases are resized per case, and their sizes decide the repair.
        ProjectDatabases.m_cgAnimeSet.Resize(c.animeSets);
        ProjectDatabases.m_cgCharaExcBmp.Resize(c.charaExc);
        cEdChara chara;
        chara.m_cGraphicKind = static_cast<int8_t>(c.graphicKind);
        chara.m_nGraphicNo = static_cast<int16_t>(c.graphicNo);
        chara.m_nAnimeSet = static_cast<int16_t>(c.animeSet);
        chara.Validate();
        EXPECT_EQ(c.graphicKindAfter, chara.m_cGraphicKind);
        EXPECT_EQ(c.graphicNoAfter, chara.m_nGraphicNo);
        EXPECT_EQ(c.animeSetAfter, chara.m_nAnimeSet);
        // Whatever the case, the anime set ends up a row of its table.
        EXPECT_TRUE(IsTableRow(chara.m_nAnimeSet, c.animeSets));
    }
}

TEST_F(CharaTest, OtherRepairs)
{
    // With 3 character effects and 2 effects, start effect 3 and body effect 2 reset to 0, while
    // death effect 2 is kept.
    ProjectDatabases.m_cgCharaEffect.Resize(3);
    ProjectDatabases.m_cgEffect.Resize(2);
    cEdChara chara;
    chara.m_nGraphicNo = 1;
    chara.m_nStartEffect = 3;
    chara.m_nDeathEffect = 2;
    chara.m_nBodyEffect = 2;
    chara.m_cGiant = -4;
    chara.m_cFly = 4;
    chara.m_cControl = 2;
    chara.m_cBodyHitRange = 4;
    chara.m_cInvincibleEffect = 10;
    // Other fields fall back: giant -4 to 1, fly 4 to 0, control 2 to 1, body hit range 4 and
    // invincible effect 10 to 0.
    chara.Validate();
    EXPECT_EQ(0, chara.m_nStartEffect);
    EXPECT_EQ(2, chara.m_nDeathEffect);
    EXPECT_EQ(0, chara.m_nBodyEffect);
    EXPECT_EQ(1, chara.m_cGiant);
    EXPECT_EQ(0, chara.m_cFly);
    EXPECT_EQ(1, chara.m_cControl);
    EXPECT_EQ(0, chara.m_cBodyHitRange);
    EXPECT_EQ(0, chara.m_cInvincibleEffect);
    chara.m_cGiant = 11;  // past "×100"
    chara.Validate();
    EXPECT_EQ(1, chara.m_cGiant);
    chara.m_cGiant = 10;
    chara.Validate();
    EXPECT_EQ(10, chara.m_cGiant);
}

TEST_F(CharaTest, EmptyFlowsAreRemovedAndNotWritten)
{
    cEdChara chara;
    chara.m_nGraphicNo = 1;
    // Three flows, only the middle one with a command.
    chara.m_cgFlow.resize(3);
    chara.m_cgFlow[1].m_commands.resize(1);
    // Flows without commands are dropped, leaving one.
    chara.Validate();
    EXPECT_EQ(1, chara.m_cgFlow.Count());

    chara.m_cgFlow.clear();
    chara.m_cgFlow.resize(1);  // only an empty flow
    // Saving validates first, so the lone empty flow is gone before writing.
    Bytes bytes = Saved(chara);
    EXPECT_EQ(0, bytes[bytes.size() - 4]);  // the flow count
    // The result equals a stream with no flows at all.
    EXPECT_EQ(Hex(FileOf(501, CharaStream(Chara().Set("graphicNo", 1), 501))), Hex(bytes));
}

TEST_F(CharaTest, Equality)
{
    cEdChara a, b;
    a.m_strName = "a";
    b.m_strName = "b";
    EXPECT_TRUE(a == b);  // two empty cells
    a.m_nGraphicNo = 2;
    a.m_cgFlow.resize(1);
    a.m_cgFlow[0].m_commands.resize(1);
    a.m_cgFlow[0].m_commands[0].m_kind = CMD_WAIT;
    cEdChara copy(a);
    copy.m_nCellX = 5;
    copy.m_nHeldItem = 3;
    EXPECT_TRUE(copy == a);  // the cell and the held item do not count
    // Flows compare command by command, so one changed kind breaks equality.
    copy.m_cgFlow[0].m_commands[0].m_kind = CMD_TURN;
    EXPECT_TRUE(copy != a);
    cEdChara assigned;
    assigned = a;
    EXPECT_TRUE(assigned == a);
}

// --- Inheritance ------------------------------------------------------------

struct Member {
    const char* name;
    std::function<std::string(const cEdChara&)> value;
};

// Members of any width stringify alike; flow and condition lists compare by count.
#define CHARA_MEMBER(m) {#m, [](const cEdChara& c) { return std::to_string(c.m); }}
const std::vector<Member> kCharaMembers = {
    {"m_strName", [](const cEdChara& c) { return c.m_strName; }},
    {"m_cgAppearCond", [](const cEdChara& c) { return std::to_string(c.m_cgAppearCond.Count()); }},
    {"m_cgFlow", [](const cEdChara& c) { return std::to_string(c.m_cgFlow.Count()); }},
    CHARA_MEMBER(m_cAppearJudge), CHARA_MEMBER(m_bAppearLatch), CHARA_MEMBER(m_bFaceRight),
    CHARA_MEMBER(m_cCloneCount), CHARA_MEMBER(m_nShiftX), CHARA_MEMBER(m_nShiftXPerClone),
    CHARA_MEMBER(m_nShiftY), CHARA_MEMBER(m_nShiftYPerClone), CHARA_MEMBER(m_bMirrorShiftX),
    CHARA_MEMBER(m_bMirrorShiftY), CHARA_MEMBER(m_nGraphicNo), CHARA_MEMBER(m_cGraphicKind),
    CHARA_MEMBER(m_nGraphicShift), CHARA_MEMBER(m_nAnimeSet), CHARA_MEMBER(m_cZ), CHARA_MEMBER(m_bTransparent),
    CHARA_MEMBER(m_nStartEffect), CHARA_MEMBER(m_cStartEffectRun), CHARA_MEMBER(m_bStartEffectLoop),
    CHARA_MEMBER(m_nDeathEffect), CHARA_MEMBER(m_cDeathEffectRun), CHARA_MEMBER(m_cEmblemShow),
    CHARA_MEMBER(m_nEmblemNo), CHARA_MEMBER(m_cControl), CHARA_MEMBER(m_cPlayerNo), CHARA_MEMBER(m_cFaction),
    CHARA_MEMBER(m_cCharaId), CHARA_MEMBER(m_cFly), CHARA_MEMBER(m_bFixedDirection), CHARA_MEMBER(m_cInvincible),
    CHARA_MEMBER(m_cInvincibleEffect), CHARA_MEMBER(m_bBlock), CHARA_MEMBER(m_cGiant), CHARA_MEMBER(m_bScrollSync),
    CHARA_MEMBER(m_cSightShape), CHARA_MEMBER(m_cSightRange), CHARA_MEMBER(m_nHP), CHARA_MEMBER(m_nSP),
    CHARA_MEMBER(m_nInertiaStop), CHARA_MEMBER(m_cBodyHitRange), CHARA_MEMBER(m_nBodyPower),
    CHARA_MEMBER(m_cBodyImpact), CHARA_MEMBER(m_nBodyEffect), CHARA_MEMBER(m_nDefense),
    CHARA_MEMBER(m_cImpactResist), CHARA_MEMBER(m_nScore), CHARA_MEMBER(m_bHoldItem), CHARA_MEMBER(m_bGroup),
    CHARA_MEMBER(m_nGroupNo), CHARA_MEMBER(m_cActRange), CHARA_MEMBER(m_cActJudge),
    CHARA_MEMBER(m_cInheritKind), CHARA_MEMBER(m_nInheritIndex), CHARA_MEMBER(m_nCellX), CHARA_MEMBER(m_nHeldItem),
};
#undef CHARA_MEMBER

std::set<std::string> ChangedMembers(const cEdChara& before, const cEdChara& after)
{
    std::set<std::string> changed;
    for (const Member& m : kCharaMembers)
        if (m.value(before) != m.value(after)) changed.insert(m.name);
    return changed;
}

// A source whose every member differs from a new character's.
cEdChara FullSource()
{
    cEdChara s;
    s.m_strName = "src";
    s.m_cgAppearCond.resize(2);
    s.m_cgFlow.resize(3);
    // Members are shifted from their defaults by width: +2 for one byte, +7 for two, +1000 for
    // four, so each differs from a new character's.
    int8_t* p8[] = {&s.m_cAppearJudge, &s.m_bAppearLatch, &s.m_bFaceRight, &s.m_cCloneCount, &s.m_bMirrorShiftX,
                    &s.m_bMirrorShiftY, &s.m_cGraphicKind, &s.m_cZ, &s.m_bTransparent, &s.m_cStartEffectRun,
                    &s.m_bStartEffectLoop, &s.m_cDeathEffectRun, &s.m_cEmblemShow, &s.m_cControl, &s.m_cPlayerNo,
                    &s.m_cFaction, &s.m_cCharaId, &s.m_cFly, &s.m_bFixedDirection, &s.m_cInvincible,
                    &s.m_cInvincibleEffect, &s.m_bBlock, &s.m_cGiant, &s.m_bScrollSync, &s.m_cSightShape,
                    &s.m_cSightRange, &s.m_cBodyHitRange, &s.m_cBodyImpact, &s.m_cImpactResist, &s.m_bHoldItem,
                    &s.m_bGroup, &s.m_cActRange, &s.m_cActJudge};
    for (int8_t* p : p8) *p = static_cast<int8_t>(*p + 2);
    int16_t* p16[] = {&s.m_nShiftX, &s.m_nShiftXPerClone, &s.m_nShiftY, &s.m_nShiftYPerClone, &s.m_nGraphicNo,
                      &s.m_nGraphicShift, &s.m_nAnimeSet, &s.m_nStartEffect, &s.m_nDeathEffect, &s.m_nEmblemNo,
                      &s.m_nInertiaStop, &s.m_nBodyEffect, &s.m_nGroupNo};
    for (int16_t* p : p16) *p = static_cast<int16_t>(*p + 7);
    int32_t* p32[] = {&s.m_nHP, &s.m_nSP, &s.m_nBodyPower, &s.m_nDefense, &s.m_nScore};
    for (int32_t* p : p32) *p += 1000;
    // Inherit kind, index, cell and held item differ too, though no group copies them.
    s.m_cInheritKind = 2, s.m_nInheritIndex = 1, s.m_nCellX = 3, s.m_nHeldItem = 4;
    return s;
}

TEST_F(CharaTest, EachGroupCopiesExactlyItsMembers)
{
    const std::vector<std::set<std::string>> expected = {
        {"m_strName"},
        {"m_cControl", "m_cPlayerNo"},
        {"m_cFaction"},
        {"m_cCharaId"},
        {"m_cgAppearCond", "m_cAppearJudge", "m_bAppearLatch"},
        {"m_bFaceRight"},
        {"m_cCloneCount"},
        {"m_nShiftX", "m_nShiftXPerClone", "m_bMirrorShiftX"},
        {"m_nShiftY", "m_nShiftYPerClone", "m_bMirrorShiftY"},
        {"m_cGraphicKind", "m_nGraphicNo", "m_nGraphicShift"},
        {"m_nAnimeSet"},
        {"m_cZ"},
        {"m_bTransparent"},
        {"m_nStartEffect", "m_cStartEffectRun", "m_bStartEffectLoop"},
        {"m_nDeathEffect", "m_cDeathEffectRun"},
        {"m_cEmblemShow", "m_nEmblemNo"},
        {"m_bFixedDirection"},
        {"m_cFly"},
        {"m_cInvincible", "m_cInvincibleEffect"},
        {"m_bBlock"},
        {"m_cGiant"},
        {"m_bScrollSync"},
        {"m_cSightShape", "m_cSightRange"},
        {"m_nHP"},
        {"m_nSP"},
        {"m_cBodyHitRange"},
        {"m_nBodyPower"},
        {"m_cBodyImpact"},
        {"m_nBodyEffect"},
        {"m_nDefense"},
        {"m_cImpactResist"},
        {"m_nInertiaStop"},
        {"m_cActRange", "m_cActJudge"},
        {"m_bGroup", "m_nGroupNo"},
        {"m_nScore"},
        {"m_bHoldItem"},
        {"m_cgFlow"},
    };
    ASSERT_EQ(static_cast<size_t>(CHARA_INHERIT_GROUP_COUNT), expected.size());
    // Common block 2, reached through kind 1 and index 2.
    m_cgCommon[2] = FullSource();
    for (int k = 0; k < CHARA_INHERIT_GROUP_COUNT; ++k) {
        cEdChara d;
        d.m_nGraphicNo = 1;
        d.m_cInheritKind = 1;
        d.m_nInheritIndex = 2;
        // One flag at a time, so the diff shows that group alone.
        d.m_bbInherit[k] = 1;
        cEdChara before = d;
        d.ApplyInheritance();
        EXPECT_EQ(expected[k], ChangedMembers(before, d)) << "group " << k << " " << CharaInheritGroups[k].m_szLabel;
    }
    EXPECT_STREQ("慣性移動時の止まりやすさ", CharaInheritGroups[31].m_szLabel);
    EXPECT_STREQ("オートスクロールとシンクロ（飛行の主人公か飛行で誘導移動する敵なら推奨）", CharaInheritGroups[21].m_szLabel);
}

TEST_F(CharaTest, FlowGroupFromASourceWithoutFlows)
{
    // Kind 2 and index 1 point at a stage source without flows; only the flow group is flagged.
    cEdChara d;
    d.m_nGraphicNo = 1;
    d.m_cInheritKind = 2;
    d.m_nInheritIndex = 1;
    d.m_bbInherit[36] = 1;
    d.m_cgFlow.resize(2);
    d.ApplyInheritance();
    // A source without flows gives one default flow, replacing the inheritor's two.
    EXPECT_EQ(1, d.m_cgFlow.Count());  // one default flow to edit
    EXPECT_TRUE(d.m_cgFlow[0] == FlowRecord());

    // Inside a read, validation removes that empty flow again.
    Chara c;
    c.Set("graphicNo", 1).Set("inheritKind", 2).Set("inheritIndex", 1);
    c.inherit[36] = 1;
    c.flows = {FlowWithCommand(CMD_WAIT)};
    cEdChara read;
    // Load inherits the empty default flow, then validation on read drops it, so no flows remain
    // while the source is kept.
    Load(read, FileOf(501, CharaStream(c, 501)));
    EXPECT_EQ(2, read.m_cInheritKind);
    EXPECT_EQ(0, read.m_cgFlow.Count());

    // An index equal to the palette's size clears the source on reading.
    c.Set("inheritIndex", 2);
    Load(read, FileOf(501, CharaStream(c, 501)));
    // An index at the palette's size clears the source on reading, so the stored flow with its
    // wait command stays.
    EXPECT_EQ(0, read.m_cInheritKind);
    EXPECT_EQ(0, read.m_nInheritIndex);
    EXPECT_EQ(1, read.m_cgFlow.Count());
}

}  // namespace
