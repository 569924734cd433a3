#include "library/sound/MidiFile.h"

#include <windows.h>

#include <cstring>
#include <queue>

#include "library/core/Log.h"
#include "library/core/StringUtil.h"

namespace {
const double DEFAULT_TEMPO = 500000.0;  // microseconds per quarter note

uint32_t ReadBE32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

uint16_t ReadBE16(const uint8_t* p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

void WriteBE32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

bool IsTempoEvent(const uint8_t* p, uint32_t nLength)
{
    return nLength == 6 && p[0] == 0xFF && p[1] == 0x51 && p[2] == 0x03;
}

// True when the variable-length number at p is cut by the end of the nAvailable
// bytes (every byte there has bit 7 set and there are fewer than four), rather than
// too long.
bool RunsPastEnd(const uint8_t* p, size_t nAvailable)
{
    if (nAvailable >= 4) return false;
    for (size_t i = 0; i < nAvailable; ++i) {
        if (!(p[i] & 0x80)) return false;
    }
    return true;
}

// Seconds of nTicks. With ticks per quarter note: ticks x tempo (microseconds per
// quarter note) / division. With an SMPTE division (top bit set): the high byte is
// minus the frames per second (24, 25, 29 for 29.97 drop-frame, 30), the low byte the
// ticks per frame.
double TicksToSeconds(uint32_t nTicks, double dTempo, uint16_t nDivision)
{
    if (!(nDivision & MIDI_SMPTE_DIVISION)) return nTicks * dTempo * 0.000001 / nDivision;
    int nFrames = -static_cast<int8_t>(nDivision >> 8);
    double dFrames = nFrames == 29 ? 30000.0 / 1001.0 : nFrames;
    return nTicks / (dFrames * (nDivision & 0xFF));
}

uint32_t TempoOf(const uint8_t* p)
{
    return (uint32_t(p[3]) << 16) | (uint32_t(p[4]) << 8) | p[5];
}
}  // namespace

int ReadVarLen(const uint8_t* p, size_t nAvailable, uint32_t& nValue)
{
    nValue = 0;
    for (int i = 0; i < 4; ++i) {
        if (static_cast<size_t>(i) >= nAvailable) return 0;
        nValue = (nValue << 7) | (p[i] & 0x7F);
        if (!(p[i] & 0x80)) return i + 1;
    }
    nValue <<= 7;
    return 0;
}

int WriteVarLen(uint8_t* out, uint32_t nValue)
{
    if (nValue > 0x0FFFFFFF) return 0;
    int n = 1;
    while (n < 4 && (nValue >> (7 * n))) ++n;
    for (int i = 0; i < n; ++i) {
        uint8_t b = static_cast<uint8_t>((nValue >> (7 * (n - 1 - i))) & 0x7F);
        out[i] = static_cast<uint8_t>(i < n - 1 ? (b | 0x80) : b);
    }
    return n;
}

MidiFile::MidiFile(const char* szPath) : m_dLength(0.0)
{
    Create(szPath);
}

MidiFile::~MidiFile() = default;

bool MidiFile::Fail(const char* szWhat)
{
    ReportLogBoth("Midi %s %s", m_strPath.c_str(), szWhat);
    m_Image.clear();
    return false;
}

bool MidiFile::Create(const char* szPath)
{
    m_strPath = szPath ? szPath : "";
    m_Image.clear();
    m_dLength = 0.0;
    HANDLE hFile = CreateFileA(m_strPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) return Fail("Create ファイルが開けません");
    LARGE_INTEGER size;
    if (!GetFileSizeEx(hFile, &size) || size.QuadPart > MIDI_MAX_FILE_SIZE) {
        CloseHandle(hFile);
        return Fail("Create ファイルが大きすぎます");
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size.QuadPart));
    DWORD nRead = 0;
    BOOL bRead = bytes.empty() || ReadFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &nRead, nullptr);
    CloseHandle(hFile);
    if (!bRead || nRead != bytes.size()) return Fail("Create ファイルが読めません");
    return Init(bytes.data(), bytes.size());
}

bool MidiFile::Init(const uint8_t* lpBytes, size_t nSize)
{
    m_Image.clear();
    m_dLength = 0.0;
    if (nSize < 4 || memcmp(lpBytes, "MThd", 4) != 0) return Fail("Init 標準MIDIでない(4)");
    if (nSize < 8 || ReadBE32(lpBytes + 4) != 6) return Fail("Init 標準MIDIでない(6)");
    if (nSize < 14) return Fail("Init 標準MIDIでない(6)");
    uint16_t nFormat = ReadBE16(lpBytes + 8);
    if (nFormat == 2) return Fail("Init 対応フォーマットが2でない");
    if (nFormat > 2) return Fail("Init 対応フォーマットが0または1でない");
    if (nSize < 18 || memcmp(lpBytes + 14, "MTrk", 4) != 0) return Fail("Init 標準MIDIでない(4)");
    if (ReadBE16(lpBytes + 10) == 0) return Fail("Init トラックがない");
    uint16_t nDivision = ReadBE16(lpBytes + 12);
    if (nDivision == 0 || ((nDivision & MIDI_SMPTE_DIVISION) && !(nDivision & 0xFF))) return Fail("Init 分解能が0");
    return Convert(lpBytes, nSize);
}

