#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

// The resource store: data assets found by path and type. Sources fill it: the content store,
// and code that offers assets it made (tests). A source lists its assets in a fixed order, and
// sources are asked in registration order, so the load order is deterministic.
class Resources {
public:
    // Appends the assets at `path` to `out`: those under the folder it names ("" = every folder),
    // or the one in the file it names. The source keeps owning them.
    using Source = std::function<void(std::string_view path, std::vector<Asset*>& out)>;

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
    // The asset of type T in the file at `path` (the first under it, for a folder); none when no
    // source has one there. Only what `path` names is read.
    template <class T>
    static T* Load(std::string_view path) {
        std::vector<Asset*> all;
        Collect(path, all);
        for (Asset* a : all) {
            if (T* t = dynamic_cast<T*>(a)) return t;
        }
        return nullptr;
    }

private:
    static void Collect(std::string_view path, std::vector<Asset*>& out);
};

}  // namespace engine
