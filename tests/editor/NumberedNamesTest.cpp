// The numbered name lists of the database combos (a caption row, then the number
// and name of each record from the first) and the sound preview of a sound combo,
// with a recorder in place of the MCI device.
#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/DatabaseSet.h"
#include "datamodel/GValInfoEntry.h"
#include "editor/controls/EditorObjects.h"
#include "editor/controls/NumberedNames.h"
#include "tests/editor/EditorControlTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using kstest::ScriptedDialog;

std::vector<std::string> Rows(const CheckedVector<StringEx>& names)
{
    std::vector<std::string> rows;
    for (int32_t i = 0; i < names.Count(); ++i) rows.push_back(names[i].SafeCStr());
    return rows;
}

TEST(NumberedNameListTest, ACaptionRowThenEachRecordsNumberAndName)
{
    CheckedVector<GValInfoEntry> records;
    records.Resize(4);
    records[0].m_strName = "既定";
    records[1].m_strName = "歩く";
    records[3].m_strName = "跳ぶ";
    CheckedVector<StringEx> names;
    struct Case {
        const char* szCaption;
        int32_t nFirst, nDigits, nOffset;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"なし", 0, 2, 0, {"なし", "01 歩く", "02 ", "03 跳ぶ"}},
        {nullptr, 0, 3, 1, {"001 既定", "002 歩く", "003 ", "004 跳ぶ"}},
        {nullptr, 1, 3, 0, {"001 歩く", "002 ", "003 跳ぶ"}},
        {"エフェクトの消去", 1, 3, 0, {"エフェクトの消去", "002 ", "003 跳ぶ"}},
        {"なし", 4, 2, 0, {"なし"}},
        {"なし", 9, 2, 0, {"なし"}},
        {nullptr, 4, 2, 0, {}},
        {nullptr, 3, 1, 0, {"3 跳ぶ"}},
    };
    for (const Case& c : cases) {
        BuildNumberedNameList(&names, &records, c.szCaption, c.nFirst, c.nDigits, c.nOffset);
        EXPECT_EQ(Rows(names), c.rows) << (c.szCaption ? c.szCaption : "-") << " " << c.nFirst;
    }
}

// Answers MCI as the device would: a file in m_FailOpen cannot be opened.
class MciAnswers {
public:
    MciAnswers() : m_pfnOld(SetMciSendCommand(Send)) { s_pThis = this; }
    ~MciAnswers()
    {
        SetMciSendCommand(m_pfnOld);
        s_pThis = nullptr;
    }
    std::vector<std::string> m_Calls;  // "open FILE", "play"
    std::string m_strFailOpen;

private:
    static MCIERROR WINAPI Send(MCIDEVICEID, UINT uMsg, DWORD_PTR, DWORD_PTR dwParam)
    {
        if (uMsg == MCI_OPEN) {
            auto* p = reinterpret_cast<MCI_OPEN_PARMSA*>(dwParam);
            s_pThis->m_Calls.push_back(std::string("open ") + p->lpstrElementName);
            if (s_pThis->m_strFailOpen == p->lpstrElementName) return MCIERR_FILE_NOT_FOUND;
            p->wDeviceID = 7;
        } else if (uMsg == MCI_PLAY) {
            s_pThis->m_Calls.push_back("play");
        }
        return 0;
    }
    static MciAnswers* s_pThis;
    MciSendCommandProc m_pfnOld;
};
MciAnswers* MciAnswers::s_pThis = nullptr;

class SoundPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MciPlayer::Init(&SoundPreview);
        ASSERT_TRUE(MciPlayer::Open(&SoundPreview, "waveaudio", m_Names));
        m_Mci.m_Calls.clear();
        m_SavedSounds = ProjectDatabases.m_cgSound;
        ProjectDatabases.m_cgSound.Resize(3);
        ProjectDatabases.m_cgSound[1].m_strPath = "wave\\coin.wav";
        ProjectDatabases.m_cgSound[2].m_strPath = "wave\\gone.wav";
        m_Mci.m_strFailOpen = "wave\\gone.wav";
        kstest::MessageBoxLog::Get().Clear();
    }
    void TearDown() override
    {
        MciPlayer::Destroy(&SoundPreview);
        ProjectDatabases.m_cgSound = m_SavedSounds;
    }

    // Previews each value through a sound combo of the type bound to it.
    template <class T>
    std::vector<int32_t> PreviewEach(const std::vector<T>& values)
    {
        std::vector<int32_t> results;
        CheckedVector<StringEx> names(3);
        T value = 0;
        CheckedVector<ControlGroup<BoundCombo<T>>> combos;
        combos.Resize(1);
        combos[0].m_Desc.SetVector(IDC_E_COMBO, &value, &names, 0, 1);
        kstest::RunControlsDialog([&](ScriptedDialog& d) { d.AttachControls(&combos); },
                                  [&](ScriptedDialog& d) {
                                      for (T v : values) {
                                          combos[0].m_Ctrl.SetCurData(v);
                                          results.push_back(PreviewSoundFromCombo(d.m_hWnd, &combos, IDC_E_COMBO));
                                      }
                                      d.End(IDOK);
                                  });
        return results;
    }

    MciAnswers m_Mci;
    CheckedVector<SoundRecord> m_SavedSounds;
    const char* m_Names[2] = {"wave\\free.wav", nullptr};
};

// "なし" (0), a number below it and a kept number past the database play nothing and
// show nothing; a sound plays on the preview's slot; a file that cannot be played
// shows "読み込み失敗！" once.
TEST_F(SoundPreviewTest, OnlyASoundOfTheDatabasePlaysAFailureIsShownOnce)
{
    EXPECT_EQ(PreviewEach<int16_t>({0, -1, 3, 50}), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_TRUE(m_Mci.m_Calls.empty());
    EXPECT_TRUE(kstest::MessageBoxLog::Get().Boxes().empty());
    EXPECT_EQ(PreviewEach<int32_t>({1}), (std::vector<int32_t>{1}));
    EXPECT_EQ(m_Mci.m_Calls, (std::vector<std::string>{"open wave\\coin.wav", "play"}));
    EXPECT_TRUE(kstest::MessageBoxLog::Get().Boxes().empty());
    m_Mci.m_Calls.clear();
    EXPECT_EQ(PreviewEach<int16_t>({2}), (std::vector<int32_t>{0}));
    EXPECT_EQ(m_Mci.m_Calls, (std::vector<std::string>{"open wave\\gone.wav"}));
    ASSERT_EQ(kstest::MessageBoxLog::Get().Boxes().size(), 1u);
    EXPECT_EQ(kstest::MessageBoxLog::Get().Boxes()[0].text, "読み込み失敗！");
}

}  // namespace
