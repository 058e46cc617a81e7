#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class C>
class Fields;
}

namespace Varkon {

// Switches designer-listed objects off before the first frame, so they can stay visible while
// a scene is authored. Empty or destroyed entries are passed over.
class DisableAtStartBehaviour : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<DisableAtStartBehaviour>& f);

    std::vector<engine::Ref<engine::GameObject>> m_Objects;

protected:
    void OnStart() override;
};

}  // namespace Varkon
