#pragma once

#include "framework/actors/EntityComponent.h"

namespace Varkon {

class Humanoid;

// A part of a humanoid character.
class HumanoidComponent : public EntityComponent {
public:
    Varkon::Humanoid* Humanoid();

private:
    engine::Ref<Varkon::Humanoid> m_Humanoid;
};

}  // namespace Varkon
