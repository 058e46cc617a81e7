#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Context.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace Varkon {

// A data asset with one instance, loaded on demand: the first asset of type T in the resource
// store (all folders). While there is none, every access looks again. Each engine::Context has
// its own.
template <class T>
class AssetSingleton : public engine::Asset {
public:
    using engine::Asset::Asset;

    static T* Instance() {
        engine::Ref<T>& instance = Slot();
        if (T* live = instance.Get()) return live;
        std::vector<T*> found = engine::Resources::LoadAll<T>("");
        if (!found.empty()) instance = found.front();
        return instance.Get();
    }

private:
    struct Loaded {
        engine::Ref<T> instance;
    };
    static engine::Ref<T>& Slot() { return engine::Context::Current().Get<Loaded>().instance; }
};

}  // namespace Varkon
