#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/actors/PlayerComponent.h"
#include "player/PlayerSettings.h"

namespace engine {
template <class C>
class Fields;
}  // namespace engine

namespace Varkon {

class CameraFOVHandler;
class DesktopPlayerInput;
class PlayerCamera;
class PlayerInput_PC;

// Hands the player's control settings (PlayerSettings, read from the persistent data folder) to
// the parts they tune when the actor starts: mouse and touch look speed, inverted look, the
// field of view and the mouse mode. The designed values are read once, so the settings always
// scale what the designer set, however often they are applied. The desktop input's mouse-mode
// switch comes back through SetMouseAsFinger and is saved.
class ControlSettings : public PlayerComponent {
public:
    static void Reflect(engine::Fields<ControlSettings>& f);

    void OnEntityStart() override;

    const PlayerSettings& Settings() const { return m_Settings; }
    void Apply(const PlayerSettings& settings);
    // Remembers the mouse mode the player chose and saves the settings.
    void SetMouseAsFinger(bool asFinger);
    // The settings file; empty without a persistent data folder (nothing is read or written).
    static std::string FilePath();

    engine::Ref<DesktopPlayerInput> m_DesktopInput;
    engine::Ref<PlayerInput_PC> m_TouchInput;
    engine::Ref<PlayerCamera> m_Camera;
    engine::Ref<CameraFOVHandler> m_FieldOfView;

private:
    void ReadDesignedValues();

    PlayerSettings m_Settings;
    bool m_DesignedRead = false;
    float m_DesignedMouseSensitivity = 0.0f;
    float m_DesignedTouchSpeed = 0.0f;
    bool m_DesignedInvert = false;
};

}  // namespace Varkon
