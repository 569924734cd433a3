/*
 * Reads Ogg pages into OggPage records and writes them back with a fresh checksum, splits pages
 * into packets and packs packets into pages, and builds Vorbis identification and comment headers
 * byte by byte. The fixture makers combine these steps: ReadOggPages and OggPackets take a valid
 * file apart, and PageOfPackets and WriteOggPages put altered pieces back together, so every byte
 * not replaced keeps the valid file's value. The page checksum is recomputed on every write and is
 * not checked on read.
 */
#include "tests/vox/OggBuilder.h"

#include <cstring>

#include "tests/support/TestSupport.h"

namespace kstest {

namespace {
// The fixed part of a page header: capture pattern, version, flags at 5, granule position (8 bytes
// at 6), serial at 14, sequence at 18, checksum at 22 and the segment count at 26; the lacing
// values follow at 27.
const size_t PAGE_HEADER_SIZE = 27;

// The non-reflected CRC-32 of Ogg pages, polynomial 0x04C11DB7, starting from 0 with no final XOR;
// the caller must pass the page with its checksum bytes set to zero.
uint32_t OggCrc(const std::vector<uint8_t>& bytes)
{
    static uint32_t s_table[256];
    // Entry 0 of the table is always 0, so entry 1 marks a filled table: for i = 1 the eight
    // shifts carry the single bit out of bit 31 and leave exactly the polynomial, which is
    // nonzero.
    if (!s_table[1]) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            s_table[i] = r;
        }
    }
    uint32_t crc = 0;
    for (uint8_t b : bytes) crc = (crc << 8) ^ s_table[((crc >> 24) ^ b) & 0xFF];
    return crc;
}

// Little-endian, the byte order of every Ogg header field; at + 3 must lie inside b.
uint32_t Get32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// Vorbis header packets begin with their type and "vorbis".
void PutVorbisTag(ByteBuilder& out, uint8_t nType)
{
    out.Bytes({nType, 'v', 'o', 'r', 'b', 'i', 's'});
}
}  // namespace

std::vector<OggPage> ReadOggPages(const std::vector<uint8_t>& file)
{
    std::vector<OggPage> pages;
    size_t at = 0;
    // Stops and keeps the pages read so far at a tail shorter than a header, at bytes that are not
    // "OggS", or, below, at a lacing table or body that runs past the end.
    while (at + PAGE_HEADER_SIZE <= file.size() && memcmp(&file[at], "OggS", 4) == 0) {
        OggPage page;
        page.nFlags = file[at + 5];
        page.nGranule = int64_t(uint64_t(Get32(file, at + 6)) | uint64_t(Get32(file, at + 10)) << 32);
        page.nSerial = Get32(file, at + 14);
        page.nSequence = Get32(file, at + 18);
        size_t nSegments = file[at + 26];
        if (at + PAGE_HEADER_SIZE + nSegments > file.size()) break;
        page.lacing.assign(file.begin() + at + PAGE_HEADER_SIZE, file.begin() + at + PAGE_HEADER_SIZE + nSegments);
        size_t nBody = 0;
        // The body length is the sum of the lacing values; lacing 255, 255, 90 gives 600 bytes.
        for (uint8_t n : page.lacing) nBody += n;
        size_t nBodyAt = at + PAGE_HEADER_SIZE + nSegments;
        if (nBodyAt + nBody > file.size()) break;
        page.body.assign(file.begin() + nBodyAt, file.begin() + nBodyAt + nBody);
        pages.push_back(page);
        at = nBodyAt + nBody;
    }
    return pages;
}

std::vector<std::vector<uint8_t>> OggPackets(const std::vector<OggPage>& pages)
{
    std::vector<std::vector<uint8_t>> packets;
    std::vector<uint8_t> current;
    for (const OggPage& page : pages) {
        size_t at = 0;
        for (uint8_t n : page.lacing) {
            current.insert(current.end(), page.body.begin() + at, page.body.begin() + at + n);
            at += n;
            // A lacing value below 255 ends a packet and 255 means it goes on in the next segment,
            // even on the next page; so 255, 255, 90 gives one 600-byte packet, and bytes still in
            // current after the last page are dropped.
            if (n < 255) {
                packets.push_back(current);
                current.clear();
            }
        }
    }
    return packets;
}

std::vector<uint8_t> WriteOggPage(const OggPage& page)
{
    ByteBuilder out;
    out.Bytes({'O', 'g', 'g', 'S', 0, page.nFlags});
    // The 64-bit granule position is written as its low 32 bits, then its high 32 bits.
    out.I32(int32_t(uint64_t(page.nGranule))).I32(int32_t(uint64_t(page.nGranule) >> 32));
    // The checksum field is written as zero first, because the CRC is taken over the whole page
    // with that field zeroed.
    out.I32(int32_t(page.nSerial)).I32(int32_t(page.nSequence)).I32(0);
    // The segment count is one byte, so a page can carry at most 255 lacing values.
    out.Bytes({uint8_t(page.lacing.size())}).Append(page.lacing).Append(page.body);
    std::vector<uint8_t> bytes = out.Data();
    uint32_t crc = OggCrc(bytes);
    // The CRC goes in low byte first at offsets 22 to 25.
    for (int i = 0; i < 4; ++i) bytes[22 + i] = uint8_t(crc >> (8 * i));
    return bytes;
}

