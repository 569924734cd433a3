#pragma once
// Path helpers working in place on the callers' 260-byte (MAX_PATH) buffers. Paths
// are Shift-JIS: a trail byte 0x5C ("表", "ソ") is part of its character and never
// a separator.
#include <cstdint>
#include <string>
#include <vector>

#include "library/core/StringEx.h"

// The project folder: the folder a program started in, taken once at start-up.
// Every path the programs open while running (music, sounds, pictures, stages,
// replays, records, logs) is resolved against it, so that a file dialog, which moves
// the process's current folder while the user browses, breaks nothing. Until it is
// set (tests, tools) paths are used as given.
// Takes the current folder as the project folder; false when it cannot be read.
bool SetProjectFolderFromCurrent();
// Sets the project folder (a folder path, with or without its last backslash); null
// or empty forgets it.
void SetProjectFolder(const char* szFolder);
// The project folder with its last backslash, or "" while none is set.
const char* ProjectFolder();
// szPath resolved against the project folder into szOut (nOut bytes): a relative
// path is joined to the folder; an absolute path (a drive or a leading backslash),
// and any path while no folder is set, is copied as given. False, with the path as
// given in szOut, when the joined path would not fit.
bool ResolveProjectPath(char* szOut, size_t nOut, const char* szPath);
// The same as a string (no length limit of its own).
std::string ProjectPath(const char* szPath);

// A relative path is left alone (1). An absolute one is made relative to the
// project folder (the current folder while none is set) and copied back; 0 (buffer unchanged) when the current folder
// cannot be read or no relative path leads there (another drive).
int MakeRelativePath(char* szPath);
// The same on a string. A string too long for a 260-byte path is left unchanged (0).
int MakeRelativePathString(std::string& strPath);

// An absolute path is left alone (1). A relative one is expanded against the
// project folder (the current folder while none is set) and copied back; 0 (buffer unchanged) when that fails or the
// result does not fit the 260-byte buffer.
int MakeFullPath(char* szPath);

// Removes everything up to and including the last backslash separator. A path
// without a separator is left alone.
void StripDirectory(char* szPath);

// Copies szSrc to szDest (a 260-byte buffer) and replaces what follows its last '.'
// with szNewExt, or cuts the copy at that dot when szNewExt is null. 1; 0 when the
// path has no dot (the copy then stays whole).
int ReplaceExtension(char* szDest, const char* szSrc, const char* szNewExt);

// The characters after the last '.' of the path, into szDest (260 bytes). 0 and
// nothing written when the path has no dot.
int GetExtension(char* szDest, const char* szPath);

// Copies szSrc to szDest (260 bytes) and inserts "_" and the two digits before its
// extension: "x.bmp" with 1 and 2 becomes "x_12.bmp". 0 when the source has no
// extension or the result would not fit (szDest then holds the plain copy).
int InsertNumberSuffix(char* szDest, const char* szSrc, int32_t nDigitA, int32_t nDigitB);

// The newest file of a numbered family: the path with its extension replaced by
// szExt, followed by "_" and three digits, tried from _999 down to _000. The first
// name that exists (file or folder) goes to szResult (260 bytes) and the result is
// 1; 0 (szResult unchanged) when none exists.
int FindLatestNumberedFile(char* szResult, const char* szPath, const char* szExt);
// The same with strings; strResult changes only when a file was found.
int FindLatestNumberedFileString(std::string& strResult, const std::string& strPath, const char* szExt);

// The string becomes the path without its directory part (StripDirectory on a
// 260-byte copy).
void StripDirectoryString(StringEx& strPath);

// Removes the last '.' of the path and everything after it, in place; the last dot
// is searched over the whole path, folders included. 0 (path unchanged) when the
// path has no dot.
int RemoveExtension(char* szPath);
// RemoveExtension on a 260-byte copy; 1 and the string takes the result, or 0 with
// the string unchanged (no dot, or a path too long for the buffer).
int RemoveExtensionString(StringEx& strPath);
// 1 when the text after the last '.' of the path equals szExt exactly (case-
// sensitive: "BMP" is not "bmp"); 0 otherwise and when there is no dot.
int HasExtension(const char* szPath, const char* szExt);

// Appends "folder\name" for every entry of the folder that matches "*.ext", in the
// order the system lists them (folders whose names match included); out is not
// cleared first. 0 (out unchanged) when nothing matches, the folder does not exist
// or the pattern does not fit a 260-byte path.
int ListFilesWithExtension(std::vector<StringEx>& out, const char* szFolder, const char* szExt);
