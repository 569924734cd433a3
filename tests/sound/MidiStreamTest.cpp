/*
 * Drives MidiStream against a fake MIDI device that each test installs, and checks what the stream
 * sends. Two things are checked: the device calls, recorded in order, and the bytes of every
 * queued stream buffer, parsed back into events. Tests write small format-0 songs into a temporary
 * folder and open a stream on them. They then play a buffer out by completing its header and
 * posting the device message to the stream's player thread, waiting until the thread counts it
 * handled. Expected buffers are built byte by byte with ByteBuilder or as event lists compared
 * after parsing.
 */
#include <windows.h>
#include <mmsystem.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "library/core/Log.h"
#include "library/sound/MidiPlayerList.h"
#include "library/sound/MidiStream.h"
#include "tests/sound/FakeMidiDevice.h"
#include "tests/sound/SoundMedia.h"
#include "tests/support/TestSupport.h"

using kstest::ByteBuilder;
using kstest::FakeMidiDevice;
using kstest::Hex;
using kstest::MakeMidi;
using kstest::QueuedBuffer;

namespace {

// Device call names as the fake records them, such as "Prepare 0", compared as whole ordered
// lists.
typedef std::vector<std::string> Calls;

// One stream event read back from a buffer: delta ticks, the event word with its flag bits, and
// the payload bytes of a long event.
struct BufferEvent {
    uint32_t nDelta;
    uint32_t nEvent;
    std::vector<uint8_t> longBytes;
    bool operator==(const BufferEvent& o) const
    {
        return nDelta == o.nDelta && nEvent == o.nEvent && longBytes == o.longBytes;
    }
};

// Lets gtest print events in failure messages; the event word is shown in hex and the stream is
// switched back to decimal so later output is unaffected.
std::ostream& operator<<(std::ostream& os, const BufferEvent& e)
{
    return os << "{" << e.nDelta << ", " << std::hex << e.nEvent << std::dec << ", " << Hex(e.longBytes) << "}";
}

// Reads four bytes at an offset as a native-order 32-bit value; memcpy avoids an unaligned read,
// and the caller must keep at + 4 within the vector.
uint32_t Dword(const std::vector<uint8_t>& b, size_t at)
{
    uint32_t v;
    memcpy(&v, &b[at], 4);
    return v;
}

// Splits a buffer into events, each a 12-byte header of delta, stream id and event word. A long
// event (MEVT_F_LONG) carries its length in the low 24 bits, and its payload is padded to a
// multiple of four, so a 4-byte SysEx takes 16 bytes and a 5-byte one 20. When asked, offsets
// collects where each event starts, which PlayOut uses as the device's dwOffset.
std::vector<BufferEvent> ParseBuffer(const std::vector<uint8_t>& bytes, std::vector<size_t>* offsets = nullptr)
{
    std::vector<BufferEvent> events;
    size_t pos = 0;
    while (pos + 12 <= bytes.size()) {
        if (offsets) offsets->push_back(pos);
        BufferEvent e{Dword(bytes, pos), Dword(bytes, pos + 8), {}};
        EXPECT_EQ(0u, Dword(bytes, pos + 4)) << "stream id";
        pos += 12;
        if (e.nEvent & MEVT_F_LONG) {
            uint32_t n = e.nEvent & 0x00FFFFFF;
            e.longBytes.assign(bytes.begin() + pos, bytes.begin() + pos + n);
            // Rounds the payload up to four bytes: n = 5 gives (8) & ~3 = 8.
            pos += (n + 3) & ~3u;
        }
        events.push_back(e);
    }
    // Fails when the buffer is not a whole number of events, for example a short tail or a payload
    // whose padding runs past the end.
    EXPECT_EQ(bytes.size(), pos);
    return events;
}

// Appends the value in MIDI variable-length form through WriteVarLen, which writes at most four
// bytes.
void AppendVarLen(std::vector<uint8_t>& out, uint32_t value)
{
    uint8_t b[4];
    int n = WriteVarLen(b, value);
    out.insert(out.end(), b, b + n);
}

// A format-0 piece far larger than one buffer, with every kind of event, and the
// events a stream must send for it.
struct Piece {
    // The track chunk's body as written to the file.
    std::vector<uint8_t> track;
    // The events the stream must send, in order, flags and deltas included.
    std::vector<BufferEvent> expected;
};

// Builds 5000 events whose deltas cycle 0, 1, 2. A SysEx comes where i % 500 == 7, a tempo meta
// event where i % 700 == 3, and a text meta event where i % 900 == 5; the stream sends no text
// event. Every other event is a note-on. The first test to match wins, so i = 7 is a SysEx.
Piece BigPiece()
{
    Piece piece;
    uint32_t nCarry = 0;
    for (int i = 0; i < 5000; ++i) {
        uint32_t nDelta = i % 3;
        AppendVarLen(piece.track, nDelta);
        if (i % 500 == 7) {
            uint32_t nLen = 1 + i % 13;
            piece.track.push_back(0xF0);
            AppendVarLen(piece.track, nLen);
            // The payload is one byte longer than nLen because the stream sends the 0xF0 status
            // byte before the data bytes.
            BufferEvent e{nDelta + nCarry, MEVT_F_LONG | (nLen + 1), {0xF0}};
            for (uint32_t k = 0; k < nLen; ++k) {
                piece.track.push_back(static_cast<uint8_t>(k + 1));
                e.longBytes.push_back(static_cast<uint8_t>(k + 1));
            }
            piece.expected.push_back(e);
        } else if (i % 700 == 3) {
            piece.track.insert(piece.track.end(), {0xFF, 0x51, 0x03, 0x07, 0xA1, uint8_t(i)});
            // A tempo event goes out with MEVT_TEMPO in the top byte and the three data bytes as a
            // 24-bit value below it.
            piece.expected.push_back({nDelta + nCarry, (DWORD(MEVT_TEMPO) << 24) | 0x07A100 | uint8_t(i), {}});
        } else if (i % 900 == 5) {
            piece.track.insert(piece.track.end(), {0xFF, 0x01, 0x02, 'a', 'b'});
            // The text event is not sent, so its delta is carried into the next event. For
            // example, i = 5 has delta 2 and is text, so i = 6 with delta 0 is expected with delta
            // 2; continue skips the reset below.
            nCarry += nDelta;
            continue;
        } else {
            uint8_t v = static_cast<uint8_t>(i & 0x7F);
            piece.track.insert(piece.track.end(), {0x90, 0x3C, v});
            piece.expected.push_back({nDelta + nCarry, 0x90u | (0x3Cu << 8) | (uint32_t(v) << 16), {}});
        }
        nCarry = 0;
    }
    piece.track.insert(piece.track.end(), {0x0A, 0xFF, 0x2F, 0x00});
    // The end of track, after 10 ticks plus any carry, is expected as a callback-flagged short
    // event with the meta status and type packed into its low word.
    piece.expected.push_back({0x0A + nCarry, MEVT_F_CALLBACK | 0x2FFF, {}});
    return piece;
}

// Each test runs in its own temporary folder, with m_Device installed as the MIDI device for its
// whole length.
class MidiStreamTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        m_pScoped.reset(new kstest::ScopedMidiDevice(&m_Device));
    }
    void TearDown() override
    {
        // The device is uninstalled before the base class tears down the folder, while m_Device
        // still exists.
        m_pScoped.reset();
        TempDirTest::TearDown();
    }

    // Writes a format-0 file at 480 ticks per quarter note holding the one track, and returns its
    // name relative to the temporary folder.
    std::string WriteSong(const std::vector<uint8_t>& track, const char* szName = "song.mid")
    {
        EXPECT_TRUE(kstest::WriteFileBytes(szName, MakeMidi(0, 480, {track})));
        return szName;
    }

    // Posts a device message to the stream's player thread and waits until handled.
    static bool PostAndWait(MidiStream& stream, UINT nMessage, MIDIHDR* lpHeader)
    {
        // The count is read before posting, so only the handling of this message can satisfy the
        // wait; the loop gives up after 5000 polls of at least 1 ms each.
        LONG nBefore = stream.HandledMessages();
        PostThreadMessageA(stream.ThreadId(), nMessage, reinterpret_cast<WPARAM>(stream.StreamHandle()),
                           reinterpret_cast<LPARAM>(lpHeader));
        for (int i = 0; i < 5000; ++i) {
            if (stream.HandledMessages() > nBefore) return true;
            Sleep(1);
        }
        return false;
    }

    // The device has played the buffer: it comes back, and the callback of its
    // flagged last event reaches the player thread.
    static void PlayOut(MidiStream& stream, const QueuedBuffer& buffer)
    {
        std::vector<size_t> offsets;
        std::vector<BufferEvent> events = ParseBuffer(buffer.bytes, &offsets);
        ASSERT_FALSE(events.empty());
        // Marks the header done as the device would, then points dwOffset at the last event, the
        // one whose callback is being reported.
        FakeMidiDevice::Complete(buffer.lpHeader);
        buffer.lpHeader->dwOffset = static_cast<DWORD>(offsets.back());
        ASSERT_TRUE(PostAndWait(stream, MM_MOM_POSITIONCB, buffer.lpHeader));
    }

    // The library writes its report lines to this file under the test setup.
    std::string ReportText() { return kstest::ReadFileText("Report_Test.txt"); }

    FakeMidiDevice m_Device;
    std::unique_ptr<kstest::ScopedMidiDevice> m_pScoped;
};