std::vector<uint8_t> WriteOggPages(const std::vector<OggPage>& pages)
{
    std::vector<uint8_t> bytes;
    for (const OggPage& page : pages) {
        std::vector<uint8_t> one = WriteOggPage(page);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}

OggPage PageOfPackets(const std::vector<std::vector<uint8_t>>& packets, uint32_t nSerial, uint32_t nSequence,
                      uint8_t nFlags, int64_t nGranule)
{
    OggPage page;
    page.nFlags = nFlags;
    page.nGranule = nGranule;
    page.nSerial = nSerial;
    page.nSequence = nSequence;
    for (const std::vector<uint8_t>& packet : packets) {
        size_t n = packet.size();
        // A packet of n bytes takes n / 255 values of 255 and then the rest; an exact multiple
        // ends with a 0 so the reader sees the end: 510 bytes give 255, 255, 0.
        for (; n >= 255; n -= 255) page.lacing.push_back(255);
        page.lacing.push_back(uint8_t(n));
        page.body.insert(page.body.end(), packet.begin(), packet.end());
    }
    return page;
}

// Laid out as the 7-byte tag, the version at 7, the channels at 11, the rate at 12 to 15, three
// bit rates at 16 to 27, the block-size byte at 28 and the framing byte at 29, 30 bytes in all.
std::vector<uint8_t> VorbisIdHeader(uint8_t nChannels, uint32_t nRate, uint8_t nBlockSizes)
{
    ByteBuilder out;
    PutVorbisTag(out, 1);
    out.I32(0);  // version
    out.Bytes({nChannels});
    out.I32(int32_t(nRate));
    out.I32(0).I32(96000).I32(0);  // maximum, nominal and minimum bit rates
    out.Bytes({nBlockSizes, 1});    // block sizes, framing bit
    return out.Data();
}

// nCount is written as given and may differ from comments.size(), so a header can declare more
// comments than it holds.
std::vector<uint8_t> VorbisCommentHeader(const std::string& vendor, uint32_t nCount,
                                         const std::vector<std::string>& comments)
{
    ByteBuilder out;
    PutVorbisTag(out, 3);
    out.I32(int32_t(vendor.size())).Raw(vendor.data(), vendor.size());
    out.I32(int32_t(nCount));
    for (const std::string& comment : comments) out.I32(int32_t(comment.size())).Raw(comment.data(), comment.size());
    out.Bytes({1});  // framing bit
    return out.Data();
}

std::vector<uint8_t> HeaderOnlyOgg(const std::vector<uint8_t>& validFile, const std::vector<uint8_t>& idHeader,
                                   const std::vector<uint8_t>& commentHeader)
{
    std::vector<std::vector<uint8_t>> packets = OggPackets(ReadOggPages(validFile));
    // The third complete packet of a valid file is its setup header; with fewer than three packets
    // the result is empty.
    if (packets.size() < 3) return {};
    const uint32_t nSerial = 0x4B533421;
    std::vector<OggPage> pages;
    // The identification header sits alone on the first page, and the comment and setup headers
    // share the second, which has granule 0 and the last-page flag, so the stream ends before any
    // audio packet.
    pages.push_back(PageOfPackets({idHeader}, nSerial, 0, OGG_FIRST_PAGE, 0));
    pages.push_back(PageOfPackets({commentHeader, packets[2]}, nSerial, 1, OGG_LAST_PAGE, 0));
    return WriteOggPages(pages);
}

std::vector<uint8_t> WithRateAndSerial(const std::vector<uint8_t>& validFile, uint32_t nRate, uint32_t nSerial)
{
    std::vector<OggPage> pages = ReadOggPages(validFile);
    // The serial changes on every page and the sequence numbers stay; the rate goes into body
    // bytes 12 to 15, low byte first, and WriteOggPages writes new checksums for the changed
    // pages.
    for (OggPage& page : pages) page.nSerial = nSerial;
    // The first page holds the identification header alone; the rate follows the
    // tag, the version and the channel count.
    if (!pages.empty() && pages[0].body.size() >= 16) {
        for (int i = 0; i < 4; ++i) pages[0].body[12 + i] = uint8_t(nRate >> (8 * i));
    }
    return WriteOggPages(pages);
}

int64_t OggLastGranule(const std::vector<uint8_t>& file)
{
    std::vector<OggPage> pages = ReadOggPages(file);
    // -1 when the file holds no whole page.
    return pages.empty() ? -1 : pages.back().nGranule;
}

}  // namespace kstest
