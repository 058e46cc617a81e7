#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

// The resource store: data assets found by folder and type. Sources fill it; until asset files
// are read from disk, sources are registered by code. A source lists its assets in a fixed
// order, and sources are asked in registration order, so the load order is deterministic.
class Resources {
public:
    // Appends the assets under `folder` ("" = every folder) to `out`; the source keeps owning them.
    using Source = std::function<void(std::string_view folder, std::vector<Asset*>& out)>;

    static int AddSource(Source source);
    static void RemoveSource(int id);
    static void ClearSources();

    // Every asset of type T under `folder` ("" = all folders), in load order.
    template <class T>
    static std::vector<T*> LoadAll(std::string_view folder = {}) {
        std::vector<Asset*> all;
        Collect(folder, all);
        std::vector<T*> typed;
        for (Asset* a : all) {
            if (T* t = dynamic_cast<T*>(a)) typed.push_back(t);
        }
        return typed;
    }

private:
    static void Collect(std::string_view folder, std::vector<Asset*>& out);
};

}  // namespace engine
