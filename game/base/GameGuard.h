#pragma once
// Faults of the game code that arrive as exceptions: a thrown text (the game
// code's own way of giving up on a step) and std::exception (a checked container
// accessed while empty). Either is written to the debug log and the main window is
// asked to close; the caller then carries on with what it was doing, so that a
// frame always completes.
#include <exception>

#include "library/core/AppState.h"
#include "library/core/Log.h"

// Runs f; a fault is passed to EcLogAndClose with the main window. True when f
// ran to its end.
template <class F>
bool RunGuarded(F f)
{
    try {
        f();
        return true;
    } catch (const char* szText) {
        EcLogAndClose(MainWindowHandle, "%s", szText ? szText : "");
    } catch (const std::exception& e) {
        EcLogAndClose(MainWindowHandle, "%s", e.what());
    }
    return false;
}
