#pragma once
// A slow part of the report log made on a thread of its own while the program goes
// on: its place in the report is reserved when it starts, and its text fills the
// place when the thread has made it (Log.h). A program waits for its parts before
// it ends, so the report is whole; a part still running when the program's wait
// runs out gets the text it was started with for that case.
#include <functional>
#include <string>

// Reserves the place, then runs make on a new thread; its result (whole lines, each
// ending in "\n") goes to the place. Without a report nothing runs. When no thread
// can be made, make runs at once on the calling thread.
// A part that only measures (bMeasures) waits at the measuring gate before make
// runs, and runs at a low priority.
// strUnfinished fills the place when the part has not ended by the end of a bounded
// WaitReportTasks.
void StartReportTask(std::function<std::string()> make, bool bMeasures = false,
                     std::string strUnfinished = std::string());

// The measuring gate, open unless the program holds it. The parts that only measure
// take a whole core (the processor clock's second of busy waiting) or a lock the
// program's drawing needs (DxDiag looking at the display), and Wine gives no weight
// to a thread's priority: a program holds them back while it starts and lets them
// run once its first screen stands. It opens the gate before it waits for its parts.
void HoldMeasuringParts();
void ReleaseMeasuringParts();

// Waits until every part started so far has filled its place, for at most
// dwMilliseconds in all: the places of parts still running then take their
// unfinished texts (the parts' own texts, should they come later, are dropped).
void WaitReportTasks(unsigned long dwMilliseconds = 0xFFFFFFFFul);
