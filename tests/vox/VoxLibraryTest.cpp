/*
 * Loads Vox.dll from beside the test program for each test, collects the report lines it sends
 * through its report callback, and drives its players through the VoxObject vtable: opening valid,
 * damaged and made-up Ogg files, playing with loop counts, stopping, destroying, and decoding
 * whole files without a device. Fixtures are built with OggBuilder from the Ogg media made beside
 * the program. Further tests go through BgmManager and its report log, and through the files of
 * the installed freedesktop sound theme. Tests that check report lines take them with
 * TakeReportLines, which also empties the list.
 */
#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "library/core/Log.h"
#include "library/sound/BgmManager.h"
#include "tests/support/TestSupport.h"
#include "tests/vox/OggBuilder.h"
#include "vox/Vox.h"
#include "vox/VoxExtras.h"

namespace {

// The report lines of Vox.dll during one test (players' threads report too).
std::mutex g_ReportMutex;
// Filled by KeepReportLine and emptied by TakeReportLines, both under g_ReportMutex, because lines
// can arrive from a player's thread while the test reads them.
std::vector<std::string> g_ReportLines;

// The callback handed to the library, __stdcall to match the report procedure type; it copies each
// line into a std::string.
void __stdcall KeepReportLine(const char* szLine)
{
    std::lock_guard<std::mutex> lock(g_ReportMutex);
    g_ReportLines.push_back(szLine);
}

// Swapping the list out both returns the lines gathered since the last call and leaves the list
// empty, so each check sees only the lines of its own step.
std::vector<std::string> TakeReportLines()
{
    std::lock_guard<std::mutex> lock(g_ReportMutex);
    std::vector<std::string> lines;
    lines.swap(g_ReportLines);
    return lines;
}

// The sound theme of Debian's sound-theme-freedesktop, as the programs see it.
const char THEME_FOLDER[] = "Z:\\usr\\share\\sounds\\freedesktop\\stereo\\";

// The folder of the running program with its trailing backslash; with no backslash, find_last_of
// gives npos, npos + 1 wraps to 0 and the result is empty.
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
        // A failed ASSERT here skips the test body, and TearDown still runs, so it checks
        // m_hModule before touching the library.
        m_hModule = LoadLibraryA((ProgramFolder() + VOX_LIBRARY_NAME).c_str());
        ASSERT_NE(nullptr, m_hModule) << "Vox.dll is not beside the test program";
        m_pfnCreate = reinterpret_cast<CreateVoxProc>(
            reinterpret_cast<void*>(GetProcAddress(m_hModule, VOX_CREATE_EXPORT)));
        ASSERT_NE(nullptr, m_pfnCreate);
        m_pfnSetReport = reinterpret_cast<VoxSetReportProc>(
            reinterpret_cast<void*>(GetProcAddress(m_hModule, VOX_SET_REPORT_EXPORT)));
        m_pfnDecodeAll = reinterpret_cast<VoxDecodeAllProc>(
            reinterpret_cast<void*>(GetProcAddress(m_hModule, VOX_DECODE_ALL_EXPORT)));
        ASSERT_NE(nullptr, m_pfnSetReport);
        ASSERT_NE(nullptr, m_pfnDecodeAll);
        // Lines left over from an earlier test are dropped before the callback is installed.
        TakeReportLines();
        m_pfnSetReport(KeepReportLine);
    }
    void TearDown() override
    {
        if (m_hModule) {
            // The callback is removed before the library is unloaded; a test that has already
            // freed the library sets m_hModule to null, so nothing is called here.
            m_pfnSetReport(nullptr);
            FreeLibrary(m_hModule);
        }
        TempDirTest::TearDown();
    }

    static std::string Media(const char* szName) { return ProgramFolder() + szName; }

    static bool WaitUntilStopped(VoxObject* lpVox, DWORD dwTimeout = 10000)
    {
        DWORD dwStart = GetTickCount();
        while (lpVox->lpVtbl->IsPlaying(lpVox)) {
            // Unsigned DWORD subtraction keeps the elapsed time right across a GetTickCount wrap;
            // false means the player was still playing after dwTimeout ms, polled every 10 ms.
            if (GetTickCount() - dwStart > dwTimeout) return false;
            Sleep(10);
        }
        return true;
    }

    // Waits until the player has started its file again at least n times.
    static bool WaitForLoops(VoxObject* lpVox, int32_t n)
    {
        // At most 1000 polls of 10 ms, about ten seconds.
        for (int i = 0; i < 1000 && lpVox->lpVtbl->GetLoopsDone(lpVox) < n; ++i) Sleep(10);
        return lpVox->lpVtbl->GetLoopsDone(lpVox) >= n;
    }

    HMODULE m_hModule = nullptr;
    CreateVoxProc m_pfnCreate = nullptr;
    VoxSetReportProc m_pfnSetReport = nullptr;
    VoxDecodeAllProc m_pfnDecodeAll = nullptr;
};

