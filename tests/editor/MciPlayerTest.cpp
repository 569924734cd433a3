// The sound preview: the MCI commands it sends for each kind of file (through a
// recorder standing in for mciSendCommandA), and the real MCI devices of the
// machine for a WAV file and a MIDI file.
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "library/core/Log.h"
#include "library/sound/MciPlayer.h"
#include "tests/sound/SoundMedia.h"
#include "tests/support/TestSupport.h"

namespace {

struct MciCall {
    MCIDEVICEID wDevice;
    UINT uMsg;
    DWORD_PTR dwFlags;
    std::string strDetail;  // open: "type element"; play: "from N callback"

    bool operator==(const MciCall& o) const
    {
        return wDevice == o.wDevice && uMsg == o.uMsg && dwFlags == o.dwFlags && strDetail == o.strDetail;
    }
};

std::ostream& operator<<(std::ostream& os, const MciCall& c)
{
    return os << "{" << c.wDevice << ", " << std::hex << c.uMsg << ", " << c.dwFlags << std::dec << ", \""
              << c.strDetail << "\"}";
}

// Answers like MCI: opens hand out new device ids (unless the file is to fail),
// commands to a device that is not open fail.
class MciRecorder {
public:
    // The constructor installs Send and MidiOutputs as the player's hooks and keeps the previous
    // ones for the destructor. s_pThis lets the static callbacks reach this object, so a second
    // live recorder would take over the calls of the first.
    MciRecorder() : m_pfnOld(SetMciSendCommand(Send)), m_pfnOldCount(SetMidiOutCount(MidiOutputs))
    {
        s_pThis = this;
    }
    ~MciRecorder()
    {
        // Both earlier hooks are put back, so tests that run after this one reach whatever was
        // installed before it.
        SetMciSendCommand(m_pfnOld);
        SetMidiOutCount(m_pfnOldCount);
        s_pThis = nullptr;
    }
    // Hands back every call recorded since the last Take and leaves the list empty through the
    // swap. Each expectation therefore covers only the calls of one step.
    std::vector<MciCall> Take()
    {
        std::vector<MciCall> calls;
        calls.swap(m_Calls);
        return calls;
    }
    // Element names whose open answers MCIERR_FILE_NOT_FOUND and hands out no device id.
    std::set<std::string> m_FailOpen;
    // Answer to a play sent to an open device; it never hides the invalid-id answer for a closed
    // device.
    MCIERROR m_nPlayResult = 0;
    // Count the player is told as its number of MIDI outputs; 0 lets a test preview MIDI with no
    // output at all.
    UINT m_nMidiOutputs = 1;

private:
    static UINT WINAPI MidiOutputs() { return s_pThis->m_nMidiOutputs; }
    static MCIERROR WINAPI Send(MCIDEVICEID wDevice, UINT uMsg, DWORD_PTR dwFlags, DWORD_PTR dwParam)
    {
        return s_pThis->Record(wDevice, uMsg, dwFlags, dwParam);
    }
    // An open records "type element" and either fails or hands out the next id. Any other command
    // fails with MCIERR_INVALID_DEVICE_ID when its device is not open, but it is still recorded. A
    // close removes the device even when that close failed, and a play records "from N" plus "
    // callback" when a callback window was given.
    MCIERROR Record(MCIDEVICEID wDevice, UINT uMsg, DWORD_PTR dwFlags, DWORD_PTR dwParam)
    {
        MciCall call = {wDevice, uMsg, dwFlags, ""};
        MCIERROR nResult = 0;
        if (uMsg == MCI_OPEN) {
            MCI_OPEN_PARMSA* p = reinterpret_cast<MCI_OPEN_PARMSA*>(dwParam);
            call.strDetail = std::string(p->lpstrDeviceType) + " " + p->lpstrElementName;
            if (m_FailOpen.count(p->lpstrElementName)) {
                nResult = MCIERR_FILE_NOT_FOUND;
            } else {
                // Ids grow from 1 and are never reused: SetUp's free.wav gets 1, then a.wav 2 and
                // b.WAV 3. This lets the tests name the expected devices by number.
                p->wDeviceID = ++m_nNextId;
                m_Open.insert(p->wDeviceID);
            }
        } else {
            if (!m_Open.count(wDevice)) nResult = MCIERR_INVALID_DEVICE_ID;
            if (uMsg == MCI_CLOSE) m_Open.erase(wDevice);
            if (uMsg == MCI_PLAY) {
                MCI_PLAY_PARMS* p = reinterpret_cast<MCI_PLAY_PARMS*>(dwParam);
                call.strDetail = "from " + std::to_string(p->dwFrom) + (p->dwCallback ? " callback" : "");
                if (!nResult) nResult = m_nPlayResult;
            }
        }
        m_Calls.push_back(call);
        return nResult;
    }
    static MciRecorder* s_pThis;
    MciSendCommandProc m_pfnOld;
    MidiOutCountProc m_pfnOldCount;
    std::vector<MciCall> m_Calls;
    std::set<MCIDEVICEID> m_Open;
    MCIDEVICEID m_nNextId = 0;
};
MciRecorder* MciRecorder::s_pThis = nullptr;

// Every open the player sends carries both a device type and an element name, and the recorder
// reads both.
const DWORD_PTR OPEN_FLAGS = MCI_OPEN_TYPE | MCI_OPEN_ELEMENT;

// TearDown destroys the player while m_Mci still holds the hooks, so the player's last closes
// reach the recorder and not the real MCI.
class MciPlayerTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        kstest::TempDirTest::SetUp();
        m_Player = MciPlayer{};
        MciPlayer::Init(&m_Player);
        // Slot 0 is opened with wave\free.wav, which the recorder numbers 1. The open is sent to
        // device 0 because no device exists yet.
        ASSERT_TRUE(MciPlayer::Open(&m_Player, "waveaudio", m_Names));
        EXPECT_EQ((std::vector<MciCall>{{0, MCI_OPEN, OPEN_FLAGS, "waveaudio wave\\free.wav"}}), m_Mci.Take());
        // A message-only window gives MIDI plays a window to notify without showing anything.
        m_hWnd = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        MciPlayer::Destroy(&m_Player);
        DestroyWindow(m_hWnd);
        kstest::TempDirTest::TearDown();
    }
    // The name is copied into a MAX_PATH buffer because PlayFile may rewrite the caller's name,
    // for example ".MID" to ".mid". It is then copied back so the test can check the rewritten
    // text.
    int32_t PlayFile(std::string& strName, int32_t nSlot = 0)
    {
        char szName[MAX_PATH];
        lstrcpyA(szName, strName.c_str());
        int32_t nResult = MciPlayer::PlayFile(m_hWnd, &m_Player, nSlot, szName, 0);
        strName = szName;
        return nResult;
    }

    MciRecorder m_Mci;
    const char* m_Names[2] = {"wave\\free.wav", nullptr};
    MciPlayer m_Player;
    HWND m_hWnd = nullptr;
};