TEST_F(MidiStreamTest, FirstBufferHoldsEveryKindOfEventByteForByte)
{
    std::string path = WriteSong({0x00, 0xC0, 0x05, 0x00, 0x90, 0x3C, 0x64, 0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7,
                                  0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x10, 0xFF, 0x01, 0x01, 'x',
                                  0x50, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00});
    MidiStream stream(path.c_str());
    ASSERT_TRUE(stream.IsOpen());
    // Opening the stream queues the first buffer at once; this song fits in it, so the position is
    // already at the end while the stream stays stopped.
    EXPECT_EQ((Calls{"Open", "TimeDiv 480", "Prepare 0", "Out 0"}), m_Device.TakeCalls());

    // The text meta event (delta 0x10) is not sent, and its ticks move onto the note-off that
    // follows it (delta 0x50): 0x10 + 0x50 = 0x60.
    ByteBuilder expected;
    expected.I32(0).I32(0).I32(0x000005C0);
    expected.I32(0).I32(0).I32(0x00643C90);
    expected.I32(0).I32(0).I32(static_cast<int32_t>(0x80000004)).Bytes({0xF0, 0x7E, 0x7F, 0xF7});
    expected.I32(0).I32(0).I32(0x0107A120);
    expected.I32(0x60).I32(0).I32(0x00003C80);  // the text event's delta is not lost
    // The end of track is sent with MEVT_F_CALLBACK set, so the player thread learns when the
    // device reaches it.
    expected.I32(0).I32(0).I32(0x40002FFF);
    std::vector<QueuedBuffer> queued = m_Device.Queued();
    ASSERT_EQ(1u, queued.size());
    EXPECT_EQ(Hex(expected.Data()), Hex(queued[0].bytes));
    EXPECT_EQ(stream.EndPosition(), stream.Position());
    EXPECT_EQ(MIDI_STOPPED, stream.State());
}

