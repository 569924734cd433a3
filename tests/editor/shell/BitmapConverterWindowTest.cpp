// The bitmap converter's dialog on its own template, driven by messages from inside
// its modal loop: its texts and enabling, the options stored the moment they
// change (and read back after a restart), the files added by the open dialog and
// by drops, the output folder, and the conversion with its messages.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "datamodel/EditConfig.h"
#include "editor/shell/BitmapConverterIds.h"
#include "editor/shell/BitmapConverterWindow.h"
#include "editor/shell/ProjectLoad.h"
#include "library/core/SerializableRecord.h"
#include "library/draw/BitmapCheck.h"
#include "library/window/FileDialog.h"
#include "library/window/GlobalPalette.h"
#include "tests/editor/shell/ModalStep.h"
#include "tests/support/BitmapForms.h"
#include "tests/support/TestSupport.h"
#include "tests/text/ScreenShot.h"

namespace {

using kstest::MessageBoxLog;
typedef std::vector<std::string> Lines;

// The last row of the converter's file list, which the tests expect even when no file is listed.
const std::string SEPARATOR(64, '-');

typedef kstest::ModalStep<BitmapConverterWindow> Step;

std::string Text(HWND hDlg, int nId)
{
    char sz[1024] = {};
    GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
    return sz;
}

bool Checked(HWND hDlg, int nId)
{
    return IsDlgButtonChecked(hDlg, nId) == BST_CHECKED;
}

bool Enabled(HWND hDlg, int nId)
{
    return IsWindowEnabled(GetDlgItem(hDlg, nId)) != FALSE;
}

// A button pressed as the user presses it (a check box toggles first).
void Press(HWND hDlg, int nId)
{
    SendMessageA(GetDlgItem(hDlg, nId), BM_CLICK, 0, 0);
}

// Reads every row into a fixed 512-byte buffer; the rows compared here are relative or whole paths
// well under that length.
Lines Rows(HWND hDlg)
{
    HWND hList = GetDlgItem(hDlg, IDC_CONV_FILES);
    Lines rows;
    const int n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char sz[512] = {};
        SendMessageA(hList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(sz));
        rows.push_back(sz);
    }
    return rows;
}

// Files dropped on the list as the shell drops them (ANSI paths).
void Drop(HWND hDlg, const Lines& paths)
{
    // The header, each path with its own NUL, and one more byte for the NUL that ends the list;
    // for paths of 10 and 12 characters that is sizeof(DROPFILES) + 1 + 11 + 13. GHND zero-fills
    // the block, so that last NUL is already in place.
    size_t nBytes = sizeof(DROPFILES) + 1;
    for (const std::string& s : paths) nBytes += s.size() + 1;
    HGLOBAL hDrop = GlobalAlloc(GHND, nBytes);
    DROPFILES* lpDrop = static_cast<DROPFILES*>(GlobalLock(hDrop));
    // pFiles is the offset from the block's start to the first path, which follows the header
    // directly; fWide FALSE marks the paths as ANSI.
    lpDrop->pFiles = sizeof(DROPFILES);
    lpDrop->fWide = FALSE;
    char* p = reinterpret_cast<char*>(lpDrop + 1);
    for (const std::string& s : paths) {
        memcpy(p, s.c_str(), s.size() + 1);
        p += s.size() + 1;
    }
    GlobalUnlock(hDrop);
    // The drop goes to the file list itself, not to the dialog.
    SendMessageA(GetDlgItem(hDlg, IDC_CONV_FILES), WM_DROPFILES, reinterpret_cast<WPARAM>(hDrop), 0);
}

std::string Here()
{
    char sz[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, sz);
    return sz;
}

// A drive that is not the current folder's.
std::string OtherDrive()
{
    // Gives "C:" unless the current folder is on drive C, in which case it gives "Z:"; from
    // "D:\work" it gives "C:". Paths built on it cannot be named relative to the current folder.
    return Here()[0] == 'C' || Here()[0] == 'c' ? "Z:" : "C:";
}

