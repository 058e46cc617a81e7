#pragma once

#include <SDL.h>

namespace engine {

// The desktop and phone event source: SDL's event queue and its game-controller API. Owns the
// events and game-controller subsystems (video belongs to the render backend) and the open pad.
class SdlInputSource {
public:
    SdlInputSource() = default;
    ~SdlInputSource();
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // False, with an error line, when SDL cannot start its event subsystems.
    bool Open();
    void Close();
    // Reads every pending SDL event: input goes to Input::Inject, window and app events to
    // Application.
    void Pump();

    void SetMouseCaptured(bool captured);
    void Rumble(float low, float high, float seconds);

private:
    void OpenPad(int deviceIndex);
    void ClosePad();
    void OpenFirstPad();

    bool m_Open = false;
    SDL_GameController* m_Pad = nullptr;
    SDL_JoystickID m_PadInstance = -1;
};

}  // namespace engine
