#pragma once

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Ref.h"

namespace Varkon {

// A scene-bound single instance, found on demand: the first active T in the loaded scenes.
// Nothing is created; the reference is found again after its object was destroyed. Each
// engine::Context has its own.
template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance() {
        engine::Ref<T>& instance = Slot();
        if (T* live = instance.Get()) return live;
        instance = engine::FindFirstObjectByType<T>();
        return instance.Get();
    }

private:
    struct Found {
        engine::Ref<T> instance;
    };
    static engine::Ref<T>& Slot() { return engine::Context::Current().Get<Found>().instance; }
};

}  // namespace Varkon
