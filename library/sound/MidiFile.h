#pragma once
// MidiFile: a standard MIDI file of format 0 or 1, loaded and merged into one
// single-track image (a format-0 file in memory) that the stream player feeds to the
// device event by event. Every track is parsed into events with absolute times and
// full status bytes, the tracks are merged by time (equal times: the lower track
// first), and the result is written out again with delta times. The length of the
// piece in seconds is computed on the way.
//
// The file comes from outside and is trusted in nothing: chunk lengths, variable-
// length numbers, running status and data bytes are checked against the file, and a
// damaged file gives no image (with a "Midi %s ..." line in both logs). What common
// players take of real files is taken too: a last track cut short by the end of the
// file keeps its whole events, a track without end of track ends with its chunk, and
// running status carries across meta and system-exclusive events. An SMPTE time
// division (frames per second and ticks per frame) gives the length in real time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Size of the image's header: "MThd", 6, format 0, 1 track, division, "MTrk", length.
const uint32_t MIDI_IMAGE_HEADER_SIZE = 22;

// The top bit of the time division: frames per second and ticks per frame (SMPTE)
// instead of ticks per quarter note.
const uint16_t MIDI_SMPTE_DIVISION = 0x8000;

// Largest file the reader takes into memory.
const uint32_t MIDI_MAX_FILE_SIZE = 16 * 1024 * 1024;

// Reads a variable-length quantity (1 to 4 bytes, seven bits each, most significant
// first, bit 7 set on all but the last) from the nAvailable bytes at p. Returns the
// number of bytes read; 0 when all four bytes have bit 7 set (nValue then holds the
// four groups shifted once more) or when the bytes end before the last one.
int ReadVarLen(const uint8_t* p, size_t nAvailable, uint32_t& nValue);

// Writes nValue as a variable-length quantity into out (room for 4 bytes). Returns
// the number of bytes written: 1 below 128, 2 below 16384, 3 below 2097152, 4 up to
// 268435455; nothing is written and 0 returned above that.
int WriteVarLen(uint8_t* out, uint32_t nValue);

class MidiFile {
public:
    explicit MidiFile(const char* szPath);
    virtual ~MidiFile();
    MidiFile(const MidiFile&) = delete;
    MidiFile& operator=(const MidiFile&) = delete;

    // Loads the file and converts it. False (and no image) on any failure.
    bool Create(const char* szPath);

    // Checks the header of the file's bytes and converts them into the image.
    bool Init(const uint8_t* lpBytes, size_t nSize);

    bool HasImage() const { return !m_Image.empty(); }
    const std::vector<uint8_t>& Image() const { return m_Image; }
    const char* Path() const { return m_strPath.c_str(); }
    double LengthSeconds() const { return m_dLength; }

protected:
    // One parsed event: absolute time and the event's bytes (status byte first) as a
    // range of the byte pool.
    struct EventNode {
        uint32_t nTime;
        uint32_t nOffset;
        uint32_t nLength;
    };
    typedef std::vector<EventNode> Track;

    bool Convert(const uint8_t* lpBytes, size_t nSize);
    bool ReadTracks(const uint8_t* lpBytes, size_t nSize, std::vector<Track>& tracks);
    bool ReadTrack(const uint8_t* p, uint32_t nLength, bool bCut, Track& track, uint32_t& nEndTime);
    static std::vector<const EventNode*> Merge(const std::vector<Track>& tracks);
    void ComputeTiming(const std::vector<const EventNode*>& merged, uint16_t nDivision);
    bool BuildStream(const std::vector<const EventNode*>& merged, uint16_t nDivision);
    bool Fail(const char* szWhat);
    bool FailTrack(int32_t nTrack);

    std::vector<uint8_t> m_Image;  // the converted image; empty when loading failed
    std::string m_strPath;
    double m_dLength;
    std::vector<uint8_t> m_Pool;  // event bytes while converting
};
