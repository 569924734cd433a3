#pragma once
// Feeds many damaged variants of a valid file to a loader: bytes flipped or set to
// extreme values, counts and lengths made negative or huge, the file cut short or
// grown. The loader must neither crash nor hang, and every refusal must leave a
// line in the report log.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kstest {

struct MutationStats {
    int nTried = 0;
    int nRefused = 0;
    int nAccepted = 0;
    int nUnreported = 0;  // refusals that wrote nothing to the report log
};

// loader(path) returns true when it accepted the file. Runs nVariants mutations
// (deterministic for a seed) plus every truncation length up to 64 bytes.
MutationStats FeedMutatedFiles(const std::vector<uint8_t>& valid,
                               const std::function<bool(const char*)>& loader,
                               int nVariants = 2000, uint32_t nSeed = 12345);

}  // namespace kstest
