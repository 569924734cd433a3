#pragma once
// WorldEventDialog ("イベント"): edits one world map event, a placed one or a
// template, on a working copy: its name and its 1 to 99 pages (the list shows
// "ワールド番号 %d" of each). The page controls edit the current page: its type
// ("ワールド", "道", "壁"), its row of the event sheet, when it appears (a cleared
// world, a common variable compared with a value, a total score) and, for a world,
// its number, name, start stage, passing and replay flags and what clearing it does.
// Every change of a control reaches the current page at once.
//
// A road or a wall has no world: its world controls are disabled and its number
// shows 0. "_" renames the chosen common variable and writes data\GValInfo.dat at
// once (a cancel does not undo it); "参照" picks a stage file under "data\stg4"
// (only a path relative to the project folder is taken).
//
// OK: the pages are stored, the opener's undo push runs (the map before the
// change), the event becomes the working copy and the world map is flagged
// modified, also when nothing changed. Cancel, Escape and the close box change
// nothing.
#include <windows.h>

#include <cstdint>
#include <functional>

#include "datamodel/WorldEvent.h"
#include "datamodel/WorldEventPage.h"
#include "editor/controls/EditorContainers.h"
#include "editor/controls/FieldDialog.h"
#include "editor/recordlist/RecordListTypes.h"
#include "editor/shell/WorldMapFields.h"
#include "library/window/BitmapControl.h"

// The event a dialog edits and whether it is a new one.
struct WorldEventHolder {
    WorldEvent* m_lpEvent = nullptr;
    int32_t m_bNew = 0;
};

class WorldEventDialog : public FieldDialog<WorldEventDialog> {
public:
    // The opener's push of an undo state of the map, run by OK before the event changes.
    using UndoPush = std::function<void()>;

    WorldEventDialog(WindowBase* lpOwner, WindowGroup* lpGroup, WorldEventHolder holder, UndoPush fnPushUndo);

    // Runs the dialog modally over the owner (nFlags as DoModal's): IDOK after OK, else 0.
    static INT_PTR Run(WindowBase* lpOwner, WindowGroup* lpGroup, WorldEventHolder holder, UndoPush fnPushUndo,
                       int32_t nFlags = DIALOG_DISABLE_OWNER);

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override { DrawPreview(); }
    void UpdateEnables() override;

    // The preview: colour 0, then the current page's cell of the event sheet.
    void DrawPreview();
    // That cell's top-left corner on the sheet: column 1 for a page without a world
    // number, else column 0; the page's graphic row.
    POINT PreviewCell() const;
    const GdiSurface& PreviewSurface() const { return m_cgPreview.m_Ctrl.m_Surface; }

    // The graphic rows of the event sheet ("1" .. "N") and the variable names.
    static void BuildGraphicNames(CheckedVector<StringEx>* lpOut);
    static void BuildVariableNames(CheckedVector<StringEx>* lpOut);

    const WorldEvent& Working() const { return m_Work; }

protected:
    void BindFields() override;
    void AttachOwnControls() override;
    void OnOwnCommand(WPARAM wParam, LPARAM lParam) override;
    bool CanStore() override;
    void AfterStore() override;

private:
    void StorePage();
    void ShowPage();
    void RenameChosenVariable();

    WorldEventHolder m_Holder;
    UndoPush m_fnPushUndo;
    WorldEvent m_Work;
    WorldEventPage m_Page;
    WorldEventLocals m_Locals;
    EditorVector<WorldEventPage> m_cgWorkPages;
    FieldBinding m_NameFields;
    RecordListGroup<WorldEventPage> m_cgList;
    ControlGroup<BitmapControl> m_cgPreview;
    int32_t m_nReloading = 0;
};
