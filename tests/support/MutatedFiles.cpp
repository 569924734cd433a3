#include "tests/support/MutatedFiles.h"

#include "library/Log.h"
#include "tests/support/TestSupport.h"

namespace kstest {

namespace {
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

void PutInt32(std::vector<uint8_t>& b, size_t at, int32_t v)
{
    for (int i = 0; i < 4 && at + i < b.size(); ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

std::vector<uint8_t> Mutate(const std::vector<uint8_t>& valid, Rng& rng)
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
        case 4: b.insert(b.begin() + static_cast<ptrdiff_t>(at), static_cast<uint8_t>(rng.Next())); break;
        default: b.erase(b.begin() + static_cast<ptrdiff_t>(at)); break;
        }
    }
    return b;
}
}  // namespace

MutationStats FeedMutatedFiles(const std::vector<uint8_t>& valid,
                               const std::function<bool(const char*)>& loader,
                               int nVariants, uint32_t nSeed)
{
    MutationStats stats;
    Rng rng{nSeed ? nSeed : 1};
    const char* path = "mutated.bin";
    auto feed = [&](const std::vector<uint8_t>& bytes) {
        WriteFileBytes(path, bytes);
        size_t before = ReadFileText(ReportLogPath()).size();
        bool ok = loader(path);
        ++stats.nTried;
        if (ok) {
            ++stats.nAccepted;
        } else {
            ++stats.nRefused;
            if (ReadFileText(ReportLogPath()).size() == before) ++stats.nUnreported;
        }
    };
    for (size_t n = 0; n < valid.size() && n <= 64; ++n)
        feed(std::vector<uint8_t>(valid.begin(), valid.begin() + static_cast<ptrdiff_t>(n)));
    for (int i = 0; i < nVariants; ++i) feed(Mutate(valid, rng));
    return stats;
}

}  // namespace kstest
