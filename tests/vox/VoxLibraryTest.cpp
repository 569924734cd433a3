#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "library/sound/BgmManager.h"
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

// The Ogg media are made at build time beside this program: tone_mono.ogg (0.5 s,
// 22050 Hz, mono) and tone_stereo.ogg (0.4 s, 44100 Hz, stereo).
class VoxLibraryTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        m_hModule = LoadLibraryA((ProgramFolder() + VOX_LIBRARY_NAME).c_str());
        ASSERT_NE(nullptr, m_hModule) << "Vox.dll is not beside the test program";
        m_pfnCreate = reinterpret_cast<CreateVoxProc>(
            reinterpret_cast<void*>(GetProcAddress(m_hModule, VOX_CREATE_EXPORT)));
        ASSERT_NE(nullptr, m_pfnCreate);
    }
    void TearDown() override
    {
        if (m_hModule) FreeLibrary(m_hModule);
        TempDirTest::TearDown();
    }

    static std::string Media(const char* szName) { return ProgramFolder() + szName; }

    static bool WaitUntilStopped(VoxObject* lpVox, DWORD dwTimeout = 10000)
    {
        DWORD dwStart = GetTickCount();
        while (lpVox->lpVtbl->IsPlaying(lpVox)) {
            if (GetTickCount() - dwStart > dwTimeout) return false;
            Sleep(10);
        }
        return true;
    }

    // Waits until the player has started its file again at least n times.
    static bool WaitForLoops(VoxObject* lpVox, int32_t n)
    {
        for (int i = 0; i < 1000 && lpVox->lpVtbl->GetLoopsDone(lpVox) < n; ++i) Sleep(10);
        return lpVox->lpVtbl->GetLoopsDone(lpVox) >= n;
    }

    HMODULE m_hModule = nullptr;
    CreateVoxProc m_pfnCreate = nullptr;
};

