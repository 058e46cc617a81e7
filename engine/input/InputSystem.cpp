/*
 * Builds the current context's input system and feeds it each frame. Install loads the settings,
 * opens SDL if asked and points Input's backend at it, then gives the runtime a raw pointer while
 * Installation keeps ownership; Uninstall takes all this apart. In BeginFrame, SDL events and due
 * script steps go in before Input::BeginFrame, so they count in that same frame.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include "engine/content/Content.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSettings.h"
#include "engine/input/InputTypes.h"
#include "engine/input/SdlInputSource.h"

namespace engine {
namespace {

// The current engine::Context's system, ended with the context.
struct Installation {
    std::unique_ptr<InputSystem> system;
};

std::unique_ptr<InputSystem>& Installed() { return Context::Current().Get<Installation>().system; }

void LoadSettings(const std::string& path) {
    if (path.empty()) return;
    if (!Content::IsInitialized()) {
        Log::Error("Input: the content store is not initialised, so {0} is not read; no virtual buttons or axes.",
                   path);
        return;
    }
    Asset* asset = Content::LoadAsset(path);
    if (!asset) return;  // the store said why
    const auto* settings = dynamic_cast<const InputSettings*>(asset);
    if (!settings) {
        Log::Error("Input: {0} is not an InputSettings asset; no virtual buttons or axes.", path);
        return;
    }
    Input::SetSettings(settings);
}

}  // namespace

// Defined here because m_Sdl's unique_ptr needs the complete SdlInputSource to delete it, and the
// header only declares that class.
InputSystem::InputSystem() = default;
InputSystem::~InputSystem() = default;

void InputSystem::ApplyHints() { SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0"); }

void InputSystem::Install(const InputConfig& config) {
    // The types must be registered before the settings or script load. Uninstall comes before any
    // new setup, as it clears the backend and resets Input.
    RegisterInputTypes();
    Uninstall();
    Input::Reset();
    Input::SetMouseActsAsTouch(config.mouseActsAsTouch);
    LoadSettings(config.settingsPath);

    auto system = std::make_unique<InputSystem>();
    if (config.sdlEvents) {
        ApplyHints();
        auto source = std::make_unique<SdlInputSource>();
        // If Open fails, the source is dropped and installation goes on, leaving scripts and
        // injected events as input.
        if (source->Open()) {
            system->m_Sdl = std::move(source);
            Input::Backend backend;
            // Looks the system up at each call instead of capturing it, so a call made after
            // Uninstall does nothing.
            backend.setMouseCaptured = [](bool captured) {
                if (InputSystem* s = Get(); s && s->m_Sdl) s->m_Sdl->SetMouseCaptured(captured);
            };
            backend.rumble = [](float low, float high, float seconds) {
                if (InputSystem* s = Get(); s && s->m_Sdl) s->m_Sdl->Rumble(low, high, seconds);
            };
            Input::SetBackend(backend);
        }
    }
    if (!config.scriptPath.empty()) system->PlayScript(config.scriptPath);
    Runtime::AddSystem(system.get());
    Installed() = std::move(system);
}

void InputSystem::Uninstall() {
    auto& system = Installed();
    if (!system) return;
    // The runtime holds the raw pointer from Install, so it must let go before reset destroys the
    // system.
    Runtime::RemoveSystem(system.get());
    Input::SetBackend({});
    system.reset();
    Input::Reset();
}

bool InputSystem::IsInstalled() { return Installed() != nullptr; }
InputSystem* InputSystem::Get() { return Installed().get(); }

bool InputSystem::PlayScript(const std::string& path) {
    if (!Content::IsInitialized()) {
        Log::Error("Input: the content store is not initialised, so the input script {0} is not played.", path);
        return false;
    }
    // Each failure returns before Start, so a script already playing carries on.
    Asset* asset = Content::LoadAsset(path);
    if (!asset) return false;  // the store said why
    const auto* script = dynamic_cast<const InputScript*>(asset);
    if (!script) {
        Log::Error("Input: {0} is not an InputScript asset; nothing is played.", path);
        return false;
    }
    PlayScript(*script);
    return true;
}

void InputSystem::PlayScript(const InputScript& script) {
    m_Player.Start(script);
    m_ScriptTicks = -1;
}

void InputSystem::StopScript() { m_Player.Stop(); }

void InputSystem::BeginFrame() {
    if (m_Sdl) m_Sdl->Pump();
    if (m_Player.IsPlaying()) {
        // The first frame plays time 0 and ignores its own delta; with 20 ms frames the clock
        // reads 0, 20, 40 ms.
        m_ScriptTicks = m_ScriptTicks < 0 ? 0 : m_ScriptTicks + Time::SecondsToTicks(Time::unscaledDeltaTime());
        m_Player.Play(m_ScriptTicks);
    }
    Input::BeginFrame(Time::unscaledDeltaTime());
}

}  // namespace engine
