#pragma once
// The file path of the Game's command line: the Editor passes a stage path, and a
// path with blanks arrives in quotes.
#include <cstddef>
#include <cstdint>

// Copies the command line into szPath without its quotes and without the blanks
// (spaces, tabs) around it. A line that does not fit leaves szPath empty: a cut
// path could name another file. 1 when szPath holds a path afterwards.
int32_t CommandLineToPath(const char* szCommandLine, char* szPath, size_t nSize);
