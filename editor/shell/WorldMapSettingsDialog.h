#pragma once
// WorldMapSettingsDialog ("ワールドマップの設定"): the world map's size (20 x 15 to
// 200 x 150, edited on working copies), the start cell, the background colour (an
// index of the Editor's palette, 16..207, shown at once in the preview as it is
// typed) and the optional background picture ("参照" picks a bitmap under "bmp\";
// only a path relative to the project folder is taken).
//
// OK: with "背景画像を使用する" ticked, a non-empty picture name is loaded first; a
// file that cannot be loaded gives the loader's message and keeps the dialog open
// with nothing stored (unticked, the name is not checked: a size or colour change is
// never held up by a picture that is not shown). Then every control stores into the
// map, the map takes its new size (the cells inside it keep their chips), a used
// picture's non-empty name becomes the background bitmap's and its surface is loaded
// again (an empty name keeps the picture loaded before; an unused one is loaded when
// it is used), and the owner gets WM_SIZE. The owner (the world map window) then validates the map, empties its
// history and flags the map modified. Cancel stores nothing.
#include <windows.h>

#include <cstdint>

#include "datamodel/WorldMapData.h"
#include "editor/controls/FieldDialog.h"
#include "editor/shell/WorldMapFields.h"
#include "library/window/BitmapControl.h"

class WorldMapSettingsDialog : public FieldDialog<WorldMapSettingsDialog> {
public:
    WorldMapSettingsDialog(WindowBase* lpOwner, WindowGroup* lpGroup, WorldMapData& map);

    // Runs the dialog modally over the owner (nFlags as DoModal's): IDOK after OK, else 0.
    static INT_PTR Run(WindowBase* lpOwner, WindowGroup* lpGroup, WorldMapData& map, int32_t nFlags = 0);

    void OnPaint() override { DrawColourPreview(); }
    // The preview filled with the palette colour of the value now in the colour edit.
    void DrawColourPreview();
    const GdiSurface& PreviewSurface() const { return m_cgPreview.m_Ctrl.m_Surface; }

protected:
    void BindFields() override;
    void AttachOwnControls() override;
    void OnOwnCommand(WPARAM wParam, LPARAM lParam) override;
    bool CanStore() override;
    void AfterStore() override;

private:
    // The colour edit's value as typed (not yet stored).
    int32_t TypedColour();

    WorldMapData& m_Map;
    WorldMapSettingsLocals m_Locals;
    ControlGroup<BitmapControl> m_cgPreview;
};
