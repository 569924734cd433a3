// The key configuration file: its layout, the fixed keys as defaults, reading
// whole, short and hostile files, and the poll through its bindings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/base/GameGlobals.h"
#include "game/base/InputDevices.h"
#include "game/base/InputState.h"
#include "game/base/KeyConfig.h"
#include "game/base/PlayerInput.h"
#include "game/base/SceneManager.h"
#include "tests/support/MutatedFiles.h"
#include "tests/support/TestSupport.h"

namespace {

using kstest::ByteBuilder;

// A file image: twelve bindings, the two counts and the use flag.
struct Binding {
    int32_t nDevice;
    uint16_t nCode;
};
// Each entry is 8 bytes: an int32 device, an int16 code and two padding bytes set to 0x5A 0xA5, so
// a byte-for-byte compare shows whether the reader keeps them. Twelve entries plus three int32
// fields make 108 bytes. Entries not given become device 8, code 0.
ByteBuilder ConfigFile(const std::vector<Binding>& bindings, int32_t nEntries, int32_t nJoysticks, int32_t bUse)
{
    ByteBuilder b;
    for (int i = 0; i < KEY_ENTRY_COUNT; ++i) {
        const Binding bind = i < static_cast<int>(bindings.size()) ? bindings[i] : Binding{8, 0};
        b.I32(bind.nDevice).I16(static_cast<int16_t>(bind.nCode)).Bytes({0x5A, 0xA5});
    }
    return b.I32(nEntries).I32(nJoysticks).I32(bUse);
}

// The fixed keys, as bindings.
std::vector<Binding> ArrowsAnd(std::vector<uint16_t> buttons)
{
    // Device 8 matches the defaults' key entries. The order is left, right, up, down, then the
    // buttons in order.
    std::vector<Binding> v = {{8, VK_LEFT}, {8, VK_RIGHT}, {8, VK_UP}, {8, VK_DOWN}};
    for (uint16_t c : buttons) v.push_back({8, c});
    return v;
}

class KeyConfigTest : public kstest::TempDirTest {
protected:
    // The global configuration is saved so that tests which load files into it, or fill it with
    // marker bytes, can be undone in TearDown.
    void SetUp() override
    {
        kstest::TempDirTest::SetUp();
        m_Saved = g_KeyConfig;
        m_Input.SetKeyRepeat(18, 6);
        m_Input.InitButtonMap();
    }
    void TearDown() override
    {
        g_KeyConfig = m_Saved;
        kstest::TempDirTest::TearDown();
    }
    // Reads the file into the Game's configuration as the start-up does.
    void Load(const ByteBuilder& file)
    {
        // The directory may already exist from an earlier load, so its result is ignored and only
        // the file write is checked.
        CreateDirectoryA("user_data", nullptr);
        ASSERT_TRUE(file.WriteTo("user_data\\KeyConfig.dat"));
        // LoadGameKeyConfig reads this same path into g_KeyConfig.
        LoadGameKeyConfig();
    }
    void PollWith(std::initializer_list<int32_t> keys)
    {
        m_Devices.ReleaseKeys();
        for (int32_t k : keys) m_Devices.SetKey(k, true);
        // PollPlayerInputs takes a collection, so the record goes through a one-element vector and
        // back.
        CheckedVector<InputState> inputs(1);
        inputs[0] = m_Input;
        PollPlayerInputs(inputs);
        m_Input = inputs[0];
    }

