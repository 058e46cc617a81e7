#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace Varkon {

// A data asset with one instance, loaded on demand: the first asset of type T in the resource
// store (all folders). While there is none, every access looks again.
template <class T>
class AssetSingleton : public engine::Asset {
public:
    using engine::Asset::Asset;

    static T* Instance() {
        if (T* live = m_Instance.Get()) return live;
        std::vector<T*> found = engine::Resources::LoadAll<T>("");
        if (!found.empty()) m_Instance = found.front();
        return m_Instance.Get();
    }

private:
    static inline engine::Ref<T> m_Instance;
};

}  // namespace Varkon