// The open dialog's scripted answer: the buffer it returns, and what it was given.
struct OpenAnswer {
    // A multi-file answer is the folder, then each name, separated by NULs; a single file is its
    // whole path alone.
    std::string strResult;  // NUL-separated; empty: cancelled
    std::string strFolder, strTitle;
    size_t nBufferSize = 0;
    int nCalls = 0;
};
OpenAnswer g_Open;

int32_t AnswerOpen(int32_t bSave, const char* szInitialDir, const char* szTitle, char* szFile, size_t nBufferSize)
{
    ++g_Open.nCalls;
    g_Open.strFolder = szInitialDir ? szInitialDir : "";
    g_Open.strTitle = szTitle ? szTitle : "";
    g_Open.nBufferSize = nBufferSize;
    // Save requests, a cancelled answer and an answer without two spare bytes after it all give 0.
    // The two bytes are the room a multi-file list needs for its ending NULs, but only the
    // answer's own bytes are copied.
    if (bSave || g_Open.strResult.empty() || g_Open.strResult.size() + 2 > nBufferSize) return 0;
    memcpy(szFile, g_Open.strResult.data(), g_Open.strResult.size());
    return 1;
}

// The folder browser's scripted answer.
struct FolderAnswer {
    std::string strResult;  // empty: cancelled
    std::string strStart, strTitle;
};
FolderAnswer g_Folder;

int32_t AnswerFolder(HWND, char* szOut, const char* szStart, const char* szTitle)
{
    g_Folder.strStart = szStart;
    g_Folder.strTitle = szTitle;
    // The caller's buffer must hold MAX_PATH bytes; it is zeroed first so that a cancel leaves it
    // an empty string.
    memset(szOut, 0, MAX_PATH);
    if (g_Folder.strResult.empty()) return 0;
    strcpy(szOut, g_Folder.strResult.c_str());
    return 1;
}

// An 8-bit picture and a 24-bit one in the standard forms.
std::vector<uint8_t> Bitmap(const char* szForm, uint16_t nBits)
{
    // Looks the form up by its name in the shared table; an unknown name gives an empty vector.
    for (const kstest::BitmapSpec& s : kstest::BitmapForms())
        if (std::string(s.szName) == szForm) return kstest::BuildBitmap(s, kstest::TestPicture(nBits));
    return {};
}

class BitmapConverterWindowTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // The converter's spin controls need the up-down class registered before the dialog is
        // made.
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
        SetDataVersion(DATA_VERSION, 0);
        // Each test starts from the default options, since the dialog shows and stores them in
        // this shared configuration.
        EditorConfig.SetDefaults();
        // Greys for the conversion palette and greens for the global palette, so the two sources
        // stay distinct.
        for (int32_t i = 0; i < 256; ++i) {
            const uint8_t c = static_cast<uint8_t>(i);
            ConversionPalette[i] = RGBQUAD{c, c, c, 0};
            GlobalPalette.m_Entries[i] = RGBQUAD{0, c, 0, 0};
        }
        // The default output folder "bmp\convert" is made here, so conversions have somewhere to
        // write.
        CreateDirectoryA("bmp", nullptr);
        CreateDirectoryA("bmp\\convert", nullptr);
        MessageBoxLog::Get().Clear();
        // Scripted answers replace the open dialog and the folder browser, so no real dialog
        // blocks the modal loop.
        SetFileDialogAnswer(AnswerOpen);
        BitmapConverterWindow::SetFolderChooser(AnswerFolder);
        // Both answers are globals, so each test starts with cancelled answers and zeroed counts.
        g_Open = OpenAnswer();
        g_Folder = FolderAnswer();
    }
    void TearDown() override
    {
        // Every hook and the armed step are undone, and the options are reset, so no later test
        // inherits them.
        SetFileDialogAnswer(nullptr);
        BitmapConverterWindow::SetFolderChooser(nullptr);
        Step::Clear();
        EditorConfig.SetDefaults();
        TempDirTest::TearDown();
    }

    // Opens the converter and runs the step in it, then closes it by its close box;
    // the dialog's result.
    INT_PTR Run(const std::function<void(HWND)>& fnStep)
    {
        // The step runs inside the converter's modal loop. WM_CLOSE is posted rather than sent, so
        // the dialog closes only after the step has returned and its queued messages are handled.
        Step::Arm([fnStep](HWND hDlg) {
            fnStep(hDlg);
            PostMessageA(hDlg, WM_CLOSE, 0, 0);
        });
        return BitmapConverterWindow::Run(nullptr, nullptr);
    }
};

