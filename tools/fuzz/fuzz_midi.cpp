// Fuzz driver of the standard MIDI file reader and the stream player's conversion:
// every input is opened as a MidiStream on a device that accepts everything (the
// reader, the stream's set-up and its first buffer), then the whole converted image
// is turned into stream buffers as the device would be fed. An accepted file whose
// image or buffers are malformed counts as a crash.
//
// Real files as seeds: the MIDI files of Debian's planetblupi-music-midi, whole
//   scripts/fuzz.sh midi 20000 2000 /usr/share/planetblupi/music
// or, many times faster, cut short by tools/fuzz/midi_seeds.py (every track keeps its
// first events and an end of track):
//   tools/fuzz/midi_seeds.py build/midi-seeds /usr/share/planetblupi/music/*.mid
//   scripts/fuzz.sh midi 100000 2000 build/midi-seeds
#include <windows.h>
#include <mmsystem.h>

#include <cstring>

#include "library/sound/MidiDevice.h"
#include "library/sound/MidiStream.h"
#include "tools/fuzz/FuzzHarness.h"

const char* const g_szFuzzKind = "midi";

namespace {

const DWORD BROKEN_INVARIANT = 0xE04D4944;  // raised when an accepted file converts badly

// A MIDI stream device that takes every call and plays nothing.
class NullMidiDevice : public MidiDevice {
public:
    MMRESULT Open(HMIDISTRM* phStream, DWORD) override
    {
        *phStream = reinterpret_cast<HMIDISTRM>(static_cast<INT_PTR>(0x4D49));
        return MMSYSERR_NOERROR;
    }
    MMRESULT SetTimeDivision(HMIDISTRM, DWORD) override { return MMSYSERR_NOERROR; }
    MMRESULT PrepareHeader(HMIDISTRM, MIDIHDR*) override { return MMSYSERR_NOERROR; }
    MMRESULT StreamOut(HMIDISTRM, MIDIHDR*) override { return MMSYSERR_NOERROR; }
    MMRESULT Restart(HMIDISTRM) override { return MMSYSERR_NOERROR; }
    MMRESULT Stop(HMIDISTRM) override { return MMSYSERR_NOERROR; }
    MMRESULT Pause(HMIDISTRM) override { return MMSYSERR_NOERROR; }
    MMRESULT Reset(HMIDISTRM) override { return MMSYSERR_NOERROR; }
    MMRESULT UnprepareHeader(HMIDISTRM, MIDIHDR*) override { return MMSYSERR_NOERROR; }
    MMRESULT Close(HMIDISTRM) override { return MMSYSERR_NOERROR; }
};

void Check(bool bHolds)
{
    if (!bHolds) RaiseException(BROKEN_INVARIANT, EXCEPTION_NONCONTINUABLE, 0, nullptr);
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

std::vector<uint8_t> Midi(uint16_t nFormat, uint16_t nDivision, const std::vector<std::vector<uint8_t>>& tracks)
{
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
    uint16_t nTracks = static_cast<uint16_t>(tracks.size());
    for (uint16_t v : {nFormat, nTracks, nDivision}) {
        file.push_back(static_cast<uint8_t>(v >> 8));
        file.push_back(static_cast<uint8_t>(v));
    }
    for (const std::vector<uint8_t>& track : tracks) {
        file.insert(file.end(), {'M', 'T', 'r', 'k'});
        Put32(file, static_cast<uint32_t>(track.size()));
        file.insert(file.end(), track.begin(), track.end());
    }
    return file;
}

// The stream buffer's events must lie within its recorded bytes, and its last event
// must carry the callback flag.
void CheckBuffer(const MIDIHDR& header)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(header.lpData);
    Check(header.dwBytesRecorded <= MIDI_BUFFER_SIZE && header.dwBytesRecorded % 4 == 0);
    DWORD dwPos = 0, dwLast = 0;
    while (dwPos < header.dwBytesRecorded) {
        Check(header.dwBytesRecorded - dwPos >= 12);
        DWORD dwEvent;
        memcpy(&dwEvent, p + dwPos + 8, 4);
        dwLast = dwEvent;
        dwPos += 12;
        if (dwEvent & MEVT_F_LONG) {
            DWORD dwLong = ((dwEvent & 0x00FFFFFF) + 3) & ~3u;
            Check(dwLong <= header.dwBytesRecorded - dwPos);
            dwPos += dwLong;
        }
    }
    Check(header.dwBytesRecorded == 0 || (dwLast & MEVT_F_CALLBACK));
}

}  // namespace

