/*
 * Keeps the Editor's settings record and its file form. The constructor registers the fields of
 * the current DATA_VERSION, then sets the defaults; RegisterFields adds fields in stream order and
 * adds or leaves out groups by version. Read works on a copy through ReadContents, which takes the
 * version from FileDataVersion, reads the window records from version 130 and demands the end of
 * the file. It then resets values that older versions lacked, clamps the rest through Validate and
 * syncs the palette window flags. Write syncs the same flags before writing.
 */
#include "datamodel/EditConfig.h"

#include "datamodel/PathTable.h"
#include "datamodel/VocabularyTable.h"

EditConfig EditorConfig;

const char* const NewStagePaletteTable[NEW_STAGE_PALETTE_COUNT + 1] = {
    "上記ステージのパレットをそのまま使用", "データなし", "コモンパレットをコピー", "ステージパレットファイルからコピー", ""};

namespace {
// The first data version that stores each group; RegisterFields and ReadContents compare the
// file's version against these.
const int32_t V_LAST_STAGE = 73;
const int32_t V_LINE_COLOUR = 87;
const int32_t V_DATA_PAGES = 95;
const int32_t V_NO_FIRST_STRING = 129;
const int32_t V_NEW_STAGE = 130;  // also the only version that stored one more string
const int32_t V_RESIZE_DIRS = 198;
const int32_t V_BAR_HEIGHTS = 288;
const int32_t LAST_MIGRATED_VERSION = 500;

const int32_t DEFAULT_STATUS_BAR_HEIGHT = 20;
const int32_t DEFAULT_TOOL_BAR_HEIGHT = 28;
const int32_t DEFAULT_NEW_STAGE_PALETTE = 1;
const int32_t DEFAULT_LINE_FROM = 1;
const int32_t DEFAULT_LINE_TO = 15;
// Colour numbers are valid from 0 to 255.
const int32_t PALETTE_COLOURS = 256;

// A value that is not a row of an nRows-row table takes nDefault.
void ResetOutside(int32_t& nValue, int32_t nRows, int32_t nDefault)
{
    if (!IsTableRow(nValue, nRows)) nValue = nDefault;
}
}  // namespace

EditConfig::EditConfig()
{
    RegisterFields(DATA_VERSION);
    SetDefaults();
}

void EditConfig::SetDefaults()
{
    Clear();
    m_strLastStage.clear();
    // One record per EditWindowIndex, so after SetDefaults the indexes 1 to 6 that
    // SyncPaletteWindowFlags uses exist.
    m_cgWindows.assign(EDIT_WINDOW_COUNT, WindowPlacementRecord());
    m_nStatusBarHeight = DEFAULT_STATUS_BAR_HEIGHT;
    m_nToolBarHeight = DEFAULT_TOOL_BAR_HEIGHT;
    m_strNewStageTemplate = PathTable[PATH_DEFAULT_STAGE];
    m_nNewStagePalette = DEFAULT_NEW_STAGE_PALETTE;
    m_strNewStagePaletteFile.clear();
    m_nBlockDataPage = m_nCharaDataPage = m_nItemDataPage = 0;
    m_nResizeDirX = m_nResizeDirY = 0;
    m_bEditPlacedEvent = 0;
    m_bEditBeforePlacing = 1;
    m_bAutoWorldNumber = 1;
    m_bConvUseTransparent = 1;
    m_nConvTransparentIndex = 0;
    m_bConvReplaceLine = 0;
    m_nConvLineFrom = DEFAULT_LINE_FROM;
    m_nConvLineTo = DEFAULT_LINE_TO;
    m_bConvOverwrite = 0;
    m_strConvOutputFolder = "bmp\\convert";
    m_strRetired.clear();
}