// What it shows, and a picture of it with two files listed and the line colours on.
TEST_F(BitmapConverterWindowTest, ShowsItsTextsAndTheStoredOptions)
{
    // A stored transparent index that the dialog is expected to show as "9".
    EditorConfig.m_nConvTransparentIndex = 9;
    CreateDirectoryA("in", nullptr);
    // The files hold only the two signature bytes, since only listing them matters here; one has a
    // Japanese name.
    ASSERT_TRUE(kstest::WriteFileBytes("in\\森の背景.bmp", {'B', 'M'}));
    ASSERT_TRUE(kstest::WriteFileBytes("in\\title.bmp", {'B', 'M'}));
    const std::string strHere = Here();
    size_t nColours = 0, nHighlighted = 0;
    std::string strCaption, strHelp, strNote, strTransparent, strFrom, strTo, strFolder;
    bool bUse = false, bLine = true, bOverwrite = true;
    bool bTransparentOn = false, bFromOn = true, bToOn = true, bFolderOn = false;
    Lines rows;
    LRESULT nRange = 0;
    const INT_PTR nResult = Run([&](HWND hDlg) {
        char sz[128] = {};
        GetWindowTextA(hDlg, sz, sizeof sz);
        strCaption = sz;
        strHelp = Text(hDlg, IDC_CONV_HELP);
        strNote = Text(hDlg, IDC_CONV_LINE_NOTE);
        strTransparent = Text(hDlg, IDC_CONV_TRANSPARENT);
        strFrom = Text(hDlg, IDC_CONV_LINE_FROM);
        strTo = Text(hDlg, IDC_CONV_LINE_TO);
        strFolder = Text(hDlg, IDC_CONV_FOLDER);
        bUse = Checked(hDlg, IDC_CONV_USE_TRANSPARENT);
        bLine = Checked(hDlg, IDC_CONV_REPLACE_LINE);
        bOverwrite = Checked(hDlg, IDC_CONV_OVERWRITE);
        bTransparentOn = Enabled(hDlg, IDC_CONV_TRANSPARENT);
        bFromOn = Enabled(hDlg, IDC_CONV_LINE_FROM);
        bToOn = Enabled(hDlg, IDC_CONV_LINE_TO);
        bFolderOn = Enabled(hDlg, IDC_CONV_FOLDER);
        nRange = SendDlgItemMessageA(hDlg, IDC_CONV_LINE_TO_SPIN, UDM_GETRANGE, 0, 0);
        // Read before the drop below, so the list is expected to show the separator alone.
        rows = Rows(hDlg);

        Drop(hDlg, {strHere + "\\in"});
        // Ticks the line colour box for the picture; its unchecked state was read above.
        Press(hDlg, IDC_CONV_REPLACE_LINE);
        texttest::ScreenTurn turn(hDlg);
        texttest::PumpMessages();
        const texttest::ScreenImage image = texttest::CaptureClientArea(hDlg);
        EXPECT_TRUE(texttest::WritePng(std::string(KS_SHOT_DIR) + "\\bitmap_converter.png", image));
        // Distinct pixel values: more than two means the window drew something.
        std::vector<uint32_t> colours(image.pixels);
        std::sort(colours.begin(), colours.end());
        nColours = static_cast<size_t>(std::unique(colours.begin(), colours.end()) - colours.begin());
        // The list draws its rows (the selected one highlighted) after a command.
        const texttest::ScreenImage list = texttest::CaptureClientArea(GetDlgItem(hDlg, IDC_CONV_FILES));
        const COLORREF crHighlight = GetSysColor(COLOR_HIGHLIGHT);
        // COLORREF keeps red in its low byte, so the highlight is rebuilt as red << 16 | green <<
        // 8 | blue to compare with the captured pixel values.
        const uint32_t nHighlight = static_cast<uint32_t>(GetRValue(crHighlight)) << 16 |
                                    static_cast<uint32_t>(GetGValue(crHighlight)) << 8 | GetBValue(crHighlight);
        nHighlighted = static_cast<size_t>(std::count(list.pixels.begin(), list.pixels.end(), nHighlight));
    });
    // A dialog closed by its close box ends with 0.
    EXPECT_EQ(0, nResult);
    EXPECT_EQ("ビットマップ変換ツール", strCaption);
    EXPECT_EQ("任意のビットマップをケストロヴァ4で利用可能なビットマップに変換します。\n（「bmp\\palette2.bmp」の色番号0と"
              "16～207の中の近似色に置き換えます）\n対応ファイルは入出力ともに256色(8bit)のビットマップのみです。（256色→"
              "256色の変換のみ）",
              strHelp);
    EXPECT_EQ("※色番号10～15がケストロヴァ4における線色です。\n\r線色は、オプションモードでカラーが変更されても変化しま"
              "せん。",
              strNote);
    EXPECT_EQ("9", strTransparent);
    EXPECT_EQ("1", strFrom);
    EXPECT_EQ("15", strTo);
    EXPECT_EQ("bmp\\convert", strFolder);
    EXPECT_TRUE(bUse);
    EXPECT_FALSE(bLine);
    EXPECT_FALSE(bOverwrite);
    EXPECT_TRUE(bTransparentOn);
    EXPECT_FALSE(bFromOn);
    EXPECT_FALSE(bToOn);
    EXPECT_TRUE(bFolderOn);
    // UDM_GETRANGE puts the upper limit in the low word and the lower limit in the high word, so
    // the spin runs from 0 to 255.
    EXPECT_EQ(0, HIWORD(nRange));
    EXPECT_EQ(255, LOWORD(nRange));
    EXPECT_EQ(Lines{SEPARATOR}, rows);
    EXPECT_TRUE(MessageBoxLog::Get().Boxes().empty());
    EXPECT_GT(nColours, 2u);  // not a blank window
    EXPECT_GT(nHighlighted, 100u);
}

