#pragma once
// Ogg Vorbis fixtures made in code: Ogg pages read and written with their checksums,
// and the two small Vorbis headers (identification and comment) built field by field.
// The third header (the codec setup, thousands of bytes of codebooks) is taken from a
// file that oggenc made, so a fixture differs from a valid file only where it means to.
#include <cstdint>
#include <string>
#include <vector>

namespace kstest {

struct OggPage {
    uint8_t nFlags = 0;  // 1 continued packet, 2 first page, 4 last page
    int64_t nGranule = 0;
    uint32_t nSerial = 0;
    uint32_t nSequence = 0;
    std::vector<uint8_t> lacing;
    std::vector<uint8_t> body;
};

const uint8_t OGG_FIRST_PAGE = 2;
const uint8_t OGG_LAST_PAGE = 4;

// The pages of a file in order; stops at the first bytes that are no whole page.
std::vector<OggPage> ReadOggPages(const std::vector<uint8_t>& file);
// The complete packets of the pages (a packet that runs past the last page is left out).
std::vector<std::vector<uint8_t>> OggPackets(const std::vector<OggPage>& pages);
// One page with its checksum.
std::vector<uint8_t> WriteOggPage(const OggPage& page);
std::vector<uint8_t> WriteOggPages(const std::vector<OggPage>& pages);
// A page that holds whole packets (each below 255 x 255 bytes).
OggPage PageOfPackets(const std::vector<std::vector<uint8_t>>& packets, uint32_t nSerial, uint32_t nSequence,
                      uint8_t nFlags, int64_t nGranule);

// Vorbis identification header; nBlockSizes holds the two size exponents (as oggenc
// writes them, small in the low four bits).
std::vector<uint8_t> VorbisIdHeader(uint8_t nChannels, uint32_t nRate, uint8_t nBlockSizes);
// Vorbis comment header that declares nCount comments and holds the ones given.
std::vector<uint8_t> VorbisCommentHeader(const std::string& vendor, uint32_t nCount,
                                         const std::vector<std::string>& comments);

// A stream of the three headers and no audio: the identification and comment headers
// given, the setup header of the valid file.
std::vector<uint8_t> HeaderOnlyOgg(const std::vector<uint8_t>& validFile, const std::vector<uint8_t>& idHeader,
                                   const std::vector<uint8_t>& commentHeader);
// The valid file as another logical stream (serial number) whose identification
// header says nRate; its audio is unchanged.
std::vector<uint8_t> WithRateAndSerial(const std::vector<uint8_t>& validFile, uint32_t nRate, uint32_t nSerial);

// The frames of the whole stream: the granule position of its last page.
int64_t OggLastGranule(const std::vector<uint8_t>& file);

}  // namespace kstest
