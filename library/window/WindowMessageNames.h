#pragma once
// Names of the window messages for the message trace of WindowBase.
#include <windows.h>

#include <cstdint>

struct MessageNameEntry {
    uint32_t uMsg;
    const char* szName;
};

// 190 standard messages from WM_NULL to WM_PENWINLAST, WM_APP, WM_USER and the end
// entry (null name).
const int32_t WINDOW_MESSAGE_NAME_COUNT = 193;
extern const MessageNameEntry WindowMessageNames[WINDOW_MESSAGE_NAME_COUNT];

// The table's name for the number, searched from the start; a number missing from the
// table as decimal text in one static buffer (the next such number overwrites it).
const char* FindMessageName(UINT uMsg);
