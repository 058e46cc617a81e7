#pragma once

#include <string>

#include "engine/canvas/PointerEventData.h"
#include "engine/content/DesignerEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class C>
class Fields;
class Image;
}  // namespace engine

// The fire button: onFire every frame while it is held, and an icon for the equipped kind
// (one for a throwable, one for a gun, each with a pressed version). While held the
// button's image takes no new touches, so the holding finger is not captured again. isGrenade
// is the kind it starts with, until the game names the equipped one.
class AutoWeaponFire : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static void Reflect(engine::Fields<AutoWeaponFire>& f);

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    // Listener of the game's icon event: true when the equipped entry is a throwable.
    void ChangeIcon(bool grenade);

    engine::Ref<engine::Image> image;
    std::string sprHand;
    std::string sprFire;
    std::string sprHandHighLight;
    std::string sprFireHighLight;
    engine::DesignerEvent<> onFire;
    engine::DesignerEvent<> onPointerDown;
    engine::DesignerEvent<> onPointerUp;
    bool isPointerDown = false;
    bool isPointerEnter = false;
    bool isGrenade = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Release();
    void ShowIcon(const std::string& throwable, const std::string& fire) const;
};
