#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "ui/UserInterfaceBehaviour.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace Varkon::Items {
class ItemContainer;
class ItemSlot;
}  // namespace Varkon::Items

namespace Varkon::UserInterface {

// The healing-items counter ("x 3"): the units held in the player's healing container, shown
// while health is low and hidden at death. A player without that container is a setup error:
// one warning, and the counter stays hidden and listens to nothing.
class UI_HealsInfo : public UserInterfaceBehaviour {
public:
    static void Reflect(engine::Fields<UI_HealsInfo>& f);

    // Finds the container, counts, listens to the container, the end of healing and the health,
    // and shows or hides the counter for the current health. A later attachment moves to the
    // new player.
    void OnPostAttachment() override;

    // The container found at the last attachment; none without one.
    std::shared_ptr<Items::ItemContainer> HealsContainer() const { return m_HealsContainer.lock(); }

    // Set-up from code (content sets the fields).
    void SetHealsAmountText(engine::Text* text);
    void SetHealCanvas(engine::CanvasGroup* group);
    void SetLowHealthThreshold(float threshold) { m_LowHealthThreshold = threshold; }
    void SetHealsContainerName(std::string name) { m_HealsContainerName = std::move(name); }

protected:
    void OnDestroy() override;

private:
    void Unsubscribe();
    void UpdateHealsCount();
    void OnContainerChanged(const Items::ItemSlot& slot);
    void OnPlayerChangeHealth(const float& healthAmount);
    void SetAlpha(float alpha);

    engine::Ref<engine::Text> m_HealsAmountText;
    std::string m_HealsContainerName = "Heals Pouch";
    float m_LowHealthThreshold = 30.0f;
    engine::Ref<engine::CanvasGroup> m_HealCanvas;
    std::weak_ptr<Items::ItemContainer> m_HealsContainer;
    engine::Ref<Varkon::Player> m_SubscribedPlayer;
};

}  // namespace Varkon::UserInterface
