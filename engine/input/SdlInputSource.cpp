/*
 * Runs SDL's event queue and one gamepad for the engine. Pump gathers the window, screen and
 * capture state, lets TranslateSdlEvent interpret each queued event and then carries out the
 * result. At most one pad is open at a time: the first usable one wins, and when it goes another
 * connected pad can take over. While the source is closed, pumping, capture and rumble requests do
 * nothing.
 */
#include "engine/input/SdlInputSource.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/SdlEvents.h"

namespace engine {
namespace {
// Open and Close must use the same mask, since SDL counts the users of each subsystem.
constexpr Uint32 Subsystems = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
}

SdlInputSource::~SdlInputSource() { Close(); }

bool SdlInputSource::Open() {
    // A second start would raise SDL's count twice while Close lowers it once.
    if (m_Open) return true;
    // The mouse reaches the touch list through Input itself, the same way with or without SDL.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(Subsystems) != 0) {
        Log::Error("Input: SDL's event and game-controller subsystems did not start: {0}", SDL_GetError());
        return false;
    }
    m_Open = true;
    // Pads already plugged in also announce themselves as added devices on the first pump.
    return true;
}

void SdlInputSource::Close() {
    if (!m_Open) return;
    // The pad must be closed while the controller subsystem still runs.
    ClosePad();
    if (SDL_GetRelativeMouseMode()) SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_QuitSubSystem(Subsystems);
    m_Open = false;
}

void SdlInputSource::OpenPad(int deviceIndex) {
    if (m_Pad || !SDL_IsGameController(deviceIndex)) return;
    m_Pad = SDL_GameControllerOpen(deviceIndex);
    if (!m_Pad) {
        Log::Warning("Input: a gamepad was found but could not be opened: {0}", SDL_GetError());
        return;
    }
    // Later events name the pad by instance id, not by the device index it was opened with.
    m_PadInstance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_Pad));
    Input::SetGamepadConnected(true);
    Log::Info("Input: gamepad '{0}' connected.", SDL_GameControllerName(m_Pad) ? SDL_GameControllerName(m_Pad) : "?");
}

void SdlInputSource::ClosePad() {
    if (!m_Pad) return;
    SDL_GameControllerClose(m_Pad);
    m_Pad = nullptr;
    m_PadInstance = -1;
    Input::SetGamepadConnected(false);
    InputEvent reset;
    reset.type = InputEvent::Type::GamepadReset;
    Input::Inject(reset);
}

void SdlInputSource::OpenFirstPad() {
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count && !m_Pad; ++i) OpenPad(i);
}

void SdlInputSource::Pump() {
    if (!m_Open) return;
    SdlEventContext context;
    // Without a focused window the size stays 0 and mouse coordinates go unscaled.
    if (SDL_Window* window = SDL_GetKeyboardFocus() ? SDL_GetKeyboardFocus() : SDL_GetMouseFocus()) {
        SDL_GetWindowSize(window, &context.windowWidth, &context.windowHeight);
    }
    context.screenWidth = Screen::width();
    context.screenHeight = Screen::height();
    context.mouseCaptured = Input::IsMouseCaptured();

    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Refreshed for each event: a pad opened earlier in this loop may already have input
        // queued behind its added event.
        context.gamepadInstance = m_PadInstance;
        const SdlTranslation t = TranslateSdlEvent(event, context);
        switch (t.action) {
            case SdlTranslation::Action::None: break;
            case SdlTranslation::Action::Input:
                for (int i = 0; i < t.count; ++i) Input::Inject(t.events[i]);
                break;
            case SdlTranslation::Action::Quit: Application::Quit(); break;
            case SdlTranslation::Action::Background: Application::NotifyBackground(); break;
            case SdlTranslation::Action::Foreground: Application::NotifyForeground(); break;
            case SdlTranslation::Action::GamepadAdded: OpenPad(t.device); break;
            case SdlTranslation::Action::GamepadRemoved:
                if (t.device == m_PadInstance) {
                    ClosePad();
                    // Pads passed over while this one was open get no second added event, so they
                    // have to be looked up.
                    OpenFirstPad();
                }
                break;
        }
    }
}

void SdlInputSource::SetMouseCaptured(bool captured) {
    if (m_Open && SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0) {
        Log::Warning("Input: the mouse could not be {0}: {1}", captured ? "captured" : "released", SDL_GetError());
    }
}

void SdlInputSource::Rumble(float low, float high, float seconds) {
    if (!m_Pad) return;
    // 0.5 gives 32767 and 1 gives 65535.
    const auto strength = [](float v) { return static_cast<Uint16>(v * 65535.0f); };
    const double ms = static_cast<double>(seconds) * 1000.0;
    // Caps the duration at one hour, which keeps huge or infinite values out of the integer
    // conversion; 2.5 seconds gives 2500.
    const Uint32 duration = ms > 3.6e6 ? 3600000u : static_cast<Uint32>(ms);
    SDL_GameControllerRumble(m_Pad, strength(low), strength(high), duration);  // a pad without motors refuses quietly
}

}  // namespace engine
