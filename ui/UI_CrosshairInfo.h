#pragma once

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "ui/UI_Spring.h"

namespace engine {
template <class C>
class Fields;
}

namespace Varkon::UserInterface {

// One crosshair look, a designer data asset: the pictures and colours of the five pieces, and
// how far the crosshair opens in each movement state and at each use of the held item. The
// crosshair manager keeps a list of them, indexed by the held item's crosshair id.
class UI_CrosshairInfo : public engine::Asset {
public:
    static void Reflect(engine::Fields<UI_CrosshairInfo>& f);

    // One piece of the crosshair: its picture (a PNG under content; "" for none) and its size.
    struct SpriteSetup {
        static void Reflect(engine::Fields<SpriteSetup>& f);

        std::string Sprite;
        engine::Vec2 Size{0.0f, 0.0f};
    };

    struct CrosshairGfxSettings {
        static void Reflect(engine::Fields<CrosshairGfxSettings>& f);

        // Over nothing in particular, over something with a hitbox, and while the held item
        // cannot be used (an empty magazine).
        engine::Color NormalColor = engine::Color::White();
        engine::Color OnEntityColor{1.0f, 0.25f, 0.2f, 1.0f};
        engine::Color UnusableColor{0.6f, 0.6f, 0.6f, 0.6f};
        bool ShowWhenAiming = false;
        // Turns the whole crosshair about the screen axis, in degrees.
        float PivotRotation = 0.0f;
        SpriteSetup LeftSprite;
        SpriteSetup RightSprite;
        SpriteSetup CenterSprite;
        SpriteSetup TopSprite;
        SpriteSetup BottomSprite;
    };

    struct CrosshairScaleSettings {
        static void Reflect(engine::Fields<CrosshairScaleSettings>& f);

        UI_Spring::Data ScaleSpringData = UI_Spring::Data::Default;
        // The kick at every use of the held item.
        UI_SpringForce ItemUseScaleForce;
        // The force pushed into the size spring at every fixed step is the state's scale, times
        // the airborne and aim multipliers when they apply, times ScaleMultiplier.
        float ScaleMultiplier = 1.0f;
        float IdleScale = 0.0f;
        float CrouchScale = 0.0f;
        float ProneScale = 0.0f;
        float WalkScale = 0.0f;
        float RunScale = 0.0f;
        float AirborneMultiplier = 1.0f;
        float AimScaleMultiplier = 1.0f;
    };

    CrosshairGfxSettings GraphicsInfo;
    CrosshairScaleSettings ScaleInfo;
};

}  // namespace Varkon::UserInterface
