#pragma once
// Creation of a project's working folder "data" from its template folder "default".
#include <windows.h>

#include <cstdint>

// When "data" is missing and "default" exists, asks whether to create the default
// data and copies the whole "default" tree to "data". Returns 1 when "data" exists
// afterwards, 0 otherwise: "default" missing (no question), the answer No, or a
// failed copy, whose partial "data" is removed again. hOwner owns the question.
int32_t CreateDefaultData(HWND hOwner);
