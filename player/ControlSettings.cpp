/*
 * Loads the player's control preferences and passes them to the desktop input, touch input, camera
 * and field-of-view handler. OnEntityStart loads them and calls Apply, which captures the designed
 * values before it writes any combined ones. In the other direction, SetMouseAsFinger records a
 * mode change and saves it. A target whose reference gives null is skipped.
 */
#include "player/ControlSettings.h"

#include <filesystem>

#include "engine/content/Reflection.h"
#include "engine/core/Application.h"
#include "player/CameraFOVHandler.h"
#include "player/DesktopPlayerInput.h"
#include "player/PlayerCamera.h"
#include "player/PlayerInput_PC.h"

namespace Varkon {

void ControlSettings::Reflect(engine::Fields<ControlSettings>& f) {
    f.Field("m_DesktopInput", &ControlSettings::m_DesktopInput)
        .Field("m_TouchInput", &ControlSettings::m_TouchInput)
        .Field("m_Camera", &ControlSettings::m_Camera)
        .Field("m_FieldOfView", &ControlSettings::m_FieldOfView)
        .Method("SetMouseAsFinger", &ControlSettings::SetMouseAsFinger);
}

std::string ControlSettings::FilePath() {
    const std::string& folder = engine::Application::persistentDataPath();
    if (folder.empty()) return {};
    return (std::filesystem::path(folder) / PlayerSettings::FileName).string();
}

void ControlSettings::OnEntityStart() {
    const std::string path = FilePath();
    Apply(path.empty() ? PlayerSettings{} : PlayerSettings::Load(path));
}

// Has to run before Apply's first write, because afterwards the components hold scaled values. A
// designed 0.2 with a preference of 2 gives 0.4, and applying again still gives 0.4, where a fresh
// read would give 0.8.
void ControlSettings::ReadDesignedValues() {
    if (m_DesignedRead) return;
    m_DesignedRead = true;
    if (const DesktopPlayerInput* desktop = m_DesktopInput.Get()) m_DesignedMouseSensitivity = desktop->m_MouseSensitivity;
    if (const PlayerInput_PC* touch = m_TouchInput.Get()) m_DesignedTouchSpeed = touch->CameraAngleSpeed;
    if (const PlayerCamera* view = m_Camera.Get()) m_DesignedInvert = view->Invert();
}

void ControlSettings::Apply(const PlayerSettings& settings) {
    ReadDesignedValues();
    m_Settings = settings;
    if (DesktopPlayerInput* desktop = m_DesktopInput.Get()) {
        desktop->m_MouseSensitivity = m_DesignedMouseSensitivity * settings.MouseSensitivity;
        // Set directly instead of through the input's SetMouseAsFinger, so applying settings does
        // not raise the mode-changed event.
        desktop->m_MouseAsFinger = settings.MouseAsFinger;
    }
    if (PlayerInput_PC* touch = m_TouchInput.Get()) touch->CameraAngleSpeed = m_DesignedTouchSpeed * settings.TouchSensitivity;
    // Inverted look is a preference about the view, so it holds for mouse, finger and stick alike.
    if (PlayerCamera* view = m_Camera.Get()) view->SetInvert(m_DesignedInvert != settings.InvertLook);
    if (CameraFOVHandler* fov = m_FieldOfView.Get()) fov->SetVerticalFieldOfView(settings.VerticalFieldOfView);
}

void ControlSettings::SetMouseAsFinger(bool asFinger) {
    // An unchanged mode returns before the file is written. Without a data folder, the new choice
    // lasts only as long as this object's settings.
    if (m_Settings.MouseAsFinger == asFinger) return;
    m_Settings.MouseAsFinger = asFinger;
    const std::string path = FilePath();
    if (!path.empty()) m_Settings.Save(path);
}

}  // namespace Varkon
