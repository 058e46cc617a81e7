/*
 * Turns a command line into one GameSession run and an exit status. Options are parsed first, then
 * the data and content folders are filled in where the command line left them open, because Start
 * takes the finished options. The session then goes through Start, Run, Finish and Shutdown in
 * that order.
 */
#include "app/RangeMain.h"

#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/ContentFolder.h"
#include "app/GameSession.h"

namespace {

// "A, B or C".
std::string Places(const std::vector<std::filesystem::path>& places) {
    std::string text;
    for (size_t i = 0; i < places.size(); ++i) {
        // Three places are joined by ", " before the second and " or " before the third; two get
        // only " or ".
        if (i > 0) text += i + 1 == places.size() ? " or " : ", ";
        text += places[i].string();
    }
    return text;
}

}  // namespace

int RangeMain(int argc, const char* const* argv) { return RangeMain(argc, argv, RANGE_CONTENT_DIR); }

int RangeMain(int argc, const char* const* argv, const std::string& compiledContent) {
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
    if (options.contentRoot.empty()) {
        const std::filesystem::path executable = ExecutablePath();
        options.contentRoot = FindContentFolder(compiledContent, executable);
        if (options.contentRoot.empty()) {
            std::fprintf(stderr, "range: no content folder: none at %s; name one with --content DIR.\n",
                         Places(ContentFolderCandidates(compiledContent, executable)).c_str());
            return 1;
        }
    }
    GameSession session;
    if (!session.Start(options)) return 1;
    session.Run();
    // The result is kept rather than returned at once, so Shutdown still runs when an output could
    // not be written.
    const bool finished = session.Finish();
    session.Shutdown();
    return finished ? 0 : 1;
}