TEST_F(MciPlayerTest, EachExtensionOpensItsDeviceAndANewPreviewStopsTheOld)
{
    const struct {
        const char* szName;
        int32_t nResult;
        const char* szAfter;  // the caller's buffer afterwards
        std::vector<MciCall> calls;
    } cases[] = {
        // Slot 0 holds free.wav (device 1): closed, the new file opened and played.
        {"a.wav", 1, "a.wav",
         {{1, MCI_CLOSE, 0, ""}, {0, MCI_OPEN, OPEN_FLAGS, "waveaudio a.wav"}, {2, MCI_PLAY, MCI_FROM, "from 0"}}},
        // The sound that plays is stopped and rewound before anything else.
        {"b.WAV", 1, "b.WAV",
         {{2, MCI_STOP, 0, ""},
          {2, MCI_SEEK, MCI_SEEK_TO_START, ""},
          {2, MCI_CLOSE, 0, ""},
          {0, MCI_OPEN, OPEN_FLAGS, "waveaudio b.WAV"},
          {3, MCI_PLAY, MCI_FROM, "from 0"}}},
        // MIDI: every slot's device closed, the sequencer told to notify the window.
        {"c.mid", 1, "c.mid",
         {{3, MCI_STOP, 0, ""},
          {3, MCI_SEEK, MCI_SEEK_TO_START, ""},
          {3, MCI_CLOSE, 0, ""},
          {0, MCI_OPEN, OPEN_FLAGS, "sequencer c.mid"},
          {4, MCI_PLAY, MCI_FROM | MCI_NOTIFY, "from 0 callback"}}},
        // "MID" is written "mid" in the caller's buffer before it is opened.
        {"bgm\\d.MID", 1, "bgm\\d.mid",
         {{4, MCI_STOP, 0, ""},
          {4, MCI_SEEK, MCI_SEEK_TO_START, ""},
          {4, MCI_CLOSE, 0, ""},
          {0, MCI_OPEN, OPEN_FLAGS, "sequencer bgm\\d.mid"},
          {5, MCI_PLAY, MCI_FROM | MCI_NOTIFY, "from 0 callback"}}},
        // Other spellings and other kinds leave the sound that plays alone.
        {"e.Wav", 0, "e.Wav", {}},
        {"f.ogg", 0, "f.ogg", {}},
        {"g.MiD", 0, "g.MiD", {}},
        {"noext", 0, "noext", {}},
        {"dir.wav\\noext", 0, "dir.wav\\noext", {}},
    };
    // The cases share the player and the recorder, so each expected id follows the previous case:
    // a.wav takes 2, b.WAV 3, c.mid 4 and d.mid 5. The names that are ignored send nothing and
    // consume no id.
    for (const auto& c : cases) {
        std::string strName = c.szName;
        EXPECT_EQ(c.nResult, PlayFile(strName)) << c.szName;
        EXPECT_EQ(c.szAfter, strName);
        EXPECT_EQ(c.calls, m_Mci.Take()) << c.szName;
    }
    // Slot 0 is still current after the ignored names, because the last preview that played used
    // slot 0.
    EXPECT_EQ(0, m_Player.m_nCurrent);
    MciPlayer::Destroy(&m_Player);
    // Destroy closes the one device still open, 5, and leaves the player unusable, with no slots
    // and nothing current.
    EXPECT_EQ((std::vector<MciCall>{{5, MCI_CLOSE, 0, ""}}), m_Mci.Take());
    EXPECT_FALSE(m_Player.m_bUsable);
    EXPECT_EQ(nullptr, m_Player.m_lpSlots);
    EXPECT_EQ(-1, m_Player.m_nCurrent);
}

