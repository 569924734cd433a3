#pragma once
// Loading of a project's records at the Editor's start: the names of the common
// variables, the databases, the system data, the common palette, the project
// options, the world map and the default stage file.
#include <cstdint>

// Each record is read from data; when that file is missing, from its template under
// default; when that is missing too, the record takes its defaults. What did not
// come from data is written there at once. When data has no default stage, the
// newest one of default is copied there under its own version digits.
//
// A file that exists but cannot be read (damaged, or not a file) is never replaced:
// the load stops at once, writes nothing more, names the file ("%s が読み込めません！")
// and returns 0; the caller must not go on with the project. 1 otherwise.
int32_t LoadProjectRecords();

// The default stage step alone: when data\stg4 has no numbered default stage, the
// newest of default\stg4 is copied there (data\stg4 made first), never over an
// existing file. 1 when data has one afterwards.
int32_t CopyDefaultStage();
