// Plays a replay file headless in this process over a project folder and writes
// the digest line of every frame of play, exactly as the golden replays are played
// (GoldenPlay.h: the Null drawing back end, inline nested loops, requests answered
// in the process, the link audit after every frame), but with the project read
// from the folder by the Game's own start-up loaders. The end-to-end replay test
// compares the Game's trace of the same file with these lines.
// Usage: replaydigest PROJECT REPLAY DIGEST [FRAMES]
//   PROJECT  the project folder, the current folder of the play
//   REPLAY   the replay file, relative to PROJECT as the Game is given it
//   DIGEST   the digest file to write (relative to the starting folder)
//   FRAMES   frames of play to run (default: the recording's frames, once)
// The exit code is 0 when the replay was played and its digest written.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "game/shell/GameStartup.h"
#include "tests/game/play/golden/GoldenPlay.h"
#include "tests/support/TestSupport.h"

namespace {

struct Arguments {
    std::string strProject;
    std::string strReplay;
    std::string strDigest;
    size_t nFrames = 0;
};
Arguments g_Args;

std::string FullPath(const char* szPath)
{
    char szFull[MAX_PATH];
    const DWORD n = GetFullPathNameA(szPath, MAX_PATH, szFull, nullptr);
    return n > 0 && n < MAX_PATH ? std::string(szFull) : std::string(szPath);
}

// The golden replays' headless play over the project of a folder.
class ProjectReplay : public GoldenPlayTest {
protected:
    void LoadProject() override
    {
        ASSERT_TRUE(SetCurrentDirectoryA(g_Args.strProject.c_str())) << g_Args.strProject;
        ASSERT_TRUE(LoadProjectForPlay()) << "the project in " << g_Args.strProject << " cannot be read";
        ASSERT_TRUE(LoadWorldAndPalette()) << "the world map or the common palette cannot be read";
    }
};

TEST_F(ProjectReplay, WritesTheDigestOfEveryPlayFrame)
{
    if (HasFatalFailure()) return;
    GoldenRun run;
    ASSERT_TRUE(PlayReplay(g_Args.strReplay, run, g_Args.nFrames));
    EXPECT_EQ(0, run.nCloses) << "the play asked the Game to close";
    EXPECT_FALSE(run.vTrace.empty());
    const std::vector<std::string> comments = {
        "replay " + g_Args.strReplay + " played in process over " + g_Args.strProject,
        std::to_string(run.vTrace.size()) + " frames of play in " + std::to_string(run.nSceneFrames) +
            " frames of the scene",
    };
    ASSERT_TRUE(WriteDigestFile(g_Args.strDigest, comments, run.vTrace)) << g_Args.strDigest;
    printf("replaydigest: %u frames of play written to %s\n", static_cast<unsigned>(run.vTrace.size()),
           g_Args.strDigest.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 4 || (argc > 4 && atoi(argv[4]) <= 0)) {
        fprintf(stderr, "usage: replaydigest PROJECT REPLAY DIGEST [FRAMES]\n");
        return 2;
    }
    // The play runs with the project folder as its current folder.
    g_Args.strProject = FullPath(argv[1]);
    g_Args.strReplay = argv[2];
    g_Args.strDigest = FullPath(argv[3]);
    if (argc > 4) g_Args.nFrames = static_cast<size_t>(atoi(argv[4]));
    kstest::InstallMessageBoxRecorder();
    return RUN_ALL_TESTS();
}