TEST_F(BitmapConverterWindowTest, EachOptionIsStoredTheMomentItChangesAndSurvivesARestart)
{
    struct Seen {
        int32_t nUse, nLine, nFrom, nTo, nOverwrite;
        std::string strFolder;
        bool bTransparentOn, bLineOn, bFolderOn;
    };
    std::vector<Seen> seen;
    // Reads the stored options, not the controls, at each point, which shows that each change is
    // stored while the dialog is still open.
    auto look = [&](HWND hDlg) {
        seen.push_back({EditorConfig.m_bConvUseTransparent, EditorConfig.m_bConvReplaceLine,
                        EditorConfig.m_nConvLineFrom, EditorConfig.m_nConvLineTo, EditorConfig.m_bConvOverwrite,
                        EditorConfig.m_strConvOutputFolder, Enabled(hDlg, IDC_CONV_TRANSPARENT),
                        Enabled(hDlg, IDC_CONV_LINE_FROM) && Enabled(hDlg, IDC_CONV_LINE_TO),
                        Enabled(hDlg, IDC_CONV_FOLDER)});
    };
    Run([&](HWND hDlg) {
        SetDlgItemTextA(hDlg, IDC_CONV_TRANSPARENT, "200");
        // The box starts ticked, so this press turns transparency off; seen[0] then expects the
        // index edit and the line edits disabled.
        Press(hDlg, IDC_CONV_USE_TRANSPARENT);
        look(hDlg);
        Press(hDlg, IDC_CONV_REPLACE_LINE);
        SetDlgItemTextA(hDlg, IDC_CONV_LINE_FROM, "7");
        // Above the spin's range of 0 to 255.
        SetDlgItemTextA(hDlg, IDC_CONV_LINE_TO, "300");  // held to 255
        look(hDlg);
        SetDlgItemTextA(hDlg, IDC_CONV_FOLDER, "out\\bitmaps");
        Press(hDlg, IDC_CONV_OVERWRITE);
        look(hDlg);
    });
    ASSERT_EQ(3u, seen.size());
    EXPECT_EQ(0, seen[0].nUse);
    EXPECT_FALSE(seen[0].bTransparentOn);
    EXPECT_FALSE(seen[0].bLineOn);
    EXPECT_EQ(1, seen[1].nLine);
    EXPECT_EQ(7, seen[1].nFrom);
    EXPECT_EQ(255, seen[1].nTo);
    EXPECT_TRUE(seen[1].bLineOn);
    EXPECT_TRUE(seen[1].bFolderOn);
    EXPECT_EQ(1, seen[2].nOverwrite);
    EXPECT_EQ("out\\bitmaps", seen[2].strFolder);
    EXPECT_FALSE(seen[2].bFolderOn);  // 1331 ticked: no output folder
    EXPECT_EQ(200, EditorConfig.m_nConvTransparentIndex);

    // The Editor writes its settings when it ends and reads them when it starts.
    CreateDirectoryA("e_data", nullptr);
    // Saving and loading through a file stands in for the Editor's end and restart.
    ASSERT_TRUE(EditorConfig.Save("e_data\\EditConfig.dat"));
    EditorConfig.SetDefaults();
    ASSERT_TRUE(EditorConfig.Load("e_data\\EditConfig.dat"));
    bool bUse = true, bLine = false, bOverwrite = false, bFolderOn = true;
    std::string strTransparent, strFrom, strTo, strFolder;
    Run([&](HWND hDlg) {
        bUse = Checked(hDlg, IDC_CONV_USE_TRANSPARENT);
        bLine = Checked(hDlg, IDC_CONV_REPLACE_LINE);
        bOverwrite = Checked(hDlg, IDC_CONV_OVERWRITE);
        bFolderOn = Enabled(hDlg, IDC_CONV_FOLDER);
        strTransparent = Text(hDlg, IDC_CONV_TRANSPARENT);
        strFrom = Text(hDlg, IDC_CONV_LINE_FROM);
        strTo = Text(hDlg, IDC_CONV_LINE_TO);
        strFolder = Text(hDlg, IDC_CONV_FOLDER);
    });
    EXPECT_FALSE(bUse);
    EXPECT_TRUE(bLine);
    EXPECT_TRUE(bOverwrite);
    EXPECT_FALSE(bFolderOn);
    EXPECT_EQ("200", strTransparent);
    EXPECT_EQ("7", strFrom);
    EXPECT_EQ("255", strTo);
    EXPECT_EQ("out\\bitmaps", strFolder);
}

