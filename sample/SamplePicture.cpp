/*
 * Draws the sample picture as a complete 24-bit bottom-up BMP in memory, registers it at entry
 * SAMPLE_PICTURE of the picture database with its file path, and builds the hero flow that shows
 * it. SamplePictureFlow and AddSamplePicture both refer to SAMPLE_PICTURE, so the shown picture is
 * the registered one.
 */
#include "sample/SamplePicture.h"

#include "datamodel/CommandKinds.h"
#include "datamodel/CommandRecord.h"
#include "sample/SampleDefinitions.h"

const char* const SAMPLE_PICTURE_FILE = "bmp\\SamplePicture.bmp";

namespace {
const int8_t TRIGGER_BEFORE_START = 18;
const int8_t COMMAND_SHOW_PICTURE = 31;

// Writes little-endian, as BMP headers require: 0x0102 gives bytes 02, 01.
void Put16(std::vector<uint8_t>& v, uint32_t n)
{
    v.push_back(static_cast<uint8_t>(n));
    v.push_back(static_cast<uint8_t>(n >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t n)
{
    Put16(v, n & 0xFFFF);
    Put16(v, n >> 16);
}

uint32_t PixelAt(int32_t x, int32_t y)
{
    const int32_t w = SAMPLE_PICTURE_WIDTH, h = SAMPLE_PICTURE_HEIGHT;
    // A 3-pixel frame runs around the edge.
    if (x < 3 || y < 3 || x >= w - 3 || y >= h - 3) return 0x102080;  // the frame
    // Three 40x16 bars sit at x 16, 60 and 104 with 4-pixel gaps between them; colours are written
    // as 0xRRGGBB.
    if (y >= 16 && y < 32) {
        if (x >= 16 && x < 56) return 0xE02020;
        if (x >= 60 && x < 100) return 0x20B040;
        if (x >= 104 && x < 144) return 0x2060E0;
    }
    return 0xF8E040;
}
}  // namespace

std::vector<uint8_t> SamplePictureBitmap()
{
    const int32_t w = SAMPLE_PICTURE_WIDTH, h = SAMPLE_PICTURE_HEIGHT;
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, rounded up to
    // (15+3)&~3 = 16.
    const int32_t nRow = (w * 3 + 3) & ~3;
    std::vector<uint8_t> v;
    v.push_back('B');
    v.push_back('M');
    // The 14-byte file header plus the 40-byte info header make the 54-byte offset to the pixels.
    Put32(v, 54 + nRow * h);
    Put32(v, 0);
    Put32(v, 54);
    Put32(v, 40);
    Put32(v, static_cast<uint32_t>(w));
    // A positive height means the rows are stored bottom-up, which is why the loop below starts at
    // h-1.
    Put32(v, static_cast<uint32_t>(h));
    Put16(v, 1);
    Put16(v, 24);
    Put32(v, 0);
    Put32(v, static_cast<uint32_t>(nRow * h));
    // Horizontal and vertical resolution in pixels per metre, followed by zero for colours used
    // and zero for important colours.
    Put32(v, 2835);
    Put32(v, 2835);
    Put32(v, 0);
    Put32(v, 0);
    for (int32_t y = h - 1; y >= 0; --y) {  // bottom row first
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t c = PixelAt(x, y);
            // Bytes are written blue, green, red: 0xE02020 becomes 20 20 E0.
            v.push_back(static_cast<uint8_t>(c));
            v.push_back(static_cast<uint8_t>(c >> 8));
            v.push_back(static_cast<uint8_t>(c >> 16));
        }
        for (int32_t p = w * 3; p < nRow; ++p) v.push_back(0);
    }
    return v;
}

void AddSamplePicture(DatabaseSet& databases)
{
    // EntryAt grows the list with default records when it is too short, so the entry always
    // exists.
    PictureRecord& picture = EntryAt(databases.m_cgPicture, SAMPLE_PICTURE);
    picture.m_strName = "サンプル";
    picture.m_strPath = SAMPLE_PICTURE_FILE;
}

FlowRecord SamplePictureFlow()
{
    CommandRecord command;
    command.m_family = COMMAND_FAMILY_CHARA;
    command.m_kind = COMMAND_SHOW_PICTURE;
    command.m_parallel = 1;  // before the stage starts only parallel commands run
    command.m_params.assign(static_cast<size_t>(CommandKindTable[COMMAND_SHOW_PICTURE].m_nParamCount), 0);
    // Picture 1, screen coordinates, cell (1, 1), in front, 100 %, until the stage ends.
    const int32_t params[] = {SAMPLE_PICTURE, 3, 1, 1, 0, 0, 1, 100, 1, 0, 0};
    // Copies only as many values as both arrays hold, so a parameter list shorter than the eleven
    // values is never overrun.
    for (size_t i = 0; i < sizeof params / sizeof params[0] && i < command.m_params.size(); ++i)
        command.m_params[i] = params[i];
    FlowRecord flow;
    flow.m_trigger = TRIGGER_BEFORE_START;
    flow.m_commands.push_back(command);
    return flow;
}
