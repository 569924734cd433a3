/*
 * Tests BgmManager by replacing the Vox player factory with players that log their calls, the
 * fatal-close handler with a counter, and the MIDI device with FakeMidiDevice, then comparing the
 * exact call lists that SetTrack, Play, Stop and Release produce. SetUp installs these hooks and
 * writes small Ogg, MIDI and WAV files into the temporary directory. TearDown destroys the manager
 * before restoring the old hooks, so player and stream teardown still reach the fakes. Started
 * builds a manager over the fixture's five-slot path tables and empties both call logs. Each fake
 * player is numbered in creation order, and that number prefixes every logged call as "n:".
 */
#include <algorithm>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "library/core/AppState.h"
#include "library/sound/BgmManager.h"
#include "library/core/Log.h"
#include "library/sound/MidiStream.h"
#include "tests/sound/FakeMidiDevice.h"
#include "tests/sound/SoundMedia.h"
#include "tests/support/TestSupport.h"

using kstest::FakeMidiDevice;

namespace {

// Recorded call lists; tests compare them whole, so order and count both matter.
typedef std::vector<std::string> Calls;

// A stand-in for the Ogg library: players record their calls; a file opens when it
// exists and starts with the Ogg page mark.
std::vector<std::string> g_VoxCalls;
// Number of players created since SetUp. It supplies each new player's id, so the ids keep
// counting across Release and a later Init.
int g_nVoxCreated = 0;
// When set, FakeCreateVox returns null, which drives Init down its out-of-memory path.
bool g_bVoxCreateFails = false;

// Only FakeCreateVox makes these, and FakeDestroy deletes them through this derived type.
struct FakeVox : VoxObject {
    int nId;
};

// The cast holds only for objects made by FakeCreateVox.
std::string Who(VoxObject* lpVox)
{
    return std::to_string(static_cast<FakeVox*>(lpVox)->nId) + ":";
}

// Logs the open, then succeeds with 1 only when the file's text starts with "OggS". Any shorter or
// different start returns 0, which is how field.wav is refused.
int32_t __stdcall FakeOpen(VoxObject* lpVox, const char* szPath)
{
    g_VoxCalls.push_back(Who(lpVox) + "Open " + szPath);
    std::string head = kstest::ReadFileText(szPath).substr(0, 4);
    return head == "OggS" ? 1 : 0;
}
// The comma expression records the call and then returns 1 as success.
int32_t __stdcall FakePlay(VoxObject* lpVox) { return g_VoxCalls.push_back(Who(lpVox) + "Play"), 1; }
int32_t __stdcall FakeStop(VoxObject* lpVox) { return g_VoxCalls.push_back(Who(lpVox) + "Stop"), 1; }
int32_t __stdcall FakeClose(VoxObject* lpVox) { return g_VoxCalls.push_back(Who(lpVox) + "Close"), 1; }
int32_t __stdcall FakeSetLoop(VoxObject* lpVox, int32_t n)
{
    return g_VoxCalls.push_back(Who(lpVox) + "Loop " + std::to_string(n)), 1;
}
// These fill the table slots that no test expects in a log: they record nothing and return 0.
int32_t __stdcall FakeUnused(VoxObject*) { return 0; }
int32_t __stdcall FakeUnused1(VoxObject*, int32_t) { return 0; }
// The call is logged before the delete because Who reads the id.
void __stdcall FakeDestroy(VoxObject* lpVox)
{
    g_VoxCalls.push_back(Who(lpVox) + "Destroy");
    delete static_cast<FakeVox*>(lpVox);
}
// Positional initialiser, so the entries must follow VoxVtbl's declared order, ending with the
// destroy hook.
const VoxVtbl FAKE_TABLE = {FakeOpen,   FakePlay,   FakeStop,     FakeClose,  FakeSetLoop,
                            FakeUnused, FakeUnused1, FakeUnused, FakeUnused, FakeDestroy};

VoxObject* FakeCreateVox()
{
    if (g_bVoxCreateFails) return nullptr;
    FakeVox* lpVox = new FakeVox;
    lpVox->lpVtbl = &FAKE_TABLE;
    lpVox->nId = g_nVoxCreated++;
    return lpVox;
}

// Swapping leaves the global log empty, so the next take sees only the calls made after this one.
Calls TakeVoxCalls()
{
    Calls calls;
    calls.swap(g_VoxCalls);
    return calls;
}

// Text that FakeSetLoop logs when Play is asked to loop without end.
const std::string ENDLESS = std::to_string(VOX_LOOP_ENDLESS);

// Counts the fatal-close requests instead of closing a window.
int g_nFatalCloses = 0;
void CountFatalClose()
{
    ++g_nFatalCloses;
}

class BgmManagerTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // Tests read EC_Test.txt back to find Init's failure line.
        EcLogSetup(1, "EC_Test.txt");
        g_VoxCalls.clear();
        g_nVoxCreated = 0;
        g_bVoxCreateFails = false;
        g_nFatalCloses = 0;
        // The old handler and factory are kept so TearDown can put them back.
        m_pfnOldClose = SetFatalCloseHandler(CountFatalClose);
        m_pfnOldFactory = SetVoxFactory(FakeCreateVox);
        // Streams created from here on use m_Midi. TearDown resets this after m_Bgm, so no stream
        // outlives the fake device.
        m_pScoped.reset(new kstest::ScopedMidiDevice(&m_Midi));
        // Every path slot starts as an empty string.
        memset(m_szOgg, 0, sizeof m_szOgg);
        memset(m_szMidi, 0, sizeof m_szMidi);
        // title.ogg has a lower-case extension, stage.OGG an upper-case one, and ogg.dat has Ogg
        // content under an extension that SetTrack does not recognise.
        kstest::WriteFileBytes("title.ogg", {'O', 'g', 'g', 'S', 0, 2});
        kstest::WriteFileBytes("stage.OGG", {'O', 'g', 'g', 'S', 0, 2});
        kstest::WriteFileBytes("ogg.dat", {'O', 'g', 'g', 'S', 0, 2});
        // A format-0 file at 480 ticks per quarter with one note on and an end of track.
        kstest::WriteFileBytes("field.mid", kstest::MakeMidi(0, 480, {{0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x2F, 0x00}}));
        // A WAV of 100 silent samples, which is neither Ogg nor MIDI.
        kstest::WriteFileBytes("field.wav", kstest::MakeWav(1, 1, 22050, 8, kstest::Silence8(100)));
    }
    void TearDown() override
    {
        // The manager goes first, so its players are destroyed through FAKE_TABLE and its streams
        // stop on the fake device.
        m_Bgm.reset();
        m_pScoped.reset();
        SetVoxFactory(m_pfnOldFactory);
        SetFatalCloseHandler(m_pfnOldClose);
        TempDirTest::TearDown();
    }

    // Init must return 1 here. The logs are drained after it, so creation and setup calls never
    // show up in a test's expectations.
    BgmManager& Started(int32_t nChannels = 1)
    {
        m_Bgm.reset(new BgmManager);
        EXPECT_EQ(1, m_Bgm->Init(nChannels, m_szOgg, m_szMidi, 5));
        TakeVoxCalls();
        m_Midi.TakeCalls();
        return *m_Bgm;
    }

    // The manager writes into these tables: SetTrack copies a path into the slot of its kind, and
    // the tests read the slots directly.
    BgmManager::OggPath m_szOgg[5];
    BgmManager::MidiPath m_szMidi[5];
    FakeMidiDevice m_Midi;
    std::unique_ptr<kstest::ScopedMidiDevice> m_pScoped;
    std::unique_ptr<BgmManager> m_Bgm;
    CreateVoxProc m_pfnOldFactory = nullptr;
    FatalCloseHandler m_pfnOldClose = nullptr;
};

