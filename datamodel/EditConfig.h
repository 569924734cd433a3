#pragma once
// EditConfig: the Editor's own working state between runs (e_data\EditConfig.dat):
// the stage that was open, the placements of its eleven tool windows, the
// settings of the new-stage dialog, the pages last shown in the data windows, the
// stage-resize directions and the options of the event palette and the bitmap
// converter. Not part of the project the Game reads.
//
// File: the data version; the record stream (17 int32, 4 strings at version 501);
// then, from version 130, the streams of the 11 window records in index order.
#include <cstdint>
#include <string>

#include "datamodel/WindowPlacementRecord.h"
#include "library/core/CheckedContainers.h"
#include "library/core/SerializableRecord.h"

// The tool windows whose placements are kept.
enum EditWindowIndex : int32_t {
    EDIT_WINDOW_STAGE = 0,
    EDIT_WINDOW_COMMON_BLOCK = 1,   // "[コモン]ブロックパレット"
    EDIT_WINDOW_STAGE_BLOCK = 2,    // "[ステージ]ブロックパレット"
    EDIT_WINDOW_COMMON_CHARA = 3,   // "[コモン]キャラパレット"
    EDIT_WINDOW_STAGE_CHARA = 4,    // "[ステージ]キャラパレット"
    EDIT_WINDOW_COMMON_ITEM = 5,    // "[コモン]アイテムパレット"
    EDIT_WINDOW_STAGE_ITEM = 6,     // "[ステージ]アイテムパレット"
    EDIT_WINDOW_GROUP_INFO = 7,     // "キャラのグループ情報"
    EDIT_WINDOW_WORLD_MAP = 8,
    EDIT_WINDOW_MAP_CHIPS = 9,      // "マップチップパレット"
    EDIT_WINDOW_EVENTS = 10,        // "イベントパレット"
    EDIT_WINDOW_COUNT = 11,
};

// Where the palette of a new stage comes from ("ステージパレット" of the new-stage
// dialog); the stored value is the row.
const int32_t NEW_STAGE_PALETTE_COUNT = 4;
extern const char* const NewStagePaletteTable[NEW_STAGE_PALETTE_COUNT + 1];

class EditConfig : public SerializableRecord {
public:
    EditConfig();
    EditConfig(const EditConfig& src) = default;
    EditConfig& operator=(const EditConfig& src) = default;

    void SetDefaults();
    void RegisterFields(int32_t nVersion) override;
    // A damaged file returns false and leaves the settings as they were (the
    // reason is in the report log).
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    // The common palettes are shown or hidden together, and so are the stage
    // palettes: they follow the block palette of their kind.
    void SyncPaletteWindowFlags();
    // Table rows and colour numbers outside their ranges take their defaults.
    void Validate();

    std::string m_strLastStage;                      // [73] reopened at start-up
    CheckedVector<WindowPlacementRecord> m_cgWindows; // [130] by EditWindowIndex
    int32_t m_nStatusBarHeight = 0;                  // [288] of the stage window, in pixels
    int32_t m_nToolBarHeight = 0;                    // [288]
    std::string m_strNewStageTemplate;               // [130] stage file copied for a new stage
    int32_t m_nNewStagePalette = 0;                  // [130] row of NewStagePaletteTable
    std::string m_strNewStagePaletteFile;            // [130] "ステージパレットファイルのパス"
    int32_t m_nBlockDataPage = 0;                    // [95] pages last shown in the data windows
    int32_t m_nCharaDataPage = 0;                    // [95]
    int32_t m_nItemDataPage = 0;                     // [95]
    int32_t m_nResizeDirX = 0;                       // [198] 0 right, 1 left
    int32_t m_nResizeDirY = 0;                       // [198] 0 down, 1 up
    int32_t m_bEditPlacedEvent = 0;                  // "配置済みなら編集"
    int32_t m_bEditBeforePlacing = 0;                // "配置直前に編集"
    int32_t m_bAutoWorldNumber = 0;                  // "ワールド番号を自動で振り分け"
    int32_t m_bConvUseTransparent = 0;               // "透過色を使用している"
    int32_t m_nConvTransparentIndex = 0;             // "透過色の色番号", 0..255
    int32_t m_bConvReplaceLine = 0;                  // [87] "線色を置換する"
    int32_t m_nConvLineFrom = 0;                     // [87] line colour of the input, 0..255
    int32_t m_nConvLineTo = 0;                       // [87] line colour of the output, 0..255
    int32_t m_bConvOverwrite = 0;                    // "入力と同じ（※上書きする）"
    std::string m_strConvOutputFolder;               // "出力先のパス"

private:
    bool ReadContents(RecordFile& file);

    std::string m_strRetired;  // strings that only versions before 129, and 130, stored
};

// The Editor's settings.
extern EditConfig EditorConfig;
