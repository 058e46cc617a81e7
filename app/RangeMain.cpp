#include "app/RangeMain.h"

#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/GameSession.h"

int RangeMain(int argc, const char* const* argv) {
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
    if (!options.dataDir) options.dataDir = DefaultDataFolder();
    GameSession session;
    if (!session.Start(options)) return 1;
    session.Run();
    const bool finished = session.Finish();
    session.Shutdown();
    return finished ? 0 : 1;
}
