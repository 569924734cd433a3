/*
 * Holds the project's world map: its size, chip palette, cell grid, placed events and event
 * templates. Cells are stored row by row with a power-of-two pitch no smaller than the width, and
 * SetSize and ReadContents both derive the pitch from the width again. Read replaces the map only
 * when every list was read. Validate pulls the start inside the map, drops events that lie off it
 * and sets cells naming no chip to chip 0.
 */
#include "datamodel/WorldMapData.h"

#include <functional>
#include <vector>

#include "datamodel/RecordList.h"
#include "datamodel/ValueList.h"
#include "datamodel/VocabularyTable.h"
#include "datamodel/WorldMapVocabulary.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"

WorldMapData ProjectWorldMap;

namespace {
const int32_t DEFAULT_WIDTH = 20;
const int32_t DEFAULT_HEIGHT = 15;
const int32_t DEFAULT_BLOCKED_CHIPS = 5;  // chips 0..4 are impassable

bool IsValidSize(int32_t nWidth, int32_t nHeight)
{
    return nWidth >= 1 && nWidth <= WORLD_MAP_MAX_WIDTH && nHeight >= 1 && nHeight <= WORLD_MAP_MAX_HEIGHT;
}

// Keeps a position inside 0 .. nSize - 1.
void PullInside(int32_t& nValue, int32_t nSize)
{
    // The lower bound is applied last, so a size of 0 still gives 0. For size 20, 25 becomes 19.
    if (nValue >= nSize) nValue = nSize - 1;
    if (nValue < 0) nValue = 0;
}
}  // namespace

WorldMapData::WorldMapData()
{
    RegisterFields(DATA_VERSION);
    SetDefaults();
}

void WorldMapData::SetDefaults()
{
    Clear();
    SetDefaultChips();
    // Emptied first, so SetSize copies no old cells and builds an all-zero 20 x 15 grid.
    m_cgCells.clear();
    SetSize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    m_cgEvents.clear();
    m_cgTemplates.assign(1, WorldEvent());
    m_cgTemplates[0].m_strName = "デフォルト";
    m_nStartX = 9;
    m_nStartY = 7;
    m_nBackColour = 16;
    m_bBackImage = 0;
    m_strText = "ワールド";
    m_strBackImage.clear();
}

void WorldMapData::SetDefaultChips()
{
    m_cgChips.assign(WORLD_MAP_DEFAULT_CHIPS, MapChipRecord());
    for (int32_t i = 0; i < WORLD_MAP_DEFAULT_CHIPS; ++i) {
        m_cgChips[i].m_nGraphic = i;
        m_cgChips[i].m_bBlocked = i < DEFAULT_BLOCKED_CHIPS ? 1 : 0;
        m_cgChips[i].m_strName = i < DEFAULT_BLOCKED_CHIPS ? "通行不可" : "通行可";
    }
}

void WorldMapData::RegisterFields(int32_t)
{
    ClearFields();
    AddField4(&m_nWidth, 1);
    AddField4(&m_nHeight, 1);
    AddField4(&m_nPitch, 1);
    AddField4(&m_nPitchShift, 1);
    AddField4(&m_nStartX, 1);
    AddField4(&m_nStartY, 1);
    AddField4(&m_nBackColour, 1);
    AddField4(&m_bBackImage, 1);
    AddString(&m_strText, 1);
    AddString(&m_strBackImage, 1);
}

// Read into a copy first: a file that turns out damaged halfway leaves the map
// exactly as it was.
bool WorldMapData::Read(RecordFile& file)
{
    WorldMapData read(*this);
    if (!read.ReadContents(file)) return false;
    *this = read;
    return true;
}

