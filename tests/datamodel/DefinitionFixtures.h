#pragma once
// Block, character and item streams built field by field for the definition and
// palette tests, in the layouts the files hold.
#include <cstdint>
#include <string>
#include <vector>

#include "library/SerializableRecord.h"
#include "tests/support/TestSupport.h"

namespace deffix {

typedef std::vector<uint8_t> Bytes;
using kstest::ByteBuilder;

// The members of a block as plain values, in stream order.
struct Block {
    int inheritKind = 0, inheritIndex = 0, appearJudge = 0, appearLatch = 0;
    int graphicNo = 0, graphicKind = 0, frameCount = 0, frontOfChara = 0, transparent = 0;
    int emblemShow = 0, emblemNo = 0, blockType = 1, immuneFaction = -1, action = 0, actionX = 0;
    int takeItemKind = 0, takeItemIndex = 0, noSummon = 0;
    std::string name;
    int cellX = 0, cellY = 0;
    std::vector<int8_t> inherit = std::vector<int8_t>(11, 0);
    std::vector<Bytes> conditions;
};

inline void AppendFlags(ByteBuilder& b, const std::vector<int8_t>& flags)
{
    b.I32(static_cast<int32_t>(flags.size()));
    for (int8_t f : flags) b.I8(f);
}

inline void AppendList(ByteBuilder& b, const std::vector<Bytes>& records)
{
    b.I32(static_cast<int32_t>(records.size()));
    for (const Bytes& r : records) b.Append(r);
}

inline Bytes BlockStream(const Block& k)
{
    ByteBuilder b;
    b.I32(18).I8(static_cast<int8_t>(k.inheritKind)).I16(static_cast<int16_t>(k.inheritIndex));
    b.I8(static_cast<int8_t>(k.appearJudge)).I8(static_cast<int8_t>(k.appearLatch));
    b.I16(static_cast<int16_t>(k.graphicNo)).I8(static_cast<int8_t>(k.graphicKind));
    b.I16(static_cast<int16_t>(k.frameCount)).I8(static_cast<int8_t>(k.frontOfChara));
    b.I8(static_cast<int8_t>(k.transparent)).I8(static_cast<int8_t>(k.emblemShow));
    b.I16(static_cast<int16_t>(k.emblemNo)).I8(static_cast<int8_t>(k.blockType));
    b.I8(static_cast<int8_t>(k.immuneFaction)).I8(static_cast<int8_t>(k.action)).I32(k.actionX);
    b.I8(static_cast<int8_t>(k.takeItemKind)).I16(static_cast<int16_t>(k.takeItemIndex));
    b.I8(static_cast<int8_t>(k.noSummon));
    b.I32(1).Str(k.name);
    b.I16(static_cast<int16_t>(k.cellX)).I16(static_cast<int16_t>(k.cellY));
    AppendFlags(b, k.inherit);
    AppendList(b, k.conditions);
    return b.Data();
}

inline Bytes FileOf(int version, const Bytes& stream)
{
    return ByteBuilder().I32(version).Append(stream).Data();
}

}  // namespace deffix