TEST_F(MidiStreamTest, OnePieceBufferEndsWithItsCallbackAndLoopsFromTheStart)
{
    std::string path = WriteSong({0x00, 0x90, 0x3C, 0x64, 0x60, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00});
    MidiStream stream(path.c_str());
    m_Device.TakeCalls();

    stream.Restart(1);
    // With the whole piece already queued, starting only restarts the device; no buffer is filled.
    EXPECT_EQ((Calls{"Restart"}), m_Device.TakeCalls());  // the whole piece is queued already
    EXPECT_EQ(MIDI_PLAYING, stream.State());

    PlayOut(stream, m_Device.Queued()[0]);
    // With the loop flag, reaching the end stops the device, fills buffer 1 from the start of the
    // piece, queues it and restarts.
    EXPECT_EQ((Calls{"Stop", "Prepare 1", "Out 1", "Restart"}), m_Device.TakeCalls());
    EXPECT_EQ(MIDI_PLAYING, stream.State());
    std::vector<QueuedBuffer> queued = m_Device.Queued();
    ASSERT_EQ(2u, queued.size());
    // The looped buffer is byte for byte the first one.
    EXPECT_EQ(Hex(queued[0].bytes), Hex(queued[1].bytes));

    // Without the loop flag the end stops and rewinds, ready to start again.
    stream.Restart(0);
    // Restart(0) clears the loop flag, so this end stops the stream and refills buffer 0 from the
    // start without restarting the device.
    PlayOut(stream, queued[1]);
    EXPECT_EQ((Calls{"Stop", "Prepare 0", "Out 0"}), m_Device.TakeCalls());
    EXPECT_EQ(MIDI_STOPPED, stream.State());
}

