/*
 * Builds the byte images of block, item and character definition records for tests, field by
 * field, through ByteBuilder. Each stream opens with a 32-bit count of its fixed fields, then
 * those fields at their stored widths, then a 32-bit 1, the name, the two 16-bit cell coordinates,
 * the counted inherit flags and counted lists of records that are already encoded. The character
 * stream leaves out every field newer than the writer's version, so its count follows the version.
 * FileOf puts the version in front of a stream to make a whole file.
 */
#pragma once
// Block, character and item streams built field by field for the definition and
// palette tests, in the layouts the files hold.
#include <cstdint>
#include <string>
#include <vector>

#include "library/core/SerializableRecord.h"
#include "tests/support/TestSupport.h"

namespace deffix {

typedef std::vector<uint8_t> Bytes;
using kstest::ByteBuilder;

// The members of a block as plain values, in stream order.
struct Block {
    // Defaults are zero except blockType 1 and immuneFaction -1. BlockStream narrows each value to
    // 8 or 16 bits, so out-of-range values wrap; -1 is stored as the byte 0xFF.
    int inheritKind = 0, inheritIndex = 0, appearJudge = 0, appearLatch = 0;
    int graphicNo = 0, graphicKind = 0, frameCount = 0, frontOfChara = 0, transparent = 0;
    int emblemShow = 0, emblemNo = 0, blockType = 1, immuneFaction = -1, action = 0, actionX = 0;
    int takeItemKind = 0, takeItemIndex = 0, noSummon = 0;
    std::string name;
    int cellX = 0, cellY = 0;
    // Eleven zero flags by default; AppendFlags writes the vector's own size, so a longer or
    // shorter vector changes the count in the stream.
    std::vector<int8_t> inherit = std::vector<int8_t>(11, 0);
    std::vector<Bytes> conditions;
};

// The count comes first, then one byte per flag; an empty vector writes only a count of 0.
inline void AppendFlags(ByteBuilder& b, const std::vector<int8_t>& flags)
{
    b.I32(static_cast<int32_t>(flags.size()));
    for (int8_t f : flags) b.I8(f);
}

// Each record's bytes are appended as they are, with no length in front, so every entry must
// already be a complete stream for the reader to find where the next one starts.
inline void AppendList(ByteBuilder& b, const std::vector<Bytes>& records)
{
    b.I32(static_cast<int32_t>(records.size()));
    for (const Bytes& r : records) b.Append(r);
}

inline Bytes BlockStream(const Block& k)
{
    ByteBuilder b;
    // 18 is the number of fixed fields written below, counted from inheritKind through noSummon;
    // adding or removing a field here means changing this count too.
    b.I32(18).I8(static_cast<int8_t>(k.inheritKind)).I16(static_cast<int16_t>(k.inheritIndex));
    b.I8(static_cast<int8_t>(k.appearJudge)).I8(static_cast<int8_t>(k.appearLatch));
    b.I16(static_cast<int16_t>(k.graphicNo)).I8(static_cast<int8_t>(k.graphicKind));
    b.I16(static_cast<int16_t>(k.frameCount)).I8(static_cast<int8_t>(k.frontOfChara));
    b.I8(static_cast<int8_t>(k.transparent)).I8(static_cast<int8_t>(k.emblemShow));
    b.I16(static_cast<int16_t>(k.emblemNo)).I8(static_cast<int8_t>(k.blockType));
    b.I8(static_cast<int8_t>(k.immuneFaction)).I8(static_cast<int8_t>(k.action)).I32(k.actionX);
    b.I8(static_cast<int8_t>(k.takeItemKind)).I16(static_cast<int16_t>(k.takeItemIndex));
    b.I8(static_cast<int8_t>(k.noSummon));
    // The name is written after a fixed 32-bit 1, in the same way in all three streams.
    b.I32(1).Str(k.name);
    b.I16(static_cast<int16_t>(k.cellX)).I16(static_cast<int16_t>(k.cellY));
    AppendFlags(b, k.inherit);
    AppendList(b, k.conditions);
    return b.Data();
}

struct Item {
    int inheritKind = 0, inheritIndex = 0, appearJudge = 0, appearLatch = 0, shiftX = 0, shiftY = 0;
    // Defaults that are not zero: graphicKind 2, z 6, showOnTake 1 and giant 1.
    int graphicNo = 0, graphicKind = 2, frameCount = 0, z = 6, transparent = 0, emblemShow = 0, emblemNo = 0;
    int showOnTake = 1, takeType = 0, giant = 1, takeSound = 0;
    std::string name;
    int cellX = 0, cellY = 0;
    std::vector<int8_t> inherit = std::vector<int8_t>(13, 0);
    std::vector<Bytes> conditions;
    std::vector<Bytes> commands;
};

inline Bytes ItemStream(const Item& t)
{
    ByteBuilder b;
    // 17 counts the fixed fields from inheritKind through takeSound, which are written in this
    // order.
    b.I32(17).I8(static_cast<int8_t>(t.inheritKind)).I16(static_cast<int16_t>(t.inheritIndex));
    b.I8(static_cast<int8_t>(t.appearJudge)).I8(static_cast<int8_t>(t.appearLatch));
    b.I16(static_cast<int16_t>(t.shiftX)).I16(static_cast<int16_t>(t.shiftY));
    b.I16(static_cast<int16_t>(t.graphicNo)).I8(static_cast<int8_t>(t.graphicKind));
    b.I16(static_cast<int16_t>(t.frameCount)).I8(static_cast<int8_t>(t.z)).I8(static_cast<int8_t>(t.transparent));
    b.I8(static_cast<int8_t>(t.emblemShow)).I16(static_cast<int16_t>(t.emblemNo));
    b.I8(static_cast<int8_t>(t.showOnTake)).I8(static_cast<int8_t>(t.takeType)).I8(static_cast<int8_t>(t.giant));
    b.I16(static_cast<int16_t>(t.takeSound));
    b.I32(1).Str(t.name);
    b.I16(static_cast<int16_t>(t.cellX)).I16(static_cast<int16_t>(t.cellY));
    AppendFlags(b, t.inherit);
    AppendList(b, t.conditions);
    AppendList(b, t.commands);
    return b.Data();
}

// A character's fixed fields in registration order: width, first version that
// stores it, value. Values are set by index with Set.
struct CharaField {
    const char* name;
    int width;
    int from;
    int64_t value;
};

struct Chara {
    // The order here is the stream order. A nonzero from marks a field that only writers of that
    // version or later store: defense at 168, startEffectRun and deathEffectRun at 196,
    // bodyHitRange at 201, scrollSync at 210 and invincibleEffect at 285. All 53 fields are
    // written at version 501, 50 at version 196 and 47 below 168.
    std::vector<CharaField> fields = {
        {"inheritKind", 1, 0, 0}, {"inheritIndex", 2, 0, 0}, {"appearJudge", 1, 0, 0}, {"appearLatch", 1, 0, 0},
        {"faceRight", 1, 0, 0}, {"cloneCount", 1, 0, 0}, {"shiftX", 2, 0, 0}, {"shiftXPerClone", 2, 0, 0},
        {"shiftY", 2, 0, 0}, {"shiftYPerClone", 2, 0, 0}, {"mirrorShiftX", 1, 0, 0}, {"mirrorShiftY", 1, 0, 0},
        {"graphicNo", 2, 0, 0}, {"graphicKind", 1, 0, 1}, {"graphicShift", 2, 0, 0}, {"animeSet", 2, 0, 0},
        {"z", 1, 0, 3}, {"transparent", 1, 0, 0}, {"startEffect", 2, 0, 0}, {"startEffectRun", 1, 196, 0},
        {"startEffectLoop", 1, 0, 1}, {"deathEffect", 2, 0, 0}, {"deathEffectRun", 1, 196, 0},
        {"emblemShow", 1, 0, 0}, {"emblemNo", 2, 0, 0}, {"control", 1, 0, 1}, {"playerNo", 1, 0, 0},
        {"faction", 1, 0, 1}, {"charaId", 1, 0, 0}, {"fly", 1, 0, 0}, {"fixedDirection", 1, 0, 1},
        {"invincible", 1, 0, 0}, {"invincibleEffect", 1, 285, 0}, {"block", 1, 0, 0}, {"giant", 1, 0, 1},
        {"scrollSync", 1, 210, 0}, {"sightShape", 1, 0, 0}, {"sightRange", 1, 0, 0}, {"hp", 4, 0, 10},
        {"sp", 4, 0, 0}, {"inertiaStop", 2, 0, 10}, {"bodyHitRange", 1, 201, 0}, {"bodyPower", 4, 0, 0},
        {"bodyImpact", 1, 0, 0}, {"bodyEffect", 2, 0, 0}, {"defense", 4, 168, 0}, {"impactResist", 1, 0, 0},
        {"score", 4, 0, 0}, {"holdItem", 1, 0, 1}, {"group", 1, 0, 0}, {"groupNo", 2, 0, 0}, {"actRange", 1, 0, 0},
        {"actJudge", 1, 0, 0},
    };
    std::string name;
    int cellX = 0, cellY = 0, heldItem = 0;
    // A character carries 37 inherit flags, against 11 for a block and 13 for an item.
    std::vector<int8_t> inherit = std::vector<int8_t>(37, 0);
    std::vector<Bytes> conditions;
    std::vector<Bytes> flows;

