// Bound controls on real dialog controls: text edits with their limits, check boxes
// and radio buttons moving values both ways, attaching and positions.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "library/window/BoundCheck.h"
#include "library/window/BoundEdit.h"
#include "library/window/BoundRadio.h"
#include "library/core/StringUtil.h"
#include "tests/window/WindowTestSupport.h"

namespace {

using kstest::ScriptedDialog;

// The text of a control as kstest::WindowText reads it, compared with the expected strings.
std::string ControlText(HWND hWnd)
{
    return kstest::WindowText(hWnd);
}

// The selection of an edit as byte offsets of its text.
std::pair<int32_t, int32_t> SelectionBytes(HWND hEdit)
{
    DWORD dwStart = 0;
    DWORD dwEnd = 0;
    // EM_GETSEL fills both ends in edit positions; EditPosToBytes turns them into byte offsets so
    // the expected values can be written in bytes of the text.
    SendMessageA(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    std::string strText = ControlText(hEdit);
    return {EditPosToBytes(strText, static_cast<int32_t>(dwStart)), EditPosToBytes(strText, static_cast<int32_t>(dwEnd))};
}

// Types a text at the caret the way the user does (EN_UPDATE reaches the dialog).
void Type(HWND hEdit, const char* szText)
{
    // EM_REPLACESEL replaces the selection, so after CaretToEnd it appends.
    SendMessageA(hEdit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(szText));
}

void CaretToEnd(HWND hEdit)
{
    // Positions past the end put both ends of the selection at the end of the text.
    SendMessageA(hEdit, EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF);
}

TEST(BoundEditTest, RankingNameTakesThreeCharactersAndRefusesAFourth)
{
    std::string strName = "ＡＢ";
    ControlGroup<BoundEdit> edit;
    // A limit of 3 counted in characters (last argument 1), so the full-width ＡＢＣ passes although
    // it is 6 bytes; Ｄ and then e are refused, the caret stays at byte 6, and m_nBufferSize is the
    // limit plus one.
    edit.m_Desc.Set(IDC_NAME, &strName, 3, 1);
    ScriptedDialog dlg(IDD_PLAIN);
    dlg.m_fnInit = [&](ScriptedDialog& d) {
        edit.Attach(&d);
        d.AddControl(&edit.m_Ctrl);
    };
    std::vector<std::string> texts;
    dlg.m_fnStep = [&](ScriptedDialog& d) {
        HWND h = edit.m_Ctrl.m_hWnd;
        texts.push_back(ControlText(h));
        CaretToEnd(h);
        Type(h, "Ｃ");
        texts.push_back(ControlText(h));
        Type(h, "Ｄ");
        texts.push_back(ControlText(h));
        EXPECT_EQ(SelectionBytes(h), std::make_pair(6, 6));
        Type(h, "e");
        texts.push_back(ControlText(h));
        EXPECT_EQ(strName, "ＡＢ");  // the bound string changes only when stored
        d.StoreControls();
        d.End(IDOK);
    };
    EXPECT_EQ(dlg.Run(), IDOK);
    EXPECT_EQ(texts, (std::vector<std::string>{"ＡＢ", "ＡＢＣ", "ＡＢＣ", "ＡＢＣ"}));
    EXPECT_EQ(strName, "ＡＢＣ");
    EXPECT_EQ(edit.m_Ctrl.m_nBufferSize, 4);
    EXPECT_EQ(edit.m_Ctrl.m_nCharsPerLine, 3);
    EXPECT_EQ(edit.m_Ctrl.m_nMaxLines, 1);
    EXPECT_EQ(edit.m_Ctrl.m_nValueType, 2);
}

TEST(BoundEditTest, MultiLineEditMovesTheOverflowToTheNextLineAndTheCaretFollows)
{
    std::string strText = "abcde\r\nfg";
    std::string strWide = "ＡＢＣＤ";
    ControlGroup<BoundEdit> text;
    ControlGroup<BoundEdit> wide;
    // 5 bytes per line and 3 lines; X typed at byte 5, the end of the full first line, moves to
    // the start of the second line, giving abcde\r\nXfg with the caret at 5 + 2 + 1 = 8.
    text.m_Desc.SetMultiLine(IDC_TEXT, &strText, 0, 5, 3);
    wide.m_Desc.SetMultiLine(IDC_NAME, &strWide, 1, 4, 3);
    ScriptedDialog dlg(IDD_EDITS);
    dlg.m_fnInit = [&](ScriptedDialog& d) {
        text.Attach(&d);
        wide.Attach(&d);
        d.AddControl(&text.m_Ctrl);
        d.AddControl(&wide.m_Ctrl);
    };
    dlg.m_fnStep = [&](ScriptedDialog& d) {
        HWND h = text.m_Ctrl.m_hWnd;
        SendMessageA(h, EM_SETSEL, 5, 5);
        Type(h, "X");
        EXPECT_EQ(ControlText(h), "abcde\r\nXfg");
        EXPECT_EQ(SelectionBytes(h), std::make_pair(8, 8));
        // Pasting more lines than allowed restores the text.
        Type(h, "1\r\n2\r\n3");
        // The pasted line breaks would make more than 3 lines, so the text from before the paste
        // comes back.
        EXPECT_EQ(ControlText(h), "abcde\r\nXfg");

        // The single-line edit of this dialog takes no line break, so the wide
        // multi-line case runs on the text edit again.
        SetWindowTextA(h, "");
        // Counting characters, 4 per line: ＡＢＣＤ fills the line, Ｅ wraps after a CR LF, and the
        // caret lands at 8 + 2 + 2 = 12 bytes.
        text.m_Ctrl.m_bCountChars = 1;
        text.m_Ctrl.m_nCharsPerLine = 4;
        SetWindowTextA(h, "ＡＢＣＤ");
        CaretToEnd(h);
        Type(h, "Ｅ");
        EXPECT_EQ(ControlText(h), "ＡＢＣＤ\r\nＥ");
        EXPECT_EQ(SelectionBytes(h), std::make_pair(12, 12));
        d.End(IDOK);
    };
    EXPECT_EQ(dlg.Run(), IDOK);
}

TEST(BoundEditTest, SetupCutsATextThatBreaksTheLimitsButKeepsTheBoundString)
{
    std::string strName = "ＡＢＣＤＥ";
    ControlGroup<BoundEdit> edit;
    // The bound string is longer than the limit of 3 characters.
    edit.m_Desc.Set(IDC_NAME, &strName, 3, 1);
    std::string strShown;
    ScriptedDialog dlg(IDD_PLAIN);
    dlg.m_fnInit = [&](ScriptedDialog& d) { edit.Attach(&d); };
    dlg.m_fnStep = [&](ScriptedDialog& d) {
        strShown = ControlText(edit.m_Ctrl.m_hWnd);
        d.End(IDOK);
    };
    EXPECT_EQ(dlg.Run(), IDOK);
    // Only the shown text and m_strLast are cut, because the bound string changes only when
    // stored.
    EXPECT_EQ(strShown, "ＡＢＣ");
    EXPECT_EQ(edit.m_Ctrl.m_strLast, "ＡＢＣ");
    EXPECT_EQ(strName, "ＡＢＣＤＥ");
}

TEST(BoundEditTest, ReadingBackStopsAtTheBufferAndNeverHalvesACharacter)
{
    struct Case {
        const char* szControl;
        int32_t nLimit;
        int32_t bCount;
        const char* szExpect;
    };
    // The control buffer is the limit plus one: counting bytes, 4 holds 3 bytes and a NUL;
    // counting characters, reading takes 2 x 4 - 1 = 7 bytes, so ＡＢＣＤ (8 bytes) stops at 7, inside
    // Ｄ, and falls back to 6.
    const Case cases[] = {
        {"abcdef", 3, 0, "abc"},        // bytes: buffer 4 holds 3
        {"abＡ", 3, 0, "ab"},           // the cut falls inside Ａ
        {"ＡＢＣＤ", 3, 1, "ＡＢＣ"},   // characters: 2 x 4 - 1 bytes
        {"aＡＢ", 3, 1, "aＡＢ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szControl);
        std::string strValue;
        ControlGroup<BoundEdit> edit;
        edit.m_Desc.Set(IDC_NAME, &strValue, c.nLimit, c.bCount);
        ScriptedDialog dlg(IDD_PLAIN);
        dlg.m_fnInit = [&](ScriptedDialog& d) { edit.Attach(&d); };
        dlg.m_fnStep = [&](ScriptedDialog& d) {
            // Put the text in past the filter, as a control may hold more than allowed.
            edit.m_Ctrl.m_bBusy = 1;
            SetWindowTextA(edit.m_Ctrl.m_hWnd, c.szControl);
            edit.m_Ctrl.m_bBusy = 0;
            // Reads the control into strValue through the buffer sizes described above.
            edit.m_Ctrl.StoreFromControl();
            d.End(IDOK);
        };
        EXPECT_EQ(dlg.Run(), IDOK);
        EXPECT_EQ(strValue, c.szExpect);
    }
}

TEST(BoundEditTest, EditPositionsConvertToBytesAndBack)
{
    const std::string s = "aＡ\r\nｶb";  // a, Ａ (2 bytes), CR, LF, half-width ｶ (1 byte), b
    // When edit positions already count bytes, both conversions are the identity, checked at one
    // position.
    if (EditPositionsCountBytes()) {
        EXPECT_EQ(EditPosToBytes(s, 3), 3);
        EXPECT_EQ(BytesToEditPos(s, 3), 3);
        return;
    }
    // Edit units count characters: a is 1 byte, Ａ 2, CR and LF 1 each, ｶ 1 and b 1, so unit 2 is
    // byte 3 and the end, unit 6, is byte 7; units past the end go on one byte each, so 8 gives 9.
    const int32_t units[] = {0, 1, 2, 3, 4, 5, 6, 8};
    const int32_t bytes[] = {0, 1, 3, 4, 5, 6, 7, 9};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(EditPosToBytes(s, units[i]), bytes[i]) << units[i];
        EXPECT_EQ(BytesToEditPos(s, bytes[i]), units[i]) << bytes[i];
    }
    EXPECT_EQ(BytesToEditPos(s, 2), 2);  // inside Ａ: after it
}

TEST(BoundButtonsTest, ChecksAndRadiosMoveValuesBothWays)
{
    int32_t nCheck = 1;
    int32_t nChoice = 20;
    ControlGroup<BoundCheck> check;
    check.m_Desc.Set(IDC_CHECK, &nCheck);
    CheckedVector<ControlGroup<BoundRadio>> radios;
    radios.Resize(3);
    const WORD ids[] = {IDC_RADIO_A, IDC_RADIO_B, IDC_RADIO_C};
    // The radios hold 10, 20 and 30 for the same value; 20 checks the middle one on load, so
    // loaded reads the box as 1 and the radios as 0, 1, 0.
    for (int32_t i = 0; i < 3; ++i) radios[i].m_Desc.Set(ids[i], &nChoice, 10 * (i + 1));

    ScriptedDialog dlg(IDD_EDITS);
    dlg.m_fnInit = [&](ScriptedDialog& d) {
        check.Attach(&d);
        d.AddControl(&check.m_Ctrl);
        for (int32_t i = 0; i < 3; ++i) {
            radios[i].Attach(&d);
            d.AddControl(&radios[i].m_Ctrl);
        }
        d.LoadControls();
    };
    std::vector<LRESULT> loaded;
    dlg.m_fnStep = [&](ScriptedDialog& d) {
        loaded.push_back(SendMessageA(check.m_Ctrl.m_hWnd, BM_GETCHECK, 0, 0));
        for (int32_t i = 0; i < 3; ++i) loaded.push_back(SendMessageA(radios[i].m_Ctrl.m_hWnd, BM_GETCHECK, 0, 0));
        SendMessageA(check.m_Ctrl.m_hWnd, BM_SETCHECK, BST_UNCHECKED, 0);
        SendMessageA(radios[1].m_Ctrl.m_hWnd, BM_SETCHECK, BST_UNCHECKED, 0);
        // With the box unchecked and only the third radio checked, storing gives 0 and 30.
        SendMessageA(radios[2].m_Ctrl.m_hWnd, BM_SETCHECK, BST_CHECKED, 0);
        d.StoreControls();
        EXPECT_EQ(nCheck, 0);
        EXPECT_EQ(nChoice, 30);

        // No button checked: the value stays as it is.
        nChoice = 99;
        // 99 matches no radio, so loading checks none of them.
        d.LoadControls();
        for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(SendMessageA(radios[i].m_Ctrl.m_hWnd, BM_GETCHECK, 0, 0), 0);
        d.StoreControls();
        EXPECT_EQ(nChoice, 99);
        d.End(IDOK);
    };
    EXPECT_EQ(dlg.Run(), IDOK);
    EXPECT_EQ(loaded, (std::vector<LRESULT>{1, 0, 1, 0}));
}

TEST(BoundButtonsTest, SignedAndUnsignedBytesLoadByTheirType)
{
    int8_t cSigned = 1;
    uint8_t cUnsigned = 0;
    ControlGroup<BoundCheckT<int8_t>> a;
    ControlGroup<BoundCheckT<uint8_t>> b;
    // Both bind IDC_CHECK: the signed 1 goes into the box and the unsigned value reads it back as
    // 1.
    a.m_Desc.Set(IDC_CHECK, &cSigned);
    b.m_Desc.Set(IDC_CHECK, &cUnsigned);
    ScriptedDialog dlg(IDD_EDITS);
    dlg.m_fnInit = [&](ScriptedDialog& d) {
        a.Attach(&d);
        b.Attach(&d);
    };
    dlg.m_fnStep = [&](ScriptedDialog& d) {
        a.m_Ctrl.LoadToControl();
        b.m_Ctrl.StoreFromControl();
        EXPECT_EQ(cUnsigned, 1);
        d.End(IDOK);
    };
    EXPECT_EQ(dlg.Run(), IDOK);
}

TEST(BoundControlTest, AttachFindsTheControlAndItsPlaceInTheDialog)
{
    BoundControl found;
    BoundControl missing;
    POINT ptClient = {};
    RECT rcAfter = {};
    ScriptedDialog dlg(IDD_PLAIN);
    dlg.m_fnStep = [&](ScriptedDialog& d) {
        // Attach records the parent, the id and the control's top-left in dialog client
        // coordinates; an id with no control leaves m_hWnd null.
        found.Attach(&d, IDC_NAME);
        missing.Attach(&d, 4321);
        RECT rc = {};
        GetWindowRect(found.m_hWnd, &rc);
        ptClient = POINT{rc.left, rc.top};
        ScreenToClient(d.m_hWnd, &ptClient);
        // SetSize keeps that top-left, which is compared below with rcAfter mapped to client
        // coordinates.
        found.SetSize(77, 33);
        GetWindowRect(found.m_hWnd, &rcAfter);
        MapWindowPoints(nullptr, d.m_hWnd, reinterpret_cast<POINT*>(&rcAfter), 2);
        // On the control that was not found, these calls only have to return.
        missing.SetSize(10, 10);
        missing.Enable(FALSE);
        d.End(IDOK);
    };
    EXPECT_EQ(dlg.Run(), IDOK);
    EXPECT_EQ(found.m_lpParent, &dlg);
    EXPECT_EQ(found.m_wId, IDC_NAME);
    EXPECT_EQ(found.m_nRelX, ptClient.x);
    EXPECT_EQ(found.m_nRelY, ptClient.y);
    EXPECT_EQ(rcAfter.left, ptClient.x);  // resized in place
    EXPECT_EQ(rcAfter.top, ptClient.y);
    EXPECT_EQ(rcAfter.right - rcAfter.left, 77);
    EXPECT_EQ(rcAfter.bottom - rcAfter.top, 33);
    EXPECT_EQ(missing.m_hWnd, nullptr);
    EXPECT_EQ(missing.m_wId, 4321);
}

TEST(BoundControlTest, AssigningTakesTheWindowIdAndTooltipOnly)
{
    BoundEdit a;
    BoundEdit b;
    a.m_hWnd = reinterpret_cast<HWND>(0x1234);
    a.m_wId = 7;
    a.m_strTooltip = "tip";
    a.m_nRelX = 50;
    a.m_nCharsPerLine = 3;
    // Assigning through the BoundControl base copies the handle, id and tooltip, leaves b's
    // position at 0 and keeps its kind as an edit.
    static_cast<BoundControl&>(b) = a;
    EXPECT_EQ(b.m_hWnd, a.m_hWnd);
    EXPECT_EQ(b.m_wId, 7);
    EXPECT_EQ(b.m_strTooltip, "tip");
    EXPECT_EQ(b.m_nRelX, 0);
    EXPECT_EQ(b.m_nKind, CTRL_KIND_EDIT);
    // A copy of a group copies the whole control and its descriptor.
    ControlGroup<BoundEdit> g;
    g.m_Ctrl.m_nRelX = 5;
    g.m_Desc.nMaxLines = 9;
    ControlGroup<BoundEdit> copy = g;
    EXPECT_EQ(copy.m_Ctrl.m_nRelX, 5);
    EXPECT_EQ(copy.m_Desc.nMaxLines, 9);
}

}  // namespace

namespace {

TEST(FindAfterTrimTest, Table)
{
    struct Case {
        std::string strText;
        const char* szFind;
        int32_t nStart;
        int32_t nExpect;
    };
    // FindAfterTrim searches from nStart and gives the offset found or -1; a negative start or one
    // past the end gives -1, an empty search text gives the start itself when it lies within the
    // text (3 in "abc"), and the text is first cut at its first NUL.
    const Case cases[] = {
        {"abcabc", "bc", 0, 1},   {"abcabc", "bc", 2, 4},  {"abcabc", "bc", 5, -1},
        {"abcabc", "x", 0, -1},   {"abcabc", "a", -1, -1}, {"abc", "", 3, 3},
        {"abc", "", 1, 1},        {"abc", "", 4, -1},
        {std::string("ab\0cd", 5), "cd", 0, -1},  // the text after a NUL is cut off
    };
    for (const Case& c : cases) {
        std::string str = c.strText;
        EXPECT_EQ(FindAfterTrim(str, c.szFind, c.nStart), c.nExpect) << c.szFind << " from " << c.nStart;
        // The string is trimmed in place: "ab\0cd" is 5 bytes before the call and 2 bytes after
        // it.
        EXPECT_EQ(str.size(), strlen(c.strText.c_str()));
    }
}

}  // namespace
