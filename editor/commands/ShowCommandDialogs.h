#pragma once
// The dialogs of the graphic, animation, effect, picture, screen colour and background
// commands (character kinds 25 to 33, item kinds 10 to 18): each runs on the generic
// command dialog with its row of ShowCommandDefs.cpp; the graphic change and the screen
// colour keep a picture of their own (the graphic as the stage draws it, the colour of
// the bars) and get a subclass here.
#include <windows.h>

#include <cstdint>

#include "datamodel/cEdChara.h"
#include "editor/commands/CommandDialog.h"
#include "library/window/BitmapControl.h"

// A command dialog with a 32 x 32 picture of its own: filled black and drawn by the
// dialog once it is initialised, after every handled message and when asked.
class PictureCommandDialog : public CommandDialog {
public:
    using CommandDialog::CommandDialog;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override { Redraw(); }
    void Redraw();
    BitmapControl& Picture() { return m_Picture.m_Ctrl; }

protected:
    virtual WORD PictureId() const = 0;
    // Draws over the black picture.
    virtual void DrawPicture(GdiSurface& surface) = 0;
    void AttachOwnControls() override;

private:
    ControlGroup<BitmapControl> m_Picture;
};

class GraphicChangeCommandDialog : public PictureCommandDialog {
public:
    using PictureCommandDialog::PictureCommandDialog;

    // The graphic of the kind, number and offset the controls show, drawn at the
    // picture's top-left corner as the stage draws it.
    void DrawPreview() { Redraw(); }

protected:
    WORD PictureId() const override;
    void DrawPicture(GdiSurface& surface) override;
};

class ScreenColorCommandDialog : public PictureCommandDialog {
public:
    using PictureCommandDialog::PictureCommandDialog;

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The colour of the red, green and blue bars (the strength bar plays no part).
    void DrawSwatch() { Redraw(); }

protected:
    WORD PictureId() const override;
    void DrawPicture(GdiSurface& surface) override;
};

using AnimeSetChangeCommandDialog = CommandDialog;
using AnimeRunCommandDialog = CommandDialog;
using EffectRunCommandDialog = CommandDialog;
using CharaEffectRunCommandDialog = CommandDialog;
using ScreenEffectRunCommandDialog = CommandDialog;
using PictureShowCommandDialog = CommandDialog;
using BackgroundChangeCommandDialog = CommandDialog;

// The character the graphic change previews: a default one with the graphic kind,
// number and offset, facing left, with no state, animation set or mark that would
// move or cover its pattern.
cEdChara GraphicPreviewChara(int32_t nKind, int32_t nNumber, int32_t nOffset);

