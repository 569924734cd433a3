// The per-frame trace of play: what a line holds and that it tells runs apart.
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sample/SampleDefinitions.h"
#include "sample/SampleStage.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/game/play/PlayTrace.h"

namespace {

// Splits a trace line at whitespace into its fields, so fields can be checked by index; the first
// line of a run is expected to give 21 of them.
std::vector<std::string> Fields(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> v;
    for (std::string s; in >> s;) v.push_back(s);
    return v;
}

// Reads a field of hex digits as the 64 bits of a double, copied byte for byte, so a value written
// as its bit pattern can be compared with the decimal field that shows the same value.
double FromBits(const std::string& hex)
{
    const uint64_t n = std::stoull(hex, nullptr, 16);
    double d;
    memcpy(&d, &n, sizeof d);
    return d;
}

// Builds the sample palette and stage once per test and keeps a copy in m_Stage; the palette scope
// is released only after the base TearDown has dropped the scene and reset the stage that use it.
class PlayTraceTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        BuildSamplePalette(m_Palette);
        m_pScope.reset(new SampleCommonPaletteScope(m_Palette));
        BuildSampleStage(CurrentStage, m_Palette);
        m_Stage = CurrentStage;
    }
    void TearDown() override
    {
        PlayFixture::TearDown();
        m_pScope.reset();
    }
    // Every run starts from the saved sample stage with fresh progress, and Start makes a new
    // scene, so two runs in one test begin from the same state and differ only by their input.
    std::vector<std::string> Run(int32_t nFrames, const InputScript& script)
    {
        CurrentStage = m_Stage;
        g_SaveData.Reset();
        return RunTracedFrames(Start(), nFrames, script);
    }
    PaletteData m_Palette;
    std::unique_ptr<SampleCommonPaletteScope> m_pScope;
    StageData m_Stage;
};

TEST_F(PlayTraceTest, ALineHoldsTheFrameDigest)
{
    const std::vector<std::string> lines = Run(90, HoldInputScript(DIR_RIGHT));
    ASSERT_EQ(90u, lines.size());
    const std::vector<std::string> first = Fields(lines.front()), last = Fields(lines.back());
    ASSERT_EQ(21u, first.size()) << lines.front();
    EXPECT_EQ("0", first[0]);
    EXPECT_EQ("2", first[1]);  // the play state
    EXPECT_EQ("89", last[0]);
    // the hero walked right; its position's bits are the decimals' values
    EXPECT_GT(std::stod(last[2]), std::stod(first[2]));
    // Fields 6 and 7 carry the bit patterns of the decimal fields 2 and 3; the tolerance of 0.0005
    // allows for the rounding of the decimals.
    for (const auto* f : {&first, &last}) {
        EXPECT_NEAR(std::stod((*f)[2]), FromBits((*f)[6]), 0.0005);
        EXPECT_NEAR(std::stod((*f)[3]), FromBits((*f)[7]), 0.0005);
    }
    // the step count grows by the logic steps of a frame
    EXPECT_EQ(89 * CurrentStage.m_nSubSteps, std::stoi(last[4]) - std::stoi(first[4]));
    EXPECT_EQ(std::to_string(SAMPLE_WALKER_COUNT), first[15]);  // the walkers
    // Field 20 differs between frame 0 and frame 89 because the sample's characters have moved in
    // between.
    EXPECT_NE(first[20], last[20]);  // the characters moved
}

// Seed 7 twice gives identical input and so identical lines; seed 8 gives other input, and the
// traces must then differ in at least one line.
TEST_F(PlayTraceTest, EqualInputGivesEqualTracesAndOtherInputOthers)
{
    const std::vector<std::string> a = Run(400, RandomInputScript(7));
    const std::vector<std::string> b = Run(400, RandomInputScript(7));
    const std::vector<std::string> c = Run(400, RandomInputScript(8));
    ASSERT_EQ(400u, a.size());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
