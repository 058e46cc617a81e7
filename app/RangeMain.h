#pragma once

#include <string>

// The game's command line as the executable runs it (see Usage()). Returns the exit status: 0 on
// a clean run, 1 when the game could not start (no display, no content folder, a scene, map or
// input script that cannot be used) or could not write what it was asked to (screenshot,
// report), 2 on a bad command line. Every fault is a message on standard error.
// Without --content the content folder is the first of ContentFolderCandidates: the one compiled
// in (the source tree's), else one beside the executable.
int RangeMain(int argc, const char* const* argv);
// The same with another compiled-in content folder (a test builds the game with one that does
// not exist, as an installed copy whose source tree is gone).
int RangeMain(int argc, const char* const* argv, const std::string& compiledContent);
