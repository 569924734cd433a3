#pragma once
// StageEditWindow: the window the user sees as the Editor: a modeless dialog with a
// menu, a tool bar, a status bar, two scroll bars and a view of 32-dot cells of the
// open stage. It owns the tool windows around it (palettes, group information bar)
// and keeps the tool bar, menu checks and title in step with the document.
#include <windows.h>

#include <cstdint>
#include <string>

#include "library/window/BitmapControl.h"
#include "library/window/DialogBase.h"
#include "library/core/MenuCursor.h"

class PaletteWindow;
class GroupInfoBar;
class DatabaseWindow;
class StageSettingsWindow;
class SystemSettingsWindow;
class ProjectOptionsWindow;
class WorldMapWindow;

// Indices of the six palette windows, in the order the window owns them.
enum PaletteWindowIndex : int32_t {
    PALETTE_WINDOW_COMMON_BLOCK = 0,
    PALETTE_WINDOW_COMMON_CHARA = 1,
    PALETTE_WINDOW_COMMON_ITEM = 2,
    PALETTE_WINDOW_STAGE_BLOCK = 3,
    PALETTE_WINDOW_STAGE_CHARA = 4,
    PALETTE_WINDOW_STAGE_ITEM = 5,
    PALETTE_WINDOW_COUNT = 6,
};

// The view's size limits in dots and the cell size.
const int32_t STAGE_VIEW_MIN_WIDTH = 384;
const int32_t STAGE_VIEW_MIN_HEIGHT = 160;
const int32_t STAGE_VIEW_MAX_WIDTH = 640;
const int32_t STAGE_VIEW_MAX_HEIGHT = 480;
const int32_t STAGE_CELL = 32;

// The Editor's title, alone or before the open stage's path.
extern const char* const EDITOR_TITLE;

class StageEditWindow : public DialogOf<StageEditWindow> {
public:
    // On template 104, owned by the frame, modeless, in the window group; placed
    // where it was last time, else at (50, 50) with a 640 x 480 view.
    StageEditWindow(WindowBase* lpOwner, WindowGroup* lpGroup);
    ~StageEditWindow() override;

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnIdle() override;
    void OnPaint() override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    // The palette windows and the group information bar, shown as the remembered
    // flags and the current kind say (none while no stage is open).
    void CreateToolWindows();
    // Shows this window and the tool windows of the current kind; hides the others.
    void ShowToolWindows();
    // Hides this window and every tool window.
    void HideAll();
    // The window's own minimise: everything hides and the frame minimises.
    void OnMinimize();
    void ShowBlockPalettes();
    void ShowCharaPalettes();
    void ShowItemPalettes();
    void UpdateTitle();
    void UpdateMenuEnables();
    void UpdateToolbarEnables();
    void UpdateViewMenuChecks();
    void UpdatePaletteButtons();
    void UpdatePaletteMenuChecks();
    void RedrawPalettes();
    // Copies the view's off-screen picture onto the device context (the view's
    // window while it is attached).
    void ShowView(HDC hDC);

    // The undo steps of the edits: a snapshot of the kinds in nKinds (1 blocks, 2
    // characters, 4 items) before an edit, and the undo and redo enables. The edit
    // becomes an undo level at EndUndoEdit, and only when it changed a cell of those
    // kinds (an edit that changes nothing leaves the history as it was).
    void PushUndo(int32_t nKinds);
    void EndUndoEdit();
    void UpdateUndoButtons();
    void UpdateUndoMenu();
    // Frees the history (before a test play, so that the Game has the memory).
    void ReleaseUndo();
    // The undo and redo commands on the open stage.
    void UndoEdit(WORD wCommand);
    void RedoEdit();
    // A lack of memory inside a command or a mouse action: the history is freed,
    // the user is told and asked to save, and the Editor ends (it keeps running
    // when the save was cancelled or failed, with its edits).
    void OnOutOfMemory();

    // Asks to save a modified stage and a modified common palette; 0 when the user
    // cancelled (or a save he asked for failed), else 1.
    int32_t ConfirmSave();
    // Writes the open stage over its file; non-zero when written or nothing had to
    // be written.
    int32_t SaveStage(int32_t bOverwrite);
    // Writes the common palette; 1 when written, else 0 after a message (the
    // palette stays flagged as modified).
    int32_t SaveCommonPalette();
    // Reads the three stage palettes from a stage palette file the user chooses;
    // 1 when read. A file that cannot be read leaves the stage as it was (0 after a
    // message); so does a cancel (0).
    int32_t OpenStagePalette();
    // Writes the three stage palettes to a file the user chooses; 1 when written.
    int32_t SaveStagePalette();

    // A test play of the open stage (0) or of the whole game (1).
    void TestPlay(int32_t bWholeGame);

    // The closing step of the database window: the common palette and the stage
    // checked against the changed databases, the tool windows shown, the group
    // enabled, the palettes redrawn.
    void OnDatabaseClosed();
    // The closing step of the world map window: stage mode, the tool windows shown,
    // the group enabled.
    void OnWorldMapClosed();
    // The closing step of the data window of a kind (0 blocks, 1 characters, 2 items).
    void OnPaletteDataClosed(int32_t nKind);

