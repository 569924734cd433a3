#pragma once
// The report log (always written) and the debug log (written only while switched on).
// Each call opens the file, appends one line and closes it again, so a crash loses
// nothing already logged. Lines end in CR LF (text mode).
#include <windows.h>

// Size of the buffer of the helpers that format once and pass the text on.
const size_t LOG_BUFFER_SIZE = 1024;

int ReportLogCreate(const char* szPath);
int ReportLog(const char* format, ...);
int ReportLogBoth(const char* format, ...);
int ReportLogError(const char* format, ...);
const char* ReportLogPath();
// Stops the report log: later lines are dropped until ReportLogCreate names a file
// again (a program that reads thousands of files in a row and needs only some lines).
void ReportLogStop();

void EcLogSetup(int nSwitch, const char* szPath);
int EcLogEnabled();
int EcLogLine(const char* szText);
int EcLogText(const char* szText);
int EcLog(const char* format, ...);
void EcLogAndClose(HWND hWnd, const char* format, ...);