// The stored row pitch and cell count are not trusted: every cell access computes
// its index from the pitch shift, so both are derived from the width again and the
// cells are cut or completed (with chip 0) to pitch x height.
bool WorldMapData::ReadContents(RecordFile& file)
{
    if (!SerializableRecord::Read(file)) return false;
    // Checked before any list is read, so PitchShiftFor and the resize never see a size outside
    // the limits.
    if (!IsValidSize(m_nWidth, m_nHeight)) return file.Fail("map size outside 1 x 1 to 200 x 150");
    m_cgChips.clear();
    if (!ReadRecordList(m_cgChips, file)) return false;
    // The chip list can be emptied in the Editor; the cells then all show chip 0,
    // which must exist, as an empty database keeps its one fallback record.
    if (m_cgChips.empty()) {
        m_cgChips.push_back(MapChipRecord());
        ReportLog("World map %s: no map chips; one default chip added", file.Path().c_str());
    }
    if (!ReadValueList(m_cgCells, file)) return false;
    for (CheckedVector<WorldEvent>* pList : {&m_cgEvents, &m_cgTemplates}) {
        pList->clear();
        if (!ReadRecordList(*pList, file)) return false;
    }
    // Trailing bytes fail the whole read.
    if (!file.AtEnd()) return file.Fail("bytes after the event templates");
    // Width 20 gives shift 5 and pitch 32, so 15 rows need 480 cells. Missing cells become chip 0.
    m_nPitchShift = PitchShiftFor(m_nWidth);
    m_nPitch = 1 << m_nPitchShift;
    m_cgCells.Resize(m_nPitch * m_nHeight, 0);
    Validate();
    return true;
}

bool WorldMapData::Write(RecordFile& file)
{
    // Validated first, so nothing off the map or naming no chip is written.
    Validate();
    if (!SerializableRecord::Write(file)) return false;
    WriteRecordList(m_cgChips, file);
    WriteValueList(m_cgCells, file);
    WriteRecordList(m_cgEvents, file);
    WriteRecordList(m_cgTemplates, file);
    return file.Ok();
}

// Positions are compared unsigned: a negative column or row is outside like one
// past the edge.
void WorldMapData::Validate()
{
    PullInside(m_nStartX, m_nWidth);
    PullInside(m_nStartY, m_nHeight);
    // i advances only past kept events, so the event moved into place i is checked too.
    for (size_t i = 0; i < m_cgEvents.size();) {
        const WorldEvent& e = m_cgEvents[static_cast<int32_t>(i)];
        if (IsTableRow(e.m_nX, m_nWidth) && IsTableRow(e.m_nY, m_nHeight)) ++i;
        else m_cgEvents.erase(m_cgEvents.begin() + static_cast<ptrdiff_t>(i));
    }
    for (int32_t& nChip : m_cgCells)
        if (!IsTableRow(nChip, m_cgChips.Count())) nChip = 0;
}

int32_t WorldMapData::PitchShiftFor(int32_t nWidth)
{
    int32_t nShift = 0;
    while (nShift < 30 && (1 << nShift) < nWidth) ++nShift;
    return nShift;
}

int32_t WorldMapData::SetSize(int32_t nWidth, int32_t nHeight)
{
    // A zero side shows a debug box. Other sizes outside the limits return 0 silently, and the map
    // stays unchanged.
    if (nWidth == 0 || nHeight == 0) {
        DebugErrorBoxF("SetSize()で 0 を指定しました！");
        return 0;
    }
    if (!IsValidSize(nWidth, nHeight)) return 0;
    CheckedVector<int32_t> cgOld;
    const int32_t nOldWidth = m_nWidth, nOldHeight = m_nHeight, nOldShift = m_nPitchShift;
    if (!m_cgCells.empty()) {
        DebugErrorBoxF("nBeforeWidth = %d,nBeforePitch = %d,nBeforePitch_Shift = %d", m_nWidth, m_nPitch,
                       m_nPitchShift);
        cgOld.swap(m_cgCells);
    }
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nPitchShift = PitchShiftFor(nWidth);
    m_nPitch = 1 << m_nPitchShift;
    m_cgCells.assign(static_cast<size_t>(m_nPitch * m_nHeight), 0);
    // Only the overlap is copied. Going from 20 x 15 to 10 x 15, index (y << 5) + x moves to the
    // pitch-16 grid.
    for (int32_t y = 0; y < nHeight && y < nOldHeight; ++y) {
        for (int32_t x = 0; x < nWidth && x < nOldWidth; ++x) {
            int32_t nOld = (y << nOldShift) + x;
            if (IsTableRow(nOld, cgOld.Count())) m_cgCells[CellIndex(x, y)] = cgOld[nOld];
        }
    }
    return 1;
}

