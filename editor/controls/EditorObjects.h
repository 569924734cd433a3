#pragma once
// The Editor's long-lived library objects. They are defined in one file, in this
// order, so that they are built in it and destroyed in reverse: the music player
// goes first of all, and the window group outlives every window that names it.
#include "library/core/AnimePattern.h"
#include "library/core/MenuCursor.h"
#include "library/sound/BgmManager.h"
#include "library/sound/MciPlayer.h"
#include "library/window/WindowGroup.h"

// The cursor levels of the stage editor and the world-map editor.
extern MenuCursor EditCursor;
// The group of the Editor's windows and dialogs; its message loop offers every
// message to it first.
extern WindowGroup EditorWindowGroup;
// The animation preview of the database window's anime and anime-set pages.
extern AnimePattern AnimePreviewPattern;
// The music of the Editor's previews: one channel and one track, set to the chosen
// file before each preview. Uninitialised until the start-up's Init.
extern BgmManager EditorBgm;
extern BgmManager::OggPath EditorOggTracks[1];
extern BgmManager::MidiPath EditorMidiTracks[1];

// The sound effects' preview: WAV files played through MCI on one slot (opened at
// start-up on "wave\free.wav").
extern MciPlayer SoundPreview;

// Starts the music player on its one channel and one track (the result is not
// needed: without the Ogg library the Editor goes on without music).
void InitEditorBgm();
// The file played on the music's one track and channel, looping, from its start even
// when it plays already. False when its kind is unknown or it cannot be played.
bool PlayBgmPreview(const char* szPath);