// Only the exact extensions ".ogg", ".OGG", ".mid" and ".MID" are accepted, and ".MID" is stored
// lower-cased. A mixed-case ".Ogg" or a ".wav" returns 0 and kind none, yet the path lands in both
// tables. A path without an extension leaves both tables empty.
TEST_F(BgmManagerTest, SetTrackTakesTheKindFromTheExtension)
{
    struct Case {
        const char* path;
        int32_t result;
        int32_t kind;
        const char* ogg;
        const char* midi;
    } cases[] = {
        {"bgm\\a.ogg", 1, BGM_KIND_OGG, "bgm\\a.ogg", ""},
        {"bgm\\b.OGG", 1, BGM_KIND_OGG, "bgm\\b.OGG", ""},
        {"bgm\\c.mid", 1, BGM_KIND_MIDI, "", "bgm\\c.mid"},
        {"bgm\\d.MID", 1, BGM_KIND_MIDI, "", "bgm\\d.mid"},
        {"bgm\\e.wav", 0, BGM_KIND_NONE, "bgm\\e.wav", "bgm\\e.wav"},
        {"bgm\\f.Ogg", 0, BGM_KIND_NONE, "bgm\\f.Ogg", "bgm\\f.Ogg"},
        {"bgm\\noext", 0, BGM_KIND_NONE, "", ""},
    };
    BgmManager& bgm = Started();
    for (const Case& c : cases) {
        memset(m_szOgg, 0, sizeof m_szOgg);
        memset(m_szMidi, 0, sizeof m_szMidi);
        strcpy(m_szOgg[2], "");
        EXPECT_EQ(c.result, bgm.SetTrack(2, c.path)) << c.path;
        EXPECT_EQ(c.kind, bgm.TrackKind(2)) << c.path;
        EXPECT_STREQ(c.ogg, m_szOgg[2]) << c.path;
        EXPECT_STREQ(c.midi, m_szMidi[2]) << c.path;
    }
    // A null path returns 0 and leaves slot 2 as the empty string.
    EXPECT_EQ(0, bgm.SetTrack(2, nullptr));
    EXPECT_STREQ("", m_szOgg[2]);
}

