#include "editor/shell/WorldMapSettingsDialog.h"

#include <cstdio>

#include "editor/controls/PaletteColour.h"
#include "editor/controls/StandardSurfaces.h"
#include "editor/controls/ValueEditCtrl.h"
#include "editor/dataeditors/FilePage.h"
#include "editor/shell/WorldMapIds.h"

namespace {
const int32_t PREVIEW_SIZE = 32;
const FileChoice BACK_IMAGE_CHOICE = {"bmp\\", "背景画像の選択", BitmapFileFilter, "bmp"};

// The background bitmap's definition under another file name.
BitmapFileDef BackImageDef(const char* szName)
{
    BitmapFileDef def = StandardBitmapTable[STANDARD_WORLD_BACK];
    snprintf(def.szName, sizeof def.szName, "%s", szName);
    return def;
}
}  // namespace

WorldMapSettingsDialog::WorldMapSettingsDialog(WindowBase* lpOwner, WindowGroup* lpGroup, WorldMapData& map)
    : FieldDialog(IDD_WORLD_MAP_SETTINGS, lpOwner, 1, lpGroup, lpOwner, TRUE), m_Map(map)
{
    m_Locals.m_nWidth = map.m_nWidth;
    m_Locals.m_nHeight = map.m_nHeight;
    m_cgPreview.m_Desc.Set(IDC_WORLD_BACK_PREVIEW, PREVIEW_SIZE, PREVIEW_SIZE);
}

INT_PTR WorldMapSettingsDialog::Run(WindowBase* lpOwner, WindowGroup* lpGroup, WorldMapData& map, int32_t nFlags)
{
    WorldMapSettingsDialog dlg(lpOwner, lpGroup, map);
    return dlg.DoModal(nFlags);
}

void WorldMapSettingsDialog::BindFields()
{
    m_Fields.Bind(WorldMapSettingsFields, &m_Map, &m_Locals);
}

void WorldMapSettingsDialog::AttachOwnControls()
{
    AttachOne(&m_cgPreview);
}

void WorldMapSettingsDialog::OnOwnCommand(WPARAM wParam, LPARAM)
{
    if (!m_bInitialised || !HasWindow()) return;
    const WORD wId = LOWORD(wParam);
    const WORD wCode = HIWORD(wParam);
    if (wId == IDC_WORLD_BACK_BROWSE && wCode == BN_CLICKED) {
        // A file on another drive is not taken: the edit keeps its text.
        ChooseFileInto(*this, m_Fields, IDC_WORLD_BACK_IMAGE, BACK_IMAGE_CHOICE);
    } else if (wId == IDC_WORLD_BACK_COLOUR && wCode == EN_CHANGE) {
        DrawColourPreview();
    }
}

int32_t WorldMapSettingsDialog::TypedColour()
{
    auto* lpColour = m_Fields.FindAs<ValueEditCtrl<int32_t>>(IDC_WORLD_BACK_COLOUR);
    return lpColour ? lpColour->ReadValue() : m_Map.m_nBackColour;
}

void WorldMapSettingsDialog::DrawColourPreview()
{
    if (!m_bInitialised || !HasWindow()) return;
    GdiSurface& surface = m_cgPreview.m_Ctrl.m_Surface;
    if (!surface.m_hDC) return;
    // The typed number may be anything while the user types.
    surface.FillRgb(PaletteColourEntry(TypedColour()));
    const GdiSurface& shown = m_cgPreview.m_Ctrl.m_WindowSurface;
    if (shown.m_hDC) BitBlt(shown.m_hDC, 0, 0, surface.m_nWidth, surface.m_nHeight, surface.m_hDC, 0, 0, SRCCOPY);
}

// Only a picture that will be shown must load: with "背景画像を使用する" unticked
// the name is kept for later and the size, colour and start cell are stored.
bool WorldMapSettingsDialog::CanStore()
{
    if (IsDlgButtonChecked(m_hWnd, IDC_WORLD_BACK_IMAGE_ON) != BST_CHECKED) return true;
    char szName[MAX_PATH] = {};
    GetDlgItemTextA(m_hWnd, IDC_WORLD_BACK_IMAGE, szName, sizeof szName);
    if (!szName[0]) return true;
    // The picture is tried on a surface of its own: a file that fails leaves the
    // loaded picture and the map as they are (the loader said why).
    GdiSurface probe;
    return probe.LoadBitmapFile(BackImageDef(szName)) != 0;
}

void WorldMapSettingsDialog::AfterStore()
{
    m_Map.SetSize(m_Locals.m_nWidth, m_Locals.m_nHeight);
    // An unused picture is loaded when it is used: at an OK with the box ticked (the
    // name then checked as above), or at the next start.
    if (m_Map.m_bBackImage && !m_Map.m_strBackImage.empty()) {
        BitmapFileDef& def = StandardBitmapTable[STANDARD_WORLD_BACK];
        def = BackImageDef(m_Map.m_strBackImage.c_str());
        StandardSurfaces[STANDARD_WORLD_BACK].LoadBitmapFile(def);
    }
    if (m_hOwnerWnd && IsWindow(m_hOwnerWnd)) {
        RECT rc = {};
        ::GetClientRect(m_hOwnerWnd, &rc);
        SendMessageA(m_hOwnerWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
    }
}
