/*
 * Keeps a text counter in step with one named inventory container and decides from the player's
 * health whether it is visible. Attachment finds the container, writes the first count and
 * subscribes; after that, container changes and the end of healing refresh the text, while health
 * changes set the canvas group's alpha. Count and visibility are separate, so the text stays
 * current even while hidden. Unsubscribe must run before the stored container and player are
 * replaced, as it needs both to find its listeners.
 */
#include "ui/UI_HealsInfo.h"

#include <string>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Text.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/actors/Player.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemContainer.h"

namespace Varkon::UserInterface {

void UI_HealsInfo::Reflect(engine::Fields<UI_HealsInfo>& f) {
    f.Base<UserInterfaceBehaviour>()
        .Field("m_HealsAmountText", &UI_HealsInfo::m_HealsAmountText)
        .Field("m_HealsContainerName", &UI_HealsInfo::m_HealsContainerName)
        .Field("m_LowHealthThreshold", &UI_HealsInfo::m_LowHealthThreshold)
        .Field("m_HealCanvas", &UI_HealsInfo::m_HealCanvas);
}

namespace {

// The inventory's own pointer to the container of that name, so the counter can tell when it is
// gone; none without one.
std::shared_ptr<Items::ItemContainer> FindContainer(Inventory& inventory, std::string_view name) {
    // Empty entries are skipped, and the first container with a matching name wins.
    for (const Inventory::ContainerPtr& container : inventory.Containers()) {
        if (container && container->Name() == name) return container;
    }
    return nullptr;
}

// Adds up stack sizes, not slots: two filled slots holding 3 and 1 units give 4, and empty slots
// add nothing.
int CountUnits(const Items::ItemContainer& container) {
    int units = 0;
    for (const auto& slot : container) {
        if (slot && slot->HasItem()) units += slot->GetItem()->CurrentStackSize();
    }
    return units;
}

}  // namespace

void UI_HealsInfo::SetHealsAmountText(engine::Text* text) { m_HealsAmountText = text; }
void UI_HealsInfo::SetHealCanvas(engine::CanvasGroup* group) { m_HealCanvas = group; }

void UI_HealsInfo::OnPostAttachment() {
    Unsubscribe();
    Varkon::Player* player = Player();
    if (!player) return;
    engine::Ref<Inventory> inventory = PlayerStorage();
    std::shared_ptr<Items::ItemContainer> container =
        inventory.IsAlive() ? FindContainer(*inventory, m_HealsContainerName) : nullptr;
    if (!container) {
        engine::Log::Warning(this, "UI_HealsInfo on '{0}': the player has no container named '{1}'; the heals counter stays hidden.",
                             GetName(), m_HealsContainerName);
        SetAlpha(0.0f);
        return;
    }
    // Stored as a weak pointer, so the counter does not keep a container alive after its owners
    // let it go.
    m_HealsContainer = container;
    UpdateHealsCount();
    container->Changed.AddListener({this, &UI_HealsInfo::OnContainerChanged});
    player->Healing.AddStopListener({this, &UI_HealsInfo::UpdateHealsCount});
    player->Health.AddChangeListener({this, &UI_HealsInfo::OnPlayerChangeHealth});
    // Must be set before the direct call below, since the handler reads the player from this field
    // to detect death.
    m_SubscribedPlayer = player;
    OnPlayerChangeHealth(player->Health.Get());
}

void UI_HealsInfo::OnDestroy() { Unsubscribe(); }

// The container and the player can disappear separately, so each is checked on its own before its
// listeners are removed.
void UI_HealsInfo::Unsubscribe() {
    if (std::shared_ptr<Items::ItemContainer> container = m_HealsContainer.lock()) {
        container->Changed.RemoveListener({this, &UI_HealsInfo::OnContainerChanged});
    }
    m_HealsContainer.reset();
    if (Varkon::Player* player = m_SubscribedPlayer.Get()) {
        player->Healing.RemoveStopListener({this, &UI_HealsInfo::UpdateHealsCount});
        player->Health.RemoveChangeListener({this, &UI_HealsInfo::OnPlayerChangeHealth});
    }
    m_SubscribedPlayer = nullptr;
}

void UI_HealsInfo::OnContainerChanged(const Items::ItemSlot&) { UpdateHealsCount(); }

// Recounts the whole container instead of tracking differences, so a missed or repeated
// notification cannot make the number drift.
void UI_HealsInfo::UpdateHealsCount() {
    std::shared_ptr<Items::ItemContainer> container = m_HealsContainer.lock();
    engine::Text* text = m_HealsAmountText.Get();
    if (!container || !text) return;
    text->SetText("x " + std::to_string(CountUnits(*container)));
}

// Death is tested first, since zero health is also below a positive threshold and would otherwise
// show the counter. The comparison is strict: at a threshold of 30, health 29.9 shows it and 30
// hides it.
void UI_HealsInfo::OnPlayerChangeHealth(const float& healthAmount) {
    Varkon::Player* player = m_SubscribedPlayer.Get();
    if (player && player->Health.Get() == 0.0f) {
        SetAlpha(0.0f);
    } else if (healthAmount < m_LowHealthThreshold) {
        SetAlpha(1.0f);
    } else if (engine::CanvasGroup* group = m_HealCanvas.Get(); group && group->GetGameObject()->IsActiveInHierarchy()) {
        group->m_Alpha = 0.0f;
    }
}

void UI_HealsInfo::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = m_HealCanvas.Get()) group->m_Alpha = alpha;
}

}  // namespace Varkon::UserInterface