    KeyConfig m_Saved = {};
    ScriptedInputDevices m_Devices;
    ScopedInputDevices m_Install{&m_Devices};
    InputState m_Input;
};

TEST_F(KeyConfigTest, DefaultsAreTheFixedKeysAndLeaveThePadding)
{
    KeyConfig config;
    // The 0xAB fill stays in each binding's two padding bytes in the expected image, which shows
    // that SetDefaultKeyConfig writes only the fields.
    memset(&config, 0xAB, sizeof config);
    SetDefaultKeyConfig(&config);
    ByteBuilder expected;
    // The twelve fixed-key codes, each on device 8, followed by 12 entries, 1 joystick and use
    // flag 0.
    const uint16_t codes[] = {0x25, 0x27, 0x26, 0x28, 0x5A, 0x58, 0x43, 0x56, 0x41, 0x53, 0x44, 0x46};
    for (uint16_t c : codes) expected.I32(8).I16(static_cast<int16_t>(c)).Bytes({0xAB, 0xAB});
    expected.I32(12).I32(1).I32(0);
    std::vector<uint8_t> actual(sizeof config);
    memcpy(actual.data(), &config, sizeof config);
    EXPECT_EQ(kstest::Hex(expected.Data()), kstest::Hex(actual));
}

TEST_F(KeyConfigTest, AMissingFileGivesTheDefaults)
{
    // The 0x11 fill marks every byte, so the checks below can tell defaults from leftovers.
    memset(&g_KeyConfig, 0x11, sizeof g_KeyConfig);
    KeyConfig untouched = g_KeyConfig;
    EXPECT_EQ(0, ReadKeyConfig("user_data\\KeyConfig.dat", &untouched));
    EXPECT_EQ(0x11111111, untouched.nEntryCount);  // a failed read leaves the buffer
    LoadGameKeyConfig();
    EXPECT_EQ(12, g_KeyConfig.nEntryCount);
    EXPECT_EQ(1, g_KeyConfig.nJoystickCount);
    EXPECT_EQ(0, g_KeyConfig.bUse);
    EXPECT_EQ(VK_LEFT, g_KeyConfig.Bindings[0].nCode);
    EXPECT_EQ('F', g_KeyConfig.Bindings[11].nCode);
}

TEST_F(KeyConfigTest, AWholeFileIsReadByteForByte)
{
    const ByteBuilder file = ConfigFile(ArrowsAnd({VK_RETURN, 'X'}), 12, 2, 1);
    ASSERT_EQ(108u, file.Size());
    Load(file);
    std::vector<uint8_t> actual(sizeof g_KeyConfig);
    memcpy(actual.data(), &g_KeyConfig, sizeof g_KeyConfig);
    // The record matches the file byte for byte, including the 0x5A 0xA5 padding.
    EXPECT_EQ(kstest::Hex(file.Data()), kstest::Hex(actual));
}

TEST_F(KeyConfigTest, ReturnBoundToButton1IsButton1AndZIsNot)
{
    // Button 1 is bound to Return and button 2 to X, with bUse 1. Return gives 0x1, Z (only a
    // fixed key) gives nothing while the arrows still work, and X with Return gives 0x3.
    Load(ConfigFile(ArrowsAnd({VK_RETURN, 'X'}), 12, 1, 1));
    PollWith({VK_RETURN});
    EXPECT_EQ(0x1, m_Input.m_nButtonWord);
    PollWith({'Z', VK_UP});
    EXPECT_EQ(0x0, m_Input.m_nButtonWord);
    EXPECT_EQ(DIR_UP, m_Input.m_nDirectionWord);
    EXPECT_EQ(2, m_Input.m_nDirection);
    PollWith({'X', VK_RETURN});
    EXPECT_EQ(0x3, m_Input.m_nButtonWord);
}

TEST_F(KeyConfigTest, HostileCountsAreHeldToTheBindingsThereAre)
{
    const std::vector<uint16_t> eight = {'1', '2', '3', '4', '5', '6', '7', '8'};
    // The entry count is held to 12 and the joystick count to 16. Entries beyond the four
    // directions decide the buttons: 7 entries give buttons 1 to 3 (0x7), and 4 or fewer, negative
    // counts included, give none. A negative joystick count reads none, and 2147483647 reads 16.
    const struct {
        int32_t nEntries;
        int32_t nJoysticks;
        uint16_t nAllButtons;  // the button word with every bound key held
        int32_t nJoysticksRead;
    } cases[] = {
        {1000, 1000, 0xFF, 16},
        {13, 17, 0xFF, 16},
        {12, 16, 0xFF, 16},
        {7, 2, 0x7, 2},
        {4, 0, 0x0, 0},
        {-3, -3, 0x0, 0},
        {-2147483647 - 1, 2147483647, 0x0, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nEntries);
        Load(ConfigFile(ArrowsAnd(eight), c.nEntries, c.nJoysticks, 1));
        ScriptedInputDevices devices;
        ScopedInputDevices install(&devices);
        // All eight button keys and Left are held, so the button word shows how many entries were
        // honoured.
        for (uint16_t k : eight) devices.SetKey(k, true);
        devices.SetKey(VK_LEFT, true);
        CheckedVector<InputState> inputs(1);
        inputs[0] = m_Input;
        PollPlayerInputs(inputs);
        EXPECT_EQ(c.nAllButtons, inputs[0].m_nButtonWord);
        EXPECT_EQ(DIR_LEFT, inputs[0].m_nDirectionWord);  // the directions always work
        int32_t nRead = 0;
        // The scan runs well past the limit of 16, so a read of any joystick beyond it would be
        // counted.
        for (UINT j = 0; j < 40; ++j) nRead += devices.JoystickReads(j) ? 1 : 0;
        // Without joysticks only the first is tried; the others wait for the countdown.
        EXPECT_EQ(c.nJoysticksRead ? 1 : 0, nRead);
        // Each joystick after the first takes one off the 2 * 60 countdown left by the first one's
        // failure. With 16 joysticks that is 120 - 15 = 105; with 2 it is 119.
        EXPECT_EQ(c.nJoysticksRead ? 2 * 60 - (c.nJoysticksRead - 1) : 0, inputs[0].m_nJoystickRetry);
    }
}

TEST_F(KeyConfigTest, TheCountsAfterTheBindingsAreNeverReadAsABinding)
{
    // Past the twelfth entry lie the counts: entry count 13 and joystick count 16
    // would read as a binding to joystick 13, button mask 0x10.
    Load(ConfigFile(ArrowsAnd({'1', '2', '3', '4', '5', '6', '7', '8'}), 13, 16, 1));
    // The first 16 joysticks are centred with every button down, so any binding taken from the
    // counts would press a button.
    for (UINT j = 0; j < 16; ++j) m_Devices.SetJoystick(j, 32767, 32767, 0xFFFF);
    PollWith({'1', '8'});
    // Only buttons 1 and 8 come through; no joystick adds a bit.
    EXPECT_EQ(0x81, m_Input.m_nButtonWord);
}

TEST_F(KeyConfigTest, ABindingToAJoystickPastTheCountIsNotPressed)
{
    std::vector<Binding> bindings = ArrowsAnd({'Z'});
    bindings[KEY_ENTRY_LEFT] = {1, JOY_AXIS_X_LOW};      // joystick 1: beyond a count of 1
    bindings[KEY_ENTRY_RIGHT] = {0, JOY_AXIS_X_HIGH};    // joystick 0: read
    bindings[KEY_ENTRY_BUTTON1] = {1, 0x1};
    bindings.push_back({-1, 0x1});                       // a negative device
    bindings.push_back({0, 0x2});
    Load(ConfigFile(bindings, 7, 1, 1));
    m_Devices.SetJoystick(0, 65535, 32767, 0x2);
    m_Devices.SetJoystick(1, 0, 32767, 0x1);
    // With no keys held, only joystick 0 is read. Its X at 65535 presses right, and its button 0x2
    // presses button 3 through the seventh entry. Joystick 1 and the negative device press
    // nothing.
    PollWith({});
    EXPECT_EQ(DIR_RIGHT, m_Input.m_nDirectionWord);
    EXPECT_EQ(0x4, m_Input.m_nButtonWord);
    EXPECT_EQ(0, m_Devices.JoystickReads(1));
}

TEST_F(KeyConfigTest, AShortFileLeavesZerosAndSoTheFixedKeys)
{
    // 50 bytes: six bindings and the start of the seventh.
    std::vector<uint8_t> whole = ConfigFile(ArrowsAnd({VK_RETURN, 'X'}), 12, 1, 1).Data();
    ByteBuilder file;
    file.Raw(whole.data(), 50);
    // The 0xCC fill shows that the bytes past the 50 read are set to zero rather than left as they
    // were.
    memset(&g_KeyConfig, 0xCC, sizeof g_KeyConfig);
    Load(file);
    std::vector<uint8_t> actual(sizeof g_KeyConfig);
    memcpy(actual.data(), &g_KeyConfig, sizeof g_KeyConfig);
    std::vector<uint8_t> expected(whole.begin(), whole.begin() + 50);
    // The first 50 file bytes, then zeros up to the 108-byte record.
    expected.resize(108, 0);
    EXPECT_EQ(kstest::Hex(expected), kstest::Hex(actual));
    // The use flag read as 0: the fixed keys hold and Return is nothing.
    PollWith({'Z', VK_RETURN});
    EXPECT_EQ(0x1, m_Input.m_nButtonWord);
    // An empty file is all zeros too.
    Load(ByteBuilder());
    EXPECT_EQ(0, g_KeyConfig.nEntryCount);
    EXPECT_EQ(0, g_KeyConfig.Bindings[0].nDevice);
}

TEST_F(KeyConfigTest, ALongerFileGivesOnlyItsFirst108Bytes)
{
    ByteBuilder file = ConfigFile(ArrowsAnd({VK_SPACE}), 12, 1, 1);
    // Eight extra bytes past the 108. They are not read, so the use flag at byte 104 stays 1.
    file.I32(0x7FFFFFFF).I32(-1);
    Load(file);
    EXPECT_EQ(1, g_KeyConfig.bUse);
    // Space is button 1 through the loaded binding in entry 4.
    PollWith({VK_SPACE});
    EXPECT_EQ(0x1, m_Input.m_nButtonWord);
}

TEST_F(KeyConfigTest, TheSceneManagersPollReadsPlayer1)
{
    // The global table holds one record here. It is saved and restored because the scene manager's
    // poll writes to it.
    ASSERT_EQ(1, PlayerInputs.Count());
    const InputState saved = PlayerInputs[0];
    SetDefaultKeyConfig(&g_KeyConfig);
    m_Devices.SetKey(VK_DOWN, true);
    m_Devices.SetKey('X', true);
    SceneManager sm;
    // The scene manager polls the global record with the default keys: Down gives word and number
    // 8, X gives button 2, and joystick 0 is tried once.
    sm.PollPlayerInput();
    EXPECT_EQ(DIR_DOWN, PlayerInputs[0].m_nDirectionWord);
    EXPECT_EQ(8, PlayerInputs[0].m_nDirection);
    EXPECT_EQ(0x2, PlayerInputs[0].m_nButtonWord);
    EXPECT_EQ(1, m_Devices.JoystickReads(0));
    // The start-up steps prepare every record.
    SetUpInputKeyRepeat();
    SetUpInputButtonMaps();
    EXPECT_EQ(18u, PlayerInputs[0].m_nRepeatDelay);
    EXPECT_EQ(6u, PlayerInputs[0].m_nRepeatInterval);
    EXPECT_EQ(0x80, PlayerInputs[0].m_nButtonMap[7]);
    PlayerInputs[0] = saved;
}

TEST_F(KeyConfigTest, TheKeyDownTestIsTheTopBitOfTheKeyState)
{
    m_Devices.SetKey(VK_F1, true);
    EXPECT_TRUE(IsKeyDown(VK_F1));
    EXPECT_FALSE(IsKeyDown(VK_F2));
    // A held key's scripted state is exactly 0x8000, and IsKeyDown tests that top bit.
    EXPECT_EQ(static_cast<SHORT>(0x8000), InputKeyState(VK_F1));
    JOYINFOEX info = {};
    info.dwSize = sizeof info;
    info.dwFlags = JOY_RETURNALL;
    // An unplugged device answers JOYERR_UNPLUGGED, and the attempt still counts as a read.
    EXPECT_EQ(static_cast<MMRESULT>(JOYERR_UNPLUGGED), ReadJoystickDevice(3, &info));
    EXPECT_EQ(1, m_Devices.JoystickReads(3));
}

TEST_F(KeyConfigTest, DamagedFilesGiveOnlyWordsTheRecordHas)
{
    // Every key down and every joystick plugged in, tilted and with all buttons down.
    for (int32_t k = 1; k < 256; ++k) m_Devices.SetKey(k, true);
    for (UINT j = 0; j < 40; ++j) m_Devices.SetJoystick(j, 0, 65535, 0xFFFFFFFF);
    std::vector<Binding> bindings = ArrowsAnd({VK_RETURN, 'X', 'C'});
    bindings[KEY_ENTRY_RIGHT] = {0, JOY_AXIS_X_HIGH};
    bindings.push_back({3, 0x8});
    const std::vector<uint8_t> valid = ConfigFile(bindings, 12, 4, 1).Data();
    int32_t nWithBindings = 0;
    // Each mutated file that ReadKeyConfig accepts is polled. Whatever counts, devices and codes
    // it holds, the words must stay within 8 button bits and 4 direction bits, and the number
    // within 1 to 9.
    const kstest::MutationStats stats = kstest::FeedMutatedFiles(valid, [&](const char* szPath) {
        if (!ReadKeyConfig(szPath, &g_KeyConfig)) return false;
        InputState input = m_Input;
        CheckedVector<InputState> inputs(1, input);
        PollPlayerInputs(inputs);
        const InputState& r = inputs[0];
        EXPECT_EQ(0, r.m_nButtonWord & ~0xFF);
        EXPECT_EQ(0, r.m_nDirectionWord & ~0xF);
        EXPECT_GE(r.m_nDirection, 1);
        EXPECT_LE(r.m_nDirection, 9);
        if (g_KeyConfig.bUse) {
            ++nWithBindings;
            // With bindings in use, left and right are never both set, because the configured poll
            // resolves the pair.
            EXPECT_NE(DIR_LEFT | DIR_RIGHT, r.m_nDirectionWord & (DIR_LEFT | DIR_RIGHT));
        }
        return true;
    });
    // Every mutated file must be accepted by the read, and over a thousand must have the use flag
    // set so the binding path is exercised.
    EXPECT_EQ(stats.nTried, stats.nAccepted);
    EXPECT_GT(nWithBindings, 1000);
}

}  // namespace
