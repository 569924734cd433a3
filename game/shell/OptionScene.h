#pragma once
// OptionScene: scene 5, the player's options: the colour variation of the palette,
// music on or off, the sound-effect volume, how results are registered in the
// rankings and the name they are registered under. Colour and volume take effect
// while they are edited; the options are saved to user_data\Option.dat when the
// scene fades out, and the music manager is started again or left released as the
// music option says.
#include <cstdint>

#include "game/base/Scene.h"

// The option items by number, in the order of the System record's option menu.
enum OptionItem : int32_t {
    OPTION_ITEM_COLOR = 0,
    OPTION_ITEM_MUSIC = 1,
    OPTION_ITEM_VOLUME = 2,
    OPTION_ITEM_REGISTER_MODE = 3,
    OPTION_ITEM_REGISTER_NAME = 4,
    OPTION_ITEM_BACK = 5,
};
const int32_t OPTION_ITEM_COUNT = 6;

// Sets the volume of every loaded sound effect from the options' volume step.
void ApplySoundVolume(int32_t nStep);
// The attenuation ApplySoundVolume set last (hundredths of a decibel).
extern int32_t AppliedSoundVolume;

class OptionScene : public Scene {
public:
    OptionScene();
    // Releases the fixed surfaces and the screen surface.
    ~OptionScene() override;

    void Frame() override;
    void Init() override;
    void FadeIn() override;
    void FadeOut() override;

    // State 1: choosing an item (sub-step 1) and changing its value (sub-step 2).
    void Items();

    int32_t m_nItemCount = 0;
    int32_t m_nItems[OPTION_ITEM_COUNT] = {};  // item number of each shown row
    int32_t m_nEditItem = -1;
    int32_t m_nValueBefore = 0;
    int32_t* m_pnField = nullptr;
    int32_t m_nMin = 0;
    int32_t m_nMax = 0;

private:
    void BuildItemList();
    void DrawScreenSurface();
    void ShowScreen();
    void ChooseItem();
    void ChangeValue();
    // Starts the edit of a value item.
    void EditValue(int32_t nItem);
    // The effect of the edited value that shows at once (colour, volume).
    void ApplyEditedValue();
    void StartFadeOut();

    int32_t m_nRestoresSeen = 0;
};
