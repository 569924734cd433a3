#pragma once
// A property sheet grown to show its pages whole: the sheet sizes its pages in its own
// font's units, the pages lay out in theirs; where a page's template is larger the
// sheet grows (tabs and buttons with it), and every page takes the grown size.
#include <windows.h>

// Fits the sheet to the page of that template; *lpPageSize keeps the pages' size in
// dots (zero before the first page was fitted).
void FitSheetToPage(HWND hSheet, HWND hPage, WORD wTemplateId, SIZE* lpPageSize);
// Moves the sheet into the work area where it reaches past its edges.
void KeepSheetInWorkArea(HWND hSheet);