// In Play, a third argument of 1 sets the endless loop and 0 sets a loop count of 0. A fifth
// argument of 1 forces a restart of the current track.
TEST_F(BgmManagerTest, CurrentTrackRestartsOnlyWhenForced)
{
    BgmManager& bgm = Started();
    bgm.SetTrack(0, "title.ogg");
    EXPECT_EQ(1, bgm.Play(0, 0, 1, 0, 0));
    // Even a first play closes the player before opening it.
    EXPECT_EQ((Calls{"0:Close", "0:Open title.ogg", "0:Loop " + ENDLESS, "0:Play"}), TakeVoxCalls());
    EXPECT_EQ(BGM_KIND_OGG, bgm.ChannelKind(0));
    EXPECT_EQ(0, bgm.CurrentTrack());

    EXPECT_EQ(1, bgm.Play(0, 0, 1, 0, 0));
    EXPECT_TRUE(TakeVoxCalls().empty()) << "the current track went on playing";

    EXPECT_EQ(1, bgm.Play(0, 0, 0, 0, 1));
    // The forced restart stops the playing track first, then runs the same close, open, loop, play
    // sequence.
    EXPECT_EQ((Calls{"0:Stop", "0:Close", "0:Open title.ogg", "0:Loop 0", "0:Play"}), TakeVoxCalls());
}

TEST_F(BgmManagerTest, OggAndMidiNeverSoundTogether)
{
    BgmManager& bgm = Started();
    bgm.SetTrack(0, "title.ogg");
    bgm.SetTrack(1, "field.MID");  // played as field.mid
    ASSERT_EQ(1, bgm.Play(0, 0, 1, 0, 0));
    TakeVoxCalls();

    ASSERT_EQ(1, bgm.Play(0, 1, 1, 0, 0));
    // Switching the channel to MIDI only stops the Ogg player; the MIDI track plays on the
    // channel's stream.
    EXPECT_EQ((Calls{"0:Stop"}), TakeVoxCalls());
    EXPECT_EQ(BGM_KIND_MIDI, bgm.ChannelKind(0));
    // m_cgStreams is indexed by channel.
    const MidiStream* lpStream = bgm.MidiPlayers().m_cgStreams[0];
    ASSERT_NE(nullptr, lpStream);
    EXPECT_STREQ("field.mid", lpStream->Path());
    EXPECT_EQ(MIDI_PLAYING, lpStream->State());

    ASSERT_EQ(1, bgm.Play(0, 0, 1, 0, 0));
    EXPECT_EQ(BGM_KIND_OGG, bgm.ChannelKind(0));
    EXPECT_EQ(MIDI_STOPPED, lpStream->State()) << "Ogg stops the MIDI stream";
    Calls midi = m_Midi.TakeCalls();
    // Switching back to Ogg must send Stop to the MIDI device.
    EXPECT_NE(midi.end(), std::find(midi.begin(), midi.end(), "Stop"));

    bgm.Stop();
    // The log still holds the reopen of title.ogg from the switch back, followed by the Stop that
    // bgm.Stop adds.
    EXPECT_EQ((Calls{"0:Close", "0:Open title.ogg", "0:Loop " + ENDLESS, "0:Play", "0:Stop"}), TakeVoxCalls());
}

