#pragma once
// CommandRecord: one command of a flow (character commands) or of an item's
// command list (item commands). Its family and kind choose the row of the command
// kind tables (CommandKinds.h), which fixes how many generic int32 parameters it
// carries; movement and warp commands also own a move block (cEdMove), shot, sword
// and summon commands a shot block (cEdShot). An item "フローの変更" command carries
// the flows it adds or puts in place.
//
// Stream (every data version):
//   the record stream: m_family, m_kind (int8), m_text, m_time, m_cloneTime (int16),
//     m_parallel (int8), m_sound (int16), m_soundOnScreenOnly (int8), m_anime
//     (int16): 8 fixed fields, 12 bytes, one string;
//   the move block: int32 presence flag, then the block's stream when non-zero;
//   the shot block: the same;
//   the flows: int32 count and the flow records;
//   the parameters: int32 count and the int32 values.
// A list of commands is an int32 count followed by the commands.
#include <cstdint>
#include <string>

#include <boost/shared_ptr.hpp>

#include "datamodel/CommandKindRow.h"
#include "datamodel/cEdMove.h"
#include "datamodel/cEdShot.h"
#include "library/core/CheckedContainers.h"
#include "library/core/SerializableRecord.h"

class FlowRecord;

class CommandRecord : public SerializableRecord {
public:
    CommandRecord();
    // Copies are deep: the copy gets blocks of its own, never the source's.
    CommandRecord(const CommandRecord& src);
    CommandRecord& operator=(const CommandRecord& src);
    ~CommandRecord() override;

    void SetDefaults();
    void RegisterFields(int32_t nVersion) override;
    // Reading ends with the migrations of older files and Validate; writing begins
    // with Validate. A damaged stream makes Read return false.
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    // Normalises the record against the kind tables and the databases: database
    // indices outside their lists are reset, the parameter list takes its kind's
    // length (a kind outside its table keeps no parameters), a sword takes its
    // sword type's duration, and the carried flows are validated.
    void Validate();
    // Resets palette references outside the loaded palettes (PaletteSizes.h), in
    // this command and in the commands of its flows.
    void ValidatePaletteRefs();

    // The kind's row in the family's table; null for a kind outside the table.
    const CommandKindRow* KindRow() const;
    bool IsItemCommand() const { return m_family != 0; }

    cEdMove* GetMove() const { return m_move.get(); }
    cEdShot* GetShot() const { return m_shot.get(); }
    cEdMove* MoveParams() const { return GetMove(); }
    cEdShot* ShotParams() const { return GetShot(); }
    // A new default block in place of the old one (released); return 1.
    int32_t ResetMove();
    int32_t ResetShot();

    int8_t m_family = 0;                    // 0 character command, non-zero item command
    int8_t m_kind = 0;                      // row of the family's kind table
    CheckedVector<int32_t> m_params;        // as many as the kind's parameter count
    std::string m_text;                     // "メッセージ": the message; "コードの実行": the code
    boost::shared_ptr<cEdMove> m_move;      // movement and warp commands; else empty
    boost::shared_ptr<cEdShot> m_shot;      // shot, sword and summon commands; else empty
    int16_t m_time = 0;                     // 1/10 s, 1..9999; a sword: its sword type's duration
    int16_t m_cloneTime = 0;                // added per clone, -500..500
    int8_t m_parallel = 0;                  // "並列実行": the following commands run with it
    int16_t m_sound = 0;                    // "効果音": Sound database index
    int8_t m_soundOnScreenOnly = 0;         // "使用者が画面外なら再生しない"
    int16_t m_anime = 0;                    // "アニメ": Anime database index
    CheckedVector<FlowRecord> m_flows;      // item "フローの変更": the flows it carries

private:
    void ApplyMigrations(int32_t nVersion);
    cEdShot& EnsureShot();
    void ValidateDatabaseParam();
    void ValidateSword();
};

// Empties the pointer, releasing the block.
template <class T>
void ResetSharedParams(boost::shared_ptr<T>& pBlock)
{
    pBlock.reset();
}

// Equal when the registered fields, both blocks (both absent, or both present and
// equal), the parameters and the carried flows are equal.
bool operator==(const CommandRecord& a, const CommandRecord& b);
inline bool operator!=(const CommandRecord& a, const CommandRecord& b) { return !(a == b); }

// The flow record completes the command's flow list for every user of commands.
#include "datamodel/FlowRecord.h"