TEST_F(MciPlayerTest, FailuresAreResultsAndGoToTheDebugLog)
{
    // Turns the debug log into EC_Test.txt on; the call with 0 at the end turns it off before the
    // file is read.
    EcLogSetup(1, "EC_Test.txt");
    m_Mci.m_FailOpen.insert("broken.wav");
    std::string strName = "broken.wav";
    EXPECT_EQ(0, PlayFile(strName));
    // broken.wav fails at the open, so device 1 is closed first and nothing replaces it.
    EXPECT_EQ(0u, m_Player.m_lpSlots[0].wDeviceID);  // the slot holds no device
    EXPECT_EQ(-1, m_Player.m_nCurrent);

    // MCI refuses the play: 0, no longer reported as success.
    m_Mci.m_nPlayResult = MCIERR_HARDWARE;
    // This ok.wav opens as device 2 and its refused play returns 0. The second ok.wav closes 2,
    // opens as 3 and plays.
    strName = "ok.wav";
    EXPECT_EQ(0, PlayFile(strName));
    m_Mci.m_nPlayResult = 0;
    strName = "ok.wav";
    EXPECT_EQ(1, PlayFile(strName));
    Stop(&m_Player, 0);
    Stop(&m_Player, 0);  // nothing current: nothing sent, nothing logged
    // The calls of this stretch are thrown away; only the log checks them.
    m_Mci.Take();

    // No MIDI output: the sequencer is not opened, the preview fails.
    m_Mci.m_nMidiOutputs = 0;
    strName = "song.MID";
    EXPECT_EQ(0, PlayFile(strName));
    EXPECT_EQ("song.mid", strName);
    EXPECT_EQ((std::vector<MciCall>{{3, MCI_CLOSE, 0, ""}}), m_Mci.Take());
    EcLogSetup(0, "EC_Test.txt");

    // The log is compared whole, line by line, so any extra or missing line fails the test.
    const std::vector<std::string> lines = kstest::SplitLines(kstest::ReadFileText("EC_Test.txt"));
    EXPECT_EQ((std::vector<std::string>{"ChangeSound失敗！ broken.wav", "Stop成功！ mr =        0 stop =0",
                                        "Stop成功！ mr =        0 stop =0", "ChangeSound失敗！ song.mid"}),
              lines);
}