    // ---- mouse editing ----
    // A mouse message over the view (WM_MOUSEMOVE to WM_RBUTTONDBLCLK).
    void OnMouse(UINT uMsg, WPARAM wParam, LPARAM lParam);
    // The stage cell under the mouse (inside the view), or the nearest cell at the
    // view's edge (outside it, during a drag).
    void UpdateEditCursor(CursorLevel& cursor, const MouseButtons& mouse);
    // The pens, each for one mouse message (wParam its MK_ button flags).
    void PenNormal(UINT uMsg, WPARAM wParam);
    void PenLine(UINT uMsg, WPARAM wParam);
    void PenRectangle(UINT uMsg, WPARAM wParam);
    void PenFill(UINT uMsg, WPARAM wParam);
    void PenEditParameters(UINT uMsg, WPARAM wParam);
    // The right-button drag that picks a rectangle of the stage up into the brush.
    void PickUpHandler(UINT uMsg, WPARAM wParam);
    void PlaceBrushCell(int32_t nCell, int32_t nBrush);
    void PushUndoForEdit();
    void PushUndoForKind(int32_t nKind);
    void PickUp();
    void ClearArea();
    void ToggleFacingInArea();
    // The data window of the object under the cursor (of the current kind, else of
    // another kind the cell holds).
    void OpenPlacedObjectEditor();
    void OnWheel(WPARAM wParam);
    // Q (clear), R (turn) and D (cut) during a pick-up drag, acting on the first
    // key-down of a press only; true for those keys. The key-up ends the press.
    bool OnAreaKey(WPARAM wKey);
    void OnAreaKeyUp(WPARAM wKey);

    // The stage settings sheet closed: the stage validated, the view and palettes
    // fitted to its size, an empty history for it, the tool windows back.
    void OnStageSettingsClosed();
    // The game-system settings sheet closed: the common palette normalised, the stage
    // validated, the tool windows back, the group enabled, the palettes redrawn.
    void OnSystemSettingsClosed();
    // The project options sheet closed: the stage validated, the tool windows back,
    // the group enabled, the palettes redrawn.
    void OnProjectOptionsClosed();

    // The tool windows shown now (bit i: palette window i; bit 6: the group bar).
    uint32_t VisibleToolWindows() const;

    PaletteWindow* m_lpPalettes[PALETTE_WINDOW_COUNT] = {};
    GroupInfoBar* m_lpGroupInfoBar = nullptr;
    DatabaseWindow* m_lpDatabaseWindow = nullptr;  // the open database window (the routing deletes it)
    StageSettingsWindow* m_lpStageSettings = nullptr;  // the open stage settings sheet
    SystemSettingsWindow* m_lpSystemSettings = nullptr;  // the open game-system settings sheet
    ProjectOptionsWindow* m_lpProjectOptions = nullptr;  // the open project options sheet
    WorldMapWindow* m_lpWorldMapWindow = nullptr;  // the world map window opened last
    int32_t m_nScrollColumn = 0;
    int32_t m_nScrollRow = 0;
    int32_t m_bMinimised = 0;
    int32_t m_bAreaKeyHeld[3] = {};  // Q, R, D: pressed and not yet released
    ControlGroup<BitmapControl> m_View;

private:
    LRESULT HandleStageMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    void CreateBars();
    void LayOutView();
    void UpdateScrollRanges();
    void ScrollToHero();
    void ShowKindPalettes(int32_t nKind, BOOL bShow);
    void ToggleViewFlag(int32_t nCommand);
    void ClearCells(int32_t nKinds);
    void StoreWindowRect();
    void EnableToolButton(WORD wId, BOOL bEnable);
    void OnKey(WPARAM wKey);
    // Opens a stage file the user chooses (the open command); 1 when it was read.
    int32_t OpenStageFile();
    // Before the open stage is replaced or written off: a modified stage is offered
    // for saving; 0 when the user cancelled or the save he asked for did not happen.
    int32_t AskToSaveStage();
    int32_t PrepareStageForTestPlay();
    bool StartGame(const char* szProgram, int32_t bWholeGame);
    // The overwrite save and the save under a chosen name.
    int32_t OverwriteStage(const std::string& strPath);
    int32_t SaveStageAs(int32_t bOverwrite, const std::string& strOld);
    void AskAndClear(const char* szQuestion, int32_t nKinds);
    void OnDestroy();
    void AfterStageChange();
};

// Empty undo buffers for the open stage's undo depth and size (after the stage
// was opened, made, closed or resized); every earlier level is lost.
void SetupStageUndo();

// The stage window that exists now, or null.
extern StageEditWindow* CurrentStageWindow;

// The position of one of a window's own scroll bars.
int32_t BarPosition(const ScrollBarControl& bar);
// A bar of 0 .. nMax with a page; the position the bar keeps.
int32_t SetBarRange(ScrollBarControl& bar, int32_t nMax, int32_t nPage);
