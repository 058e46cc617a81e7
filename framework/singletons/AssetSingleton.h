#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Context.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace Varkon {

// A data asset with one instance, loaded on first use: the asset of type T in the file T declares
// as `static constexpr std::string_view AssetPath` (under the content root). Finding it reads that
// one file, never the rest of the content, and the choice cannot depend on which other files
// exist. While there is none, every access looks again. Each engine::Context has its own.
template <class T>
class AssetSingleton : public engine::Asset {
public:
    using engine::Asset::Asset;

    static T* Instance() {
        engine::Ref<T>& instance = Slot();
        if (T* live = instance.Get()) return live;
        if (T* found = engine::Resources::Load<T>(T::AssetPath)) instance = found;
        return instance.Get();
    }

private:
    struct Loaded {
        engine::Ref<T> instance;
    };
    static engine::Ref<T>& Slot() { return engine::Context::Current().Get<Loaded>().instance; }
};

}  // namespace Varkon
