#pragma once
// The fixture of the menu scenes on the Null back end: a temporary folder with the
// menu bitmaps and the player's folders, the project records at their defaults, a
// recording request sender that answers at once, recorded message boxes and a
// main-window probe for the close requests. Input is set on player 1's record
// frame by frame.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/SystemData.h"
#include "datamodel/WorldMapData.h"
#include "game/base/StageLoading.h"
#include "game/base/GameGlobals.h"
#include "game/base/GameRequests.h"
#include "game/base/SaveData.h"
#include "game/base/SceneManager.h"
#include "game/base/SystemTextBox.h"
#include "game/shell/GameScenes.h"
#include "library/core/SerializableRecord.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawNull.h"
#include "tests/support/BitmapForms.h"
#include "tests/support/TestSupport.h"

namespace kstest {

struct MenuRequest {
    UINT uMsg;
    WPARAM wParam;
};
inline std::vector<MenuRequest>& MenuRequests()
{
    static std::vector<MenuRequest> requests;
    return requests;
}
inline void RecordMenuRequest(UINT uMsg, WPARAM wParam, LPARAM, volatile int32_t* pDone)
{
    MenuRequests().push_back({uMsg, wParam});
    if (pDone) *pDone = 1;
}

// An 8-bit bitmap file of a size (the Null back end reads only its header).
inline void WriteMenuBitmap(const char* szPath, int32_t nWidth, int32_t nHeight)
{
    BitmapSpec spec = {};
    for (const BitmapSpec& s : BitmapForms()) {
        if (s.nBits == 8 && s.nCompression == BI_RGB && !s.bTopDown && s.nInfoSize == 40) spec = s;
    }
    BitmapPicture picture;
    picture.nWidth = nWidth;
    picture.nHeight = nHeight;
    picture.colours = {RGBQUAD{255, 0, 255, 0}, RGBQUAD{0, 0, 0, 0}};
    picture.pixels.assign(static_cast<size_t>(nWidth) * nHeight, 1);
    ASSERT_TRUE(WriteFileBytes(szPath, BuildBitmap(spec, picture)));
}

class MenuSceneTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetGameSceneFactory(CreateGameScene);
        ResetGameGlobals();
        SetDataVersion(DATA_VERSION, 1);
        for (const char* szDir : {"bmp", "data", "data\\stg4", "user_data", "user_data\\story", "user_data\\challenge",
                                  "user_data\\free"})
            CreateDirectoryA(szDir, nullptr);
        WriteMenuBitmap("bmp\\Accessory.bmp", 128, 176);
        WriteMenuBitmap("bmp\\Window.bmp", 64, 64);
        WriteMenuBitmap("bmp\\Symbol.bmp", 64, 64);
        WriteMenuBitmap("bmp\\WorldMapChip.bmp", 160, 64);
        WriteMenuBitmap("bmp\\WorldEvent.bmp", 64, 128);
        ASSERT_TRUE(DDInit(DDBACKEND_NULL, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs,
                           GAME_SURFACE_COUNT));
        ASSERT_TRUE(GameFonts[GAME_FONT_MENU].Create("ＭＳ ゴシック", 0, 15, 16, 16, 241, nullptr, 1, 240, nullptr));
        ASSERT_TRUE(GameFonts[GAME_FONT_TITLE].Create("ＭＳ ゴシック", 0, 30, 32, 32, 241, nullptr, 1, 240, nullptr));
        MenuRequests().clear();
        m_pfnOldSender = SetGameRequestSender(RecordMenuRequest);
        MessageBoxLog::Get().Clear();
        ProjectSystemData.SetDefaults();
        ProjectWorldMap.SetDefaults();
        g_SaveData.Reset();
        PlayerInputs[0] = InputState();
        PlayerInputs[0].SetKeyRepeat(18, 6);
        g_SceneManager.DestroyAll();
        g_SceneManager.m_nFadeStep = 10;
        g_SceneManager.m_nPrevScene = SCENE_TITLE;
        GameMenuCursor.ResetLevels();
        m_Window.TakeCloseRequests();
    }
    void TearDown() override
    {
        g_SceneManager.DestroyAll();
        SetGameRequestSender(m_pfnOldSender);
        GameFonts[GAME_FONT_MENU].Release();
        GameFonts[GAME_FONT_TITLE].Release();
        DDReleaseAll();
        ProjectSystemData.SetDefaults();
        ProjectWorldMap.SetDefaults();
        g_SaveData.Reset();
        PlayerInputs[0] = InputState();
        ResetGameGlobals();
        TempDirTest::TearDown();
    }

    // The scene of a type made current and run until it waits in state nState.
    Scene& Open(int32_t nScene, int32_t nState = 1)
    {
        g_SceneManager.m_nScene = g_SceneManager.m_nNextScene = nScene;
        g_SceneManager.SwitchScene(nScene);
        Scene* pScene = g_SceneManager.SceneOfType(nScene);
        EXPECT_NE(nullptr, pScene);
        for (int i = 0; i < 40 && pScene->m_nState != nState; ++i) Step(0, 0);
        EXPECT_EQ(nState, pScene->m_nState);
        return *pScene;
    }
    // One frame of the current scene with the keys given down.
    void Step(uint16_t nDirection, uint16_t nButtons)
    {
        PlayerInputs[0].m_nDirectionWord = nDirection;
        PlayerInputs[0].m_nButtonWord = nButtons;
        DDNullClearLog();
        g_SceneManager.SceneOfType(g_SceneManager.m_nScene)->Frame();
    }
    // A key pressed for one frame and released for one.
    void Press(uint16_t nDirection, uint16_t nButtons)
    {
        Step(nDirection, nButtons);
        Step(0, 0);
    }
    static CursorLevel& Cursor() { return GameMenuCursor.Current(); }
    // The system sounds asked for, in order.
    static std::vector<int> Sounds()
    {
        std::vector<int> sounds;
        for (const MenuRequest& r : MenuRequests()) {
            if (r.uMsg == WM_REQ_SOUND) sounds.push_back(static_cast<int>(r.wParam));
        }
        return sounds;
    }
    static int Requests(UINT uMsg)
    {
        int n = 0;
        for (const MenuRequest& r : MenuRequests()) n += r.uMsg == uMsg ? 1 : 0;
        return n;
    }
    static const std::vector<ShownBox>& Boxes() { return MessageBoxLog::Get().Boxes(); }
    // The texts drawn so far in this frame onto a target.
    static std::vector<std::string> TextsOn(const std::string& strTarget)
    {
        std::vector<std::string> texts;
        for (const NULLDRAWOP& op : DDNullCurrentOps()) {
            if (op.strTarget == strTarget && !op.strText.empty()) texts.push_back(op.strText);
        }
        return texts;
    }

    GameRequestSender m_pfnOldSender = nullptr;
    MainWindowProbe m_Window;
};

}  // namespace kstest
