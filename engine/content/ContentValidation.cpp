#include <filesystem>

#include "engine/content/Content.h"
#include "engine/content/detail/ContentFiles.h"
#include "engine/content/detail/ContentScenes.h"
#include "engine/content/detail/ContentStore.h"
#include "engine/content/detail/ContentStoreState.h"
#include "engine/content/detail/ReadContext.h"
#include "engine/core/Format.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using namespace detail;

// A scene file, built inert: every root under an inactive holder of a scratch scene.
void ValidateScene(const std::string& file) {
    const std::string name = fs::path(file).stem().string();
    if (file != SceneFile(name)) {
        Report(file, "$.kind", Format("expected scene files in scenes/, found one at '{0}'", file));
        return;
    }
    Scene scratch("Validation", -1);
    GameObject* holder = scratch.CreateGameObject("Validation");
    holder->SetActive(false);
    BuildSceneFile(name, scratch, holder->GetTransform());
}

// One designer file, read as what its "kind" says.
void ValidateFile(const std::string& file) {
    const std::string kind = KindOf(file);
    if (kind.empty() || kind == "?") return;  // already reported
    if (kind == "prefab") {
        GameObject* root = nullptr;
        LoadPrefabFile(file, root);
    } else if (kind == "asset" || kind == "material") {
        Asset* asset = nullptr;
        LoadAssetFile(file, asset);
    } else if (kind == "scene") {
        ValidateScene(file);
    } else if (kind == "sceneList") {
        std::vector<std::string> names;
        ReadSceneList(file, names);
    } else {
        Report(file, "$.kind",
               Format("expected a file kind (scene, prefab, asset, material, sceneList), found '{0}'", kind));
    }
}

}  // namespace

size_t Content::ValidateAll() {
    ContentStoreState& s = StoreState();
    if (!s.initialized) return 0;
    const size_t before = s.problems;
    std::error_code ec;
    if (!fs::is_directory(s.root, ec)) {
        Report(s.root, "$", "expected a content folder, found none");
        return s.problems - before;
    }
    for (const std::string& file : ListContentFiles(fs::path(s.root), true)) {
        if (IsAssetFile(file)) {  // each model file's first mesh (named meshes are checked where used), clips
            Asset* mesh = nullptr;
            LoadAssetFile(file, mesh);
            continue;
        }
        ValidateFile(file);
    }
    return s.problems - before;
}

}  // namespace engine
