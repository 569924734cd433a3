/*
 * Polls player 1's input each frame and prepares every input record at start-up. Whether the
 * configured or the fixed bindings are polled depends on g_KeyConfig, which LoadGameKeyConfig
 * fills.
 */
#include "game/base/PlayerInput.h"

#include "game/base/GameGlobals.h"
#include "game/base/KeyConfig.h"

const char KEY_CONFIG_PATH[] = "user_data\\KeyConfig.dat";

namespace {

const uint32_t MENU_REPEAT_DELAY = 18;
const uint32_t MENU_REPEAT_INTERVAL = 6;
// Frames between joystick retries are twice this.
const int32_t JOYSTICK_RETRY_FRAMES = 60;

}  // namespace

void PollPlayerInputs(CheckedVector<InputState>& inputs)
{
    // Only record 0 is polled here, so the vector must hold at least one record.
    InputState& player1 = inputs[0];
    if (g_KeyConfig.bUse) {
        player1.PollConfigured(1, JOYSTICK_RETRY_FRAMES);
    } else {
        player1.PollFixed(0, INPUT_SOURCE_JOYSTICK | INPUT_SOURCE_KEYBOARD, JOYSTICK_RETRY_FRAMES);
    }
}

void PollGameInput()
{
    PollPlayerInputs(PlayerInputs);
}

void SetUpInputKeyRepeat()
{
    for (InputState& input : PlayerInputs) input.SetKeyRepeat(MENU_REPEAT_DELAY, MENU_REPEAT_INTERVAL);
}

void SetUpInputButtonMaps()
{
    for (InputState& input : PlayerInputs) input.InitButtonMap();
}

void LoadGameKeyConfig()
{
    // On a failed read the defaults are set, so g_KeyConfig holds either the file's configuration
    // or the default one.
    if (!ReadKeyConfig(KEY_CONFIG_PATH, &g_KeyConfig)) SetDefaultKeyConfig(&g_KeyConfig);
}