TEST_F(BitmapConverterWindowTest, DropsTakeBmpFilesAndFoldersThatCanBeNamedRelatively)
{
    CreateDirectoryA("in", nullptr);
    CreateDirectoryA("more", nullptr);
    for (const char* szName : {"A.BMP", "e.bmp", "in\\B.BMP", "in\\c.bmp", "in\\d.txt", "more\\f.bmp", "more\\g.bmp"})
        ASSERT_TRUE(kstest::WriteFileBytes(szName, {'B', 'M'}));
    const std::string strHere = Here();
    Lines rows, full;
    Run([&](HWND hDlg) {
        // The drop holds a root file, a folder, a file on another drive and e.bmp twice. The
        // expected rows are the folder's two bitmaps (not d.txt), e.bmp once and the separator.
        Drop(hDlg, {strHere + "\\A.BMP", strHere + "\\in", OtherDrive() + "\\elsewhere\\x.bmp", strHere + "\\e.bmp",
                    strHere + "\\e.bmp"});
        rows = Rows(hDlg);
        // The list holds at most 1000 files: of two more, one fits.
        BitmapConverterWindow* lpDialog = BitmapConverterWindow::Live();
        while (lpDialog->m_cgFiles.Count() < 999) lpDialog->m_cgFiles.push_back("x");
        // e.bmp is already listed, so only the two files of "more" are new. With 999 entries one
        // of them fits, giving 1000 files plus the separator: 1001 rows.
        Drop(hDlg, {strHere + "\\e.bmp", strHere + "\\more"});
        full = Rows(hDlg);
    });
    ASSERT_EQ(4u, rows.size());
    // The folder's files come in the order the system lists them.
    EXPECT_EQ((Lines{".\\in\\B.BMP", ".\\in\\c.bmp"}), (Lines{std::min(rows[0], rows[1]), std::max(rows[0], rows[1])}));
    EXPECT_EQ(".\\e.bmp", rows[2]);
    EXPECT_EQ(SEPARATOR, rows[3]);
    ASSERT_EQ(1001u, full.size());
    // Row 999 is the one file from "more" that fit.
    EXPECT_NE(std::string::npos, full[999].find(".\\more\\"));
    EXPECT_TRUE(MessageBoxLog::Get().Boxes().empty());
}

