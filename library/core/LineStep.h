#pragma once
// Stepping a point along a line of cells: the Editor's line tool visits every cell
// between two cells with it.

// Moves (*lpX, *lpY), a position in cells, towards the cell (nTargetX, nTargetY)
// in at most ten steps of 0.1 x dSpeed on the major axis, the minor axis following
// by Bresenham's rule (the differences are taken from the truncated position once,
// at the call's start). True as soon as the truncated position is the target cell;
// false after the tenth step without reaching it. With speed 1 a call advances one
// cell along the major axis.
bool LineReachesCell(double* lpX, double* lpY, int nTargetX, int nTargetY, double dSpeed);