bool MidiFile::Convert(const uint8_t* lpBytes, size_t nSize)
{
    std::vector<Track> tracks;
    m_Pool.clear();
    bool bOk = ReadTracks(lpBytes, nSize, tracks);
    if (bOk) {
        uint16_t nDivision = ReadBE16(lpBytes + 12);
        std::vector<const EventNode*> merged = Merge(tracks);
        ComputeTiming(merged, nDivision);
        bOk = BuildStream(merged, nDivision);
    }
    std::vector<uint8_t>().swap(m_Pool);
    return bOk;
}

// Tracks are the first n chunks of type "MTrk" after the header; chunks of other
// types are skipped as the standard asks, and the next chunk always follows where
// the length of the one before says. Every chunk must lie within the file, except the
// last track's: a file cut short in its last track keeps the events it still holds.
bool MidiFile::ReadTracks(const uint8_t* lpBytes, size_t nSize, std::vector<Track>& tracks)
{
    int32_t nTracks = ReadBE16(lpBytes + 10);
    tracks.assign(nTracks, Track());
    size_t nPos = 14;
    uint32_t nLastEnd = 0;
    for (int32_t t = 0; t < nTracks; ++t) {
        uint32_t nLength = 0;
        bool bCut = false;
        for (;;) {
            if (nSize - nPos < 8) return FailTrack(t);
            nLength = ReadBE32(lpBytes + nPos + 4);
            bool bTrack = memcmp(lpBytes + nPos, "MTrk", 4) == 0;
            if (nLength > nSize - nPos - 8) {
                if (!bTrack || t != nTracks - 1) return FailTrack(t);
                nLength = static_cast<uint32_t>(nSize - nPos - 8);
                bCut = true;
            }
            if (bTrack) break;
            nPos += 8 + size_t(nLength);
        }
        uint32_t nEnd = 0;
        if (!ReadTrack(lpBytes + nPos + 8, nLength, bCut, tracks[t], nEnd)) return FailTrack(t);
        if (nEnd > nLastEnd) nLastEnd = nEnd;
        nPos += 8 + size_t(nLength);
    }
    // One end of track for the whole piece, at the latest end of all tracks.
    static const uint8_t END_OF_TRACK[3] = {0xFF, 0x2F, 0x00};
    EventNode node = {nLastEnd, static_cast<uint32_t>(m_Pool.size()), 3};
    m_Pool.insert(m_Pool.end(), END_OF_TRACK, END_OF_TRACK + 3);
    tracks.back().push_back(node);
    return true;
}

bool MidiFile::FailTrack(int32_t nTrack)
{
    std::string text;
    FormatString(text, "Init トラック%dが壊れている", nTrack + 1);
    return Fail(text.c_str());
}

// Parses one track chunk of nLength bytes. The track ends at its end-of-track event
// or, when it has none, at the end of its chunk. Fails on a variable-length number
// longer than four bytes, a data byte without a running status, a status byte where
// a data byte belongs, a system message that cannot stand in a file, and an event
// that runs past the chunk; in a chunk that the end of the file cut short (bCut) such
// an event ends the track instead, at the time of the last whole event. Only channel
// messages set the running status; system-exclusive and meta events leave it as it
// was, as common players do.
bool MidiFile::ReadTrack(const uint8_t* p, uint32_t nLength, bool bCut, Track& track, uint32_t& nEndTime)
{
    uint32_t nPos = 0;
    uint32_t nTime = 0;
    uint8_t cRunning = 0;
    for (;;) {
        nEndTime = nTime;
        if (nPos == nLength) return true;  // no end of track: the chunk ends it
        uint32_t nDelta = 0;
        int n = ReadVarLen(p + nPos, nLength - nPos, nDelta);
        if (!n) return bCut && RunsPastEnd(p + nPos, nLength - nPos);
        nPos += n;
        if (nDelta > 0xFFFFFFFFu - nTime) return false;
        if (nPos >= nLength) return bCut;
        uint8_t cStatus = p[nPos];
        if (cStatus & 0x80) {
            ++nPos;
        } else {
            if (!cRunning) return false;
            cStatus = cRunning;
        }
        uint32_t nDataStart = nPos;
        if (cStatus < 0xF0) {
            uint32_t nData = (cStatus >= 0xC0 && cStatus <= 0xDF) ? 1 : 2;
            for (uint32_t i = 0; i < nData && nPos + i < nLength; ++i) {
                if (p[nPos + i] & 0x80) return false;
            }
            if (nLength - nPos < nData) return bCut;
            nPos += nData;
            cRunning = cStatus;
        } else if (cStatus == 0xF0 || cStatus == 0xF7) {
            uint32_t nLen = 0;
            int k = ReadVarLen(p + nPos, nLength - nPos, nLen);
            if (!k) return bCut && RunsPastEnd(p + nPos, nLength - nPos);
            if (nLen > nLength - nPos - k) return bCut;
            nPos += k + nLen;
        } else if (cStatus == 0xFF) {
            if (nPos >= nLength) return bCut;
            if (p[nPos] & 0x80) return false;
            uint8_t cType = p[nPos];
            uint32_t nLen = 0;
            int k = ReadVarLen(p + nPos + 1, nLength - nPos - 1, nLen);
            if (!k) return bCut && RunsPastEnd(p + nPos + 1, nLength - nPos - 1);
            if (nLen > nLength - nPos - 1 - k) return bCut;
            if (cType == 0x2F) {
                nEndTime = nTime + nDelta;
                return true;
            }
            nPos += 1 + k + nLen;
        } else {
            return false;
        }
        nTime += nDelta;
        EventNode node = {nTime, static_cast<uint32_t>(m_Pool.size()), 1 + (nPos - nDataStart)};
        m_Pool.push_back(cStatus);
        m_Pool.insert(m_Pool.end(), p + nDataStart, p + nPos);
        track.push_back(node);
    }
}