void FuzzSeeds(std::vector<std::vector<uint8_t>>& seeds)
{
    const std::vector<uint8_t> allKinds = {
        0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xC0, 0x05, 0x00, 0x90, 0x3C, 0x64, 0x10, 0x3C, 0x00,
        0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7, 0x05, 0xFF, 0x01, 0x02, 'h', 'i', 0x00, 0x3C, 0x40, 0x81, 0x00,
        0xE0, 0x00, 0x40, 0x00, 0xB0, 0x07, 0x64, 0x20, 0xF7, 0x02, 0x01, 0x02, 0x00, 0xFF, 0x2F, 0x00};
    seeds.push_back(Midi(0, 480, {allKinds}));
    seeds.push_back(Midi(1, 96,
                         {{0x00, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90, 0x87, 0x40, 0xFF, 0x2F, 0x00},
                          {0x00, 0x90, 0x3C, 0x64, 0x60, 0x3E, 0x64, 0x81, 0x40, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00},
                          {0x60, 0x91, 0x40, 0x40, 0x83, 0x00, 0x81, 0x40, 0x00}}));  // no end of track
    seeds.push_back(Midi(0, 0xE728, {{0x00, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00}}));
    std::vector<uint8_t> cut = Midi(0, 120, {allKinds});
    cut.resize(cut.size() - 10);  // a last track cut by the end of the file
    seeds.push_back(cut);
    std::vector<uint8_t> big;  // more than one stream buffer
    for (int i = 0; i < 3000; ++i) big.insert(big.end(), {static_cast<uint8_t>(i % 3), 0x90, 0x3C, static_cast<uint8_t>(i & 0x7F)});
    big.insert(big.end(), {0x00, 0xF0, 0x82, 0x00});
    big.insert(big.end(), 256, 0x11);
    big.insert(big.end(), {0x00, 0xFF, 0x2F, 0x00});
    seeds.push_back(Midi(1, 480, {big, {0x00, 0xFF, 0x03, 0x01, 'x', 0x00, 0xFF, 0x2F, 0x00}}));
}

bool FuzzLoad(const char* szPath)
{
    static NullMidiDevice s_Device;
    static bool s_bInstalled = false;
    if (!s_bInstalled) {
        SetMidiDevice(&s_Device);
        s_bInstalled = true;
    }
    MidiStream stream(szPath);
    if (!stream.HasImage()) return false;
    const std::vector<uint8_t>& image = stream.Image();
    Check(image.size() >= MIDI_IMAGE_HEADER_SIZE + 4 && memcmp(&image[image.size() - 3], "\xFF\x2F\x00", 3) == 0);
    Check(stream.EndPosition() == image.size() && stream.IsOpen());
    Check(stream.LengthSeconds() >= 0.0);

    MIDIHDR header = {};
    std::vector<char> buffer(MIDI_BUFFER_SIZE);
    header.lpData = buffer.data();
    header.dwBufferLength = MIDI_BUFFER_SIZE;
    uint32_t nPos = MIDI_IMAGE_HEADER_SIZE;
    bool bEnded = false;
    while (nPos < stream.EndPosition()) {
        uint32_t nUsed = stream.FillBuffer(nPos, &header);
        Check(nUsed > 0 && nUsed <= stream.EndPosition() - nPos);
        CheckBuffer(header);
        nPos += nUsed;
        if (header.dwBytesRecorded >= 12) {
            DWORD dwLast = 0;
            // the end of track, when written, is the buffer's last event
            memcpy(&dwLast, header.lpData + header.dwBytesRecorded - 4, 4);
            bEnded = bEnded || (dwLast & 0xFFFFFF) == MIDI_END_OF_TRACK_EVENT;
        }
    }
    Check(bEnded);
    return true;
}