TEST_F(MciPlayerTest, ASequencerLeavesTheOtherSlotsWithStaleDevices)
{
    const char* names[] = {"one.wav", "two.wav", nullptr};
    // Opening again first closes free.wav (1), then opens one.wav as 2 and two.wav as 3.
    ASSERT_TRUE(MciPlayer::Open(&m_Player, "waveaudio", names));
    EXPECT_EQ((std::vector<MciCall>{{1, MCI_CLOSE, 0, ""},
                                    {0, MCI_OPEN, OPEN_FLAGS, "waveaudio one.wav"},
                                    {0, MCI_OPEN, OPEN_FLAGS, "waveaudio two.wav"}}),
              m_Mci.Take());
    ASSERT_EQ(2, m_Player.m_nSlotCount);
    std::string strName = "song.mid";
    // A MIDI preview on slot 1 closes both slots' devices, 2 and 3, and opens the sequencer as 4.
    EXPECT_EQ(1, PlayFile(strName, 1));
    EXPECT_EQ((std::vector<MciCall>{{2, MCI_CLOSE, 0, ""},
                                    {3, MCI_CLOSE, 0, ""},
                                    {0, MCI_OPEN, OPEN_FLAGS, "sequencer song.mid"},
                                    {4, MCI_PLAY, MCI_FROM | MCI_NOTIFY, "from 0 callback"}}),
              m_Mci.Take());
    // Slot 0 still names device 2, which is gone: its close fails and is logged,
    // then the slot is opened again.
    EcLogSetup(1, "EC_Test.txt");
    strName = "three.wav";
    EXPECT_EQ(1, PlayFile(strName, 0));
    EcLogSetup(0, "EC_Test.txt");
    const std::vector<MciCall> calls = m_Mci.Take();
    // Only positions 2 and 3 are checked: the close of device 2, which the recorder no longer
    // holds, then the new open.
    ASSERT_EQ(5u, calls.size());
    EXPECT_EQ((MciCall{2, MCI_CLOSE, 0, ""}), calls[2]);
    EXPECT_EQ((MciCall{0, MCI_OPEN, OPEN_FLAGS, "waveaudio three.wav"}), calls[3]);
    const std::string strLog = kstest::ReadFileText("EC_Test.txt");
    EXPECT_NE(std::string::npos, strLog.find("MCI_CLOSE失敗！ 0"));

    // A slot outside the player is refused, not written past the slots.
    strName = "four.wav";
    // Slot 2 equals the slot count and -1 is below zero; both are refused before any MCI call is
    // sent.
    EXPECT_EQ(0, PlayFile(strName, 2));
    EXPECT_EQ(0, PlayFile(strName, -1));
    EXPECT_TRUE(m_Mci.Take().empty());
}

TEST_F(MciPlayerTest, PlayFlagsPauseAndAnUnusablePlayer)
{
    std::string strName = "a.wav";
    ASSERT_EQ(1, PlayFile(strName));
    m_Mci.Take();
    // Sent with flags 0: no MCI_FROM and no notify, although the recorded play still reads from 0.
    EXPECT_TRUE(MciPlayer::Play(m_hWnd, &m_Player, 0, 0, 1, 500));
    // Stop with 1 sends MCI_PAUSE to the device and leaves nothing current.
    Stop(&m_Player, 1);
    EXPECT_EQ((std::vector<MciCall>{{2, MCI_STOP, 0, ""},
                                    {2, MCI_SEEK, MCI_SEEK_TO_START, ""},
                                    {2, MCI_PLAY, 0, "from 0"},
                                    {2, MCI_PAUSE, 0, ""}}),
              m_Mci.Take());
    EXPECT_EQ(-1, m_Player.m_nCurrent);

    // A zero-filled player that was never given to Init. Open, ChangeSound and PlayFile still
    // report success, yet no MCI call reaches the recorder, and Close also accepts null.
    MciPlayer unusable = {};
    const char* names[] = {"x.wav", nullptr};
    EXPECT_TRUE(MciPlayer::Open(&unusable, "waveaudio", names));
    EXPECT_TRUE(ChangeSound(&unusable, 0, "waveaudio", "x.wav"));
    char szName[MAX_PATH] = "x.wav";
    EXPECT_EQ(1, MciPlayer::PlayFile(m_hWnd, &unusable, 0, szName, 0));
    Stop(&unusable, 0);
    MciPlayer::Close(&unusable);
    MciPlayer::Close(nullptr);
    EXPECT_TRUE(m_Mci.Take().empty());
}

