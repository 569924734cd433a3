#include "editor/controls/EditorObjects.h"

// The track tables are the player's writable text: SetTrack overwrites them.
BgmManager::OggPath EditorOggTracks[1] = {"bgm\\Free.ogg"};
BgmManager::MidiPath EditorMidiTracks[1] = {"bgm\\Free.mid"};

MenuCursor EditCursor;
WindowGroup EditorWindowGroup;
AnimePattern AnimePreviewPattern;
MciPlayer SoundPreview = {};
// Last, so destroyed first: its Release runs before anything it could use goes.
BgmManager EditorBgm;

void InitEditorBgm()
{
    EditorBgm.Init(1, EditorOggTracks, EditorMidiTracks, 1);
}

bool PlayBgmPreview(const char* szPath)
{
    if (!EditorBgm.SetTrack(0, szPath)) return false;
    return EditorBgm.Play(0, 0, 1, 0, 1) != 0;
}
