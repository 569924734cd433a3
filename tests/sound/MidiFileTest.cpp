/*
 * Tests MidiFile, which turns a Standard MIDI File into one image: a header built like
 * MidiImageHeader, then a single event list merged across tracks, with every status byte written
 * out and one end of track. The same tests check LengthSeconds, the variable-length helpers, and
 * the messages for refused files. In-memory input goes through MemoryMidi, whose file does not
 * exist, so the image comes only from Init(bytes, size). Refusals write "Midi <path> Init …" lines
 * to Report_Test.txt, and the tests read that file back. Images are compared as hex text so that a
 * mismatch shows the differing bytes.
 */
#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "library/core/Log.h"
#include "library/sound/MidiFile.h"
#include "tests/sound/SoundMedia.h"
#include "tests/support/TestSupport.h"

using kstest::ByteBuilder;
using kstest::Hex;
using kstest::MakeMidi;
using kstest::MidiImageHeader;

namespace {

// Converts bytes in memory through a reader whose file is missing (so that Create
// leaves no image) and returns it for inspection.
class MemoryMidi : public MidiFile {
public:
    // The load from this missing path fails and is reported, so HasImage stays false until Init
    // succeeds.
    MemoryMidi() : MidiFile("no such file.mid") {}
};

class MidiFileTest : public kstest::TempDirTest {
protected:
    // The file where MidiFile reports its failures.
    std::string ReportText() { return kstest::ReadFileText("Report_Test.txt"); }
};

// Track 0: tempo at 0, end at 960. Track 1: notes with running status, end at 288.
// Track 2: one note at 96, the same tick as one of track 1.
std::vector<std::vector<uint8_t>> ThreeTracks()
{
    // Deltas are variable-length: 0x87 0x40 is 7×128+64 = 960 ticks and 0x81 0x40 is 192, so track
    // 1's note offs land at 96+192 = 288. The tempo bytes 0x07A120 are 500000.
    return {
        {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x87, 0x40, 0xFF, 0x2F, 0x00},
        {0x00, 0xC0, 0x05, 0x00, 0x90, 0x3C, 0x64, 0x60, 0x3E, 0x64, 0x81, 0x40, 0x3C, 0x00, 0x00, 0x3E, 0x00,
         0x00, 0xFF, 0x2F, 0x00},
        {0x60, 0x91, 0x40, 0x40, 0x00, 0xFF, 0x2F, 0x00},
    };
}

// Events on the same tick keep track order, and each delta is recomputed on the merged timeline:
// 288−96 = 192 gives 0x81 0x40, and 960−288 = 672 gives 0x85 0x20. The length is 960 ticks at 480
// per quarter, that is 2 quarters of 0.5 s each, so 1.0.
TEST_F(MidiFileTest, Format1MergesTracksByTimeWithRunningStatusExpanded)
{
    MemoryMidi midi;
    std::vector<uint8_t> file = MakeMidi(1, 480, ThreeTracks());
    ASSERT_TRUE(midi.Init(file.data(), file.size()));

    std::vector<uint8_t> events = {
        0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // 0: tempo (track 0 first on equal times)
        0x00, 0xC0, 0x05,                          // 0: program change
        0x00, 0x90, 0x3C, 0x64,                    // 0: note on
        0x60, 0x90, 0x3E, 0x64,                    // 96: running status expanded
        0x00, 0x91, 0x40, 0x40,                    // 96: track 2 after track 1
        0x81, 0x40, 0x90, 0x3C, 0x00,              // 288
        0x00, 0x90, 0x3E, 0x00,                    // 288
        0x85, 0x20, 0xFF, 0x2F, 0x00,              // 960: one end of track, at the latest end
    };
    // The header's size field counts only the event bytes that follow it.
    std::vector<uint8_t> expected = MidiImageHeader(480, static_cast<uint32_t>(events.size()));
    expected.insert(expected.end(), events.begin(), events.end());
    EXPECT_EQ(Hex(expected), Hex(midi.Image()));
    EXPECT_DOUBLE_EQ(1.0, midi.LengthSeconds());
}

TEST_F(MidiFileTest, Format0ImageEqualsItsOwnEventsWithFullStatus)
{
    // The delta 0x10 is 16 ticks. A system-exclusive event with three data bytes and a meta event
    // with two text bytes sit between note events that use running status.
    std::vector<uint8_t> track = {0x00, 0x90, 0x3C, 0x64, 0x10, 0x3C, 0x00, 0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7,
                                  0x05, 0xFF, 0x01, 0x02, 'h', 'i', 0x00, 0x3C, 0x40, 0x20, 0xFF, 0x2F, 0x00};
    MemoryMidi midi;
    std::vector<uint8_t> file = MakeMidi(0, 96, {track});
    ASSERT_TRUE(midi.Init(file.data(), file.size()));
    // Running status survives the system-exclusive and meta events between notes.
    std::vector<uint8_t> events = {0x00, 0x90, 0x3C, 0x64, 0x10, 0x90, 0x3C, 0x00, 0x00, 0xF0, 0x03, 0x7E, 0x7F,
                                   0xF7, 0x05, 0xFF, 0x01, 0x02, 'h', 'i', 0x00, 0x90, 0x3C, 0x40, 0x20, 0xFF,
                                   0x2F, 0x00};
    std::vector<uint8_t> expected = MidiImageHeader(96, static_cast<uint32_t>(events.size()));
    expected.insert(expected.end(), events.begin(), events.end());
    EXPECT_EQ(Hex(expected), Hex(midi.Image()));
}

// The length adds up each tempo segment, and a file with no tempo gives the same 1.0 as a tempo of
// 500000. The third case is 0x83 0x60 = 480 ticks at 500000 (0.5 s), then 480 ticks at 0x03D090 =
// 250000 (0.25 s), totalling 0.75.
TEST_F(MidiFileTest, LengthFollowsTheTempoChanges)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> track;
        double seconds;
    } cases[] = {
        {"no tempo", {0x87, 0x40, 0xFF, 0x2F, 0x00}, 1.0},
        {"500000 at 0", {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x87, 0x40, 0xFF, 0x2F, 0x00}, 1.0},
        // 480 ticks at 500000, then 480 at 250000.
        {"halved at 480", {0x83, 0x60, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90, 0x83, 0x60, 0xFF, 0x2F, 0x00}, 0.75},
    };
    for (const Case& c : cases) {
        MemoryMidi midi;
        std::vector<uint8_t> file = MakeMidi(0, 480, {c.track});
        ASSERT_TRUE(midi.Init(file.data(), file.size())) << c.name;
        EXPECT_DOUBLE_EQ(c.seconds, midi.LengthSeconds()) << c.name;
    }
}

