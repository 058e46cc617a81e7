/*
 * Sets the match of the CanvasScaler on the same object from the screen size, or logs an error if
 * there is none.
 */
#include "ui/CanvasScalerSetting.h"

#include "engine/canvas/CanvasScaler.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace Varkon::UserInterface {

void CanvasScalerSetting::Reflect(engine::Fields<CanvasScalerSetting>&) {}

void CanvasScalerSetting::OnCreate() {
    _scaler = GetComponent<engine::CanvasScaler>();
    if (!_scaler.IsAlive()) {
        engine::Log::Error(this, "CanvasScalerSetting: '{0}' has no CanvasScaler to set.", GetName());
        return;
    }
    UpdateRatio();
}

void CanvasScalerSetting::UpdateRatio() {
    engine::CanvasScaler* scaler = _scaler.Get();
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (!scaler || width <= 0 || height <= 0) return;
    // Integer division drops the fraction: 1080 x 1920 gives 1 and matches the height, 1080 x 2160
    // gives 2 and matches the width.
    const bool tallPortrait = width <= height && height / width > 1;
    scaler->m_MatchWidthOrHeight = tallPortrait ? 0.0f : 1.0f;
}

}  // namespace Varkon::UserInterface
