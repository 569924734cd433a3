#pragma once
// VoxPlayer: the binding of the Ogg Vorbis player library Vox.dll. It loads the
// library, keeps one player object per music channel and remembers which of them
// is playing.
#include <windows.h>

#include <cstdint>

#include "vox/Vox.h"

class VoxPlayer {
public:
    VoxPlayer();
    ~VoxPlayer();
    VoxPlayer(const VoxPlayer&) = delete;
    VoxPlayer& operator=(const VoxPlayer&) = delete;

    // Loads Vox.dll from the program's own folder and finds CreateVox. 1 when the
    // library is usable; 0 after the error box "oggの初期化に失敗！".
    int32_t Init();
    // Destroys any earlier players and creates n new ones. A player that cannot be
    // created is a lack of memory (OutOfMemoryExit); its slot stays empty.
    void CreatePlayers(int32_t n);
    // Stops the playing player, then opens the file on player nIndex and plays it,
    // endlessly when bLoop is non-zero, else once. 1 when the file plays.
    int32_t Play(int32_t nIndex, const char* szPath, int32_t bLoop);
    // Stops the playing player, if any.
    void Stop();
    // Destroys every player and frees the library.
    void Release();

    int32_t Count() const { return m_nCount; }
    int32_t PlayingIndex() const { return m_nPlaying; }
    VoxObject* Player(int32_t nIndex) const;
    bool IsLibraryLoaded() const { return m_hModule != nullptr; }

private:
    void DestroyPlayers();

    VoxObject** m_lplpPlayers;
    int32_t m_nCount;
    int32_t m_nPlaying;
    HMODULE m_hModule;
    CreateVoxProc m_pfnCreateVox;
};

// Replaces the library for players created from now on: with a function set, Init
// takes it in place of loading Vox.dll. Null restores the library. Returns the
// previous function.
CreateVoxProc SetVoxFactory(CreateVoxProc pfnCreate);
