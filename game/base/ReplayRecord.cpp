/*
 * Records player 1's input as two run-length streams and plays it back frame by frame. AppendWords
 * extends the last run of each stream when the word repeats and starts a new run of 1 otherwise.
 * NextFrame walks both streams with an index and a position per stream, and Rewind sets them back
 * to the start. Read checks the lists it reads before swapping them in, and Write stores the seed
 * and the four lists in the order Read expects.
 */
#include "game/base/ReplayRecord.h"

#include "game/base/InputState.h"

ReplayRecord ReplayBuffers[2];
int32_t ReplayBeepCountdown = 0;

ReplayRecord::ReplayRecord()
{
    RegisterFields(DATA_VERSION);
    Clear();
}

// Unlike assignment, the copy takes the four playback cursors too, so it continues from the frame
// the source had reached.
ReplayRecord::ReplayRecord(const ReplayRecord& src)
    : SerializableRecord(src),
      m_vDirectionValues(src.m_vDirectionValues),
      m_vButtonValues(src.m_vButtonValues),
      m_vDirectionRuns(src.m_vDirectionRuns),
      m_vButtonRuns(src.m_vButtonRuns),
      m_nSeed(src.m_nSeed),
      m_nDirectionIndex(src.m_nDirectionIndex),
      m_nButtonIndex(src.m_nButtonIndex),
      m_nDirectionPosition(src.m_nDirectionPosition),
      m_nButtonPosition(src.m_nButtonPosition)
{
}

ReplayRecord& ReplayRecord::operator=(const ReplayRecord& src)
{
    if (&src == this) return *this;
    SerializableRecord::operator=(src);
    m_vDirectionValues = src.m_vDirectionValues;
    m_vButtonValues = src.m_vButtonValues;
    m_vDirectionRuns = src.m_vDirectionRuns;
    m_vButtonRuns = src.m_vButtonRuns;
    m_nSeed = src.m_nSeed;
    return *this;
}

// Every version of the file stores the seed alone.
void ReplayRecord::RegisterFields(int32_t)
{
    ClearFields();
    AddField4(&m_nSeed, 1);
}

void ReplayRecord::Clear()
{
    SerializableRecord::Clear();
    m_nSeed = 0;
    m_vDirectionValues.clear();
    m_vButtonValues.clear();
    m_vDirectionRuns.clear();
    m_vButtonRuns.clear();
    Rewind();
}

void ReplayRecord::AppendFrame(const InputState& input)
{
    AppendWords(input.m_nDirectionWord, input.m_nButtonWord);
}

namespace {

// The word's bits as the stream stores them, and back.
int16_t StoredWord(uint16_t nWord)
{
    // Only the bit pattern is kept: 0x8000 is stored as -32768 and WordOf turns it back into
    // 0x8000.
    return static_cast<int16_t>(nWord);
}

uint16_t WordOf(int16_t nStored)
{
    return static_cast<uint16_t>(nStored);
}

void AppendToStream(std::vector<int16_t>& vValues, std::vector<int32_t>& vRuns, uint16_t nWord)
{
    const int16_t nValue = StoredWord(nWord);
    // Appending 5, 5, 5, 2 gives values {5, 2} and runs {3, 1}; with an empty runs list a new pair
    // starts even when the value repeats.
    if (!vValues.empty() && vValues.back() == nValue && !vRuns.empty()) {
        ++vRuns.back();
        return;
    }
    vValues.push_back(nValue);
    vRuns.push_back(1);
}

// One frame of a stream: the value of the current run; the run is left once all
// its frames were read. A run the record does not hold counts as one frame.
uint16_t ReadFromStream(const std::vector<int16_t>& vValues, const std::vector<int32_t>& vRuns, int32_t& nIndex,
                        int32_t& nPosition)
{
    const size_t i = static_cast<size_t>(nIndex);
    // The caller must have checked StreamEnded first: the value is read without a bounds check.
    const uint16_t nWord = WordOf(vValues[i]);
    const int32_t nRun = i < vRuns.size() ? vRuns[i] : 1;
    // With runs {3, 1}, the third read of run 0 raises the position to 3, so the index moves to 1
    // and the position returns to 0.
    if (++nPosition >= nRun) {
        nPosition = 0;
        ++nIndex;
    }
    return nWord;
}

bool StreamEnded(const std::vector<int16_t>& vValues, int32_t nIndex)
{
    return nIndex < 0 || static_cast<size_t>(nIndex) >= vValues.size();
}

}  // namespace

