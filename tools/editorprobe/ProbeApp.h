#pragma once
// What the frame's commands open: the sheet and the tool dialog (ProbeMain.cpp).
class ProbeSheet;
class ProbeDialog;

// The sheet while it is open; the routing empties it when it deletes a closed sheet.
extern ProbeSheet* g_pProbeSheet;
extern ProbeDialog* g_pProbeDialog;

// Opens the sheet when it is not open; logs its places.
void ProbeOpenSheet();
// Creates the tool dialog's window when it has none.
void ProbeOpenDialog();
