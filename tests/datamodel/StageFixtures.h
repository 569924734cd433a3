/*
 * Builds stage files byte by byte for any data version from an editable Stage, so the stage tests
 * can hand the loader exact, damaged or crafted files. StageFile writes the version and then
 * StageSections. StageSections writes, in order, the StageBody of fields and name, the ranking
 * flags, five rule bodies, the three palettes, the three placement lists, the backgrounds, the
 * variables and, from version 173, the end code. NewStage fills a Stage the way a new stage is
 * written, and StageTest resets the shared project state around each test.
 */
#pragma once
// Stage files built field by field for the stage tests: the record body of any
// data version from the table of its 98 fields, and the sections behind it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/DatabaseSet.h"
#include "datamodel/PaletteData.h"
#include "datamodel/PaletteSizes.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"
#include "library/core/SerializableRecord.h"
#include "tests/datamodel/DefinitionFixtures.h"
#include "tests/support/TestSupport.h"

namespace stagefix {

typedef std::vector<uint8_t> Bytes;
using kstest::ByteBuilder;

// Every stage test starts and ends with the project's defaults and an open stage
// that has no file.
class StageTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetDataVersion(DATA_VERSION, 0);
        Reset();
    }
    void TearDown() override
    {
        Reset();
        TempDirTest::TearDown();
    }
    // Reset touches only shared globals, and it runs in both SetUp and TearDown, so a test that
    // changes the databases, palette, options, open stage or palette sizes cannot leak into the
    // next test.
    static void Reset()
    {
        ProjectDatabases.SetDefaults();
        ProjectCommonPalette.SetDefaults();
        ProjectOptions.SetDefaults();
        OpenStage.SetDefaults();
        OpenStage.m_strPath.clear();
        ForgetPaletteSizes();
    }
};

// One entry of the field table. A width of 8 is written as a double and any other width as an
// int32 truncated from value. A field is written only when the version is at or above from: at
// version 170, bgmLoop (166) is written and bgmKeep (199) is not.
struct Field {
    const char* name;
    int width;  // 4 or 8
    int from;   // first version that stores it
    double value;
};

