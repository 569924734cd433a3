// The definitions of the dialogs of character kinds 25 to 33 (item kinds 10 to 18):
// the graphic change with its preview and graphic list, the animation set and the
// animation, the effects, the picture, the screen colour with its swatch and the
// background. All of them edit the command's parameters; none shows the time block,
// and a new command runs at once beside the commands after it (time 0, parallel).
#include <algorithm>

#include "datamodel/DatabaseSet.h"
#include "datamodel/DefinitionVocabulary.h"
#include "datamodel/FlowVocabulary.h"
#include "editor/commands/CommandDefinitionGroups.h"
#include "editor/commands/CommandGraphicPicker.h"
#include "editor/commands/ShowCommandDialogIds.h"
#include "editor/commands/ShowCommandDialogs.h"
#include "editor/controls/BoundCombo.h"
#include "editor/controls/NumberedNames.h"
#include "editor/controls/ValueEditCtrl.h"
#include "library/window/BoundControl.h"

namespace {

// A parameter of the command.
constexpr FieldRef Param(int32_t i)
{
    return CommandFields::Element<&CommandRecord::m_params>(i);
}

// ---- the name lists ----

const int32_t LIST_DIGITS = 3;

// Every animation set, numbered from 1: position = entry index.
void BuildAnimeSetNames(CheckedVector<StringEx>* lpOut)
{
    BuildNumberedNameList(lpOut, &ProjectDatabases.m_cgAnimeSet, nullptr, 0, LIST_DIGITS, 1);
}

// The animations from entry 1: position + 1 = entry index.
void BuildAnimeNames(CheckedVector<StringEx>* lpOut)
{
    BuildNumberedNameList(lpOut, &ProjectDatabases.m_cgAnime, nullptr, 1, LIST_DIGITS, 0);
}

void BuildEffectNames(CheckedVector<StringEx>* lpOut)
{
    BuildNumberedNameList(lpOut, &ProjectDatabases.m_cgEffect, "エフェクトの消去", 0, LIST_DIGITS, 0);
}

void BuildCharaEffectNames(CheckedVector<StringEx>* lpOut)
{
    BuildNumberedNameList(lpOut, &ProjectDatabases.m_cgCharaEffect, "なし", 0, LIST_DIGITS, 0);
}

void BuildScreenEffectNames(CheckedVector<StringEx>* lpOut)
{
    BuildNumberedNameList(lpOut, &ProjectDatabases.m_cgScrEffect, "なし", 0, LIST_DIGITS, 0);
}

void BuildPictureNames(CheckedVector<StringEx>* lpOut)
{
    BuildNumberedNameList(lpOut, &ProjectDatabases.m_cgPicture, "ピクチャーの消去", 0, LIST_DIGITS, 0);
}

// ---- the field tables ----

const int32_t GRAPHIC_NUMBER_MAX = 119;
const int32_t GRAPHIC_OFFSET_LIMIT = 999;

inline constexpr std::array<FieldRow, 3> GraphicChangeRows = {
    ComboRow(IDC_GRAPHIC_KIND, Param(0), GraphicSheetNames).Keep(),
    ValueRow(IDC_GRAPHIC_NUMBER, Param(1), 1, GRAPHIC_NUMBER_MAX, IDC_GRAPHIC_NUMBER_SPIN),
    ValueRow(IDC_GRAPHIC_OFFSET, Param(2), -GRAPHIC_OFFSET_LIMIT, GRAPHIC_OFFSET_LIMIT, IDC_GRAPHIC_OFFSET_SPIN),
};

inline constexpr std::array<FieldRow, 1> AnimeSetChangeRows = {
    ListComboRow(IDC_ANIME_SET, Param(0), CommandNameList<BuildAnimeSetNames>).Keep(),
};

inline constexpr std::array<FieldRow, 1> AnimeRunRows = {
    ListComboRow(IDC_ANIME_RUN, Param(0), CommandNameList<BuildAnimeNames>, 1).Keep(),
};

const int32_t SHOW_BLOCK_MAX = 511;
const int32_t SHOW_SHIFT_LIMIT = 999;
const int32_t SHOW_SCALE_MIN = 1;
const int32_t SHOW_SCALE_MAX = 1000;

// Where an effect or a picture shows: parameters 1 to 5.
inline constexpr std::array<FieldRow, 5> PlacementRows = {
    ComboRow(IDC_SHOW_POSITION, Param(1), PicturePositionNames).Keep(),
    ValueRow(IDC_SHOW_X, Param(2), 0, SHOW_BLOCK_MAX, IDC_SHOW_X_SPIN),
    ValueRow(IDC_SHOW_Y, Param(3), 0, SHOW_BLOCK_MAX, IDC_SHOW_Y_SPIN),
    ValueRow(IDC_SHOW_SHIFT_X, Param(4), -SHOW_SHIFT_LIMIT, SHOW_SHIFT_LIMIT, IDC_SHOW_SHIFT_X_SPIN),
    ValueRow(IDC_SHOW_SHIFT_Y, Param(5), -SHOW_SHIFT_LIMIT, SHOW_SHIFT_LIMIT, IDC_SHOW_SHIFT_Y_SPIN),
};

inline constexpr std::array<FieldRow, 3> EffectOwnRows = {
    ListComboRow(IDC_EFFECT, Param(0), CommandNameList<BuildEffectNames>).Keep(),
    ValueRow(IDC_SHOW_SCALE, Param(6), SHOW_SCALE_MIN, SHOW_SCALE_MAX, IDC_SHOW_SCALE_SPIN),
    CheckRow(IDC_SHOW_PAUSE, Param(7)),
};

inline constexpr std::array<FieldRow, 2> EffectPlayRows = {
    ComboRow(IDC_EFFECT_PLAY_MODE, Param(1), EffectPlayModeNames).Keep(),
    CheckRow(IDC_EFFECT_LOOP, Param(2)),
};

inline constexpr std::array<FieldRow, 1> CharaEffectOwnRows = {
    ListComboRow(IDC_CHARA_EFFECT, Param(0), CommandNameList<BuildCharaEffectNames>).Keep(),
};

inline constexpr std::array<FieldRow, 1> ScreenEffectOwnRows = {
    ListComboRow(IDC_SCREEN_EFFECT, Param(0), CommandNameList<BuildScreenEffectNames>).Keep(),
};

const int32_t PICTURE_TIME_MIN = 1;
const int32_t PICTURE_TIME_MAX = 9999;

inline constexpr std::array<FieldRow, 6> PictureOwnRows = {
    ListComboRow(IDC_PICTURE, Param(0), CommandNameList<BuildPictureNames>).Keep(),
    CheckRow(IDC_PICTURE_FRONT, Param(6)),
    ValueRow(IDC_SHOW_SCALE, Param(7), SHOW_SCALE_MIN, SHOW_SCALE_MAX, IDC_SHOW_SCALE_SPIN),
    ComboRow(IDC_PICTURE_DURATION, Param(8), PictureDurationNames).Keep(),
    ValueRow(IDC_PICTURE_TIME, Param(9), PICTURE_TIME_MIN, PICTURE_TIME_MAX, IDC_PICTURE_TIME_SPIN),
    CheckRow(IDC_SHOW_PAUSE, Param(10)),
};

const int32_t COLOUR_MAX = 255;
const int32_t COLOUR_PAGE = 30;
const int32_t STRENGTH_MAX = 100;
const int32_t STRENGTH_PAGE = 10;
const int32_t BAR_LINE = 1;
const int32_t SCREEN_TIME_MAX = 999;
const int32_t FLASH_COUNT_MIN = 1;
const int32_t FLASH_COUNT_MAX = 99;

inline constexpr std::array<FieldRow, 8> ScreenColorRows = {
    TrackbarRow(IDC_SCREEN_RED, Param(0), 0, COLOUR_MAX, COLOUR_PAGE, BAR_LINE, IDC_SCREEN_RED_VALUE),
    TrackbarRow(IDC_SCREEN_GREEN, Param(1), 0, COLOUR_MAX, COLOUR_PAGE, BAR_LINE, IDC_SCREEN_GREEN_VALUE),
    TrackbarRow(IDC_SCREEN_BLUE, Param(2), 0, COLOUR_MAX, COLOUR_PAGE, BAR_LINE, IDC_SCREEN_BLUE_VALUE),
    TrackbarRow(IDC_SCREEN_STRENGTH, Param(3), 0, STRENGTH_MAX, STRENGTH_PAGE, BAR_LINE, IDC_SCREEN_STRENGTH_VALUE),
    CheckRow(IDC_SCREEN_RESTORE, Param(4)),
    ValueRow(IDC_SCREEN_TIME, Param(5), 0, SCREEN_TIME_MAX, IDC_SCREEN_TIME_SPIN),
    CheckRow(IDC_SCREEN_FLASH, Param(6)),
    ValueRow(IDC_SCREEN_FLASH_COUNT, Param(7), FLASH_COUNT_MIN, FLASH_COUNT_MAX, IDC_SCREEN_FLASH_COUNT_SPIN),
};

const int32_t BACKGROUND_MIN = 1;
const int32_t BACKGROUND_MAX = 8;

inline constexpr std::array<FieldRow, 2> BackgroundChangeRows = {
    ValueRow(IDC_BACKGROUND_NUMBER, Param(0), BACKGROUND_MIN, BACKGROUND_MAX, IDC_BACKGROUND_NUMBER_SPIN),
    ComboRow(IDC_BACKGROUND_SHOW, Param(1), BackgroundShowNames).Keep(),
};

constexpr CommandFieldTable GraphicChangeFields = CommandTableOf(GraphicChangeRows);
constexpr CommandFieldTable AnimeSetChangeFields = CommandTableOf(AnimeSetChangeRows);
constexpr CommandFieldTable AnimeRunFields = CommandTableOf(AnimeRunRows);
constexpr auto EffectRows = JoinRows(EffectOwnRows, PlacementRows);
constexpr CommandFieldTable EffectRunFields = CommandTableOf(EffectRows);
constexpr auto CharaEffectRows = JoinRows(CharaEffectOwnRows, EffectPlayRows);
constexpr CommandFieldTable CharaEffectRunFields = CommandTableOf(CharaEffectRows);
constexpr auto ScreenEffectRows = JoinRows(ScreenEffectOwnRows, EffectPlayRows);
constexpr CommandFieldTable ScreenEffectRunFields = CommandTableOf(ScreenEffectRows);
constexpr auto PictureRows = JoinRows(PictureOwnRows, PlacementRows);
constexpr CommandFieldTable PictureShowFields = CommandTableOf(PictureRows);
constexpr CommandFieldTable ScreenColorFields = CommandTableOf(ScreenColorRows);
constexpr CommandFieldTable BackgroundChangeFields = CommandTableOf(BackgroundChangeRows);

// ---- the graphic change ----

const int32_t KIND_CHARA = 1;
const int32_t KIND_CHARA_EXC = 4;
const int32_t CHARA_OFFSET_LIMIT = 19;
const int32_t CHARA_EXC_OFFSET_LIMIT = 239;

// The highest graphic number of the character-specific bitmaps: their entries past 0,
// at least 1 so that the range never turns over with one entry or none.
int32_t CharaExcNumberMax()
{
    return std::max<int32_t>(1, ProjectDatabases.m_cgCharaExcBmp.Count() - 1);
}

void SetEditRange(CommandDialog& dialog, WORD wId, int32_t nMin, int32_t nMax)
{
    auto* lpEdit = dialog.Fields().FindAs<ValueEditCtrl<int32_t>>(wId);
    if (!lpEdit) return;
    lpEdit->SetRange(nMin, nMax);
    // The value shown is held to the new range at once.
    lpEdit->OnChange();
}

// The kind sets the ranges of number and offset and whether the sheet can be listed
// (the character-specific bitmaps have no sheet); the preview follows.
void EnableGraphicChange(CommandDialog& dialog)
{
    const int32_t nKind = dialog.ComboValue(IDC_GRAPHIC_KIND);
    const bool bCharaExc = nKind == KIND_CHARA_EXC;
    const bool bOffset = nKind == KIND_CHARA || bCharaExc;
    dialog.Fields().Enable(IDC_GRAPHIC_OFFSET, bOffset);
    if (bOffset) {
        const int32_t nLimit = bCharaExc ? CHARA_EXC_OFFSET_LIMIT : CHARA_OFFSET_LIMIT;
        SetEditRange(dialog, IDC_GRAPHIC_OFFSET, -nLimit, nLimit);
    }
    SetEditRange(dialog, IDC_GRAPHIC_NUMBER, 1, bCharaExc ? CharaExcNumberMax() : GRAPHIC_NUMBER_MAX);
    EnableWindow(dialog.Item(IDC_GRAPHIC_LIST), !bCharaExc);
    if (auto* lpGraphic = dynamic_cast<GraphicChangeCommandDialog*>(&dialog)) lpGraphic->DrawPreview();
}

// "一覧": the cell chosen on the kind's sheet becomes the number (a character-specific
// bitmap has no sheet to choose on).
void ChooseGraphic(CommandDialog& dialog, WPARAM wParam, LPARAM)
{
    if (LOWORD(wParam) != IDC_GRAPHIC_LIST || HIWORD(wParam) != BN_CLICKED) return;
    auto* lpNumber = dialog.Fields().FindAs<ValueEditCtrl<int32_t>>(IDC_GRAPHIC_NUMBER);
    const int32_t nKind = dialog.ComboValue(IDC_GRAPHIC_KIND);
    if (!lpNumber || nKind < 0 || nKind >= KIND_CHARA_EXC) return;
    int16_t nChosen = 0;
    if (PickCommandGraphic(&nChosen, nKind, &dialog, dialog.PlainControl(IDC_GRAPHIC_LIST)) != IDOK) return;
    lpNumber->SetValue(nChosen);
    dialog.UpdateEnables();
}

const WORD GraphicListIds[] = {IDC_GRAPHIC_LIST, 0};

// ---- the effect and the picture ----

const int32_t POSITION_SCREEN_COORDS = 3;
const int32_t POSITION_STAGE_COORDS = 4;

// The coordinates count only where the position is given by them.
void EnablePlacement(CommandDialog& dialog)
{
    const int32_t nPosition = dialog.ComboValue(IDC_SHOW_POSITION);
    const bool bCoords = nPosition == POSITION_SCREEN_COORDS || nPosition == POSITION_STAGE_COORDS;
    dialog.EnableIds({IDC_SHOW_X, IDC_SHOW_Y}, bCoords);
}

// "エフェクトの消去" has nothing more to set.
void EnableEffectRun(CommandDialog& dialog)
{
    if (dialog.ComboValue(IDC_EFFECT) == 0) {
        dialog.EnableIds({IDC_SHOW_POSITION, IDC_SHOW_X, IDC_SHOW_Y, IDC_SHOW_SHIFT_X, IDC_SHOW_SHIFT_Y, IDC_SHOW_SCALE,
                   IDC_SHOW_PAUSE},
                  FALSE);
        return;
    }
    dialog.EnableIds({IDC_SHOW_POSITION, IDC_SHOW_SHIFT_X, IDC_SHOW_SHIFT_Y, IDC_SHOW_SCALE, IDC_SHOW_PAUSE}, TRUE);
    EnablePlacement(dialog);
}

const int32_t EFFECT_PAUSE_PARAM = 7;
const int32_t PICTURE_PAUSE_PARAM = 10;

// A command that pauses its flow does not run beside the commands after it.
void ParallelUnlessPaused(CommandRecord& command, int32_t nPauseParam)
{
    const bool bPaused = nPauseParam < command.m_params.Count() && command.m_params[nPauseParam] != 0;
    command.m_parallel = bPaused ? 0 : 1;
}

void EffectParallel(CommandDialog& dialog)
{
    if (dialog.Command()) ParallelUnlessPaused(*dialog.Command(), EFFECT_PAUSE_PARAM);
}

void PictureParallel(CommandDialog& dialog)
{
    if (dialog.Command()) ParallelUnlessPaused(*dialog.Command(), PICTURE_PAUSE_PARAM);
}

const int32_t DURATION_UNTIL_KEY = 0;
const int32_t DURATION_UNTIL_STAGE_END = 1;
const int32_t DURATION_BY_TIME = 2;

// "ピクチャーの消去" has nothing more to set. A picture shown until a key is pressed
// always pauses its flow, one shown until the stage ends never does.
void EnablePictureShow(CommandDialog& dialog)
{
    if (dialog.ComboValue(IDC_PICTURE) == 0) {
        dialog.EnableIds({IDC_SHOW_POSITION, IDC_SHOW_X, IDC_SHOW_Y, IDC_SHOW_SHIFT_X, IDC_SHOW_SHIFT_Y, IDC_PICTURE_FRONT,
                   IDC_SHOW_SCALE, IDC_PICTURE_DURATION, IDC_PICTURE_TIME, IDC_SHOW_PAUSE},
                  FALSE);
        return;
    }
    dialog.EnableIds({IDC_SHOW_POSITION, IDC_SHOW_SHIFT_X, IDC_SHOW_SHIFT_Y, IDC_PICTURE_FRONT, IDC_SHOW_SCALE,
               IDC_PICTURE_DURATION},
              TRUE);
    EnablePlacement(dialog);
    switch (dialog.ComboValue(IDC_PICTURE_DURATION)) {
    case DURATION_UNTIL_KEY:
    case DURATION_UNTIL_STAGE_END: {
        dialog.EnableIds({IDC_PICTURE_TIME, IDC_SHOW_PAUSE}, FALSE);
        const bool bUntilKey = dialog.ComboValue(IDC_PICTURE_DURATION) == DURATION_UNTIL_KEY;
        CheckDlgButton(dialog.m_hWnd, IDC_SHOW_PAUSE, bUntilKey ? BST_CHECKED : BST_UNCHECKED);
        break;
    }
    case DURATION_BY_TIME:
        dialog.EnableIds({IDC_PICTURE_TIME, IDC_SHOW_PAUSE}, TRUE);
        break;
    default:
        break;
    }
}

// ---- the screen colour ----

// Back to the original colour: no colour and no flash to set.
void EnableScreenColor(CommandDialog& dialog)
{
    const bool bRestore = dialog.IsChecked(IDC_SCREEN_RESTORE);
    dialog.EnableIds({IDC_SCREEN_RED, IDC_SCREEN_GREEN, IDC_SCREEN_BLUE, IDC_SCREEN_STRENGTH, IDC_SCREEN_FLASH},
              !bRestore);
    if (bRestore) CheckDlgButton(dialog.m_hWnd, IDC_SCREEN_FLASH, BST_UNCHECKED);
    dialog.Fields().Enable(IDC_SCREEN_FLASH_COUNT, dialog.IsChecked(IDC_SCREEN_FLASH));
}

// ---- the presets ----

// At once, beside the commands after it.
void PresetAtOnce(CommandRecord& command)
{
    command.m_time = 0;
    command.m_parallel = 1;
}

const int32_t NEW_SCALE = 100;
const int32_t NEW_PICTURE_TIME = 10;

// "キャラ" 1 at no offset.
void PresetGraphicChange(CommandRecord& command)
{
    PresetAtOnce(command);
    command.m_params[0] = KIND_CHARA;
    command.m_params[1] = 1;
    command.m_params[2] = 0;
}

// The first animation set.
void PresetAnimeSetChange(CommandRecord& command)
{
    PresetAtOnce(command);
    command.m_params[0] = 0;
}

// Entry 1 of the list (the animation, the character or screen effect, the background).
void PresetFirstEntry(CommandRecord& command)
{
    PresetAtOnce(command);
    command.m_params[0] = 1;
}

// Entry 1 at 100 %.
void PresetEffectRun(CommandRecord& command)
{
    PresetFirstEntry(command);
    command.m_params[6] = NEW_SCALE;
}

// Entry 1 in front of characters at 100 %, its time 1 s should it be shown by time.
void PresetPictureShow(CommandRecord& command)
{
    PresetFirstEntry(command);
    command.m_params[6] = 1;
    command.m_params[7] = NEW_SCALE;
    command.m_params[9] = NEW_PICTURE_TIME;
}

// A row of the family: a new command runs at once unless its preset says more.
constexpr CommandDefinition ShowRow(int32_t nKind, WORD wTemplateId, const char* szCaption,
                                    CommandDialogClass dialogClass, CommandFieldTable fields,
                                    CommandPresetFn pfnPreset = &PresetAtOnce)
{
    return CommandRow(nKind, wTemplateId, szCaption, dialogClass, fields).Preset(pfnPreset);
}

constexpr CommandDefinition ShowRows[] = {
    ShowRow(CMD_CHANGE_GRAPHIC, IDD_GRAPHIC_CHANGE_COMMAND, "グラフィックの変更",
            COMMAND_DIALOG_CLASS(GraphicChangeCommandDialog), GraphicChangeFields, &PresetGraphicChange)
        .Enables(&EnableGraphicChange)
        .OnCommand(&ChooseGraphic)
        .Plain(GraphicListIds),
    ShowRow(CMD_CHANGE_ANIME_SET, IDD_ANIME_SET_CHANGE_COMMAND, "基本アニメセットの変更",
            COMMAND_DIALOG_CLASS(AnimeSetChangeCommandDialog), AnimeSetChangeFields, &PresetAnimeSetChange),
    ShowRow(CMD_PLAY_ANIME, IDD_ANIME_RUN_COMMAND, "アニメの実行", COMMAND_DIALOG_CLASS(AnimeRunCommandDialog),
            AnimeRunFields, &PresetFirstEntry),
    ShowRow(CMD_PLAY_EFFECT, IDD_EFFECT_RUN_COMMAND, "エフェクトの実行", COMMAND_DIALOG_CLASS(EffectRunCommandDialog),
            EffectRunFields, &PresetEffectRun)
        .Enables(&EnableEffectRun)
        .AfterOk(&EffectParallel),
    ShowRow(CMD_PLAY_CHARA_EFFECT, IDD_CHARA_EFFECT_RUN_COMMAND, "キャラエフェクトの実行",
            COMMAND_DIALOG_CLASS(CharaEffectRunCommandDialog), CharaEffectRunFields, &PresetFirstEntry),
    ShowRow(CMD_PLAY_SCR_EFFECT, IDD_SCREEN_EFFECT_RUN_COMMAND, "画面エフェクトの実行",
            COMMAND_DIALOG_CLASS(ScreenEffectRunCommandDialog), ScreenEffectRunFields, &PresetFirstEntry),
    ShowRow(CMD_SHOW_PICTURE, IDD_PICTURE_SHOW_COMMAND, "ピクチャーの表示",
            COMMAND_DIALOG_CLASS(PictureShowCommandDialog), PictureShowFields, &PresetPictureShow)
        .Enables(&EnablePictureShow)
        .AfterOk(&PictureParallel),
    ShowRow(CMD_SCREEN_COLOUR, IDD_SCREEN_COLOR_COMMAND, "画面の色を変更",
            COMMAND_DIALOG_CLASS(ScreenColorCommandDialog), ScreenColorFields)
        .Enables(&EnableScreenColor),
    ShowRow(CMD_CHANGE_BACKGROUND, IDD_BACKGROUND_CHANGE_COMMAND, "背景の変更",
            COMMAND_DIALOG_CLASS(BackgroundChangeCommandDialog), BackgroundChangeFields, &PresetFirstEntry),
};

}  // namespace

const CommandDefinitionGroup ShowCommandDefs = CommandGroupOf(ShowRows);