TEST_F(VoxLibraryTest, OpensOnlyOggVorbisFiles)
{
    VoxObject* lpVox = m_pfnCreate();
    ASSERT_NE(nullptr, lpVox);
    kstest::WriteFileBytes("empty.ogg", {});
    kstest::WriteFileBytes("wave.ogg", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'});
    std::vector<uint8_t> whole = kstest::ReadFileBytes(Media("tone_mono.ogg"));
    ASSERT_GT(whole.size(), 100u);
    // The first page alone needs 27 + 1 + 30 bytes, so 40 bytes end inside it and the file holds
    // no whole page.
    kstest::WriteFileBytes("cut.ogg", std::vector<uint8_t>(whole.begin(), whole.begin() + 40));
    for (const char* szPath : {"missing.ogg", "empty.ogg", "wave.ogg", "cut.ogg"}) {
        EXPECT_EQ(0, lpVox->lpVtbl->Open(lpVox, szPath)) << szPath;
        // Play after a refused Open returns 0 as well.
        EXPECT_EQ(0, lpVox->lpVtbl->Play(lpVox)) << szPath;
    }
    // A null path is refused too.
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
    // 11025 = 0.5 s x 22050 Hz, accepted within 200 frames.
    EXPECT_NEAR(11025, nOnce, 200) << "0.5 s at 22050 Hz";
    EXPECT_EQ(0, lpVox->lpVtbl->GetLoopsDone(lpVox));

    // A finished file plays again from its beginning.
    lpVox->lpVtbl->SetLoop(lpVox, 2);
    // SetLoop(2) plays the file three times, so the frames total 3 x nOnce and not 4 x nOnce; both
    // counters start again on each Play.
    ASSERT_EQ(1, lpVox->lpVtbl->Play(lpVox));
    ASSERT_TRUE(WaitUntilStopped(lpVox));
    EXPECT_EQ(3 * nOnce, lpVox->lpVtbl->GetPlayedFrames(lpVox));
    EXPECT_EQ(2, lpVox->lpVtbl->GetLoopsDone(lpVox));

    // The same object opens a second file; 17640 = 0.4 s x 44100 Hz.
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
    // Stop returns with the player already stopped, and 200 ms later the frame count must not have
    // moved.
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
    // The library is freed here and m_hModule is cleared so that TearDown does not call into it;
    // the sleep gives a thread that outlived Destroy time to run into the unloaded code within
    // this test.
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
    // Starting the music manager must raise no message box.
    EXPECT_TRUE(kstest::MessageBoxLog::Get().Boxes().empty());
    std::string path = Media("tone_mono.ogg");
    ASSERT_EQ(1, bgm.SetTrack(0, path.c_str()));
    ASSERT_EQ(1, bgm.Play(0, 0, 1, 0, 1));
    EXPECT_EQ(BGM_KIND_OGG, bgm.ChannelKind(0));
    VoxObject* lpVox = bgm.Vox().Player(0);
    ASSERT_NE(nullptr, lpVox);
    // Two restarts while IsPlaying stays 1 show that this Play call left the track looping.
    EXPECT_TRUE(WaitForLoops(lpVox, 2));
    EXPECT_EQ(1, lpVox->lpVtbl->IsPlaying(lpVox)) << "the looping track ended";
    // Stopping through the manager stops the library player it handed out.
    bgm.Stop();
    EXPECT_EQ(0, lpVox->lpVtbl->IsPlaying(lpVox));
    bgm.Release();
}

// Streams the wave output cannot take, or whose headers are damaged, are refused by
// Open with one report line, before any device is opened. Each fixture differs from a
// valid header-only stream (the first row) in the field the row names.
TEST_F(VoxLibraryTest, RefusesImpossibleAndDamagedHeadersWithOneReportLine)
{
    const std::vector<uint8_t> valid = kstest::ReadFileBytes(Media("tone_mono.ogg"));
    const std::vector<kstest::OggPage> pages = kstest::ReadOggPages(valid);
    ASSERT_GE(pages.size(), 2u);
    ASSERT_GE(pages[0].body.size(), 30u);
    // Byte 28 of the identification header is its block-size byte (tag 7, version 4, channels 1,
    // rate 4 and bit rates 12 bytes come first), which is why 30 body bytes are required above.
    const uint8_t nBlockSizes = pages[0].body[28];
    struct Case {
        const char* szName;
        uint8_t nChannels;
        uint32_t nRate;
        uint32_t nComments;
        bool bOpens;
        const char* szReport;  // a part of the report line
    };
    // Rates from 1000 to 192000 Hz open, and the values just outside are refused; rows whose
    // report part is "Vox " check only that text, while the others also check the value named.
    const Case cases[] = {
        {"valid", 1, 22050, 1, true, ""},
        {"lowest rate", 2, 1000, 1, true, ""},
        {"highest rate", 1, 192000, 1, true, ""},
        {"rate below", 1, 999, 1, false, "999 Hz"},
        {"rate above", 1, 192001, 1, false, "192001 Hz"},
        {"rate 2^28", 1, 268435456u, 1, false, "268435456 Hz"},
        {"rate 4043317056", 2, 4043317056u, 1, false, "Vox "},
        {"no channels", 0, 22050, 1, false, "Vox "},
        {"three channels", 3, 22050, 1, false, "チャンネル数 3"},
        {"255 channels", 255, 44100, 1, false, "チャンネル数 255"},
        {"huge comment count", 1, 22050, 0x7FFFFFFF, false, "Vox "},
        {"comment count -1", 1, 22050, 0xFFFFFFFFu, false, "Vox "},
        {"count past the comments", 1, 22050, 2, false, "Vox "},
    };
    VoxObject* lpVox = m_pfnCreate();
    ASSERT_NE(nullptr, lpVox);
    for (const Case& c : cases) {
        // Every fixture keeps the setup header of tone_mono.ogg and holds the single comment
        // TITLE=tone, while the declared comment count is the row's.
        std::vector<uint8_t> bytes = kstest::HeaderOnlyOgg(
            valid, kstest::VorbisIdHeader(c.nChannels, c.nRate, nBlockSizes),
            kstest::VorbisCommentHeader("kestrova", c.nComments, {"TITLE=tone"}));
        ASSERT_TRUE(kstest::WriteFileBytes("fixture.ogg", bytes));
        EXPECT_EQ(c.bOpens ? 1 : 0, lpVox->lpVtbl->Open(lpVox, "fixture.ogg")) << c.szName;
        std::vector<std::string> lines = TakeReportLines();
        // An opened fixture holds no audio, so DecodeAll gives 0 frames; a refused one plays
        // nothing and DecodeAll gives -1.
        if (c.bOpens) {
            EXPECT_TRUE(lines.empty()) << c.szName << ": " << (lines.empty() ? "" : lines[0]);
            EXPECT_EQ(0, m_pfnDecodeAll(lpVox)) << c.szName << ": headers only, no audio";
        } else {
            ASSERT_EQ(1u, lines.size()) << c.szName;
            EXPECT_NE(std::string::npos, lines[0].find(c.szReport)) << c.szName << ": " << lines[0];
            EXPECT_NE(std::string::npos, lines[0].find("fixture.ogg")) << c.szName << ": " << lines[0];
            EXPECT_EQ(0, lpVox->lpVtbl->Play(lpVox)) << c.szName;
            EXPECT_EQ(-1, m_pfnDecodeAll(lpVox)) << c.szName;
        }
        // Each row starts from a closed player.
        lpVox->lpVtbl->Close(lpVox);
    }
    // A file that is no Ogg stream at all is refused without a line: the music
    // manager tries such a file as MIDI next.
    ASSERT_TRUE(kstest::WriteFileBytes("song.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}));
    // A MIDI header does not start with "OggS".
    EXPECT_EQ(0, lpVox->lpVtbl->Open(lpVox, "song.mid"));
    EXPECT_TRUE(TakeReportLines().empty());
    lpVox->lpVtbl->Destroy(lpVox);
}

// A chained file whose second stream has an impossible rate: the first stream plays
// to its end, then the track ends with one report line; playing it again starts over.
TEST_F(VoxLibraryTest, StreamThatFailsWhilePlayingEndsTheTrackWithOneReportLine)
{
    const std::vector<uint8_t> valid = kstest::ReadFileBytes(Media("tone_mono.ogg"));
    std::vector<uint8_t> chained = valid;
    // A copy of the whole valid file with rate 2^28 = 268435456 and another serial, appended to
    // the original, forms a second chained stream that starts where the first ends.
    std::vector<uint8_t> second = kstest::WithRateAndSerial(valid, 268435456u, 0x12345678);
    chained.insert(chained.end(), second.begin(), second.end());
    ASSERT_TRUE(kstest::WriteFileBytes("chained.ogg", chained));
    // The frame count of the first stream is the granule position of its last page.
    const int64_t nFirst = kstest::OggLastGranule(valid);

    VoxObject* lpVox = m_pfnCreate();
    ASSERT_EQ(1, lpVox->lpVtbl->Open(lpVox, "chained.ogg"));
    // DecodeAll reads through both streams and fails at the second, giving -1 and one line.
    EXPECT_EQ(-1, m_pfnDecodeAll(lpVox));
    std::vector<std::string> lines = TakeReportLines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("chained.ogg")) << lines[0];
    EXPECT_NE(std::string::npos, lines[0].find("途中で形式が変わります")) << lines[0];

    lpVox->lpVtbl->SetLoop(lpVox, VOX_LOOP_ENDLESS);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(1, lpVox->lpVtbl->Play(lpVox)) << i;
        // Even with the endless loop, each run plays exactly the first stream's frames, counts no
        // loop and reports once, so the line comes again on every Play.
        ASSERT_TRUE(WaitUntilStopped(lpVox)) << "a failed stream must end even when looping";
        EXPECT_EQ(nFirst, lpVox->lpVtbl->GetPlayedFrames(lpVox)) << i;
        EXPECT_EQ(0, lpVox->lpVtbl->GetLoopsDone(lpVox)) << i;
        EXPECT_EQ(1u, TakeReportLines().size()) << i;
    }
    lpVox->lpVtbl->Destroy(lpVox);
}

// The music manager writes the library's report lines to the report log.
TEST_F(VoxLibraryTest, MusicManagerWritesTheLibraryReportToTheReportLog)
{
    const std::vector<uint8_t> valid = kstest::ReadFileBytes(Media("tone_mono.ogg"));
    const std::vector<kstest::OggPage> pages = kstest::ReadOggPages(valid);
    ASSERT_FALSE(pages.empty());
    ASSERT_TRUE(kstest::WriteFileBytes(
        "fast.ogg", kstest::HeaderOnlyOgg(valid, kstest::VorbisIdHeader(1, 268435456u, pages[0].body[28]),
                                          kstest::VorbisCommentHeader("kestrova", 0, {}))));
    static BgmManager::OggPath s_szOgg[1];
    static BgmManager::MidiPath s_szMidi[1];
    BgmManager bgm;
    ASSERT_EQ(1, bgm.Init(1, s_szOgg, s_szMidi, 1));
    // The report log is counted before the failing play, so exactly one new line is expected.
    size_t nBefore = kstest::SplitLines(kstest::ReadFileText(ReportLogPath())).size();
    ASSERT_EQ(1, bgm.SetTrack(0, "fast.ogg"));
    // A rate of 2^28 is refused, so Play fails and the channel is left with no track kind.
    EXPECT_EQ(0, bgm.Play(0, 0, 1, 0, 1));
    EXPECT_EQ(BGM_KIND_NONE, bgm.ChannelKind(0));
    std::vector<std::string> lines = kstest::SplitLines(kstest::ReadFileText(ReportLogPath()));
    ASSERT_EQ(nBefore + 1, lines.size());
    EXPECT_NE(std::string::npos, lines.back().find("268435456 Hz")) << lines.back();
    bgm.Release();
}

// Every file of the sound theme decodes to the length its last page gives.
TEST_F(VoxLibraryTest, SoundThemeFilesDecodeToTheirFullLength)
{
    VoxObject* lpVox = m_pfnCreate();
    WIN32_FIND_DATAA fd;
    HANDLE hFind = FindFirstFileA((std::string(THEME_FOLDER) + "*.oga").c_str(), &fd);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFind) << "sound-theme-freedesktop is not installed";
    int nFiles = 0;
    do {
        std::string path = std::string(THEME_FOLDER) + fd.cFileName;
        // The granule position of the last page is the decoded length expected for each file.
        int64_t nExpected = kstest::OggLastGranule(kstest::ReadFileBytes(path));
        ASSERT_EQ(1, lpVox->lpVtbl->Open(lpVox, path.c_str())) << fd.cFileName;
        EXPECT_EQ(nExpected, m_pfnDecodeAll(lpVox)) << fd.cFileName;
        // A second DecodeAll on the same open file starts again from the beginning and must give
        // the same count.
        EXPECT_EQ(nExpected, m_pfnDecodeAll(lpVox)) << fd.cFileName << " (again from its beginning)";
        ++nFiles;
    } while (FindNextFileA(hFind, &fd));
    FindClose(hFind);
    // At least 20 files are required, so an empty or partial theme folder does not pass.
    EXPECT_GE(nFiles, 20);
    EXPECT_TRUE(TakeReportLines().empty());
    lpVox->lpVtbl->Destroy(lpVox);
}