// The registered fields in stored order, with the values of a new stage once it
// has been validated (derived values of hit-check level 10 and gravity 0.4).
inline std::vector<Field> NewStageFields()
{
    // The per-step values are literals, not computed: gravityPerStep is 0.4 over subStepsSq 100,
    // speedLimitPerStep is speedLimit 60 over subSteps 10, and subSteps8 is 10 times 8. Stage::Set
    // on gravity or hitLevel leaves them unchanged.
    return {
        {"width", 4, 0, 20}, {"pitch", 4, 0, 32}, {"shift", 4, 0, 5}, {"height", 4, 0, 15},
        {"limitOnL", 4, 0, 0}, {"limitOnR", 4, 0, 0}, {"limitOnT", 4, 0, 0}, {"limitOnB", 4, 0, 0},
        {"limitL", 4, 0, 0}, {"limitR", 4, 0, 0}, {"limitT", 4, 0, 0}, {"limitB", 4, 0, 0},
        {"frameRate", 4, 0, 60}, {"timeLimitOn", 4, 0, 0}, {"timeLimit", 4, 0, 200}, {"warning", 4, 0, 20},
        {"scrollKindX", 4, 0, 0}, {"scrollKindY", 4, 0, 0}, {"autoX", 4, 0, 0}, {"autoY", 4, 0, 0},
        {"gravity", 8, 0, 0.4}, {"hitLevel", 4, 0, 10}, {"precision", 4, 0, 0}, {"bgm", 4, 0, 0},
        {"bgmLoop", 4, 166, 0}, {"bgmKeep", 4, 199, 0}, {"useZ", 4, 0, 1}, {"fromStock", 4, 0, 0},
        {"toStock", 4, 0, 0}, {"showStatus", 4, 183, 1}, {"noWait", 4, 184, 0}, {"stageText", 4, 0, 0},
        {"ready", 4, 225, 1}, {"clear", 4, 0, 1}, {"gameOver", 4, 0, 1},
        {"heroBlockWalkW", 4, 200, 16}, {"heroBlockWalkH", 4, 200, 24}, {"heroBlockFlyW", 4, 200, 16},
        {"heroBlockFlyH", 4, 200, 16}, {"heroCharaWalkW", 4, 0, 16}, {"heroCharaWalkH", 4, 0, 24},
        {"heroCharaFlyW", 4, 155, 16}, {"heroCharaFlyH", 4, 155, 16}, {"heroShotW", 4, 0, 12},
        {"heroShotH", 4, 0, 8}, {"heroItemW", 4, 0, 16}, {"heroItemH", 4, 0, 16},
        {"heroBlockWalkPos", 4, 200, 1}, {"heroBlockFlyPos", 4, 200, 0}, {"heroCharaWalkPos", 4, 155, 1},
        {"heroCharaFlyPos", 4, 155, 0}, {"heroBlockDisplay", 4, 200, 0}, {"heroCharaDisplay", 4, 0, 0},
        {"heroShotDisplay", 4, 0, 0}, {"heroItemDisplay", 4, 0, 0}, {"heroBlockColour", 4, 200, 0},
        {"heroCharaColour", 4, 0, 0}, {"heroShotColour", 4, 0, 0}, {"heroItemColour", 4, 0, 0},
        {"enemyBlockWalkW", 4, 200, 16}, {"enemyBlockWalkH", 4, 200, 24}, {"enemyBlockFlyW", 4, 200, 16},
        {"enemyBlockFlyH", 4, 200, 16}, {"enemyCharaWalkW", 4, 0, 12}, {"enemyCharaWalkH", 4, 0, 24},
        {"enemyCharaFlyW", 4, 155, 12}, {"enemyCharaFlyH", 4, 155, 16}, {"enemyShotW", 4, 0, 30},
        {"enemyShotH", 4, 0, 30}, {"enemyBlockWalkPos", 4, 200, 1}, {"enemyBlockFlyPos", 4, 200, 0},
        {"enemyCharaWalkPos", 4, 155, 1}, {"enemyCharaFlyPos", 4, 155, 0}, {"itemCharaW", 4, 0, 28},
        {"itemCharaH", 4, 0, 28}, {"heroShotCharaW", 4, 0, 16}, {"heroShotCharaH", 4, 0, 16},
        {"heroShotShotW", 4, 0, 16}, {"heroShotShotH", 4, 0, 16}, {"enemyShotCharaW", 4, 0, 16},
        {"enemyShotCharaH", 4, 0, 16}, {"enemyShotShotW", 4, 0, 16}, {"enemyShotShotH", 4, 0, 16},
        {"undo", 4, 0, 1}, {"widthDots", 4, 0, 640}, {"heightDots", 4, 0, 480}, {"subSteps", 4, 0, 10},
        {"subStepsD", 8, 0, 10.0}, {"subStepsSq", 8, 0, 100.0}, {"speedLimit", 8, 0, 60.0},
        {"gravityPerStep", 8, 0, 0.4 / 100.0}, {"speedLimitPerStep", 8, 0, 6.0}, {"subSteps8", 4, 0, 80},
        {"noDamageOffScreen", 4, 0, 1}, {"heroSameWait", 4, 0, 30}, {"heroDamageWait", 4, 0, 0},
        {"enemySameWait", 4, 0, 30}, {"enemyDamageWait", 4, 0, 0},
    };
}

// A rule body: 8 int32 from version 125, else 5 (no right, top, bottom flags).
inline Bytes RuleBody(int version, int on, int margin)
{
    // The leading 8 or 5 counts the int values that follow: four flags and four margins, or one
    // flag and four margins. The closing zero counts the strings, of which there are none.
    ByteBuilder b;
    if (version >= 125) b.I32(8).I32(on).I32(on).I32(on).I32(on);
    else b.I32(5).I32(on);
    b.I32(margin).I32(margin).I32(margin).I32(margin).I32(0);
    return b.Data();
}

// A background layer body of the given version.
inline Bytes BackgroundBody(int version, int fill, int colour, const std::string& image)
{
    // n counts the values put into body and is written before them; the image follows as the one
    // string. Version 501 gives 1 + 3 + 4 + 2 = 10 values, version 61 gives 3 + 4 + 2 = 9 with an
    // int32 final pair, and version 60 gives 3 + 2 = 5.
    ByteBuilder body;
    int n = 0;
    if (version >= 62) body.I32(1), ++n;
    body.I32(fill).I32(colour).I32(0);
    n += 3;
    if (version >= 61) body.F64(0.1).F64(0.1).I32(0).I32(0), n += 4;
    else body.I32(7).I32(7), n += 2;
    if (version >= 62) body.F64(0.0).F64(0.0), n += 2;
    else if (version == 61) body.I32(0).I32(0), n += 2;
    return ByteBuilder().I32(n).Append(body.Data()).I32(1).Str(image).Data();
}

inline Bytes VariableBody(const std::string& name)
{
    // No int values, and one string: the name.
    return ByteBuilder().I32(0).I32(1).Str(name).Data();
}