// Each byte carries 7 bits, most significant first, with the high bit set on every byte but the
// last. For example, 128 is 0x81 0x00, and 268435455, which is 2^28−1, is the largest value that
// fits in four bytes. Both functions return the byte count.
TEST_F(MidiFileTest, VariableLengthQuantities)
{
    struct Case {
        uint32_t value;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x81, 0x00}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x81, 0x80, 0x00}},
        {2097151, {0xFF, 0xFF, 0x7F}},
        {2097152, {0x81, 0x80, 0x80, 0x00}},
        {268435455, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const Case& c : cases) {
        uint8_t out[4] = {};
        int n = WriteVarLen(out, c.value);
        EXPECT_EQ(Hex(c.bytes), Hex(std::vector<uint8_t>(out, out + n))) << c.value;
        uint32_t read = 0;
        EXPECT_EQ(static_cast<int>(c.bytes.size()), ReadVarLen(c.bytes.data(), c.bytes.size(), read));
        EXPECT_EQ(c.value, read);
    }
    uint8_t out[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    // 2^28 would need five bytes, so the writer returns 0 and leaves the buffer untouched.
    EXPECT_EQ(0, WriteVarLen(out, 268435456));
    EXPECT_EQ(0xAA, out[0]);

    // Five bytes are refused even though they encode 0. A sequence whose last byte still has the
    // high bit set runs off the buffer and also returns 0.
    const uint8_t tooLong[] = {0x80, 0x80, 0x80, 0x80, 0x00};
    uint32_t value = 0;
    EXPECT_EQ(0, ReadVarLen(tooLong, sizeof tooLong, value));
    const uint8_t cut[] = {0x81, 0x80};
    EXPECT_EQ(0, ReadVarLen(cut, sizeof cut, value));
}