// Merges the tracks by time; on equal times the lower track comes first, and within
// a track the order is kept.
std::vector<const MidiFile::EventNode*> MidiFile::Merge(const std::vector<Track>& tracks)
{
    struct Cursor {
        uint32_t nTime;
        size_t nTrack;
        size_t nIndex;
        bool operator>(const Cursor& o) const
        {
            return nTime != o.nTime ? nTime > o.nTime : nTrack > o.nTrack;
        }
    };
    std::priority_queue<Cursor, std::vector<Cursor>, std::greater<Cursor>> heap;
    size_t nTotal = 0;
    for (size_t t = 0; t < tracks.size(); ++t) {
        nTotal += tracks[t].size();
        if (!tracks[t].empty()) heap.push(Cursor{tracks[t][0].nTime, t, 0});
    }
    std::vector<const EventNode*> merged;
    merged.reserve(nTotal);
    while (!heap.empty()) {
        Cursor c = heap.top();
        heap.pop();
        merged.push_back(&tracks[c.nTrack][c.nIndex]);
        if (++c.nIndex < tracks[c.nTrack].size()) {
            c.nTime = tracks[c.nTrack][c.nIndex].nTime;
            heap.push(c);
        }
    }
    return merged;
}

// Sums the piece's length over its tempo changes. A time division with the top bit
// clear counts ticks per quarter note, so the tempo sets the length of a tick; an
// SMPTE division fixes it (see TicksToSeconds) and tempo events change nothing.
void MidiFile::ComputeTiming(const std::vector<const EventNode*>& merged, uint16_t nDivision)
{
    double dTempo = DEFAULT_TEMPO;
    uint32_t nLastTime = 0;
    m_dLength = 0.0;
    for (const EventNode* node : merged) {
        const uint8_t* ev = &m_Pool[node->nOffset];
        if (IsTempoEvent(ev, node->nLength)) {
            m_dLength += TicksToSeconds(node->nTime - nLastTime, dTempo, nDivision);
            nLastTime = node->nTime;
            dTempo = TempoOf(ev);
        } else if (ev[0] == 0xFF && node->nLength >= 2 && ev[1] == 0x2F) {
            m_dLength += TicksToSeconds(node->nTime - nLastTime, dTempo, nDivision);
        }
    }
}

bool MidiFile::BuildStream(const std::vector<const EventNode*>& merged, uint16_t nDivision)
{
    static const uint8_t HEADER[14] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0};
    std::vector<uint8_t> image(HEADER, HEADER + 14);
    image[12] = static_cast<uint8_t>(nDivision >> 8);
    image[13] = static_cast<uint8_t>(nDivision);
    static const uint8_t TRACK[8] = {'M', 'T', 'r', 'k', 0, 0, 0, 0};
    image.insert(image.end(), TRACK, TRACK + 8);
    uint32_t nPrevTime = 0;
    for (const EventNode* node : merged) {
        uint8_t vlq[4];
        int n = WriteVarLen(vlq, node->nTime - nPrevTime);
        if (!n) return Fail("Init 標準MIDIでない(4)");
        image.insert(image.end(), vlq, vlq + n);
        image.insert(image.end(), m_Pool.begin() + node->nOffset, m_Pool.begin() + node->nOffset + node->nLength);
        nPrevTime = node->nTime;
    }
    WriteBE32(&image[18], static_cast<uint32_t>(image.size() - MIDI_IMAGE_HEADER_SIZE));
    m_Image.swap(image);
    return true;
}
