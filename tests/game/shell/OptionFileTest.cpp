// The options file as a player's file: damaged files change nothing and are
// reported, accepted ones are in range.
#include <gtest/gtest.h>

#include "game/base/OptionRecord.h"
#include "library/core/DbcsText.h"
#include "tests/game/shell/PlayerFileFixture.h"
#include "tests/support/MutatedFiles.h"

namespace {

// Adds nothing to PlayerFileTest, whose SetUp makes the user_data folders and records game
// requests instead of sending them.
class OptionFileTest : public kstest::PlayerFileTest {};

TEST_F(OptionFileTest, MutatedOptionsAreRefusedWithoutChangeOrReadInRange)
{
    // The valid file sits at the top of each range checked below (colour 23, volume 10, register
    // mode 3), and its three-character name mixes double-byte and single-byte characters, so
    // mutations land on the range edges and on the name's byte count.
    OptionRecord valid;
    valid.m_nColor = 23;
    valid.m_nVolume = 10;
    valid.m_nRegisterMode = 3;
    valid.m_strRegisterName = "表あb";
    std::vector<uint8_t> bytes;
    ASSERT_EQ(1, valid.SaveToBuffer(bytes));
    int nBad = 0;
    const kstest::MutationStats stats = kstest::FeedMutatedFiles(
        bytes,
        [&](const char* szPath) {
            // These two values differ from the valid file's, so a refused load that had written
            // even part of the file into the record shows up here.
            OptionRecord options;
            options.m_nVolume = 4;
            options.m_strRegisterName = "zz";
            if (!options.LoadOptions(szPath)) {
                if (options.m_nVolume != 4 || options.m_strRegisterName != "zz") ++nBad;
                return false;
            }
            // An accepted file may hold anything, but what the record keeps must be in range:
            // colour 0 to 23, music 0 or 1, volume 0 to 10, register mode 0 to 3, and a name of at
            // most three characters as CountChars counts them.
            if (options.m_nColor < 0 || options.m_nColor > 23 || options.m_bMusic < 0 || options.m_bMusic > 1 ||
                options.m_nVolume < 0 || options.m_nVolume > 10 || options.m_nRegisterMode < 0 ||
                options.m_nRegisterMode > 3 || CountChars(options.m_strRegisterName.c_str()) > 3)
                ++nBad;
            // The answer is whether LoadOptions took the file; FeedMutatedFiles tallies these
            // answers, and both tallies must be above zero.
            return true;
        },
        1500);
    EXPECT_EQ(0, nBad);
    EXPECT_EQ(0, stats.nUnreported);
    EXPECT_GT(stats.nAccepted, 0);
    EXPECT_GT(stats.nRefused, 0);
}

TEST_F(OptionFileTest, SavedOptionsReadBack)
{
    // GameOptions is the running game's record; the file is read back into a separate record, so
    // the values can only have come from the file.
    GameOptions.m_nColor = 4;
    GameOptions.m_strRegisterName = "あいう";
    ASSERT_EQ(1, GameOptions.SaveOptions("user_data\\Option.dat"));
    OptionRecord read;
    ASSERT_EQ(1, read.LoadOptions("user_data\\Option.dat"));
    EXPECT_EQ(4, read.m_nColor);
    EXPECT_EQ("あいう", read.m_strRegisterName);
    // A good round trip raises no message box.
    EXPECT_TRUE(kstest::MessageBoxLog::Get().Boxes().empty());
}

}  // namespace