TEST_F(MidiFileTest, RefusesFilesItCannotTrust)
{
    const std::vector<uint8_t> end = {0x00, 0xFF, 0x2F, 0x00};
    auto track = [&](std::vector<uint8_t> events) {
        events.insert(events.end(), end.begin(), end.end());
        return events;
    };
    std::vector<uint8_t> good = MakeMidi(1, 480, {track({0x00, 0x90, 0x3C, 0x64})});

    std::vector<uint8_t> badMagic = good;
    badMagic[0] = 'X';
    std::vector<uint8_t> headerLength = good;
    // Byte 7 is the low byte of the header length, which a valid file sets to 6.
    headerLength[7] = 7;
    std::vector<uint8_t> noTrackChunk = good;
    // Offset 14 is where the first chunk's type follows the 14-byte header.
    memcpy(&noTrackChunk[14], "MTrx", 4);
    std::vector<uint8_t> firstTrackPastEnd = MakeMidi(1, 480, {track({}), track({})});
    firstTrackPastEnd[21] = 0x40;  // runs over the second track and past the file
    std::vector<uint8_t> foreignPastEnd = good;  // where the second track should be
    // Byte 11 is the low byte of the track count, so the header now claims two tracks.
    foreignPastEnd[11] = 2;
    ByteBuilder foreign;
    // Its length of 256 is followed by a single byte, so this chunk runs past the end of the file.
    foreign.Raw("XFIH", 4).Bytes({0, 0, 1, 0, 0xAB});
    foreignPastEnd.insert(foreignPastEnd.end(), foreign.Data().begin(), foreign.Data().end());
    std::vector<uint8_t> secondTrackMissing = good;
    secondTrackMissing[11] = 2;

    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        const char* log;
    } cases[] = {
        {"not MThd", badMagic, "Init 標準MIDIでない(4)"},
        {"too short", std::vector<uint8_t>(good.begin(), good.begin() + 10), "Init 標準MIDIでない(6)"},
        {"header length", headerLength, "Init 標準MIDIでない(6)"},
        {"format 2", MakeMidi(2, 480, {track({})}), "Init 対応フォーマットが2でない"},
        {"format 3", MakeMidi(3, 480, {track({})}), "Init 対応フォーマットが0または1でない"},
        {"no MTrk at 14", noTrackChunk, "Init 標準MIDIでない(4)"},
        {"no tracks", MakeMidi(0, 480, {}), "Init 標準MIDIでない(4)"},
        {"division 0", MakeMidi(0, 0, {track({})}), "Init 分解能が0"},
        {"first of two tracks past the end", firstTrackPastEnd, "Init トラック1が壊れている"},
        {"foreign chunk past the end", foreignPastEnd, "Init トラック2が壊れている"},
        {"SMPTE with no ticks per frame", MakeMidi(0, 0xE700, {track({})}), "Init 分解能が0"},
        {"second track missing", secondTrackMissing, "Init トラック2が壊れている"},
        {"event cut by the chunk", MakeMidi(0, 480, {{0x00, 0x90, 0x3C}}), "Init トラック1が壊れている"},
        {"delta of five bytes", MakeMidi(0, 480, {track({0x80, 0x80, 0x80, 0x80, 0x00, 0x90, 0x3C, 0x64})}),
         "Init トラック1が壊れている"},
        {"running status without status", MakeMidi(0, 480, {track({0x00, 0x3C, 0x64})}), "Init トラック1が壊れている"},
        {"status byte as data", MakeMidi(0, 480, {track({0x00, 0x90, 0x3C, 0x90})}), "Init トラック1が壊れている"},
        {"delta cut by the chunk", MakeMidi(0, 480, {{0x00, 0x90, 0x3C, 0x64, 0x81}}), "Init トラック1が壊れている"},
        {"meta past the chunk", MakeMidi(0, 480, {{0x00, 0xFF, 0x01, 0x10, 'a'}}), "Init トラック1が壊れている"},
        {"sysex past the chunk", MakeMidi(0, 480, {{0x00, 0xF0, 0x83, 0x00, 0x7E}}), "Init トラック1が壊れている"},
        {"real-time status in a file", MakeMidi(0, 480, {track({0x00, 0xF8})}), "Init トラック1が壊れている"},
    };
    // Earlier cases remain in the report file, so only its last line is checked against this
    // case's message.
    for (const Case& c : cases) {
        MemoryMidi midi;
        EXPECT_FALSE(midi.Init(c.file.data(), c.file.size())) << c.name;
        EXPECT_FALSE(midi.HasImage()) << c.name;
        std::vector<std::string> lines = kstest::SplitLines(ReportText());
        ASSERT_FALSE(lines.empty()) << c.name;
        EXPECT_EQ(std::string("Midi no such file.mid ") + c.log, lines.back()) << c.name;
    }
}

