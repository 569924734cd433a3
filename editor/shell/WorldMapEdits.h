#pragma once
// The world map's edits, apart from any window: stamping the brushes with the pen,
// picking a rectangle of chips into the chip brush, the placed events' cut, copy,
// paste, new and delete, and clearing every chip or event. Each works on the
// document and a map; what needs the window (the undo push, the event dialog, the
// event palette's clipboard) it asks of a WorldMapEditSite, so that the edits run
// and are tested without one.
#include <windows.h>

#include <cstdint>

#include "datamodel/WorldEvent.h"
#include "datamodel/WorldMapData.h"
#include "editor/shell/WorldMapDocument.h"

// The event palette's three options (kept in EditorConfig between sessions).
struct WorldPlaceOptions {
    int32_t bEditPlaced = 0;        // "配置済みなら編集"
    int32_t bEditBeforePlacing = 0; // "配置直前に編集"
    int32_t bAutoNumber = 0;        // "ワールド番号を自動で振り分け"
};
WorldPlaceOptions CurrentPlaceOptions();

class WorldMapEditSite {
public:
    virtual ~WorldMapEditSite() = default;
    // An undo state of the map before an edit (kept, and the redo side emptied,
    // only when the edit changes the map).
    virtual void PushUndo() = 0;
    // The event dialog on the event (bNew for one not yet placed); true after OK,
    // which itself pushes an undo state and flags the map modified.
    virtual bool EditEvent(WorldEvent& event, int32_t bNew) = 0;
    // A cut or copied placed event offered to the event palette's list clipboard.
    virtual void OfferTemplate(const WorldEvent& event) = 0;
};

// The smallest world number 1..999 that no world page of a placed event uses,
// the events on cell (x, y) not counted (a placement there replaces them); 0 when
// all are taken.
int32_t FreeWorldNumberAt(const WorldMapData& map, int32_t nX, int32_t nY);
// Every world page of the event gets that number.
void NumberPagesForCell(const WorldMapData& map, WorldEvent& event, int32_t nX, int32_t nY);

// The pen at cell (x, y) for one mouse message (only WM_MOUSEMOVE with the left
// button held and WM_LBUTTONDOWN act): the press takes an undo state (in event
// mode not when a dialog will take it), then the brush is stamped: in chip mode
// the chip brush (cells outside the map and chips past the definitions skipped),
// in event mode the template brush on each cell of the brush. A drag stamps each
// cell it reaches once: a move within the cell stamped last (*lpLastCell, kept by
// the caller) stamps nothing. True when the brush was stamped.
bool WorldPen(WorldMapDocument& doc, WorldMapData& map, WorldMapEditSite& site, const WorldPlaceOptions& options,
              UINT uMsg, int32_t bLeftDown, POINT ptCell, POINT* lpLastCell);
// The right-button rectangle pick of chip mode: the press starts it at the cell,
// the release takes the chips from the start to the cell into the chip brush.
// True when the message changed the pick.
bool WorldPickRectangle(WorldMapDocument& doc, const WorldMapData& map, UINT uMsg, POINT ptCell);

// The popup's edits on the context event or the clicked cell; true when the map
// changed.
bool CutContextEvent(WorldMapDocument& doc, WorldMapData& map, WorldMapEditSite& site);
void CopyContextEvent(WorldMapDocument& doc, WorldMapEditSite& site);
bool PasteEventAt(WorldMapDocument& doc, WorldMapData& map, WorldMapEditSite& site,
                  const WorldPlaceOptions& options, POINT ptCell);
bool NewEventAt(WorldMapData& map, WorldMapEditSite& site, const WorldPlaceOptions& options, POINT ptCell);
bool DeleteEventsAt(WorldMapDocument& doc, WorldMapData& map, WorldMapEditSite& site, POINT ptCell);
// Every cell chip 0, or every placed event gone, after an undo state.
void ClearAllChips(WorldMapData& map, WorldMapEditSite& site);
void ClearAllEvents(WorldMapDocument& doc, WorldMapData& map, WorldMapEditSite& site);