TEST_F(MidiStreamTest, BuffersSplitBetweenEventsAndLoseNone)
{
    Piece piece = BigPiece();
    std::string path = WriteSong(piece.track);
    MidiStream stream(path.c_str());
    ASSERT_TRUE(stream.IsOpen());
    stream.Restart(0);
    // The piece is larger than a buffer, so starting queues two.
    EXPECT_EQ(2u, m_Device.Queued().size());

    std::vector<BufferEvent> sent;
    // Each pass checks buffer k and plays it out, which must make the stream queue buffer k + 1;
    // the end of track stops the loop, and 20 passes bound it.
    for (size_t k = 0; k < 20; ++k) {
        std::vector<QueuedBuffer> queued = m_Device.Queued();
        ASSERT_LT(k, queued.size()) << "no buffer queued after the callback: playback stalled";
        ASSERT_LE(queued[k].bytes.size(), MIDI_BUFFER_SIZE);
        std::vector<BufferEvent> events = ParseBuffer(queued[k].bytes);
        for (size_t i = 0; i < events.size(); ++i) {
            // Only the last event of each buffer carries the callback flag.
            EXPECT_EQ(i + 1 == events.size(), (events[i].nEvent & MEVT_F_CALLBACK) != 0) << "buffer " << k;
            // The split-point flags are cleared so the sent events compare with the piece's list;
            // only the end of track keeps its flag.
            if (i + 1 < events.size() || events[i].nEvent != (MEVT_F_CALLBACK | 0x2FFF)) {
                events[i].nEvent &= ~MEVT_F_CALLBACK;
            }
        }
        sent.insert(sent.end(), events.begin(), events.end());
        if (sent.back().nEvent == (MEVT_F_CALLBACK | 0x2FFF)) break;
        PlayOut(stream, queued[k]);
    }
    ASSERT_EQ(piece.expected.size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i) ASSERT_EQ(piece.expected[i], sent[i]) << "event " << i;
}

