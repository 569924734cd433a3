#pragma once
// The Game's start-up (after the window exists, before the game thread starts) and
// its shut-down (after the message loop, also after a failed start-up).
#include <windows.h>

#include <cstdint>

// True when the game can start; a failure has shown its own message.
bool GameInit(const char* szCommandLine, int32_t nShowCmd);
void UnInitGame();
// The screen's part of the shut-down: the fonts, their digit strips and the drawing
// layer.
void ReleaseScreen();

// The project as the Game plays it, read from data\ of the current folder and never
// written back: the databases with their effect copies and tables, and the System
// record; then the world map and the common palette. False when a file cannot be
// read (the report log names it).
bool LoadProjectForPlay();
bool LoadWorldAndPalette();
// Whether the flow lists read from now on lose their test-play-only flows: they do
// unless the Game runs a test play started from the Editor or the System record
// keeps those flows in every play (LoadProjectForPlay calls it once the System
// record is read, before any flow list).
void ChooseTestPlayOnlyRemoval();

// The palette of the palette bitmap (bmp\plt\Palette.bmp) and the transparent
// colour: the bitmap's top-left pixel for 8-bit bitmaps, else the System record's
// colour (which 16-bit colour matches 24-bit bitmaps against when they are
// loaded). Direct3D and 8-bit DirectDraw need the bitmap: there a failure ends the
// start (false, its report line written). DirectDraw at 16 or 32 bits takes them
// from the bitmap when it can and otherwise starts with the defaults.
bool PaletteBitmapRequired();
bool LoadPaletteAndTransparency(bool bRequired);

// The folders the Game makes at start-up, in order, and their creation (folders
// that exist already are fine; a folder that cannot be made is not an error here).
const int32_t GAME_FOLDER_COUNT = 22;
extern const char* const GameFolders[GAME_FOLDER_COUNT];
void CreateGameFolders();

// The devices that take long to make under Wine, made ready on threads of their
// own while the start goes on (at the top of WinMain): the graphics object of the
// back end the start will most likely take, the sound device, and the joystick
// driver.
void PrepareStartupDevices();
// That back end (DDBACKEND_DIRECT3D or DDBACKEND_DIRECTDRAW), guessed from
// System.ini in the current folder read with the keys of a new project, before the
// project is read (its own keys decide later); a wrong guess costs only time.
int32_t ExpectedBackEnd();

// The four fonts from their table in the System record's face, and a digit strip
// of each (ten cells by one line). Needs the drawing layer. False on a failure.
bool CreateGameFonts();
