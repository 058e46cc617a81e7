/*
 * Loads the player's control settings from a JSON file and saves them back. Load starts from the
 * defaults and lets a helper overwrite each field only when the file holds a usable value, so one
 * bad entry costs just that setting. Save reports success only once the finished temporary file
 * has taken the real name.
 */
#include "player/PlayerSettings.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace Varkon {
namespace {

using nlohmann::json;

// Leaves out untouched unless the key holds a finite number in range, so out must already hold its
// fallback. NAN stands in for a value of the wrong kind and fails the same test. For the field of
// view, 0 and 30 are taken and 20 is refused.
void ReadNumber(const json& j, const char* key, float low, float high, bool zeroAllowed, float& out,
                const std::string& path) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    const float v = it->is_number() ? it->get<float>() : NAN;
    if (std::isfinite(v) && ((v >= low && v <= high) || (zeroAllowed && v == 0.0f))) {
        out = v;
        return;
    }
    engine::Log::Warning("Settings: {0}: \"{1}\" must be a number from {2} to {3}{4}; keeping {5}.", path, key, low,
                         high, zeroAllowed ? " (or 0)" : "", out);
}

void ReadBool(const json& j, const char* key, bool& out, const std::string& path) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_boolean()) {
        out = it->get<bool>();
        return;
    }
    engine::Log::Warning("Settings: {0}: \"{1}\" must be true or false; keeping {2}.", path, key, out ? "true" : "false");
}

void KeepAside(const std::string& path) {
    std::error_code ec;
    std::filesystem::rename(path, path + ".bad", ec);
    if (ec) {
        engine::Log::Warning("Settings: {0} could not be kept aside as {0}.bad: {1}", path, ec.message());
    }
}

}  // namespace

PlayerSettings PlayerSettings::Load(const std::string& path) {
    PlayerSettings s;
    std::ifstream in(path, std::ios::binary);
    if (!in) return s;
    std::stringstream text;
    text << in.rdbuf();
    // Closed before KeepAside may rename the file, which Windows can refuse while it is open.
    in.close();
    // With exceptions off, malformed text gives a discarded value, which is no object and so takes
    // the same path as valid JSON holding, say, an array.
    const json j = json::parse(text.str(), nullptr, false);
    if (!j.is_object()) {
        engine::Log::Warning("Settings: {0} is not a settings file (a JSON object); using the defaults and keeping it "
                             "as {0}.bad.",
                             path);
        KeepAside(path);
        return s;
    }
    ReadNumber(j, "mouseSensitivity", MinSensitivity, MaxSensitivity, false, s.MouseSensitivity, path);
    ReadNumber(j, "touchSensitivity", MinSensitivity, MaxSensitivity, false, s.TouchSensitivity, path);
    ReadBool(j, "invertLook", s.InvertLook, path);
    ReadNumber(j, "verticalFieldOfView", MinFieldOfView, MaxFieldOfView, true, s.VerticalFieldOfView, path);
    ReadBool(j, "mouseAsFinger", s.MouseAsFinger, path);
    return s;
}

bool PlayerSettings::Save(const std::string& path) const {
    const json j{{"mouseSensitivity", MouseSensitivity},
                 {"touchSensitivity", TouchSensitivity},
                 {"invertLook", InvertLook},
                 {"verticalFieldOfView", VerticalFieldOfView},
                 {"mouseAsFinger", MouseAsFinger}};
    const std::filesystem::path file(path);
    std::error_code ec;
    // A failure here shows up below, because the temporary file cannot be opened without its
    // folder.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << j.dump(2) << '\n';
        // Flushing before the test brings out write errors, such as a full disk, that buffering
        // would hide; the end of the block closes the file before the rename.
        out.flush();
        if (!out) {
            engine::Log::Error("Settings: could not write {0}.", temporary);
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // Logged before the cleanup, since remove overwrites ec.
        engine::Log::Error("Settings: could not replace {0}: {1}", path, ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace Varkon