// The forms the reader takes of real files play as any other: a last track cut by the
// end of the file and without end of track, under an SMPTE time division that the
// device gets as it is.
TEST_F(MidiStreamTest, CutSmpteFileWithoutEndOfTrackPlaysToItsEnd)
{
    std::vector<uint8_t> file = MakeMidi(0, 0xE728, {{0x00, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x80, 0x3C, 0x00, 0x10, 0x90}});
    file[21] = 0x40;  // the chunk's length runs past the end of the file
    ASSERT_TRUE(kstest::WriteFileBytes("cut.mid", file));
    MidiStream stream("cut.mid");
    ASSERT_TRUE(stream.IsOpen()) << ReportText();
    EXPECT_NEAR(0.48, stream.LengthSeconds(), 1e-9);
    // The SMPTE division 0xE728 reaches the device unchanged, as 59176 in decimal.
    EXPECT_EQ((Calls{"Open", "TimeDiv 59176", "Prepare 0", "Out 0"}), m_Device.TakeCalls());
    std::vector<QueuedBuffer> queued = m_Device.Queued();
    ASSERT_EQ(1u, queued.size());
    // The note-off's delta bytes 0x83 0x60 read as 3 × 128 + 0x60 = 480, and the end of track is
    // supplied with callback although the file has none.
    std::vector<BufferEvent> expected = {
        {0, 0x00643C90, {}}, {480, 0x00003C80, {}}, {0, MEVT_F_CALLBACK | MIDI_END_OF_TRACK_EVENT, {}}};
    EXPECT_EQ(expected, ParseBuffer(queued[0].bytes));
}

// The MIDI files of a Debian package (installed by scripts/setup.sh) load with their
// lengths (worked out apart from this reader from their tempo maps and last ticks)
// and play through the stream buffers to their end.
TEST_F(MidiStreamTest, RealMidiFilesPlayToTheirEnd)
{
    // The files must be present; the size check below fails with the install hint when a file
    // cannot be read.
    const std::string folder = "Z:\\usr\\share\\planetblupi\\music\\";
    struct Case {
        const char* name;
        double seconds;
    } cases[] = {
        {"music000.mid", 1672.06}, {"music001.mid", 1759.90}, {"music002.mid", 1519.94}, {"music003.mid", 1199.88},
        {"music004.mid", 600.04},  {"music005.mid", 602.90},  {"music006.mid", 600.12},  {"music007.mid", 601.48},
        {"music008.mid", 601.77},  {"music009.mid", 600.82},
    };
    for (const Case& c : cases) {
        std::string path = folder + c.name;
        std::vector<uint8_t> bytes = kstest::ReadFileBytes(path);
        ASSERT_GE(bytes.size(), 14u) << path << " (scripts/setup.sh installs planetblupi-music-midi)";
        // A fresh device per file makes buffer indices start at 0 for each file.
        FakeMidiDevice device;  // each file's buffers counted from the first
        kstest::ScopedMidiDevice scoped(&device);
        MidiStream stream(path.c_str());
        ASSERT_TRUE(stream.IsOpen()) << c.name << "\n" << ReportText();
        EXPECT_NEAR(c.seconds, stream.LengthSeconds(), 0.005) << c.name;
        stream.Restart(0);
        size_t nEvents = 0, k = 0;
        bool bEnded = false;
        // Each file gets at most 1000 buffers; a file not ended by then fails the check after the
        // loop.
        for (; k < 1000 && !bEnded; ++k) {
            std::vector<QueuedBuffer> queued = device.Queued();
            ASSERT_LT(k, queued.size()) << c.name << ": playback stalled";
            std::vector<BufferEvent> events = ParseBuffer(queued[k].bytes);
            ASSERT_FALSE(events.empty()) << c.name;
            nEvents += events.size();
            bEnded = events.back().nEvent == (MEVT_F_CALLBACK | MIDI_END_OF_TRACK_EVENT);
            if (!bEnded) PlayOut(stream, queued[k]);
        }
        EXPECT_TRUE(bEnded) << c.name;
        // The header fields are printed from their fixed places in the file: the low byte of the
        // format at 9, the track count at 10–11 and the division at 12–13, both big-endian.
        printf("%s: format %d, %d tracks, division %d, %.2f s, %zu events in %zu buffers\n", c.name, bytes[9],
               (bytes[10] << 8) | bytes[11], (bytes[12] << 8) | bytes[13], stream.LengthSeconds(), nEvents, k);
    }
}

