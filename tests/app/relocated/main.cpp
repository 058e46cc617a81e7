#include "app/RangeMain.h"

// The game as built elsewhere and installed: its compiled-in content folder does not exist here,
// so it must find the content beside its executable (tests/app/installed-game.cmake).
int main(int argc, char** argv) { return RangeMain(argc, argv, RANGE_MISSING_CONTENT_DIR); }