// Each file of the sound theme plays through the sound device for its full length.
class SoundThemePlayTest : public VoxLibraryTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SoundThemePlayTest, PlaysForItsFullLength)
{
    std::string path = std::string(THEME_FOLDER) + GetParam();
    int64_t nExpected = kstest::OggLastGranule(kstest::ReadFileBytes(path));
    ASSERT_GT(nExpected, 0) << path;
    VoxObject* lpVox = m_pfnCreate();
    ASSERT_EQ(1, lpVox->lpVtbl->Open(lpVox, path.c_str()));
    lpVox->lpVtbl->SetLoop(lpVox, 0);
    ASSERT_EQ(1, lpVox->lpVtbl->Play(lpVox));
    ASSERT_TRUE(WaitUntilStopped(lpVox, 20000));
    // An exact match with the last granule, with no tolerance, unlike the tone tests.
    EXPECT_EQ(nExpected, lpVox->lpVtbl->GetPlayedFrames(lpVox));
    EXPECT_TRUE(TakeReportLines().empty());
    lpVox->lpVtbl->Destroy(lpVox);
}

// The files of different rates and channel counts (8,000 to 96,000 Hz, mono and
// stereo) that the package holds, each once.
INSTANTIATE_TEST_SUITE_P(
    Theme, SoundThemePlayTest,
    ::testing::Values("alarm-clock-elapsed.oga", "audio-channel-front-center.oga", "audio-channel-front-left.oga",
                      "audio-channel-front-right.oga", "audio-channel-rear-center.oga", "audio-channel-rear-left.oga",
                      "audio-channel-rear-right.oga", "audio-channel-side-left.oga", "audio-channel-side-right.oga",
                      "audio-test-signal.oga", "audio-volume-change.oga", "bell.oga", "camera-shutter.oga",
                      "complete.oga", "device-added.oga", "device-removed.oga", "dialog-information.oga",
                      "dialog-warning.oga", "message-new-instant.oga", "message.oga", "phone-incoming-call.oga",
                      "phone-outgoing-busy.oga", "phone-outgoing-calling.oga", "service-login.oga",
                      "service-logout.oga", "suspend-error.oga", "trash-empty.oga"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        std::string name;
        // Test names may hold only letters, digits and underscores: the name is cut at the first
        // dot and each hyphen becomes an underscore, so "audio-channel-front-center.oga" becomes
        // audio_channel_front_center.
        for (const char* p = info.param; *p && *p != '.'; ++p) name += (*p == '-') ? '_' : *p;
        return name;
    });

}  // namespace