void ReplayRecord::AppendWords(uint16_t nDirection, uint16_t nButtons)
{
    AppendToStream(m_vDirectionValues, m_vDirectionRuns, nDirection);
    AppendToStream(m_vButtonValues, m_vButtonRuns, nButtons);
}

int32_t ReplayRecord::NextFrame(uint16_t* pWords)
{
    // pWords is left unchanged once either stream has ended; AppendWords appends to both streams
    // each frame, so both hold the same number of frames when recorded that way.
    if (StreamEnded(m_vDirectionValues, m_nDirectionIndex) || StreamEnded(m_vButtonValues, m_nButtonIndex))
        return 1;
    pWords[0] = ReadFromStream(m_vDirectionValues, m_vDirectionRuns, m_nDirectionIndex, m_nDirectionPosition);
    pWords[1] = ReadFromStream(m_vButtonValues, m_vButtonRuns, m_nButtonIndex, m_nButtonPosition);
    return 0;
}

void ReplayRecord::Rewind()
{
    m_nDirectionIndex = m_nButtonIndex = m_nDirectionPosition = m_nButtonPosition = 0;
}

bool ReplayRecord::IsEmpty() const
{
    return m_vDirectionValues.empty();
}

int32_t ReplayRecord::FrameCount() const
{
    int64_t nFrames = 0;
    // Only the direction stream is summed, in 64 bits, with runs below 1 ignored and the total
    // capped at INT32_MAX.
    for (int32_t nRun : m_vDirectionRuns) nFrames += nRun > 0 ? nRun : 0;
    return nFrames > INT32_MAX ? INT32_MAX : static_cast<int32_t>(nFrames);
}

namespace {

template <class T>
bool ReadList(RecordFile& file, std::vector<T>& vList)
{
    int32_t nCount = 0;
    // ReadCount is given the element size so the count can be checked against what the file holds;
    // the list is read into vRead and swapped in, so vList is untouched on failure.
    if (!file.ReadCount(nCount, sizeof(T))) return false;
    std::vector<T> vRead(static_cast<size_t>(nCount));
    if (nCount > 0 && !file.ReadBytes(vRead.data(), vRead.size() * sizeof(T))) return false;
    vList.swap(vRead);
    return true;
}

template <class T>
bool WriteList(RecordFile& file, const std::vector<T>& vList)
{
    if (!file.WriteInt32(static_cast<int32_t>(vList.size()))) return false;
    return vList.empty() || file.WriteBytes(vList.data(), vList.size() * sizeof(T));
}

// A stream plays only when each value has its run and every run lasts a frame at
// least: a run of 0 or less would never be left.
bool IsPlayableStream(const std::vector<int16_t>& vValues, const std::vector<int32_t>& vRuns)
{
    if (vValues.size() != vRuns.size()) return false;
    for (int32_t nRun : vRuns)
        if (nRun < 1) return false;
    return true;
}

}  // namespace

bool ReplayRecord::Read(RecordFile& file)
{
    // The base read stores straight into m_nSeed, so the old seed is kept to be put back when any
    // later part fails.
    const int32_t nSeed = m_nSeed;
    std::vector<int16_t> vDirectionValues, vButtonValues;
    std::vector<int32_t> vDirectionRuns, vButtonRuns;
    bool bOk = SerializableRecord::Read(file) && ReadList(file, vDirectionValues) && ReadList(file, vButtonValues) &&
               ReadList(file, vDirectionRuns) && ReadList(file, vButtonRuns);
    if (bOk && !IsPlayableStream(vDirectionValues, vDirectionRuns))
        bOk = file.Fail("replay direction values and runs do not match");
    if (bOk && !IsPlayableStream(vButtonValues, vButtonRuns))
        bOk = file.Fail("replay button values and runs do not match");
    if (!bOk) {
        m_nSeed = nSeed;
        return false;
    }
    m_vDirectionValues.swap(vDirectionValues);
    m_vButtonValues.swap(vButtonValues);
    m_vDirectionRuns.swap(vDirectionRuns);
    m_vButtonRuns.swap(vButtonRuns);
    // A record read is played from its start.
    Rewind();
    return true;
}

bool ReplayRecord::Write(RecordFile& file)
{
    // The order must match Read: seed, direction values, button values, direction runs, button
    // runs; the playback cursors are not stored.
    return SerializableRecord::Write(file) && WriteList(file, m_vDirectionValues) &&
           WriteList(file, m_vButtonValues) && WriteList(file, m_vDirectionRuns) && WriteList(file, m_vButtonRuns);
}

