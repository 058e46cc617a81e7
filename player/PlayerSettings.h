#pragma once

#include <string>

namespace Varkon {

// The player's own control settings, kept between runs as a small JSON file in the persistent
// data folder:
//     {"mouseSensitivity": 1, "touchSensitivity": 1, "invertLook": false,
//      "verticalFieldOfView": 0, "mouseAsFinger": false}
// Sensitivities multiply the designed look speeds (1: the mouse turns the view 0.1 degrees per
// count, a drag across a tenth of the screen's width turns it about 96 degrees); the field of
// view is the idle view's vertical angle in degrees (0: as designed).
struct PlayerSettings {
    static constexpr const char* FileName = "settings.json";
    static constexpr float MinSensitivity = 0.05f;
    static constexpr float MaxSensitivity = 10.0f;
    static constexpr float MinFieldOfView = 30.0f;
    static constexpr float MaxFieldOfView = 110.0f;

    float MouseSensitivity = 1.0f;
    float TouchSensitivity = 1.0f;
    bool InvertLook = false;
    float VerticalFieldOfView = 0.0f;
    bool MouseAsFinger = false;

    // Reads `path`. A missing file gives the defaults quietly. A file that is no JSON object gives
    // the defaults with a warning and is kept aside (renamed to `path` + ".bad"), so a later save
    // does not destroy what the player may want back. A value of the wrong kind or out of range
    // is one warning and keeps its default; unknown keys are ignored.
    static PlayerSettings Load(const std::string& path);
    // Writes `path` (and its folder) through a temporary file renamed over it, so a crash leaves
    // the old or the new file, never half of one. False with an error line on failure.
    bool Save(const std::string& path) const;
};

}  // namespace Varkon
