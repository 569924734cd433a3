#pragma once
// Where the item data window's edited record, palettes, undo kind, stage refresh,
// closing step and remembered page live (the item row of PaletteDataKind).
#include "datamodel/EditConfig.h"
#include "datamodel/PaletteData.h"
#include "datamodel/StageData.h"
#include "editor/controls/EditorHost.h"
#include "editor/dataeditors/PaletteDataWindow.h"

template <>
struct PaletteDataKind<cEdItem> {
    static const int32_t UNDO_KIND = HOST_UNDO_ITEMS;
    static cEdItem*& Edited(DataEditState& state) { return state.m_lpEditedItem; }
    static CheckedVector<cEdItem>& Stage() { return OpenStage.m_cgItemPalette; }
    static CheckedVector<cEdItem>& Common() { return ProjectCommonPalette.m_cgItem; }
    static void InheritPlaced() { OpenStage.InheritPlacedItems(); }
    static void RefreshStage() { OpenStage.RefreshItems(); }
    static void Closed(EditorHost& host) { host.OnItemDataClosed(); }
    static int32_t& LastPage() { return EditorConfig.m_nItemDataPage; }
    static ItemDataWindow*& Current(DataEditState& state) { return state.m_lpItemDataWindow; }
    static void ClearOthers(DataEditState& state)
    {
        state.m_lpBlockDataWindow = nullptr;
        state.m_lpCharaDataWindow = nullptr;
    }
};