TEST_F(VoxLibraryTest, OpensOnlyOggVorbisFiles)
{
    VoxObject* lpVox = m_pfnCreate();
    ASSERT_NE(nullptr, lpVox);
    kstest::WriteFileBytes("empty.ogg", {});
    kstest::WriteFileBytes("wave.ogg", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'});
    std::vector<uint8_t> whole = kstest::ReadFileBytes(Media("tone_mono.ogg"));
    ASSERT_GT(whole.size(), 100u);
    kstest::WriteFileBytes("cut.ogg", std::vector<uint8_t>(whole.begin(), whole.begin() + 40));
    for (const char* szPath : {"missing.ogg", "empty.ogg", "wave.ogg", "cut.ogg"}) {
        EXPECT_EQ(0, lpVox->lpVtbl->Open(lpVox, szPath)) << szPath;
        EXPECT_EQ(0, lpVox->lpVtbl->Play(lpVox)) << szPath;
    }
    EXPECT_EQ(0, lpVox->lpVtbl->Open(lpVox, nullptr));
    EXPECT_EQ(1, lpVox->lpVtbl->Open(lpVox, Media("tone_mono.ogg").c_str()));
    lpVox->lpVtbl->Destroy(lpVox);
}

TEST_F(VoxLibraryTest, DecodesTheWholeFileAndPlaysItAgainAsOftenAsAsked)
{
    VoxObject* lpVox = m_pfnCreate();
    ASSERT_EQ(1, lpVox->lpVtbl->Open(lpVox, Media("tone_mono.ogg").c_str()));
    lpVox->lpVtbl->SetLoop(lpVox, 0);
    ASSERT_EQ(1, lpVox->lpVtbl->Play(lpVox));
    EXPECT_EQ(1, lpVox->lpVtbl->IsPlaying(lpVox));
    ASSERT_TRUE(WaitUntilStopped(lpVox));
    int32_t nOnce = lpVox->lpVtbl->GetPlayedFrames(lpVox);
    EXPECT_NEAR(11025, nOnce, 200) << "0.5 s at 22050 Hz";
    EXPECT_EQ(0, lpVox->lpVtbl->GetLoopsDone(lpVox));

    // A finished file plays again from its beginning.
    lpVox->lpVtbl->SetLoop(lpVox, 2);
    ASSERT_EQ(1, lpVox->lpVtbl->Play(lpVox));
    ASSERT_TRUE(WaitUntilStopped(lpVox));
    EXPECT_EQ(3 * nOnce, lpVox->lpVtbl->GetPlayedFrames(lpVox));
    EXPECT_EQ(2, lpVox->lpVtbl->GetLoopsDone(lpVox));

    ASSERT_EQ(1, lpVox->lpVtbl->Open(lpVox, Media("tone_stereo.ogg").c_str()));
    lpVox->lpVtbl->SetLoop(lpVox, 0);
    ASSERT_EQ(1, lpVox->lpVtbl->Play(lpVox));
    ASSERT_TRUE(WaitUntilStopped(lpVox));
    EXPECT_NEAR(17640, lpVox->lpVtbl->GetPlayedFrames(lpVox), 300) << "0.4 s at 44100 Hz";
    lpVox->lpVtbl->Destroy(lpVox);
}

TEST_F(VoxLibraryTest, EndlessLoopRunsUntilStoppedAndDestroyEndsTheThread)
{
    VoxObject* lpVox = m_pfnCreate();
    ASSERT_EQ(1, lpVox->lpVtbl->Open(lpVox, Media("tone_mono.ogg").c_str()));
    lpVox->lpVtbl->SetLoop(lpVox, VOX_LOOP_ENDLESS);
    ASSERT_EQ(1, lpVox->lpVtbl->Play(lpVox));
    EXPECT_TRUE(WaitForLoops(lpVox, 3));
    EXPECT_EQ(1, lpVox->lpVtbl->IsPlaying(lpVox));
    EXPECT_EQ(1, lpVox->lpVtbl->Stop(lpVox));
    EXPECT_EQ(0, lpVox->lpVtbl->IsPlaying(lpVox));
    int32_t nFrames = lpVox->lpVtbl->GetPlayedFrames(lpVox);
    Sleep(200);
    EXPECT_EQ(nFrames, lpVox->lpVtbl->GetPlayedFrames(lpVox)) << "output went on after Stop";

    // Destroyed while playing: the thread is ended before the object is freed, so the
    // library can be unloaded right after.
    ASSERT_EQ(1, lpVox->lpVtbl->Play(lpVox));
    Sleep(300);
    lpVox->lpVtbl->Destroy(lpVox);
    FreeLibrary(m_hModule);
    m_hModule = nullptr;
    Sleep(300);
}

TEST_F(VoxLibraryTest, MusicManagerPlaysOggThroughTheRealLibrary)
{
    static BgmManager::OggPath s_szOgg[2];
    static BgmManager::MidiPath s_szMidi[2];
    BgmManager bgm;
    ASSERT_EQ(1, bgm.Init(1, s_szOgg, s_szMidi, 2));
    EXPECT_TRUE(kstest::MessageBoxLog::Get().Boxes().empty());
    std::string path = Media("tone_mono.ogg");
    ASSERT_EQ(1, bgm.SetTrack(0, path.c_str()));
    ASSERT_EQ(1, bgm.Play(0, 0, 1, 0, 1));
    EXPECT_EQ(BGM_KIND_OGG, bgm.ChannelKind(0));
    VoxObject* lpVox = bgm.Vox().Player(0);
    ASSERT_NE(nullptr, lpVox);
    EXPECT_TRUE(WaitForLoops(lpVox, 2));
    EXPECT_EQ(1, lpVox->lpVtbl->IsPlaying(lpVox)) << "the looping track ended";
    bgm.Stop();
    EXPECT_EQ(0, lpVox->lpVtbl->IsPlaying(lpVox));
    bgm.Release();
}

}  // namespace