void EditConfig::RegisterFields(int32_t nVersion)
{
    ClearFields();
    // The order of the Add calls is the stream order, so moving one misreads every later field.
    // The retired string sits first before version 129, and after the resize directions at exactly
    // version 130.
    if (nVersion < V_NO_FIRST_STRING) AddString(&m_strRetired, 1);
    if (nVersion >= V_LAST_STAGE) AddString(&m_strLastStage, 1);
    if (nVersion >= V_BAR_HEIGHTS) {
        AddField4(&m_nStatusBarHeight, 1);
        AddField4(&m_nToolBarHeight, 1);
    }
    if (nVersion >= V_NEW_STAGE) {
        AddString(&m_strNewStageTemplate, 1);
        AddField4(&m_nNewStagePalette, 1);
        AddString(&m_strNewStagePaletteFile, 1);
    }
    if (nVersion >= V_DATA_PAGES) {
        AddField4(&m_nBlockDataPage, 1);
        AddField4(&m_nCharaDataPage, 1);
        AddField4(&m_nItemDataPage, 1);
    }
    if (nVersion >= V_RESIZE_DIRS) {
        AddField4(&m_nResizeDirX, 1);
        AddField4(&m_nResizeDirY, 1);
    }
    if (nVersion == V_NEW_STAGE) AddString(&m_strRetired, 1);
    // Fields without a version test are in the stream of every version.
    AddField4(&m_bEditPlacedEvent, 1);
    AddField4(&m_bEditBeforePlacing, 1);
    AddField4(&m_bAutoWorldNumber, 1);
    AddField4(&m_bConvUseTransparent, 1);
    AddField4(&m_nConvTransparentIndex, 1);
    if (nVersion >= V_LINE_COLOUR) {
        AddField4(&m_bConvReplaceLine, 1);
        AddField4(&m_nConvLineFrom, 1);
        AddField4(&m_nConvLineTo, 1);
    }
    AddField4(&m_bConvOverwrite, 1);
    AddString(&m_strConvOutputFolder, 1);
}

// Read into a copy first: a file that turns out damaged halfway leaves the
// settings exactly as they were.
bool EditConfig::Read(RecordFile& file)
{
    EditConfig read(*this);
    if (!read.ReadContents(file)) return false;
    *this = read;
    return true;
}

// EditConfig.dat holds this record alone: bytes after it mean a damaged file.
bool EditConfig::ReadContents(RecordFile& file)
{
    if (!SerializableRecord::Read(file)) return false;
    const int32_t nVersion = FileDataVersion;
    // Older files have no window records, so the copy keeps the current placements.
    if (nVersion >= V_NEW_STAGE) {
        for (WindowPlacementRecord& window : m_cgWindows)
            if (!window.Read(file)) return false;
    }
    if (!file.AtEnd()) return file.Fail("bytes after the window placements");
    // The retired strings are read only to step over them.
    m_strRetired.clear();
    if (nVersion <= LAST_MIGRATED_VERSION) {
        // For example, a version 150 file gets resize directions of 0 and bar heights of 20 and
        // 28, while a version 250 file resets only the bar heights.
        if (nVersion < V_RESIZE_DIRS) m_nResizeDirX = m_nResizeDirY = 0;
        if (nVersion < V_BAR_HEIGHTS) {
            m_nStatusBarHeight = DEFAULT_STATUS_BAR_HEIGHT;
            m_nToolBarHeight = DEFAULT_TOOL_BAR_HEIGHT;
        }
    }
    Validate();
    SyncPaletteWindowFlags();
    return true;
}

bool EditConfig::Write(RecordFile& file)
{
    // Syncing first makes the stored flags of the character and item palettes match the block
    // palette of their kind.
    SyncPaletteWindowFlags();
    if (!SerializableRecord::Write(file)) return false;
    for (WindowPlacementRecord& window : m_cgWindows)
        if (!window.Write(file)) return false;
    // The result is the file's state after all the writes.
    return file.Ok();
}

void EditConfig::SyncPaletteWindowFlags()
{
    m_cgWindows[EDIT_WINDOW_COMMON_CHARA].m_bShown = m_cgWindows[EDIT_WINDOW_COMMON_BLOCK].m_bShown;
    m_cgWindows[EDIT_WINDOW_COMMON_ITEM].m_bShown = m_cgWindows[EDIT_WINDOW_COMMON_BLOCK].m_bShown;
    m_cgWindows[EDIT_WINDOW_STAGE_CHARA].m_bShown = m_cgWindows[EDIT_WINDOW_STAGE_BLOCK].m_bShown;
    m_cgWindows[EDIT_WINDOW_STAGE_ITEM].m_bShown = m_cgWindows[EDIT_WINDOW_STAGE_BLOCK].m_bShown;
}

// The colour numbers index the converter's 256-colour palettes.
void EditConfig::Validate()
{
    // For example, a new-stage palette row of 4 becomes 1, a resize direction of 2 becomes 0 and a
    // line colour of 256 becomes 15.
    ResetOutside(m_nNewStagePalette, NEW_STAGE_PALETTE_COUNT, DEFAULT_NEW_STAGE_PALETTE);
    ResetOutside(m_nResizeDirX, 2, 0);
    ResetOutside(m_nResizeDirY, 2, 0);
    ResetOutside(m_nConvTransparentIndex, PALETTE_COLOURS, 0);
    ResetOutside(m_nConvLineFrom, PALETTE_COLOURS, DEFAULT_LINE_FROM);
    ResetOutside(m_nConvLineTo, PALETTE_COLOURS, DEFAULT_LINE_TO);
}