    // Sets every field whose name matches; an unknown name changes nothing. It returns the same
    // object, so calls can be chained.
    Chara& Set(const std::string& field, int64_t value)
    {
        for (CharaField& f : fields)
            if (field == f.name) f.value = value;
        return *this;
    }
};

// The stream a writer of the given version stores.
inline Bytes CharaStream(const Chara& c, int version)
{
    ByteBuilder body;
    int32_t nFields = 0;
    for (const CharaField& f : c.fields) {
        // For example, at version 200 the fields from 201, 210 and 285 are skipped, which leaves
        // nFields at 50.
        if (f.from > version) continue;
        ++nFields;
        if (f.width == 1) body.I8(static_cast<int8_t>(f.value));
        if (f.width == 2) body.I16(static_cast<int16_t>(f.value));
        if (f.width == 4) body.I32(static_cast<int32_t>(f.value));
    }
    ByteBuilder b;
    // The count is known only after the loop, so the fields go into a separate body buffer first
    // and are then appended after the count.
    b.I32(nFields).Append(body.Data()).I32(1).Str(c.name);
    b.I16(static_cast<int16_t>(c.cellX)).I16(static_cast<int16_t>(c.cellY)).I32(c.heldItem);
    AppendFlags(b, c.inherit);
    AppendList(b, c.conditions);
    AppendList(b, c.flows);
    return b.Data();
}

// The version comes first as a 32-bit value, followed by the record stream unchanged.
inline Bytes FileOf(int version, const Bytes& stream)
{
    return ByteBuilder().I32(version).Append(stream).Data();
}

}  // namespace deffix