// The open dialog's files: each once, relative where they can be, else whole; the
// folder browser's folder: only when it can be named relatively.
TEST_F(BitmapConverterWindowTest, TheDialogsAddFilesAndChooseTheFolder)
{
    CreateDirectoryA("bmp\\convert\\sub", nullptr);
    const std::string strHere = Here();
    const std::string strFar = OtherDrive() + "\\elsewhere\\far.bmp";
    Lines first, second, third, shown;
    Run([&](HWND hDlg) {
        // A multi-file answer: the folder, then two names, all separated by NULs.
        g_Open.strResult = strHere + "\\bmp" + std::string(1, '\0') + "a.bmp" + std::string(1, '\0') + "b.bmp";
        Press(hDlg, IDC_CONV_ADD);
        first = Rows(hDlg);
        g_Open.strResult = strHere + "\\bmp\\b.bmp";  // one file: the full path alone
        Press(hDlg, IDC_CONV_ADD);
        // A file on the other drive, which cannot be named relatively and is expected whole.
        g_Open.strResult = strFar;
        Press(hDlg, IDC_CONV_ADD);
        second = Rows(hDlg);
        g_Open.strResult.clear();  // cancelled
        Press(hDlg, IDC_CONV_ADD);
        third = Rows(hDlg);
        Press(hDlg, IDC_CONV_CLEAR);
        // After clearing, only the separator remains: one row.
        first.push_back(std::to_string(Rows(hDlg).size()));

        g_Folder.strResult = strHere + "\\bmp\\convert\\sub";
        Press(hDlg, IDC_CONV_BROWSE);
        shown.push_back(Text(hDlg, IDC_CONV_FOLDER));
        g_Folder.strResult = OtherDrive() + "\\elsewhere";
        Press(hDlg, IDC_CONV_BROWSE);
        shown.push_back(Text(hDlg, IDC_CONV_FOLDER));
        g_Folder.strResult.clear();
        Press(hDlg, IDC_CONV_BROWSE);
        shown.push_back(Text(hDlg, IDC_CONV_FOLDER));
    });
    // The open dialog starts in "bmp\" with this title and a 260000-byte buffer, in each of its
    // four calls, the cancelled one included.
    EXPECT_EQ("bmp\\", g_Open.strFolder);
    EXPECT_EQ("bmpの選択", g_Open.strTitle);
    EXPECT_EQ(260000u, g_Open.nBufferSize);
    EXPECT_EQ(4, g_Open.nCalls);
    // The second add of b.bmp adds nothing, since the file is already listed.
    EXPECT_EQ((Lines{".\\bmp\\a.bmp", ".\\bmp\\b.bmp", SEPARATOR, "1"}), first);
    EXPECT_EQ((Lines{".\\bmp\\a.bmp", ".\\bmp\\b.bmp", strFar, SEPARATOR}), second);
    EXPECT_EQ(second, third);
    EXPECT_EQ("bmp\\convert\\", g_Folder.strStart);
    EXPECT_EQ("出力先のパス指定", g_Folder.strTitle);
    // A folder on the other drive and a cancelled browse both leave the chosen folder and the
    // stored option unchanged.
    EXPECT_EQ((Lines{".\\bmp\\convert\\sub", ".\\bmp\\convert\\sub", ".\\bmp\\convert\\sub"}), shown);
    EXPECT_EQ(".\\bmp\\convert\\sub", EditorConfig.m_strConvOutputFolder);
}