// What common players take of real files: a last track cut by the end of the file (it
// keeps its whole events), a track without end of track (its chunk ends it), and an
// end of track before its chunk's end (the next chunk follows where the length says).
TEST_F(MidiFileTest, AcceptsWhatCommonPlayersTakeOfRealFiles)
{
    // A note on at tick 0 and a note off 0x83 0x60 = 480 ticks later, which is 0.5 s at 480 per
    // quarter and the default tempo.
    const std::vector<uint8_t> notes = {0x00, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x80, 0x3C, 0x00};
    std::vector<uint8_t> withEnd = notes;
    withEnd.insert(withEnd.end(), {0x00, 0xFF, 0x2F, 0x00});

    std::vector<uint8_t> lengthPastEnd = MakeMidi(0, 480, {withEnd});
    // Byte 21 is the low byte of the only track's length, which now claims 100 more bytes than the
    // file holds.
    lengthPastEnd[21] += 100;
    std::vector<uint8_t> cutInEvent = MakeMidi(0, 480, {withEnd});
    // The 13-byte track loses its 4-byte end and 2 bytes of the note off, so only the note on
    // survives. The end is then placed at tick 0 and the length is 0.
    cutInEvent.resize(cutInEvent.size() - 6);  // ends inside the note off
    std::vector<uint8_t> cutInDelta = MakeMidi(0, 480, {withEnd});
    // Losing 8 bytes leaves 0x83 alone, a delta with its continuation bit set and nothing after
    // it.
    cutInDelta.resize(cutInDelta.size() - 8);  // ends inside its delta
    std::vector<uint8_t> endThenJunk = withEnd;
    // These bytes follow the end of track inside the first chunk. They are skipped because the
    // second track starts where the chunk length points.
    endThenJunk.insert(endThenJunk.end(), {0x12, 0x34, 0x90});
    std::vector<uint8_t> secondTrack = {0x00, 0x91, 0x40, 0x40, 0x00, 0xFF, 0x2F, 0x00};

    const std::vector<uint8_t> bothNotes = {0x00, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};
    const std::vector<uint8_t> noteOnly = {0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x2F, 0x00};
    // Both tracks merged: the two note ons share tick 0, and a single end follows the note off at
    // 480.
    const std::vector<uint8_t> twoTracks = {0x00, 0x90, 0x3C, 0x64, 0x00, 0x91, 0x40, 0x40,
                                            0x83, 0x60, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        std::vector<uint8_t> events;
        double seconds;
    } cases[] = {
        {"last track's length past the end", lengthPastEnd, bothNotes, 0.5},
        {"cut inside an event", cutInEvent, noteOnly, 0.0},
        {"cut inside a delta", cutInDelta, noteOnly, 0.0},
        {"no end of track", MakeMidi(0, 480, {notes}), bothNotes, 0.5},
        {"first track without end of track", MakeMidi(1, 480, {notes, secondTrack}), twoTracks, 0.5},
        {"bytes after the end of track", MakeMidi(1, 480, {endThenJunk, secondTrack}), twoTracks, 0.5},
        {"empty track chunk", MakeMidi(0, 480, {{}}), {0x00, 0xFF, 0x2F, 0x00}, 0.0},
    };
    for (const Case& c : cases) {
        MemoryMidi midi;
        ASSERT_TRUE(midi.Init(c.file.data(), c.file.size())) << c.name << "\n" << ReportText();
        std::vector<uint8_t> expected = MidiImageHeader(480, static_cast<uint32_t>(c.events.size()));
        expected.insert(expected.end(), c.events.begin(), c.events.end());
        EXPECT_EQ(Hex(expected), Hex(midi.Image())) << c.name;
        EXPECT_DOUBLE_EQ(c.seconds, midi.LengthSeconds()) << c.name;
    }
}

// An SMPTE time division counts frames per second (high byte, negative) and ticks
// per frame: the length does not depend on the tempo.
TEST_F(MidiFileTest, SmpteDivisionMeasuresFramesAndTicks)
{
    const std::vector<uint8_t> ticks480 = {0x83, 0x60, 0xFF, 0x2F, 0x00};
    const std::vector<uint8_t> tempoThen480 = {0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, 0x83, 0x60, 0xFF, 0x2F, 0x00};
    struct Case {
        const char* name;
        uint16_t division;
        std::vector<uint8_t> track;
        double seconds;
    } cases[] = {
        {"25 fps, 40 ticks", 0xE728, ticks480, 0.48},
        {"25 fps, 40 ticks, tempo 1000000", 0xE728, tempoThen480, 0.48},
        {"24 fps, 10 ticks", 0xE80A, ticks480, 2.0},
        {"30 fps, 80 ticks", 0xE250, ticks480, 0.2},
        {"29.97 fps, 4 ticks", 0xE304, ticks480, 480.0 * 1001.0 / (30000.0 * 4.0)},
    };
    for (const Case& c : cases) {
        MemoryMidi midi;
        std::vector<uint8_t> file = MakeMidi(0, c.division, {c.track});
        ASSERT_TRUE(midi.Init(file.data(), file.size())) << c.name;
        EXPECT_NEAR(c.seconds, midi.LengthSeconds(), 1e-9) << c.name;
        // Bytes 12 and 13 of the image hold the division high byte first, unchanged.
        EXPECT_EQ(c.division >> 8, midi.Image()[12]) << c.name;  // the device gets the division as it is
        EXPECT_EQ(c.division & 0xFF, midi.Image()[13]) << c.name;
    }
}

