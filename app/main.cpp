#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/GameSession.h"

// The game: see Usage() for the command line. Exit status 0 on a clean run, 1 when the game
// could not start or could not write what it was asked to, 2 on a bad command line.
int main(int argc, char** argv) {
    GameOptions options;
    std::string error;
    if (!ParseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "range: %s\n%s", error.c_str(), Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", Usage().c_str());
        return 0;
    }
    GameSession session;
    if (!session.Start(options)) return 1;
    session.Run();
    const bool finished = session.Finish();
    session.Shutdown();
    return finished ? 0 : 1;
}
