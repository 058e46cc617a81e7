#include "framework/utilities/DisableAtStartBehaviour.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"

namespace Varkon {

void DisableAtStartBehaviour::Reflect(engine::Fields<DisableAtStartBehaviour>& f) {
    f.Field("m_Objects", &DisableAtStartBehaviour::m_Objects);
}

void DisableAtStartBehaviour::OnStart() {
    // By index: deactivating an object runs its disabled hooks, which may edit this list.
    for (size_t i = 0; i < m_Objects.size(); ++i) {
        if (engine::GameObject* go = m_Objects[i].Get()) go->SetActive(false);
    }
}

}  // namespace Varkon
