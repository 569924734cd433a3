#pragma once
// Path helpers working in place on the callers' 260-byte (MAX_PATH) buffers.

// An absolute path is left alone (1). A relative one is expanded against the
// current folder and copied back; 0 (buffer unchanged) when that fails or the
// result does not fit the 260-byte buffer.
int MakeFullPath(char* szPath);
