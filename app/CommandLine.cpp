/*
 * Turns the program's arguments into a GameOptions, and holds the help text and the fallback
 * folder for player data. ParseCommandLine walks argv once from left to right, writing each option
 * into the caller's struct as it is met, so a repeated option keeps its last value. Numbers and
 * sizes go through ParseInt and ParseSize, which check the range before anything is stored. The
 * first fault ends the walk with a message in `error`; nothing is printed here.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Accepts `text` only when the whole of it is a decimal number within low and high, both included.
// `out` is written only on success, so a caller's earlier value survives a failure.
bool ParseInt(std::string_view text, long long low, long long high, long long& out) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so "60fps" parses as 60 with `end`
    // at the 'f' and is refused by the end check. Empty text and numbers too large for long long
    // are refused through `ec`.
    if (ec != std::errc{} || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

// "1280x720" with both sides in 1 ... 16384.
bool ParseSize(std::string_view text, int& width, int& height) {
    // The split is at the first 'x', so "1280x720x2" leaves "720x2" for the height, which ParseInt
    // refuses.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    long long w = 0, h = 0;
    // Both sides are parsed into locals before either result is stored, so "1280x0" changes
    // neither width nor height.
    if (!ParseInt(text.substr(0, x), 1, 16384, w) || !ParseInt(text.substr(x + 1), 1, 16384, h)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, GameOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Takes the argument after the option and moves the loop's own `i` past it, so the loop
        // does not read the value as an option next. Whatever follows is taken, even with a
        // leading dash: "--map -1" reaches the range check as "-1".
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(option) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        // Always returns false, so a branch can set the message and leave the parser in one
        // statement.
        auto bad = [&](std::string_view v, const char* what) {
            error = std::string(option) + ": expected " + what + ", found '" + std::string(v) + "'";
            return false;
        };
        std::string_view v;
        long long number = 0;
        if (option == "--help" || option == "-h") {
            // Parsing goes on after this, so a fault in a later argument still makes the whole
            // call fail.
            out.help = true;
        } else if (option == "--headless") {
            out.display = GameOptions::Display::Headless;
        } else if (option == "--offscreen") {
            out.display = GameOptions::Display::Offscreen;
        } else if (option == "--content") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a content folder");
            out.contentRoot = v;
        } else if (option == "--scene") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a scene name");
            out.scene = v;
        } else if (option == "--map") {
            if (!value(v)) return false;
            // The lower limit of 0 keeps -1 free to mean that no map was asked for.
            if (!ParseInt(v, 0, 1'000'000, number)) return bad(v, "a map number from 0");
            out.map = static_cast<int>(number);
        } else if (option == "--frames") {
            if (!value(v)) return false;
            // Zero is refused, and -1 can't be typed in: running until quit is had by leaving the
            // option out.
            if (!ParseInt(v, 1, 100'000'000, number)) return bad(v, "a frame count from 1");
            out.frames = static_cast<int>(number);
        } else if (option == "--screenshot") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a PNG file name");
            out.screenshotPath = v;
        } else if (option == "--input-script") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a script file");
            out.inputScript = v;
        } else if (option == "--record") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a file to record the input in");
            out.recordPath = v;
        } else if (option == "--seed") {
            if (!value(v)) return false;
            // The range is that of a 32-bit unsigned, so the cast below loses nothing; the value
            // is held in a long long because the upper half would not fit an int.
            if (!ParseInt(v, 0, 0xFFFFFFFFll, number)) return bad(v, "a seed from 0 to 4294967295");
            out.seed = static_cast<unsigned>(number);
        } else if (option == "--bot") {
            if (!value(v)) return false;
            if (!ParseInt(v, 0, 0xFFFFFFFFll, number)) return bad(v, "a bot seed from 0 to 4294967295");
            out.botSeed = static_cast<unsigned>(number);
        } else if (option == "--window") {
            if (!value(v)) return false;
            if (!ParseSize(v, out.width, out.height)) return bad(v, "WIDTHxHEIGHT, e.g. 1280x720");
        } else if (option == "--report") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a report file name");
            out.reportPath = v;
        } else if (option == "--data") {
            if (!value(v)) return false;
            if (v.empty()) return bad(v, "a data folder");
            out.dataDir = std::string(v);
        } else if (option == "--fps") {
            if (!value(v)) return false;
            // 0 is a real choice here (no cap), distinct from the default of -1, which leaves the
            // cap to the settings or the game.
            if (!ParseInt(v, 0, 1000, number)) return bad(v, "frames per second from 1 to 1000, or 0 for no cap");
            out.fps = static_cast<int>(number);
        } else {
            error = "unknown option " + std::string(option);
            return false;
        }
    }
    // Checked after the loop so that the order of the two options does not matter. botSeed is
    // tested for presence, not for its value, so "--bot 0" counts as given.
    if (out.botSeed && !out.inputScript.empty()) {
        error = "--bot and --input-script both drive the input: give one of them";
        return false;
    }
    return true;
}

std::string DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The base directory rules ignore a relative value.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/range";
    const char* home = std::getenv("HOME");
    // An empty HOME is treated like an unset one; otherwise the result would be
    // "/.local/share/range" at the root of the file system.
    if (home && *home) return std::string(home) + "/.local/share/range";
    return {};
}

// The defaults and limits quoted here are plain text, so a change to GameOptions or to a range in
// ParseCommandLine has to be repeated by hand, such as 1280x720 or 1-1000.
std::string Usage() {
    return "Usage: range [options]\n"
           "  --scene NAME         load this scene instead of the boot scene\n"
           "  --map N              start map N of the boot scene's game manager (default 0)\n"
           "  --headless           no window and no drawing (null renderer)\n"
           "  --offscreen          draw without a display (screenshots)\n"
           "  --frames N           run N frames, then quit (fixed 1/60 s frames off a window)\n"
           "  --screenshot PATH    write a PNG of the last frame\n"
           "  --input-script FILE  play timed touches, drags and keys from a JSON script (a file\n"
           "                       from the current folder, or a path under the content folder)\n"
           "  --record FILE        write every input event of the run, frame by frame, as an input\n"
           "                       script that --input-script plays back (same --seed: same run)\n"
           "  --seed N             seed the random stream (a seeded run replays exactly)\n"
           "  --bot SEED           a bot plays (walks, looks, shoots, switches weapons and controls)\n"
           "                       through the input path, its choices drawn from SEED; not with\n"
           "                       --input-script (record it with --record)\n"
           "  --window WxH         window or offscreen size (default 1280x720)\n"
           "  --report FILE        write a JSON summary of the run at exit\n"
           "  --content DIR        the content folder (default: the source tree's content/, else\n"
           "                       content/ or ../share/range/content beside the executable)\n"
           "  --data DIR           the folder of the player's settings (default:\n"
           "                       $XDG_DATA_HOME/range or ~/.local/share/range)\n"
           "  --fps N              at most N frames per second (1-1000; default: the project\n"
           "                       settings' cap, 60, and the display's rate); 0: no cap and no\n"
           "                       vsync. Off a window frames are only paced when N is given\n"
           "  --help               this text\n";
}
