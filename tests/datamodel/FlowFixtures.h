#pragma once
// Command, flow and key-condition streams built field by field for the flow tests,
// in the layouts the record files hold (the same for every data version).
#include <cstdint>
#include <string>
#include <vector>

#include "library/core/SerializableRecord.h"
#include "tests/support/TestSupport.h"

namespace flowfix {

typedef std::vector<uint8_t> Bytes;
using kstest::ByteBuilder;

// The members of a command as plain values.
struct Cmd {
    int family = 0;
    int kind = 0;
    std::string text;
    int time = 0, cloneTime = 0, parallel = 0, sound = 0, onScreenOnly = 1, anime = 0;
    Bytes move;  // a block's stream; empty: no block
    Bytes shot;
    std::vector<Bytes> flows;
    std::vector<int32_t> params;
};

// Fixed fields in stream order: family, kind, time, clone time, parallel, sound,
// on-screen-only, anime (12 bytes); then the text, the blocks with their presence
// flags, the flows and the parameters.
inline Bytes CommandStream(const Cmd& c)
{
    ByteBuilder b;
    b.I32(8).I8(static_cast<int8_t>(c.family)).I8(static_cast<int8_t>(c.kind));
    b.I16(static_cast<int16_t>(c.time)).I16(static_cast<int16_t>(c.cloneTime)).I8(static_cast<int8_t>(c.parallel));
    b.I16(static_cast<int16_t>(c.sound)).I8(static_cast<int8_t>(c.onScreenOnly)).I16(static_cast<int16_t>(c.anime));
    b.I32(1).Str(c.text);
    b.I32(c.move.empty() ? 0 : 1).Append(c.move);
    b.I32(c.shot.empty() ? 0 : 1).Append(c.shot);
    b.I32(static_cast<int32_t>(c.flows.size()));
    for (const Bytes& flow : c.flows) b.Append(flow);
    b.I32(static_cast<int32_t>(c.params.size()));
    for (int32_t p : c.params) b.I32(p);
    return b.Data();
}

struct Flow {
    int id = 0, group = 0, testPlayOnly = 0, conditionJudge = 0, latch = 0, trigger = 0, keyEase = 3,
        allowHoldRepeat = 0;
    std::vector<Bytes> conditions;
    std::vector<Bytes> keyConditions;
    std::vector<Bytes> commands;
};

inline Bytes FlowStream(const Flow& f)
{
    ByteBuilder b;
    b.I32(8);
    for (int v : {f.id, f.group, f.testPlayOnly, f.conditionJudge, f.latch, f.trigger, f.keyEase, f.allowHoldRepeat})
        b.I8(static_cast<int8_t>(v));
    b.I32(0);  // no strings
    for (const std::vector<Bytes>* list : {&f.conditions, &f.keyConditions, &f.commands}) {
        b.I32(static_cast<int32_t>(list->size()));
        for (const Bytes& r : *list) b.Append(r);
    }
    return b.Data();
}

// Fixed fields: forward/back, hold from, hold to, unbounded, judge (7 bytes); then
// the key count and one byte per key.
inline Bytes KeyConditionStream(const std::vector<int8_t>& keys, int forwardBack = 0, int holdFrom = 0,
                                int holdTo = 0, int unbounded = 0, int judge = 0)
{
    ByteBuilder b;
    b.I32(5).I8(static_cast<int8_t>(forwardBack)).I16(static_cast<int16_t>(holdFrom));
    b.I16(static_cast<int16_t>(holdTo)).I8(static_cast<int8_t>(unbounded)).I8(static_cast<int8_t>(judge));
    b.I32(0).I32(static_cast<int32_t>(keys.size()));
    for (int8_t k : keys) b.I8(k);
    return b.Data();
}

// The stream a writer of data version nVersion gives the record (its field list of
// that version), without the file's version.
inline Bytes RecordStreamAt(SerializableRecord& record, int32_t nVersion)
{
    int32_t nCurrent = CurrentDataVersion;
    CurrentDataVersion = nVersion;
    bool bSaved = record.Save("stream.tmp") == 1;
    CurrentDataVersion = nCurrent;
    Bytes bytes = kstest::ReadFileBytes("stream.tmp");
    if (!bSaved || bytes.size() < 4) return Bytes();
    return Bytes(bytes.begin() + 4, bytes.end());
}

inline Bytes FileOf(int version, const Bytes& stream)
{
    return ByteBuilder().I32(version).Append(stream).Data();
}

inline Bytes ListFileOf(int version, const std::vector<Bytes>& records)
{
    ByteBuilder b;
    b.I32(version).I32(static_cast<int32_t>(records.size()));
    for (const Bytes& r : records) b.Append(r);
    return b.Data();
}

}  // namespace flowfix
