#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Ref.h"

namespace Varkon {

// A scene-bound single instance, found on demand: the first active T in the loaded scenes.
// Nothing is created; the reference is found again after its object was destroyed.
template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (T* live = m_Instance.Get()) return live;
        m_Instance = engine::FindFirstObjectByType<T>();
        return m_Instance.Get();
    }

private:
    static inline engine::Ref<T> m_Instance;
};

}  // namespace Varkon
