#pragma once
// The player input of the Game as a whole: the frame's poll of the input vector
// and the start-up steps that prepare it.
#include <cstdint>

#include "game/base/InputState.h"
#include "library/core/CheckedContainers.h"

// Where the key configuration is read from (relative to the Game's folder).
extern const char KEY_CONFIG_PATH[];

// The frame's poll on player 1 (record 0): through the key configuration's
// bindings when its use flag is set, otherwise the first joystick and the fixed keys.
void PollPlayerInputs(CheckedVector<InputState>& inputs);
// The same on the Game's input vector.
void PollGameInput();

// Start-up, in its order: the key repeat of every input record (delay 18, interval
// 6); the joystick button map of every record; the key configuration from the file,
// or the fixed keys when it cannot be read.
void SetUpInputKeyRepeat();
void SetUpInputButtonMaps();
void LoadGameKeyConfig();
