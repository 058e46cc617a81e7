#include <algorithm>
#include <filesystem>

#include "engine/content/Content.h"
#include "engine/content/ContentPath.h"
#include "engine/content/GltfLoader.h"
#include "engine/content/Material.h"
#include "engine/content/detail/ContentChecks.h"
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
        // A kind with a NUL is not quoted: it would cut the line short.
        Report(file, "$.kind", Format("expected a file kind (scene, prefab, asset, material, sceneList), found {0}",
                                      ContentPath::HasControlCharacter(kind) ? std::string("one with a control character")
                                                                             : Format("'{0}'", kind)));
    }
}

// The rest of a model file once its first mesh has loaded: every other mesh and the nodes.
void CheckModelFile(const std::string& file) {
    GltfLoader::Problem problem;
    if (!GltfLoader::Check(FullPath(file).string(), problem)) Report(file, problem.where, problem.what);
}

// A file of a format with a registered check, read once.
void CheckFileOnce(const std::string& file) {
    ContentStoreState& s = StoreState();
    if (!s.checkedFiles.insert(file).second) return;
    const auto& checks = FileChecks();
    const auto check = checks.find(ContentPath::Extension(file));
    if (check == checks.end()) return;
    std::string problem;
    if (!check->second(FullPath(file).string(), problem)) Report(file, "$", problem);
}

// Every file under the root whose format has a registered check, in byte order of path.
void CheckRegisteredFiles() {
    const auto& checks = FileChecks();
    std::vector<std::string> files;
    std::error_code ec;
    const fs::path root(StoreState().root);
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || !checks.count(ContentPath::Extension(it->path().filename().string()))) continue;
        files.push_back(fs::relative(it->path(), root, ec).generic_string());
    }
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) CheckFileOnce(file);
}

// The renderer builds a material's program from shaders/<name>.vert and .frag (the render
// settings' default folder); a name that finds no pair draws with the error shader. A name may
// hold folders ("Particles/Additive") and is confined like any content path.
bool ShaderFound(const std::string& shader) {
    std::string normalized, problem;
    return ContentPath::Normalize(shader, normalized, problem) && FileExists("shaders/" + normalized + ".vert") &&
           FileExists("shaders/" + normalized + ".frag");
}

void CheckMaterialShaders() {
    for (const auto& [file, asset] : StoreState().assets) {
        const auto* material = dynamic_cast<const Material*>(asset.get());
        if (!material || ShaderFound(material->Shader())) continue;
        const std::string& shader = material->Shader();
        // A name with a NUL is not quoted: it would cut the line short.
        const std::string found = ContentPath::HasControlCharacter(shader) ? std::string("a name with a control character")
                                                                            : Format("'{0}'", shader);
        Report(file, "$.fields.m_Shader",
               Format("expected a shader with sources shaders/<name>.vert and .frag, found {0}", found));
    }
}

// Sets the store's validating flag for as long as it lives.
class ValidatingScope {
public:
    explicit ValidatingScope(ContentStoreState& s) : m_State(s), m_Was(s.validating) { s.validating = true; }
    ~ValidatingScope() { m_State.validating = m_Was; }
    ValidatingScope(const ValidatingScope&) = delete;
    ValidatingScope& operator=(const ValidatingScope&) = delete;

private:
    ContentStoreState& m_State;
    bool m_Was;
};

}  // namespace

namespace detail {

void CheckPathTarget(const ReadContext& r, const std::string& path) {
    if (!StoreState().validating) return;
    if (FileExists(path)) {
        CheckFileOnce(path);
        return;
    }
    fs::path folder;
    if (FindFolder(path, folder)) return;
    r.Problem(Format("expected the file '{0}', found none", path));
}

void CheckName(const ReadContext& r, const std::string& text, bool (*resolves)(const std::string&, std::string&)) {
    if (!StoreState().validating || text.empty()) return;
    std::string problem;
    if (!resolves(text, problem)) r.Problem(problem);
}

}  // namespace detail

size_t Content::ValidateAll() {
    ContentStoreState& s = StoreState();
    if (!s.initialized) return 0;
    const size_t before = s.problems;
    std::error_code ec;
    if (!fs::is_directory(s.root, ec)) {
        Report(s.root, "$", "expected a content folder, found none");
        return s.problems - before;
    }
    const ValidatingScope validating(s);
    for (const std::string& file : ListContentFiles(fs::path(s.root), true)) {
        if (IsAssetFile(file)) {  // each model file's first mesh (as a bare reference finds it), clips
            Asset* asset = nullptr;
            if (LoadAssetFile(file, asset) == LoadStatus::Ok && HasModelExtension(file)) CheckModelFile(file);
            continue;
        }
        ValidateFile(file);
    }
    CheckRegisteredFiles();
    CheckMaterialShaders();
    return s.problems - before;
}

}  // namespace engine