// The logged message boxes as text and caption pairs, in the order they were shown.
std::vector<std::pair<std::string, std::string>> Boxes()
{
    std::vector<std::pair<std::string, std::string>> boxes;
    for (const kstest::ShownBox& b : MessageBoxLog::Get().Boxes()) boxes.push_back({b.text, b.caption});
    return boxes;
}

// Nothing without files; with files, each converted into the output folder, a
// failure named and the rest going on; a folder that cannot be written to (every file
// fails: no completion box); then over the inputs.
TEST_F(BitmapConverterWindowTest, ConvertingNeedsFilesAndGoesOnPastTheOnesThatFail)
{
    const std::vector<uint8_t> good = Bitmap("8-bit", 8);
    ASSERT_TRUE(kstest::WriteFileBytes("bmp\\good.bmp", good));
    ASSERT_TRUE(kstest::WriteFileBytes("bmp\\deep.bmp", Bitmap("24-bit", 24)));
    const std::string strHere = Here();
    std::vector<std::pair<std::string, std::string>> emptyBoxes;
    std::vector<uint8_t> converted, inputAfter;
    bool deepWritten = true;
    int32_t nBusyAfter = -1;
    Run([&](HWND hDlg) {
        // With nothing listed, the press shows no box.
        Press(hDlg, IDC_CONV_CONVERT);  // nothing listed: nothing happens
        emptyBoxes = Boxes();
        const char z = '\0';
        // Three files in list order: a 24-bit one, a good 8-bit one and one that does not exist.
        g_Open.strResult = strHere + "\\bmp" + z + "deep.bmp" + z + "good.bmp" + z + "gone.bmp";
        Press(hDlg, IDC_CONV_ADD);
        Press(hDlg, IDC_CONV_CONVERT);
        // The busy flag is expected back at 0 once the conversion returns.
        nBusyAfter = BitmapConverterWindow::Live()->m_bBusy;
        converted = kstest::ReadFileBytes("bmp\\convert\\good.bmp");
        inputAfter = kstest::ReadFileBytes("bmp\\good.bmp");
        deepWritten = kstest::FileExists("bmp\\convert\\deep.bmp");
        // The copy goes, so the last press below can be shown to write over the input and not into
        // the folder.
        DeleteFileA("bmp\\convert\\good.bmp");

        // A folder that does not exist: good.bmp fails to open there, the other two fail as
        // before, and no completion box follows, since nothing was converted.
        SetDlgItemTextA(hDlg, IDC_CONV_FOLDER, "nowhere");
        Press(hDlg, IDC_CONV_CONVERT);
        // With overwrite on, the folder is not used and good.bmp is written over itself.
        Press(hDlg, IDC_CONV_OVERWRITE);
        Press(hDlg, IDC_CONV_CONVERT);
    });
    EXPECT_TRUE(emptyBoxes.empty());
    EXPECT_EQ(0, nBusyAfter);
    const std::string strDeep = ".\\bmp\\deep.bmp は256色ではありません！";
    const std::string strGone = ".\\bmp\\gone.bmp のロードに失敗！";
    // Each press reports its files in list order (deep, good, gone) and ends with the completion
    // box only when a file was converted.
    const std::vector<std::pair<std::string, std::string>> want = {
        {strDeep, "エラー"}, {strGone, "エラー"}, {"変換完了", "変換完了！"},
        {strDeep, "エラー"}, {"nowhere\\good.bmp のオープンに失敗！", "エラー"}, {strGone, "エラー"},
        {strDeep, "エラー"}, {strGone, "エラー"}, {"変換完了", "変換完了！"}};
    EXPECT_EQ(want, Boxes());
    EXPECT_EQ(good, inputAfter);
    EXPECT_FALSE(deepWritten);
    // More than the 1078 bytes of header and 256-entry colour table.
    ASSERT_GT(converted.size(), 1078u);
    EXPECT_EQ(std::vector<uint8_t>(converted.begin(), converted.begin() + 2), (std::vector<uint8_t>{'B', 'M'}));
    // The last press wrote over the input, as the first had written the copy.
    EXPECT_EQ(converted, kstest::ReadFileBytes("bmp\\good.bmp"));
    EXPECT_FALSE(kstest::FileExists("bmp\\convert\\good.bmp"));
    BITMAPFORM form;
    EXPECT_EQ(BITMAP_OK, CheckBitmapFile("bmp\\good.bmp", &form));
    EXPECT_EQ(1078u, form.nOffset);
}

