#pragma once
// Replays: player 1's input of one play of a stage, with the random seed the play
// started from, and the replay file that keeps it together with the stage and the
// progress at the stage start. Play is deterministic given these four, so playing
// the recorded input back over the stored stage and progress repeats the play.
//
// The input is run-length coded in two streams: the direction words and the button
// words, each a list of values (the words' bits, stored as int16) and a list of
// runs (frames the value lasted, at least 1).
//
// Replay file ("user_data\rpl4\*.rpl4_501"): the data version; the stage in its
// compact snapshot form (the settings of the stage template, the palettes and
// placements of the stage being played) ending with the end code; the record (the
// seed as a record stream, then the direction values, the button values, the
// direction runs and the button runs, each an int32 count and the entries); the
// progress at the start of the play (files of version 173 on).
#include <cstdint>
#include <vector>

#include "library/core/RecordFile.h"
#include "library/core/SerializableRecord.h"

class InputState;
class SaveData;
class StageData;

// Player 1's input of one play, run-length coded in two streams, with the seed.
class ReplayRecord : public SerializableRecord {
public:
    ReplayRecord();                                    // registers the seed, clears
    ReplayRecord(const ReplayRecord& src);
    ReplayRecord& operator=(const ReplayRecord& src);  // streams and seed; playback words kept
    void RegisterFields(int32_t nVersion) override;    // the seed (version 501)
    void Clear();                                      // seed 0, streams empty, playback words 0
    void AppendFrame(const InputState& input);         // direction word, button word
    void AppendWords(uint16_t nDirection, uint16_t nButtons);
    // One frame of playback: pWords[0] the direction word, [1] the button word.
    // 0 a frame was read; 1 the recording has ended (either stream exhausted).
    int32_t NextFrame(uint16_t* pWords);
    void Rewind();            // the four playback words to 0
    bool IsEmpty() const;     // the direction stream is empty
    int32_t FrameCount() const;  // frames held (sum of the direction runs)
    // Item 3 of the replay file. Read takes the whole record or nothing (false,
    // the record as it was): equal value and run counts in each stream and runs
    // of at least 1.
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    std::vector<int16_t> m_vDirectionValues, m_vButtonValues;
    std::vector<int32_t> m_vDirectionRuns, m_vButtonRuns;
    int32_t m_nSeed = 0;
    // Playback: the current run of each stream and the frames already read from it.
    int32_t m_nDirectionIndex = 0, m_nButtonIndex = 0, m_nDirectionPosition = 0, m_nButtonPosition = 0;
};

// Replay buffer 0 records this play, buffer 1 holds the previous play.
extern ReplayRecord ReplayBuffers[2];
// Frames until the save keys may sound the error beep again.
extern int32_t ReplayBeepCountdown;

// The data version a replay file starts to hold the progress at the stage start.
const int32_t VERSION_REPLAY_PROGRESS = 173;

// Writes a replay file: the stage validated for play, with the settings of
// stageTemplate and the palettes and placements of stage; the buffer; the progress.
// 1 written; 0 when the file could not be written (an earlier file is kept).
int32_t SaveReplayFile(ReplayRecord& buffer, const char* szPath, StageData& stage, StageData& stageTemplate,
                       SaveData& progress);
// Reads a replay file into the buffer, the stage (its settings also into
// stageTemplate, whose lists are left empty) and the progress. The targets change
// only when the whole file is good: the stage whole with its end code and a hero,
// the record whole, the progress whole (a file older than 173 holds none: the
// progress is then reset). 1 read; 0 nothing changed.
int32_t LoadReplay(ReplayRecord& buffer, const char* szPath, StageData& stage, StageData& stageTemplate,
                   SaveData& progress);
// The save dialog of a replay: proposes a free name in "user_data\rpl4\" made from
// the stage path (empty path: no proposal). szName (MAX_PATH bytes) takes the
// chosen path. 1 chosen, 0 cancelled.
int32_t ChooseReplayFile(char* szName, const char* szStagePath);

// The Game's handlers of the replay requests, run on the main thread (entries of
// the request handler table). A failure shows its message and answers 0; the
// Game goes on.
// Loads the replay into buffer 0, CurrentStage, StageTemplate and g_SaveData and
// makes its path (relative) CurrentStagePath. On failure nothing changes and the
// message "リプレイファイル %s の読み込みに失敗しました！" is shown.
int32_t LoadReplayForPlay(const char* szPath);
// ChooseReplayFile with the running progress's stage file.
int32_t ChooseReplayFileToSave(char* szPath);
// Saves buffer 0 with g_SaveAtStart, or buffer 1 with g_SaveAtPrevStart, together
// with CurrentStage and StageTemplate.
int32_t SaveReplayBuffer(const char* szPath, int32_t nBuffer);
