/*
 * Writes each damaged form of a valid file to mutated.bin in the current folder, calls the loader
 * on it and tallies the outcome. A refusal counts as unreported when the report log is no longer
 * after the call than before it. All truncated prefixes run first, then the seeded mutations.
 */
#include "tests/support/MutatedFiles.h"

#include "library/core/Log.h"
#include "tests/support/TestSupport.h"
#include "tools/fuzz/FuzzMutator.h"

namespace kstest {

using ksfuzz::Mutate;
using ksfuzz::Rng;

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
    // Prefixes of length 0 up to 64, each shorter than the file: a 10-byte file gives the 10
    // lengths 0 to 9.
    for (size_t n = 0; n < valid.size() && n <= 64; ++n)
        feed(std::vector<uint8_t>(valid.begin(), valid.begin() + static_cast<ptrdiff_t>(n)));
    for (int i = 0; i < nVariants; ++i) feed(Mutate(valid, rng));
    return stats;
}

}  // namespace kstest
