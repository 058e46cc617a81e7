#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasScaler;
template <class C>
class Fields;
}  // namespace engine

namespace Varkon::UserInterface {

// Chooses the canvas scaler's width/height match from the screen's shape once, when created:
// screens at least twice as tall as wide match their width, every other screen its height.
class CanvasScalerSetting final : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<CanvasScalerSetting>& f);

    // A screen with no area (a minimised window) leaves the match as it is.
    void UpdateRatio();

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::CanvasScaler> _scaler;
};

}  // namespace Varkon::UserInterface
