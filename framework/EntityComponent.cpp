/*
 * Defines three actor accessors that share one cached search and differ only in the actor type and
 * the reference they fill.
 */
#include "framework/EntityComponent.h"

#include "framework/HumanoidComponent.h"
#include "framework/Player.h"
#include "framework/PlayerComponent.h"

namespace Varkon {

Varkon::Entity* EntityComponent::Entity() { return detail::FindActor(*this, m_Entity); }

Varkon::Humanoid* HumanoidComponent::Humanoid() { return detail::FindActor(*this, m_Humanoid); }

Varkon::Player* PlayerComponent::Player() { return detail::FindActor(*this, m_Player); }

}  // namespace Varkon
