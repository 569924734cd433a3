/*
 * Identifiers of the hook probe's dialog and its edit control.
 */
#pragma once
#define IDD_PROBE 200
#define IDC_PROBE_EDIT 201