TEST_F(MidiStreamTest, PauseResumesWhereItPaused)
{
    std::string path = WriteSong({0x00, 0x90, 0x3C, 0x64, 0x60, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00});
    MidiStream stream(path.c_str());
    m_Device.TakeCalls();

    stream.Pause(1);
    // Pause(1) on a stopped stream makes no device call and leaves it stopped.
    EXPECT_TRUE(m_Device.TakeCalls().empty()) << "pausing a stopped stream does nothing";
    EXPECT_EQ(MIDI_STOPPED, stream.State());

    stream.Restart(0);
    stream.Pause(1);
    EXPECT_EQ(MIDI_PAUSED, stream.State());
    stream.Restart(0);
    // Restart on a paused stream resumes the device where it paused, with no rewind or refill.
    EXPECT_EQ((Calls{"Restart", "Pause", "Restart"}), m_Device.TakeCalls());
    EXPECT_EQ(MIDI_PLAYING, stream.State());
    EXPECT_EQ(1u, m_Device.Queued().size()) << "resuming refills nothing";

    stream.Pause(0);
    // Pause(0) stops and rewinds: the device is stopped and buffer 1 is filled and queued from the
    // start of the piece.
    EXPECT_EQ((Calls{"Stop", "Prepare 1", "Out 1"}), m_Device.TakeCalls());
    EXPECT_EQ(MIDI_STOPPED, stream.State());
}

TEST_F(MidiStreamTest, SystemExclusiveLargerThanABufferIsLeftOutWithoutStalling)
{
    // A 30000-byte SysEx, too large for any buffer, sits between the note-on and the note-off.
    std::vector<uint8_t> track = {0x00, 0x90, 0x3C, 0x64, 0x0A, 0xF0};
    AppendVarLen(track, 30000);
    track.insert(track.end(), 30000, 0x11);
    track.insert(track.end(), {0x05, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00});
    std::string path = WriteSong(track);
    MidiStream stream(path.c_str());
    ASSERT_TRUE(stream.IsOpen());
    std::vector<QueuedBuffer> queued = m_Device.Queued();
    ASSERT_EQ(1u, queued.size());
    // The SysEx is left out and its 0x0A ticks join the note-off's 0x05, giving 15; the report
    // gets a line naming the file and Out.
    std::vector<BufferEvent> expected = {
        {0, 0x00643C90, {}}, {15, 0x00003C80, {}}, {0, MEVT_F_CALLBACK | 0x2FFF, {}}};
    EXPECT_EQ(expected, ParseBuffer(queued[0].bytes));
    EXPECT_NE(std::string::npos, ReportText().find("Midi song.mid Out バッファより大きいシステムエクスクルーシブを省略"));
}

// The position callback of a buffer's last event may arrive while the device still
// holds the buffer; the buffer is then refilled when it comes back.
TEST_F(MidiStreamTest, BufferStillQueuedAtItsCallbackIsRefilledWhenItComesBack)
{
    std::string path = WriteSong(BigPiece().track);
    MidiStream stream(path.c_str());
    stream.Restart(0);
    m_Device.TakeCalls();
    QueuedBuffer first = m_Device.Queued()[0];
    std::vector<size_t> offsets;
    ParseBuffer(first.bytes, &offsets);
    first.lpHeader->dwOffset = static_cast<DWORD>(offsets.back());

    // The callback comes while the fake still holds buffer 0 (it is not completed), so nothing is
    // refilled yet.
    ASSERT_TRUE(PostAndWait(stream, MM_MOM_POSITIONCB, first.lpHeader));
    EXPECT_TRUE(m_Device.TakeCalls().empty());
    FakeMidiDevice::Complete(first.lpHeader);
    // Once the buffer returns with MM_MOM_DONE, buffer 0 is filled and queued again.
    ASSERT_TRUE(PostAndWait(stream, MM_MOM_DONE, first.lpHeader));
    EXPECT_EQ((Calls{"Prepare 0", "Out 0"}), m_Device.TakeCalls());
}

