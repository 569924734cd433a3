#pragma once
// What every scene draws while it fades: the empty screen, and one step of the
// screen fades at the scene manager's speed.

// The back buffer filled with the clear colour 16 (nothing while the drawing
// layer is not up).
void ClearSceneScreen();
// One step of the fade in or out; true when complete. Without the drawing layer a
// fade is complete at once.
bool StepFadeIn();
bool StepFadeOut();
