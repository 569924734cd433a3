// Music and files while a file dialog is open: the dialog moves the process's
// current folder as the user browses, while the music's thread opens its file again
// at every loop. With the project folder set, the track plays on and leaves no
// report line, the folder is current again after the dialog, and the stage chosen
// in it loads.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "datamodel/StageData.h"
#include "datamodel/StageFile.h"
#include "library/core/Log.h"
#include "library/core/PathUtil.h"
#include "library/core/SerializableRecord.h"
#include "library/core/StringUtil.h"
#include "library/sound/BgmManager.h"
#include "library/window/FileDialog.h"
#include "tests/support/TestSupport.h"
#include "vox/Vox.h"

namespace {

std::string ProgramFolder()
{
    char szPath[MAX_PATH];
    GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    std::string path = szPath;
    return path.substr(0, path.find_last_of('\\') + 1);
}

std::string CurrentFolder()
{
    char szFolder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, szFolder);
    return szFolder;
}

bool WaitForLoops(VoxObject* lpVox, int32_t n)
{
    for (int i = 0; i < 1000 && lpVox->lpVtbl->GetLoopsDone(lpVox) < n; ++i) Sleep(10);
    return lpVox->lpVtbl->GetLoopsDone(lpVox) >= n;
}

// What the scripted dialog does: the user browses into another folder (the dialog
// makes it current), stays there while the track starts again twice, and chooses
// the project's stage.
VoxObject* g_lpDialogVox = nullptr;
std::string g_strElsewhere;
bool g_bLoopedInside = false;

int32_t BrowseElsewhereAndChoose(int32_t, const char*, const char*, char* szFile, size_t nSize)
{
    SetCurrentDirectoryA(g_strElsewhere.c_str());
    const int32_t nLoops = g_lpDialogVox->lpVtbl->GetLoopsDone(g_lpDialogVox);
    g_bLoopedInside = WaitForLoops(g_lpDialogVox, nLoops + 2);
    BoundedCopy(szFile, nSize, "data\\stg4\\Chosen.stg4_501");
    return 1;
}

class FileDialogMusic : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        m_strProject = CurrentFolder();
        CreateDirectoryA("bgm", nullptr);
        CreateDirectoryA("data", nullptr);
        CreateDirectoryA("data\\stg4", nullptr);
        CreateDirectoryA("elsewhere", nullptr);
        g_strElsewhere = m_strProject + "\\elsewhere";
        ASSERT_TRUE(CopyFileA((ProgramFolder() + "tone_mono.ogg").c_str(), "bgm\\Menu.ogg", FALSE));
        SetDataVersion(DATA_VERSION, 0);
        StageData stage;
        ASSERT_EQ(1, stage.Save("data\\stg4\\Chosen.stg4_501"));
        SetProjectFolderFromCurrent();
    }
    void TearDown() override
    {
        SetFileDialogAnswer(nullptr);
        SetProjectFolder(nullptr);
        SetCurrentDirectoryA(m_strProject.c_str());
        g_lpDialogVox = nullptr;
        TempDirTest::TearDown();
    }
    std::string m_strProject;
};

TEST_F(FileDialogMusic, TheTrackPlaysOnAndTheChosenStageLoads)
{
    static BgmManager::OggPath s_szOgg[1];
    static BgmManager::MidiPath s_szMidi[1];
    BgmManager bgm;
    ASSERT_EQ(1, bgm.Init(1, s_szOgg, s_szMidi, 1));
    ASSERT_EQ(1, bgm.SetTrack(0, "bgm\\Menu.ogg"));
    ASSERT_EQ(1, bgm.Play(0, 0, 1, 0, 1));
    VoxObject* lpVox = bgm.Vox().Player(0);
    ASSERT_NE(nullptr, lpVox);
    ASSERT_TRUE(WaitForLoops(lpVox, 1));
    const size_t nReportBefore = kstest::ReadFileText(ReportLogPath()).size();

    g_lpDialogVox = lpVox;
    SetFileDialogAnswer(BrowseElsewhereAndChoose);
    char szChosen[MAX_PATH];
    ASSERT_EQ(1, OpenFileDialog(nullptr, szChosen, sizeof szChosen, "data\\stg4\\", "ステージファイルの選択",
                                "StageFile\0*.stg4_*\0", nullptr, 0, nullptr));

    EXPECT_TRUE(g_bLoopedInside) << "the track did not start again while the dialog was open";
    EXPECT_EQ(1, lpVox->lpVtbl->IsPlaying(lpVox)) << "the track stopped";
    EXPECT_EQ(BGM_KIND_OGG, bgm.ChannelKind(0));
    const std::string report = kstest::ReadFileText(ReportLogPath()).substr(nReportBefore);
    EXPECT_EQ(std::string::npos, report.find("ファイルを開けません")) << report;
    EXPECT_EQ(m_strProject, CurrentFolder()) << "the folder of the dialog stayed current";
    EXPECT_EQ(STAGE_FILE_WHOLE, CheckStageFileEnd(szChosen)) << szChosen;
    EXPECT_EQ(1, LoadStageThreaded(szChosen, 0, nullptr)) << szChosen;
    bgm.Release();
}

}  // namespace