TEST_F(MidiStreamTest, FailedOpenIsReportedAndTheStreamStaysSilent)
{
    m_Device.m_nOpenResult = MMSYSERR_NODRIVER;
    std::string path = WriteSong({0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x2F, 0x00});
    MidiStream stream(path.c_str());
    EXPECT_FALSE(stream.IsOpen());
    // A failed open starts no player thread, and the calls below reach no device.
    EXPECT_EQ(nullptr, stream.ThreadHandle());
    stream.Restart(1);
    stream.Pause(1);
    stream.Pause(0);
    EXPECT_EQ((Calls{"Open"}), m_Device.TakeCalls());
    std::vector<std::string> lines = kstest::SplitLines(ReportText());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(0u, lines.back().find("Midi song.mid Open ")) << lines.back();

    MidiPlayerList list;
    list.Resize(1);
    // The player list reports the failed open by returning 0 from Play.
    EXPECT_EQ(0, list.Play(0, path.c_str(), 1));
}

TEST_F(MidiStreamTest, DeletingTheStreamEndsItsThreadAndClosesTheDevice)
{
    std::string path = WriteSong(BigPiece().track);
    MidiStream* lpStream = new MidiStream(path.c_str());
    lpStream->Restart(1);
    HANDLE hThread = nullptr;
    // A second handle is taken because the stream closes its own; it is enough to wait on the
    // thread after the delete.
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), lpStream->ThreadHandle(), GetCurrentProcess(), &hThread,
                                SYNCHRONIZE, FALSE, 0));
    m_Device.TakeCalls();
    delete lpStream;
    // The zero timeout requires the thread to have ended by the time delete returns.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hThread, 0)) << "the player thread outlived its stream";
    CloseHandle(hThread);
    // Deleting resets the device, unprepares both buffers and closes the device, in that order.
    EXPECT_EQ((Calls{"Reset", "Unprepare 0", "Unprepare 1", "Close"}), m_Device.TakeCalls());
}

TEST_F(MidiStreamTest, PlayerListPlaysOnlyMidFilesAndKeepsOneStream)
{
    std::string path = WriteSong({0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x2F, 0x00});
    kstest::WriteFileBytes("upper.MID", kstest::ReadFileBytes(path));
    MidiPlayerList list;
    list.Resize(2);

    // A name ending in ".MID" plays nothing and makes no device call.
    EXPECT_EQ(0, list.Play(0, "upper.MID", 1));
    EXPECT_TRUE(m_Device.TakeCalls().empty());

    EXPECT_EQ(1, list.Play(1, path.c_str(), 1));
    ASSERT_NE(nullptr, list.m_cgStreams[1]);
    EXPECT_EQ(MIDI_PLAYING, list.m_cgStreams[1]->State());
    m_Device.TakeCalls();

    // Playing in slot 0 first deletes slot 1's stream (pause, reset, unprepare, close) before
    // opening the new one, so the list holds one stream.
    EXPECT_EQ(1, list.Play(0, path.c_str(), 0));
    EXPECT_EQ(nullptr, list.m_cgStreams[1]);
    ASSERT_NE(nullptr, list.m_cgStreams[0]);
    Calls calls = m_Device.TakeCalls();
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ((Calls{"Pause", "Reset", "Unprepare 0", "Unprepare 1", "Close", "Open"}),
              Calls(calls.begin(), calls.begin() + 6));

    list.PauseAll(0);
    EXPECT_EQ(MIDI_STOPPED, list.m_cgStreams[0]->State());
}

TEST_F(MidiStreamTest, SystemDeviceWithoutMidiOutputFailsWithItsLogLine)
{
    // Passing nullptr leaves the system's own MIDI device in use for this test.
    kstest::ScopedMidiDevice system(nullptr);
    if (midiOutGetNumDevs() != 0) GTEST_SKIP() << "this machine has a MIDI output";
    std::string path = WriteSong({0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x2F, 0x00});
    MidiStream stream(path.c_str());
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_NE(std::string::npos, ReportText().find("Midi song.mid Open ")) << ReportText();
}

}  // namespace
