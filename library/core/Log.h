#pragma once
// The report log (always written) and the debug log (written only while switched on).
// Each call opens the file, appends one line and closes it again, so a crash loses
// nothing already logged. Lines end in CR LF (text mode). Any thread may write.
//
// A slow part of the report (the processor clock, the display devices) may be made
// on a thread of its own: it reserves its place first, and the lines written after
// it wait in memory until its text fills the place, so the report keeps its order.
#include <windows.h>

#include <cstdint>

// Size of the buffer of the helpers that format once and pass the text on.
const size_t LOG_BUFFER_SIZE = 1024;

int ReportLogCreate(const char* szPath);
int ReportLog(const char* format, ...);
int ReportLogBoth(const char* format, ...);
int ReportLogError(const char* format, ...);
const char* ReportLogPath();
// Text of whole lines (each ending in "\n") appended as it is; 0 without a report.
int ReportLogText(const char* szText);
// A place for text that comes later; its number (0 without a report).
int32_t ReportLogReserve();
// The text of a reserved place, written with the text held behind it up to the
// next place still open. A place of an earlier report (or 0) is ignored.
void ReportLogFill(int32_t nPlace, const char* szText);
// Whether text is held behind an open place.
bool ReportLogHolding();
// Stops the report log: later lines are dropped until ReportLogCreate names a file
// again (a program that reads thousands of files in a row and needs only some lines).
void ReportLogStop();

void EcLogSetup(int nSwitch, const char* szPath);
int EcLogEnabled();
int EcLogLine(const char* szText);
int EcLogText(const char* szText);
int EcLog(const char* format, ...);
void EcLogAndClose(HWND hWnd, const char* format, ...);