// SetTrack cannot name a kind for ogg.dat and returns 0, but Play opens it as Ogg because its
// content passes the Vox open.
TEST_F(BgmManagerTest, UndeterminedKindTriesOggThenMidi)
{
    BgmManager& bgm = Started();
    EXPECT_EQ(0, bgm.SetTrack(3, "ogg.dat"));
    EXPECT_EQ(1, bgm.Play(0, 3, 0, 1, 0));
    EXPECT_EQ(BGM_KIND_OGG, bgm.ChannelKind(0));
    TakeVoxCalls();

    // A wav is neither: Vox refuses it and MIDI refuses the extension.
    EXPECT_EQ(0, bgm.SetTrack(4, "field.wav"));
    // The Ogg still playing from ogg.dat is stopped, and the failed open leaves the channel with
    // no kind. The MIDI device gets no call, and the current track becomes -1.
    EXPECT_EQ(0, bgm.Play(0, 4, 0, 0, 0));
    EXPECT_EQ((Calls{"0:Stop", "0:Close", "0:Open field.wav"}), TakeVoxCalls());
    EXPECT_EQ(BGM_KIND_NONE, bgm.ChannelKind(0));
    EXPECT_EQ(-1, bgm.CurrentTrack());
    EXPECT_TRUE(m_Midi.TakeCalls().empty());

    // Nothing is current, so the same track is tried again.
    EXPECT_EQ(0, bgm.Play(0, 4, 0, 0, 0));
    // No Stop this time because nothing was playing.
    EXPECT_EQ((Calls{"0:Close", "0:Open field.wav"}), TakeVoxCalls());
}

TEST_F(BgmManagerTest, EmptyOrMissingTrackSilencesTheChannel)
{
    BgmManager& bgm = Started();
    bgm.SetTrack(0, "stage.OGG");
    ASSERT_EQ(1, bgm.Play(0, 0, 1, 0, 0));
    TakeVoxCalls();

    // Playing a slot that holds no path only stops the player; nothing is opened.
    EXPECT_EQ(0, bgm.SetTrack(1, "bgm\\noext"));
    EXPECT_EQ(0, bgm.Play(0, 1, 1, 0, 0));
    EXPECT_EQ((Calls{"0:Stop"}), TakeVoxCalls());
    EXPECT_EQ(BGM_KIND_NONE, bgm.ChannelKind(0));

    // A missing MIDI file makes Play return 0 and leaves MidiFile's open-failure line in
    // Report_Test.txt.
    bgm.SetTrack(2, "missing.mid");
    EXPECT_EQ(0, bgm.Play(0, 2, 1, 0, 0));
    EXPECT_NE(std::string::npos,
              kstest::ReadFileText("Report_Test.txt").find("Midi missing.mid Create ファイルが開けません"));
}

