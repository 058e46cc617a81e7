#include "app/RangeMain.h"

// The game: see RangeMain for the exit status and Usage() for the command line.
int main(int argc, char** argv) { return RangeMain(argc, argv); }
