#pragma once

#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/input/InputScriptPlayer.h"

namespace engine {

class SdlInputSource;

struct InputConfig {
    // Read SDL's event queue (desktop and phone). Without it only scripts and injected events
    // drive input and no SDL call is made.
    bool sdlEvents = false;
    // An input script (a data asset under the content root) played from the first frame; "" none.
    std::string scriptPath;
    std::string settingsPath = "settings/InputSettings.json";
    // The held left mouse button also appears as touch -1.
    bool mouseActsAsTouch = true;
};

// Input as a frame-loop system. BeginFrame reads SDL's events (when installed with them), plays
// the script's steps due this frame, then applies everything queued through Input::Inject and
// works out the frame's state.
class InputSystem final : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;

    void BeginFrame() override;

    // Into the current engine::Context (ended with it), after Content::Initialize (the settings
    // and the script are content). Installing again replaces the previous system and starts from
    // a clean input state.
    static void Install(const InputConfig& config = {});
    static void Uninstall();
    static bool IsInstalled();
    static InputSystem* Get();

    // SDL hints input relies on. Harmless at any time; the app may call it before the renderer
    // starts SDL video, and Install calls it too.
    static void ApplyHints();

    // Starts a script (a data asset path under the content root) from time 0 at the next frame,
    // replacing the one playing. False, with an error line, when it cannot be read.
    bool PlayScript(const std::string& path);
    // The same with a script already loaded (from a file outside the content folder).
    void PlayScript(const InputScript& script);
    void StopScript();
    bool IsScriptPlaying() const { return m_Player.IsPlaying() && !m_Player.IsFinished(); }
    bool IsScriptFinished() const { return m_Player.IsFinished(); }

private:
    std::unique_ptr<SdlInputSource> m_Sdl;
    InputScriptPlayer m_Player;
    int64_t m_ScriptTicks = -1;  // the script's clock; -1 until its first frame
};

}  // namespace engine
