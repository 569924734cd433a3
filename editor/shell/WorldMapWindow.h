#pragma once
// WorldMapWindow: the world map editor of story mode: a modeless window with a
// menu, a tool bar, a status bar, two scroll bars and a view of the map's 32-dot
// cells. The pen stamps the chip brush (chip mode) or the selected event template
// (event mode); a right drag in chip mode picks a rectangle of chips as the brush;
// a right click in event mode opens the popup of the placed events (edit, cut,
// copy, paste, new, delete). Up to three edits can be undone. One of its two
// palettes is open beside it, by the document's palette mode.
//
// Saving writes data\WorldMap.dat; a failed save is reported and the map stays
// flagged as modified. Closing without saving puts back the map as it was at the
// opening or at the last save.
#include <windows.h>

#include <cstdint>

#include "datamodel/WorldMapData.h"
#include "editor/shell/WorldMapEdits.h"
#include "library/window/BitmapControl.h"
#include "library/window/DialogBase.h"

class MapChipPaletteDialog;
class EventPaletteDialog;

const int32_t WORLD_VIEW_MIN_WIDTH = 192;
const int32_t WORLD_VIEW_MIN_HEIGHT = 160;
const int32_t WORLD_VIEW_MAX_WIDTH = 640;
const int32_t WORLD_VIEW_MAX_HEIGHT = 480;

class WorldMapWindow : public DialogOf<WorldMapWindow>, public WorldMapEditSite {
public:
    // On template 152, modeless, in the window group; where it was last time, else
    // at the stage window's corner with a 640 x 480 view. The map counts as saved.
    WorldMapWindow(WindowBase* lpOwner, WindowGroup* lpGroup);
    ~WorldMapWindow() override;

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnIdle() override;
    void OnPaint() override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    // ---- the edit site ----
    // The map before an edit; it becomes an undo entry at EndUndoEdit, and only when
    // the edit changed the map.
    void PushUndo() override;
    void EndUndoEdit();
    bool EditEvent(WorldEvent& event, int32_t bNew) override;
    void OfferTemplate(const WorldEvent& event) override;

    void UpdateUndoButtons();
    void UpdateUndoMenu();
    // The palette of mode m (0 chips, 1 events) replaces the other one.
    void SelectPaletteMode(int32_t nMode);
    void OpenChipPalette();
    void OpenEventPalette();
    // Both palettes closed (out of the window group) and deleted.
    void DeletePalettes();
    // Chip mode repaints the chip palette; event mode reloads the template list.
    void RefreshPalette();
    void ShowAll();
    void HideAll();
    void EnableAll(BOOL bEnable);
    void SyncPaletteButtons();
    void SyncPaletteMenu();

    // Writes the map; 1 when written. A failure shows "%s の保存に失敗しました！"
    // and keeps the modified flag.
    int32_t Save();
    // 1 at once when nothing is unsaved; else asks: Yes saves (0 when the save
    // failed), No leaves the map to be put back, Cancel returns 0.
    int32_t ConfirmSave();
    // The map as opened or last saved (what closing without saving puts back).
    static void KeepSavedCopy();
    static void RestoreSavedCopy();

    // A mouse message over the view (wParam its MK_ flags, lParam its client point).
    void OnMouse(UINT uMsg, WPARAM wParam, LPARAM lParam);
    // The cell under the view point (limited to the view).
    void UpdateCursorCell(int32_t x, int32_t y);
    POINT CursorCell() const;
    // The edit commands of the menu, the tool bar, the keys and the popup.
    void RunCommand(WORD wId);
    // The popup's context event is the one on the cursor cell; "編集", "切り取り",
    // "コピー" and "削除" are enabled only with it, "貼り付け" only with an event in
    // the clipboard, "新規作成" always.
    void PreparePopup();

    MapChipPaletteDialog* m_lpChipPalette = nullptr;
    EventPaletteDialog* m_lpEventPalette = nullptr;
    int32_t m_nLeft = 0;  // the map column at the view's left edge
    int32_t m_nTop = 0;   // the map row at its top edge
    int32_t m_bMinimised = 0;
    int32_t m_bPopupPending = 0;     // a right release in event mode waits for the idle step
    POINT m_ptLastStamp = {-1, -1};  // the cell the pen's drag stamped last
    HMENU m_hPopupRoot = nullptr;
    HMENU m_hPopup = nullptr;
    ControlGroup<BitmapControl> m_View;

private:
    LRESULT HandleWorldMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    void CreateBars();
    void LayOut();
    void StorePlacement(HWND hWnd);
    void ShowView(HDC hDC);
    void RunSettings();
    void OpenPopup();
    void AfterEdit();
    bool AskClear(const char* szQuestion);
};

// The open world map window, or null.
WorldMapWindow* CurrentWorldMapWindow();

// The parts the world map window and its chip palette share: a status bar of one
// part over its whole width, and the view fitted to the window's layout.
void CreateWorldStatusBar(WindowBase& window);
void FitWorldView(DialogBase& window, ControlGroup<BitmapControl>& view);
