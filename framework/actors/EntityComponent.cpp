/*
 * Gives each component base typed access to its actor. Each keeps its own cached reference, so
 * FindActor searches again only when that is dead.
 */
#include "framework/actors/EntityComponent.h"

#include "framework/actors/HumanoidComponent.h"
#include "framework/actors/Player.h"
#include "framework/actors/PlayerComponent.h"

namespace Varkon {

Varkon::Entity* EntityComponent::Entity() { return detail::FindActor(*this, m_Entity); }

Varkon::Humanoid* HumanoidComponent::Humanoid() { return detail::FindActor(*this, m_Humanoid); }

Varkon::Player* PlayerComponent::Player() { return detail::FindActor(*this, m_Player); }

}  // namespace Varkon