// The machine's own MCI devices (Wine's, on the PulseAudio null sink of the tests).
class RealMciTest : public kstest::TempDirTest {};

TEST_F(RealMciTest, AWavePreviewPlaysAndStops)
{
    ASSERT_TRUE(kstest::WriteFileBytes("free.wav", kstest::MakeWav(1, 1, 22050, 16, kstest::Tone16(880, 22050, 0.3, 0.3))));
    ASSERT_TRUE(kstest::WriteFileBytes("tone.wav", kstest::MakeWav(1, 1, 22050, 16, kstest::Tone16(440, 22050, 0.5, 0.3))));
    // No recorder is installed here, so the player talks to the machine's real MCI devices.
    MciPlayer player = {};
    MciPlayer::Init(&player);
    const char* names[] = {"free.wav", nullptr};
    ASSERT_TRUE(MciPlayer::Open(&player, "waveaudio", names));
    EXPECT_NE(0u, player.m_lpSlots[0].wDeviceID);
    char szName[MAX_PATH] = "tone.wav";
    EXPECT_EQ(1, MciPlayer::PlayFile(nullptr, &player, 0, szName, 0));
    // Gives the device time to start before its mode is read straight through mciSendCommandA,
    // bypassing the player.
    Sleep(200);
    MCI_STATUS_PARMS status = {};
    status.dwItem = MCI_STATUS_MODE;
    ASSERT_EQ(0u, mciSendCommandA(player.m_lpSlots[0].wDeviceID, MCI_STATUS, MCI_STATUS_ITEM,
                                  reinterpret_cast<DWORD_PTR>(&status)));
    EXPECT_EQ(static_cast<DWORD_PTR>(MCI_MODE_PLAY), status.dwReturn);
    Stop(&player, 0);
    ASSERT_EQ(0u, mciSendCommandA(player.m_lpSlots[0].wDeviceID, MCI_STATUS, MCI_STATUS_ITEM,
                                  reinterpret_cast<DWORD_PTR>(&status)));
    EXPECT_NE(static_cast<DWORD_PTR>(MCI_MODE_PLAY), status.dwReturn);
    char szMissing[MAX_PATH] = "missing.wav";
    EXPECT_EQ(0, MciPlayer::PlayFile(nullptr, &player, 0, szMissing, 0));
    MciPlayer::Destroy(&player);
}

TEST_F(RealMciTest, WithoutAMidiDeviceAMidiPreviewFails)
{
    // The test needs a machine with no MIDI output, so it is skipped wherever one exists.
    if (midiOutGetNumDevs() > 0) GTEST_SKIP() << "this machine has a MIDI device";
    // The bytes of one short track, which MakeMidi wraps into a MIDI file.
    const std::vector<uint8_t> track = {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
    ASSERT_TRUE(kstest::WriteFileBytes("song.mid", kstest::MakeMidi(0, 96, {track})));
    ASSERT_TRUE(kstest::WriteFileBytes("free.wav", kstest::MakeWav(1, 1, 22050, 8, kstest::Silence8(2205))));
    MciPlayer player = {};
    MciPlayer::Init(&player);
    const char* names[] = {"free.wav", nullptr};
    ASSERT_TRUE(MciPlayer::Open(&player, "waveaudio", names));
    char szName[MAX_PATH] = "song.mid";
    EXPECT_EQ(0, MciPlayer::PlayFile(nullptr, &player, 0, szName, 0));
    MciPlayer::Destroy(&player);
}

}  // namespace
