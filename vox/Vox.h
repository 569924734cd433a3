/* Vox.dll: an Ogg Vorbis music player library. CreateVox makes one player object; the
   object is used through its table of ten operations, each called with the object as
   its first argument. A player streams one file at a time to the sound device from a
   thread of its own; the device is opened on the first play, so creating a player
   never needs one. */
#ifndef KS_VOX_H
#define KS_VOX_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Loop count of an endless loop; 0 plays once, n plays n + 1 times. */
#define VOX_LOOP_ENDLESS 0x7FFFFFFF

typedef struct VoxObject VoxObject;

typedef struct VoxVtbl {
    /* 0: opens an Ogg Vorbis file (closing the current one); 1 on success. */
    int32_t(__stdcall* Open)(VoxObject* lpVox, const char* szPath);
    /* 1: starts playing the open file from where it stands; 1 when output runs. */
    int32_t(__stdcall* Play)(VoxObject* lpVox);
    /* 2: stops output and rewinds the file. */
    int32_t(__stdcall* Stop)(VoxObject* lpVox);
    /* 3: stops and closes the current file. */
    int32_t(__stdcall* Close)(VoxObject* lpVox);
    /* 4: sets how many times the file is played again after its first time. */
    int32_t(__stdcall* SetLoop)(VoxObject* lpVox, int32_t nCount);
    /* 5: 1 while output runs. */
    int32_t(__stdcall* IsPlaying)(VoxObject* lpVox);
    /* 6: volume in percent (0 to 100, clamped); returns the volume set. */
    int32_t(__stdcall* SetVolume)(VoxObject* lpVox, int32_t nPercent);
    /* 7: sample frames the device has played since the last Play. */
    int32_t(__stdcall* GetPlayedFrames)(VoxObject* lpVox);
    /* 8: times the file has started again since the last Play. */
    int32_t(__stdcall* GetLoopsDone)(VoxObject* lpVox);
    /* 9: stops, closes and frees the object (its thread is ended first). */
    void(__stdcall* Destroy)(VoxObject* lpVox);
} VoxVtbl;

struct VoxObject {
    const VoxVtbl* lpVtbl;
};

/* The export: a new player, or null when memory is short. */
typedef VoxObject* (*CreateVoxProc)(void);
#define VOX_LIBRARY_NAME "Vox.dll"
#define VOX_CREATE_EXPORT "CreateVox"

#ifdef __cplusplus
}
#endif

#endif
