#pragma once
// KeyConfig: the image of user_data\KeyConfig.dat (108 bytes, little-endian, no
// version header), the player's own key bindings. The Game only reads the file;
// it is read once at start-up and never changes while the Game runs.
#include <cstddef>
#include <cstdint>

// The device of a keyboard binding; any other value is a joystick number.
const int32_t KEY_DEVICE_KEYBOARD = 8;

// Axis codes of a joystick binding of a direction entry.
const uint16_t JOY_AXIS_X_LOW = 0x100;
const uint16_t JOY_AXIS_X_HIGH = 0x200;
const uint16_t JOY_AXIS_Y_LOW = 0x400;
const uint16_t JOY_AXIS_Y_HIGH = 0x800;

// The entries: 0 left, 1 right, 2 up, 3 down, 4-11 buttons 1-8.
const int32_t KEY_ENTRY_LEFT = 0;
const int32_t KEY_ENTRY_RIGHT = 1;
const int32_t KEY_ENTRY_UP = 2;
const int32_t KEY_ENTRY_DOWN = 3;
const int32_t KEY_ENTRY_BUTTON1 = 4;
const int32_t KEY_ENTRY_COUNT = 12;
// The most joysticks a configuration reads.
const int32_t KEY_JOYSTICK_MAX = 16;

// One binding: the device and a virtual-key code (keyboard), an axis code or a
// button mask (joystick). The two padding bytes are kept as the file has them.
struct KeyBinding {
    int32_t nDevice;
    uint16_t nCode;
    uint8_t pad[2];
};

struct KeyConfig {
    KeyBinding Bindings[KEY_ENTRY_COUNT];
    int32_t nEntryCount;     // 12: buttons are entries 4 .. count-1
    int32_t nJoystickCount;  // joysticks 0 .. count-1 are read
    int32_t bUse;            // 0: the fixed keys; otherwise these bindings

    // The counts as they are used: the entries within 4..12 and the joysticks
    // within 0..16, whatever the file holds.
    int32_t EntryCount() const;
    int32_t JoystickCount() const;
};
static_assert(sizeof(KeyBinding) == 8, "KeyBinding is 8 bytes in the file");
static_assert(sizeof(KeyConfig) == 108, "KeyConfig is the 108 bytes of the file");
static_assert(offsetof(KeyConfig, nEntryCount) == 96 && offsetof(KeyConfig, nJoystickCount) == 100 &&
                  offsetof(KeyConfig, bUse) == 104,
              "KeyConfig's counts and flag sit where the file has them");

// The Game's one key configuration.
extern KeyConfig g_KeyConfig;

// Reads up to 108 bytes of the file into the buffer in one read: 1 when the file
// opened, 0 otherwise (the buffer is then untouched). The buffer is cleared first,
// so the bytes a short file lacks are zero.
int32_t ReadKeyConfig(const char* szPath, KeyConfig* lpConfig);
// The fixed keys as bindings: the arrows, then Z X C V A S D F for buttons 1-8; one
// joystick; the use flag off. The padding bytes are not touched.
void SetDefaultKeyConfig(KeyConfig* lpConfig);