void WorldMapData::ClearCells()
{
    m_cgCells.Fill(0);
}

int32_t WorldMapData::HasEventAt(int32_t nX, int32_t nY) const
{
    for (const WorldEvent& e : m_cgEvents)
        if (e.m_nX == nX && e.m_nY == nY) return 1;
    return 0;
}

WorldEvent* WorldMapData::FindEvent(int32_t nX, int32_t nY)
{
    for (WorldEvent& e : m_cgEvents)
        if (e.m_nX == nX && e.m_nY == nY) return &e;
    return nullptr;
}

WorldEvent* WorldMapData::FindEventAtPoint(POINT ptCell)
{
    return FindEvent(ptCell.x, ptCell.y);
}

// The event is copied before the cell is emptied: it may itself be one of the
// events on that cell.
WorldEvent& WorldMapData::PlaceEvent(WorldEvent& event, int32_t nX, int32_t nY)
{
    // std::less orders any pointers, so testing membership is defined even for a template.
    const std::less<const WorldEvent*> before;
    bool bPlaced = !m_cgEvents.empty() && !before(&event, m_cgEvents.data()) &&
                   before(&event, m_cgEvents.data() + m_cgEvents.size());
    WorldEvent placed = event;
    placed.m_nX = nX;
    placed.m_nY = nY;
    // An outside event takes the new cell too. A placed one keeps its cell while its copy moves.
    if (!bPlaced) {
        event.m_nX = nX;
        event.m_nY = nY;
    }
    // Clears the target cell first, so afterwards it holds only the placed copy.
    RemoveEventsAt(nX, nY);
    m_cgEvents.push_back(placed);
    return m_cgEvents.back();
}

int32_t WorldMapData::RemoveEventsAt(int32_t nX, int32_t nY)
{
    int32_t bRemoved = 0;
    for (size_t i = 0; i < m_cgEvents.size();) {
        const WorldEvent& e = m_cgEvents[static_cast<int32_t>(i)];
        if (e.m_nX == nX && e.m_nY == nY) {
            m_cgEvents.erase(m_cgEvents.begin() + static_cast<ptrdiff_t>(i));
            bRemoved = 1;
        } else {
            ++i;
        }
    }
    return bRemoved;
}

int32_t WorldMapData::RemoveEvent(const WorldEvent* pEvent)
{
    // Matched by address, so it returns 0 for any pointer outside m_cgEvents.
    for (size_t i = 0; i < m_cgEvents.size(); ++i) {
        if (&m_cgEvents[static_cast<int32_t>(i)] == pEvent) {
            m_cgEvents.erase(m_cgEvents.begin() + static_cast<ptrdiff_t>(i));
            return 1;
        }
    }
    return 0;
}

int32_t WorldMapData::FindFreeWorldNumber(const WorldEvent& event) const
{
    // Numbers outside 0 to WORLD_NUMBER_MAX are ignored. The event itself is skipped, so it can
    // keep its own number.
    std::vector<bool> taken(WORLD_NUMBER_MAX + 1, false);
    for (const WorldEvent& e : m_cgEvents) {
        if (&e == &event) continue;
        for (const WorldEventPage& page : e.m_cgPages)
            if (page.m_nType == WORLD_EVENT_WORLD && IsTableRow(page.m_nWorldNo, WORLD_NUMBER_MAX + 1))
                taken[page.m_nWorldNo] = true;
    }
    // Returns the smallest free number: with 1, 2 and 4 taken, it is 3. Returns 0 when all are
    // taken.
    for (int32_t n = 1; n <= WORLD_NUMBER_MAX; ++n)
        if (!taken[n]) return n;
    return 0;
}

void WorldMapData::NumberNewPages(WorldEvent& event)
{
    // Every world page of the event gets this one number, or 0 when no number is free.
    int32_t nNumber = FindFreeWorldNumber(event);
    for (WorldEventPage& page : event.m_cgPages)
        if (page.m_nType == WORLD_EVENT_WORLD) page.m_nWorldNo = nNumber;
}
