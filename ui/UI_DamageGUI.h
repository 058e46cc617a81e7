#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "ui/ImageFader.h"
#include "ui/UserInterfaceBehaviour.h"

namespace engine {
class RectTransform;
}

namespace Varkon {
struct DamageInfo;
}

namespace Varkon::UserInterface {

// Shows that the player is hurt: a blood overlay that flashes harder the bigger the hit, and a
// marker around the screen centre that turns towards where the last hit came from.
class UI_DamageGUI : public UserInterfaceBehaviour {
public:
    static void Reflect(engine::Fields<UI_DamageGUI>& f);

    // Listens to the player's allowed health changes.
    void OnAttachment() override;

    ImageFader& BloodScreenFader() { return m_BloodScreenFader; }
    ImageFader& DamageIndicatorFader() { return m_DamageIndicatorFader; }
    engine::Vec3 LastHitPoint() const { return m_LastHitPoint; }
    void SetDamageIndicator(engine::RectTransform* indicator);

    // Turns the marker's rectangle `indicator` about the screen axis towards `hitPoint`, as seen
    // by a viewer at `position` looking along `lookDirection`, and puts it `distance` units out
    // from the centre along its turned up axis.
    static void PointIndicator(engine::RectTransform& indicator, engine::Vec3 position, engine::Vec3 lookDirection,
                               engine::Vec3 hitPoint, float distance);

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnHealthChanged(const DamageInfo& dmgInfo);
    void StopListening();

    ImageFader m_BloodScreenFader;
    engine::Ref<engine::RectTransform> m_DamageIndicatorRT;
    ImageFader m_DamageIndicatorFader;
    int m_DamageIndicatorDistance = 128;
    engine::Vec3 m_LastHitPoint;
    engine::Ref<Varkon::Player> m_ListenedPlayer;
};

}  // namespace Varkon::UserInterface
