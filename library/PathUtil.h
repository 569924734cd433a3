#pragma once
// Path helpers working in place on the callers' 260-byte (MAX_PATH) buffers.

// An absolute path is left alone (1). A relative one is expanded against the
// current folder and copied back; 0 (buffer unchanged) when that fails or the
// result does not fit the 260-byte buffer.
int MakeFullPath(char* szPath);

// Copies szSrc to szDest (a 260-byte buffer) and replaces what follows its last '.'
// with szNewExt, or cuts the copy at that dot when szNewExt is null. 1; 0 when the
// path has no dot (the copy then stays whole).
int ReplaceExtension(char* szDest, const char* szSrc, const char* szNewExt);

// The characters after the last '.' of the path, into szDest (260 bytes). 0 and
// nothing written when the path has no dot.
int GetExtension(char* szDest, const char* szPath);
