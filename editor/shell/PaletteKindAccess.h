#pragma once
// The stage editor's per-kind places, written once for the three record types:
// for blocks, characters and items their palette of a scope, their brush vector,
// their clipboard record, the project's default record and inheritance defaults and
// their placement grid. ForPaletteKind calls a generic function with the record
// type of a kind number (0 blocks, 1 characters, 2 items).
#include <cstdint>
#include <memory>

#include "datamodel/PaletteData.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"
#include "editor/shell/StageDocument.h"

template <class T>
struct KindTag {
    typedef T Record;
};

template <class F>
void ForPaletteKind(int32_t nKind, F fn)
{
    switch (nKind) {
    case PALETTE_KIND_BLOCK: fn(KindTag<cEdBlock>()); break;
    case PALETTE_KIND_CHARA: fn(KindTag<cEdChara>()); break;
    case PALETTE_KIND_ITEM: fn(KindTag<cEdItem>()); break;
    default: break;
    }
}

template <class T>
struct KindPlaces;

template <>
struct KindPlaces<cEdBlock> {
    static const int32_t KIND = PALETTE_KIND_BLOCK;
    static CheckedVector<cEdBlock>& Common() { return ProjectCommonPalette.m_cgBlock; }
    static CheckedVector<cEdBlock>& Stage() { return OpenStage.m_cgBlockPalette; }
    static CheckedVector<cEdBlock>& Brush() { return StageDoc.m_cgBrushBlocks; }
    static std::shared_ptr<cEdBlock>& Clip() { return StageDoc.m_Clipboard.pBlock; }
    static const cEdBlock& Default() { return ProjectOptions.m_DefBlock; }
    static CellGrid<cEdBlock>& Grid(StageData& stage) { return stage.m_cgBlock; }
    static const CellGrid<cEdBlock>& Grid(const StageData& stage) { return stage.m_cgBlock; }
    static cEdBlock*& Edited() { return StageDoc.m_lpEditedBlock; }
    static void RefreshStage() { OpenStage.RefreshBlocks(); }
    static void InheritPlaced() { OpenStage.InheritPlacedBlocks(); }
};

template <>
struct KindPlaces<cEdChara> {
    static const int32_t KIND = PALETTE_KIND_CHARA;
    static CheckedVector<cEdChara>& Common() { return ProjectCommonPalette.m_cgChara; }
    static CheckedVector<cEdChara>& Stage() { return OpenStage.m_cgCharaPalette; }
    static CheckedVector<cEdChara>& Brush() { return StageDoc.m_cgBrushCharas; }
    static std::shared_ptr<cEdChara>& Clip() { return StageDoc.m_Clipboard.pChara; }
    static const cEdChara& Default() { return ProjectOptions.m_DefChara; }
    static CellGrid<cEdChara>& Grid(StageData& stage) { return stage.m_cgChara; }
    static const CellGrid<cEdChara>& Grid(const StageData& stage) { return stage.m_cgChara; }
    static cEdChara*& Edited() { return StageDoc.m_lpEditedChara; }
    static void RefreshStage() { OpenStage.RefreshCharas(); }
    static void InheritPlaced() { OpenStage.InheritPlacedCharas(); }
};

template <>
struct KindPlaces<cEdItem> {
    static const int32_t KIND = PALETTE_KIND_ITEM;
    static CheckedVector<cEdItem>& Common() { return ProjectCommonPalette.m_cgItem; }
    static CheckedVector<cEdItem>& Stage() { return OpenStage.m_cgItemPalette; }
    static CheckedVector<cEdItem>& Brush() { return StageDoc.m_cgBrushItems; }
    static std::shared_ptr<cEdItem>& Clip() { return StageDoc.m_Clipboard.pItem; }
    static const cEdItem& Default() { return ProjectOptions.m_DefItem; }
    static CellGrid<cEdItem>& Grid(StageData& stage) { return stage.m_cgItem; }
    static const CellGrid<cEdItem>& Grid(const StageData& stage) { return stage.m_cgItem; }
    static cEdItem*& Edited() { return StageDoc.m_lpEditedItem; }
    static void RefreshStage() { OpenStage.RefreshItems(); }
    static void InheritPlaced() { OpenStage.InheritPlacedItems(); }
};

// The palette of a scope (PALETTE_SCOPE_COMMON or PALETTE_SCOPE_STAGE).
template <class T>
CheckedVector<T>& ScopePalette(int32_t nScope)
{
    return nScope == PALETTE_SCOPE_STAGE ? KindPlaces<T>::Stage() : KindPlaces<T>::Common();
}

// The inheritance a record of kind T taken from a palette into the brush gets:
// "コモン→配置" for the common palette, "ステージ→配置" for the stage palette.
template <class T>
void SetPlacementSource(T& record, int32_t nScope, int32_t nIndex)
{
    const int32_t k = KindPlaces<T>::KIND;
    if (nScope == PALETTE_SCOPE_STAGE)
        SetInheritSource(record, k, static_cast<int8_t>(ProjectOptions.m_nStagePlaceKind[k]),
                         static_cast<int16_t>(nIndex), ProjectOptions.m_bbStagePlaceInherit[k]);
    else
        SetInheritSource(record, k, static_cast<int8_t>(ProjectOptions.m_nCommonPlaceKind[k]),
                         static_cast<int16_t>(nIndex), ProjectOptions.m_bbCommonPlaceInherit[k]);
}

// The inheritance of a new stage-palette entry at nIndex ("ステージ").
template <class T>
void SetStageEntrySource(T& record, int32_t nIndex)
{
    const int32_t k = KindPlaces<T>::KIND;
    SetInheritSource(record, k, static_cast<int8_t>(ProjectOptions.m_nStageEntryKind[k]),
                     static_cast<int16_t>(nIndex), ProjectOptions.m_bbStageEntryInherit[k]);
}