struct Stage {
    std::vector<Field> fields = NewStageFields();
    std::string name;
    std::vector<int32_t> ranking = std::vector<int32_t>(5, 1);
    std::vector<Bytes> blockPalette, charaPalette, itemPalette;
    std::vector<std::pair<int32_t, Bytes>> blocks, charas, items;
    std::vector<Bytes> backgrounds;
    std::vector<Bytes> variables;
    bool endCode = true;  // only written for version 173 and later

    // Changes every field with that name and returns the stage for chaining. An unknown name is
    // silently ignored, so a misspelt name leaves the file unchanged.
    Stage& Set(const std::string& field, double value)
    {
        for (Field& f : fields)
            if (field == f.name) f.value = value;
        return *this;
    }
};

inline Bytes StageBody(const Stage& s, int version)
{
    // Fields newer than the version are skipped, and n counts only those written; the name follows
    // as the one string.
    ByteBuilder body;
    int32_t n = 0;
    for (const Field& f : s.fields) {
        if (f.from > version) continue;
        ++n;
        if (f.width == 8) body.F64(f.value);
        else body.I32(static_cast<int32_t>(f.value));
    }
    return ByteBuilder().I32(n).Append(body.Data()).I32(1).Str(s.name).Data();
}

inline void AppendPlacements(ByteBuilder& b, const std::vector<std::pair<int32_t, Bytes>>& placed)
{
    // A count, then each placement as its cell index and record bytes. The index is written as
    // given, so tests can place records at negative cells or outside the grid.
    b.I32(static_cast<int32_t>(placed.size()));
    for (const auto& p : placed) b.I32(p.first).Append(p.second);
}

// Everything behind the version.
inline Bytes StageSections(const Stage& s, int version)
{
    ByteBuilder b;
    b.Append(StageBody(s, version));
    b.I32(static_cast<int32_t>(s.ranking.size()));
    for (int32_t f : s.ranking) b.I32(f);
    // Three rule bodies off with no margin, then one on with no margin, then one on with margins
    // of 10.
    for (int i = 0; i < 3; ++i) b.Append(RuleBody(version, 0, 0));
    b.Append(RuleBody(version, 1, 0)).Append(RuleBody(version, 1, 10));
    deffix::AppendList(b, s.blockPalette);
    deffix::AppendList(b, s.charaPalette);
    deffix::AppendList(b, s.itemPalette);
    AppendPlacements(b, s.blocks);
    AppendPlacements(b, s.charas);
    AppendPlacements(b, s.items);
    deffix::AppendList(b, s.backgrounds);
    deffix::AppendList(b, s.variables);
    // Clearing endCode lets a test build a file of version 173 or later that lacks the end code.
    if (version >= 173 && s.endCode) b.I32(123456789);
    return b.Data();
}

inline Bytes StageFile(const Stage& s, int version)
{
    return ByteBuilder().I32(version).Append(StageSections(s, version)).Data();
}

// The palettes of a validated new stage: entry 0 empty, entry 1 the project's
// default record (graphic 1) named as its own source entry 1 without flags.
inline std::vector<Bytes> NewBlockPalette(int version = 501)
{
    (void)version;
    // The version parameter is unused here and in NewItemPalette; only chara records are built per
    // version.
    deffix::Block empty;
    empty.blockType = 0;
    deffix::Block first;
    first.graphicNo = 1;
    first.inheritIndex = 1;
    return {deffix::BlockStream(empty), deffix::BlockStream(first)};
}
inline std::vector<Bytes> NewCharaPalette(int version = 501)
{
    return {deffix::CharaStream(deffix::Chara(), version),
            deffix::CharaStream(deffix::Chara().Set("graphicNo", 1).Set("inheritIndex", 1), version)};
}
inline std::vector<Bytes> NewItemPalette(int version = 501)
{
    (void)version;
    deffix::Item first;
    first.graphicNo = 1;
    first.inheritIndex = 1;
    return {deffix::ItemStream(deffix::Item()), deffix::ItemStream(first)};
}

// A stage as a new stage writes it.
inline Stage NewStage()
{
    Stage s;
    s.blockPalette = NewBlockPalette();
    s.charaPalette = NewCharaPalette();
    s.itemPalette = NewItemPalette();
    // The background always uses the version 501 layout (fill 1, colour 16, no image), whatever
    // version the file is later built for.
    s.backgrounds = {BackgroundBody(501, 1, 16, "")};
    s.variables = std::vector<Bytes>(255, VariableBody(""));
    return s;
}

}  // namespace stagefix
