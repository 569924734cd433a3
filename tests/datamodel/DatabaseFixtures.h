#pragma once
// Database record streams built field by field, in the layout of a given data
// version, for the database tests. Every builder writes exactly what that version
// stored, apart from the record classes.
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace dbfix {

typedef std::vector<uint8_t> Bytes;
using kstest::ByteBuilder;

inline Bytes AnimeFrameStream(int frame, int time, int run)
{
    return ByteBuilder().I32(3).I32(frame).I32(time).I32(run).I32(0).Data();
}

// Frame i of the animation: frame i, time i + 1, no command.
inline Bytes AnimeStream(int version, const std::string& name, int nFrames, int sample = 0, int kind = 1,
                         int start = 0)
{
    ByteBuilder b;
    if (version >= 55) b.I32(3).I16(static_cast<int16_t>(sample)).I8(static_cast<int8_t>(kind)).I16(static_cast<int16_t>(start));
    else b.I32(0);
    b.I32(1).Str(name).I32(nFrames);
    for (int i = 0; i < nFrames; ++i) b.Append(AnimeFrameStream(i, i + 1, 0));
    return b.Data();
}

inline Bytes AnimeSetStream(int version, const std::string& name, const std::vector<std::string>& animes,
                            int invincible = 4, int block = 8, int fly = 0)
{
    ByteBuilder b;
    b.I32(version >= 119 ? 3 : 2).I32(invincible).I32(block);
    if (version >= 119) b.I32(fly);
    b.I32(1).Str(name).I32(static_cast<int32_t>(animes.size()));
    for (const std::string& anime : animes) b.Append(AnimeStream(version, anime, 1));
    return b.Data();
}

inline Bytes CharaExcBmpStream(int version, const std::string& name, const std::string& path, int flag = 0,
                               int giant = 0, int size = 2)
{
    ByteBuilder b;
    b.I32((version >= 152 ? 1 : 0) + (version >= 172 ? 2 : 0));
    if (version >= 152) b.I32(flag);
    if (version >= 172) b.I32(giant).I32(size);
    return b.I32(2).Str(name).Str(path).Data();
}

// Fields in file order: shift X, shift Y, [mirror X, mirror Y], direction, source X,
// source Y, width, height, time.
inline Bytes SwordFrameStream(int version, int shiftX, int time, int mirrorX = 1, int mirrorY = 0)
{
    ByteBuilder b;
    b.I32(version >= 138 ? 10 : 8).I32(shiftX).I32(-shiftX);
    if (version >= 138) b.I32(mirrorX).I32(mirrorY);
    return b.I32(3).I32(10).I32(20).I32(30).I32(40).I32(time).I32(0).Data();
}

inline Bytes SwordTypeStream(int version, const std::string& name, int nFrames, int flag = 0)
{
    ByteBuilder b;
    b.I32(version >= 151 ? 1 : 0);
    if (version >= 151) b.I32(flag);
    b.I32(3).Str(name).Str("left.bmp").Str("right.bmp").I32(nFrames);
    for (int i = 0; i < nFrames; ++i) b.Append(SwordFrameStream(version, i, i + 1));
    return b.Data();
}

inline Bytes EffectStream(int version, const std::string& name, int nFrames, int flag = 0, int width = 32,
                          int height = 32, int giant = 0)
{
    ByteBuilder b;
    b.I32(version >= 151 ? 4 : 3);
    if (version >= 151) b.I32(flag);
    b.I32(width).I32(height).I32(giant).I32(2).Str(name).Str("effect.bmp").I32(nFrames);
    for (int i = 0; i < nFrames; ++i) b.I32(2).I32(i).I32(i + 1).I32(0);
    return b.Data();
}

inline Bytes EffectParamStream(const std::string& name, int kind, int p0 = 0)
{
    return ByteBuilder().I32(2).I32(kind).I32(p0).I32(1).I32(2).I32(3).I32(4).I32(1).Str(name).Data();
}

inline Bytes NamedFileStream(int version, const std::string& name, const std::string& path, int flag = 0)
{
    ByteBuilder b;
    b.I32(version >= 151 ? 1 : 0);
    if (version >= 151) b.I32(flag);
    return b.I32(2).Str(name).Str(path).Data();
}

// A database file: the version, the count and the records.
inline Bytes ListFile(int version, const std::vector<Bytes>& records)
{
    ByteBuilder b;
    b.I32(version).I32(static_cast<int32_t>(records.size()));
    for (const Bytes& r : records) b.Append(r);
    return b.Data();
}

}  // namespace dbfix
