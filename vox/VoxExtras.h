/* Further exports of Vox.dll beside CreateVox. A program that only plays music needs
   none of them; each is looked up by name and may be missing from an older library.
   - VoxSetReport: Vox.dll hands every line of its report (a file it refuses, a stream
     that fails while it decodes) to the function given; the programs write the line
     to their report log. Null drops the lines (the start state). The function may be
     called from a player's own thread.
   - VoxDecodeAll: decodes the open file of a player from its beginning to its end
     into memory, without the sound device, as playing it once would; the file stands
     at its beginning again afterwards. The result is the frames decoded, or -1 when
     the stream failed (reported) or no file is open. */
#ifndef KS_VOX_EXTRAS_H
#define KS_VOX_EXTRAS_H

#include <stdint.h>

#include "vox/Vox.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef void(__stdcall* VoxReportProc)(const char* szLine);
typedef void (*VoxSetReportProc)(VoxReportProc pfnReport);
typedef int32_t (*VoxDecodeAllProc)(VoxObject* lpVox);
#define VOX_SET_REPORT_EXPORT "VoxSetReport"
#define VOX_DECODE_ALL_EXPORT "VoxDecodeAll"

/* Bounds of the streams a player opens: outside them the file is refused. */
#define VOX_MIN_RATE 1000
#define VOX_MAX_RATE 192000
#define VOX_MAX_CHANNELS 2

#ifdef __cplusplus
}
#endif

#endif