// The image holds 300 four-byte note ons but only one four-byte end of track, since the merge
// keeps a single end.
TEST_F(MidiFileTest, AcceptsThreeHundredTracksAndSkipsForeignChunks)
{
    std::vector<std::vector<uint8_t>> tracks(300, std::vector<uint8_t>{0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x2F, 0x00});
    MemoryMidi midi;
    std::vector<uint8_t> file = MakeMidi(1, 480, tracks);
    ASSERT_TRUE(midi.Init(file.data(), file.size()));
    EXPECT_EQ(MIDI_IMAGE_HEADER_SIZE + 300 * 4 + 4, midi.Image().size());

    // A chunk of another type between the tracks is passed over.
    std::vector<uint8_t> two = MakeMidi(1, 480, {{0x00, 0xFF, 0x2F, 0x00}, {0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x2F, 0x00}});
    ByteBuilder foreign;
    foreign.Raw("XFIH", 4).Bytes({0, 0, 0, 2, 0xAB, 0xCD});
    // The foreign chunk goes after the 14-byte header and the first track's 12 bytes, which are
    // its 8-byte chunk head plus 4 event bytes.
    two.insert(two.begin() + 14 + 12, foreign.Data().begin(), foreign.Data().end());
    ASSERT_TRUE(midi.Init(two.data(), two.size()));
    // After the foreign chunk is skipped, only the second track's note on and the end remain.
    EXPECT_EQ(MIDI_IMAGE_HEADER_SIZE + 4 + 4, midi.Image().size());
}

TEST_F(MidiFileTest, LoadsFromAFileAndReportsAMissingOne)
{
    ASSERT_TRUE(kstest::WriteFileBytes("song.mid", MakeMidi(1, 480, ThreeTracks())));
    MidiFile song("song.mid");
    EXPECT_TRUE(song.HasImage());
    EXPECT_STREQ("song.mid", song.Path());
    EXPECT_DOUBLE_EQ(1.0, song.LengthSeconds());

    MidiFile missing("missing.mid");
    EXPECT_FALSE(missing.HasImage());
    EXPECT_NE(std::string::npos, ReportText().find("Midi missing.mid Create ファイルが開けません"));

    // A null path gives an empty Path and no image.
    MidiFile none(nullptr);
    EXPECT_FALSE(none.HasImage());
    EXPECT_STREQ("", none.Path());
}

// Damaged copies of a good file never crash the reader; whatever it accepts is a
// well-formed image ending in one end of track.
TEST_F(MidiFileTest, MutatedFilesNeverCrash)
{
    std::vector<uint8_t> good = MakeMidi(1, 480, ThreeTracks());
    // The fixed seed makes the same 1500 damaged files every run.
    std::mt19937 random(14);
    for (int i = 0; i < 1500; ++i) {
        std::vector<uint8_t> file = good;
        int nChanges = 1 + static_cast<int>(random() % 4);
        for (int k = 0; k < nChanges; ++k) file[random() % file.size()] = static_cast<uint8_t>(random());
        // One file in four is also truncated, possibly down to nothing.
        if (random() % 4 == 0) file.resize(random() % file.size());
        MemoryMidi midi;
        // Refused files are skipped. Any accepted file must hold at least a header and an end of
        // track, and must end in FF 2F 00.
        if (!midi.Init(file.data(), file.size())) continue;
        const std::vector<uint8_t>& image = midi.Image();
        ASSERT_GE(image.size(), MIDI_IMAGE_HEADER_SIZE + 4u);
        EXPECT_EQ(0, memcmp(&image[image.size() - 3], "\xFF\x2F\x00", 3));
    }
}

}  // namespace