// A 24-bit bitmap alone: its one error box, and no "変換完了", since nothing was
// converted; the list keeps the file.
TEST_F(BitmapConverterWindowTest, NothingConvertedGivesTheErrorBoxAlone)
{
    ASSERT_TRUE(kstest::WriteFileBytes("bmp\\deep.bmp", Bitmap("24-bit", 24)));
    const std::string strHere = Here();
    int32_t nListed = 0;
    Run([&](HWND hDlg) {
        const char z = '\0';
        g_Open.strResult = strHere + "\\bmp" + z + "deep.bmp";
        Press(hDlg, IDC_CONV_ADD);
        Press(hDlg, IDC_CONV_CONVERT);
        nListed = BitmapConverterWindow::Live()->m_cgFiles.Count();
    });
    const std::vector<std::pair<std::string, std::string>> want = {
        {".\\bmp\\deep.bmp は256色ではありません！", "エラー"}};
    EXPECT_EQ(want, Boxes());
    // The file that failed stays in the list.
    EXPECT_EQ(1, nListed);
    EXPECT_FALSE(kstest::FileExists("bmp\\convert\\deep.bmp"));
}

TEST(ConverterOutputPath, JoinsTheFolderAndTheFileName)
{
    struct Case {
        const char* szInput;
        int32_t bOverwrite;
        const char* szFolder;
        const char* szExpected;
    };
    // The file name after the last separator is joined to the folder with one backslash, none
    // added when the folder ends in one or is empty. With overwrite on, the input path comes back
    // as given.
    const Case cases[] = {
        {"bmp\\chara\\hero.bmp", 0, "bmp\\convert", "bmp\\convert\\hero.bmp"},
        {"hero.bmp", 0, "bmp\\convert", "bmp\\convert\\hero.bmp"},  // one separator, always
        {".\\bmp\\hero.bmp", 0, "out\\", "out\\hero.bmp"},
        {"bmp\\hero.bmp", 0, "", "hero.bmp"},
        {"bmp\\hero.bmp", 1, "bmp\\convert", "bmp\\hero.bmp"},
        {"bmp\\表\\ソ.bmp", 0, "表", "表\\ソ.bmp"},  // trail bytes 0x5C are no separators
        {"C:\\pictures\\a.bmp", 0, "C:\\", "C:\\a.bmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.szExpected, ConverterOutputPath(c.szInput, c.bOverwrite, c.szFolder)) << c.szInput;
}

}  // namespace
