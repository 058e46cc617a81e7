#pragma once

#include <optional>
#include <string>

// What the game was asked to do on its command line.
struct GameOptions {
    enum class Display { Window, Offscreen, Headless };

    std::string contentRoot;  // empty: the compiled-in one (RangeMain also looks beside the executable)
    std::string scene;        // --scene: load this scene directly instead of the boot scene
    int map = -1;             // --map: start map N of the boot scene's game manager
    Display display = Display::Window;
    int frames = -1;          // -1: run until quit
    std::string screenshotPath;
    std::string inputScript;
    // --record: write every input event of the run, with its frame, as an input script here.
    std::string recordPath;
    std::optional<unsigned> seed;
    // --bot: a bot plays, through the input path, its choices drawn from this seed.
    std::optional<unsigned> botSeed;
    int width = 1280;
    int height = 720;
    std::string reportPath;
    // --fps: the most frames per second; -1 the project settings' cap (or the game's own target
    // frame rate), 0 uncapped and no vsync (benchmarks).
    int fps = -1;
    // --data: the folder of the player's own files (settings). Not given: the executable uses
    // the user's data folder (DefaultDataFolder); a session given none keeps no files (tests).
    std::optional<std::string> dataDir;
    bool help = false;
};

// Reads argv into `out`. False with `error` set on an unknown option, a missing or empty value or
// a value that does not parse; `out` then holds what was read before the fault.
bool ParseCommandLine(int argc, const char* const* argv, GameOptions& out, std::string& error);

std::string Usage();

// $XDG_DATA_HOME/range, else ~/.local/share/range; empty when neither variable is set.
std::string DefaultDataFolder();
