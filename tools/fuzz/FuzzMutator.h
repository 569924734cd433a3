#pragma once
// Damaged variants of a valid file: bytes flipped or set to extreme values, counts
// and lengths made negative or huge, the file cut short or grown. Deterministic for a
// seed, so a damaged input found once can be made again. Shared by the fuzz drivers
// and the mutated-file tests.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ksfuzz {

// A small explicit generator: the same seed gives the same mutations everywhere.
struct Rng {
    uint32_t s;
    uint32_t Next()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    uint32_t Below(uint32_t n) { return n ? Next() % n : 0; }
};

inline void PutInt32(std::vector<uint8_t>& b, size_t at, int32_t v)
{
    for (size_t i = 0; i < 4 && at + i < b.size(); ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// One to three edits of the valid bytes.
inline std::vector<uint8_t> Mutate(const std::vector<uint8_t>& valid, Rng& rng)
{
    std::vector<uint8_t> b = valid;
    static const int32_t extremes[] = {-1, -2, 0, 0x7FFFFFFF, static_cast<int32_t>(0x80000000), 0x10000000, 65536, 1000};
    int nEdits = 1 + static_cast<int>(rng.Below(3));
    for (int e = 0; e < nEdits; ++e) {
        if (b.empty()) b.push_back(0);
        size_t at = rng.Below(static_cast<uint32_t>(b.size()));
        switch (rng.Below(6)) {
        case 0: b[at] ^= static_cast<uint8_t>(1u << rng.Below(8)); break;
        case 1: b[at] = static_cast<uint8_t>(rng.Next()); break;
        case 2: PutInt32(b, at & ~static_cast<size_t>(3), extremes[rng.Below(8)]); break;
        case 3: b.resize(at); break;
        case 4: b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(rng.Next())); break;
        default: b.erase(b.begin() + static_cast<std::ptrdiff_t>(at)); break;
        }
    }
    return b;
}

}  // namespace ksfuzz
