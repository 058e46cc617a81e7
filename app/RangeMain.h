#pragma once

// The game's command line as the executable runs it (see Usage()). Returns the exit status: 0 on
// a clean run, 1 when the game could not start (no display, a scene, map or input script that
// cannot be used) or could not write what it was asked to (screenshot, report), 2 on a bad
// command line. Every fault is a message on standard error.
int RangeMain(int argc, const char* const* argv);