// After a failed Init, which shows one error box and writes a log line, SetTrack and Play still
// return 1 but do nothing. Neither the MIDI device nor the MIDI table is touched.
TEST_F(BgmManagerTest, MissingLibraryLeavesMusicOffAltogether)
{
    SetVoxFactory(nullptr);  // the real library, which is not beside this program
    BgmManager bgm;
    EXPECT_EQ(0, bgm.Init(1, m_szOgg, m_szMidi, 5));
    ASSERT_EQ(1u, kstest::MessageBoxLog::Get().Boxes().size());
    EXPECT_EQ("oggの初期化に失敗！", kstest::MessageBoxLog::Get().Boxes()[0].text);
    EXPECT_EQ("エラー", kstest::MessageBoxLog::Get().Boxes()[0].caption);
    EXPECT_NE(std::string::npos, kstest::ReadFileText("EC_Test.txt").find("m_Vox.Init失敗！"));
    EXPECT_FALSE(bgm.IsInitialised());

    EXPECT_EQ(1, bgm.SetTrack(0, "field.mid"));
    EXPECT_EQ(1, bgm.Play(0, 0, 1, 0, 1));
    EXPECT_TRUE(m_Midi.TakeCalls().empty()) << "no MIDI either";
    EXPECT_STREQ("", m_szMidi[0]);
}

// Two channels create players 0 and 1. Release destroys both in order and empties the streams, and
// Play afterwards returns 1 with no player calls. A new Init continues the numbering with player
// 2.
TEST_F(BgmManagerTest, ReleaseUnloadsAndInitStartsAgain)
{
    BgmManager& bgm = Started(2);
    EXPECT_EQ(2, g_nVoxCreated);
    bgm.SetTrack(1, "field.mid");
    ASSERT_EQ(1, bgm.Play(1, 1, 1, 0, 0));
    bgm.Release();
    EXPECT_EQ((Calls{"0:Destroy", "1:Destroy"}), TakeVoxCalls());
    EXPECT_FALSE(bgm.IsInitialised());
    EXPECT_TRUE(bgm.MidiPlayers().m_cgStreams.empty());
    EXPECT_EQ(1, bgm.Play(0, 1, 1, 0, 1));
    EXPECT_TRUE(TakeVoxCalls().empty());

    ASSERT_EQ(1, bgm.Init(1, m_szOgg, m_szMidi, 5));
    bgm.SetTrack(0, "title.ogg");
    EXPECT_EQ(1, bgm.Play(0, 0, 1, 0, 0));
    EXPECT_EQ((Calls{"2:Close", "2:Open title.ogg", "2:Loop " + ENDLESS, "2:Play"}), TakeVoxCalls());
}

// A track index at or beyond 5, a channel beyond the only one, and a negative track each return 0
// and request one fatal close, three in all. The report names two of them, and no player is
// called.
TEST_F(BgmManagerTest, BadIndicesAreReportedWithoutTouchingTheTables)
{
    BgmManager& bgm = Started();
    EXPECT_EQ(0, bgm.SetTrack(5, "title.ogg"));
    EXPECT_EQ(0, bgm.Play(3, 0, 1, 0, 1));
    EXPECT_EQ(0, bgm.Play(0, -2, 1, 0, 1));
    EXPECT_EQ(3, g_nFatalCloses);
    std::string report = kstest::ReadFileText("Report_Test.txt");
    EXPECT_NE(std::string::npos, report.find("err V[5] ( 5 , 4 )"));
    EXPECT_NE(std::string::npos, report.find("err V[3] ( 1 , 4 )"));
    EXPECT_TRUE(TakeVoxCalls().empty());
}

// When no player can be created, Init still returns 1 after one memory error box and one fatal
// close; Play on that empty channel returns 0.
TEST_F(BgmManagerTest, PlayerThatCannotBeCreatedIsALackOfMemory)
{
    g_bVoxCreateFails = true;
    BgmManager bgm;
    EXPECT_EQ(1, bgm.Init(2, m_szOgg, m_szMidi, 5));
    ASSERT_EQ(1u, kstest::MessageBoxLog::Get().Boxes().size());
    EXPECT_EQ("メモリが不足しています！", kstest::MessageBoxLog::Get().Boxes()[0].text);
    EXPECT_EQ(1, g_nFatalCloses);
    bgm.SetTrack(0, "title.ogg");
    EXPECT_EQ(0, bgm.Play(0, 0, 1, 0, 1)) << "an empty player slot plays nothing";
}

}  // namespace
