/*
 * Loads prefabs and assets and keeps them by path, so that a file is read once and its users share
 * the result. Content's public calls check the path and hand it to LoadPrefabFile or
 * LoadAssetFile, which look in the store before choosing a loader. A null entry marks a file that
 * failed, and the `loading` set marks files still being read, for cycles. Results belong to the
 * store of the current Context; Initialize and Shutdown both drop them, which ends the life of
 * pointers handed out earlier.
 */
#include <filesystem>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/ContentPath.h"
#include "engine/content/GltfLoader.h"
#include "engine/content/Material.h"
#include "engine/content/Primitives.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/Reflection.h"
#include "engine/content/TerrainData.h"
#include "engine/content/detail/ContentFiles.h"
#include "engine/content/detail/ContentStore.h"
#include "engine/content/detail/ContentStoreState.h"
#include "engine/content/detail/ObjectBuilder.h"
#include "engine/content/detail/ObjectSpace.h"
#include "engine/content/detail/ReadContext.h"
#include "engine/content/detail/ValueReader.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Context.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace detail {

using nlohmann::json;
namespace fs = std::filesystem;

// Looked up on each call, so it follows whichever Context is current. A reference kept across a
// change of context would still mean the old store.
ContentStoreState& StoreState() { return Context::Current().Get<ContentStoreState>(); }

// Shared by the whole process, not held per Context, and untouched by Initialize and Shutdown.
// Being a local static, it exists from the first call on, even during static initialisation.
std::map<std::string, Content::FileLoader, std::less<>>& FileLoaders() {
    static std::map<std::string, Content::FileLoader, std::less<>> loaders;
    return loaders;
}

std::map<std::string, Content::FileCheck, std::less<>>& FileChecks() {
    static std::map<std::string, Content::FileCheck, std::less<>> checks;
    return checks;
}

namespace {

Scene& TemplateScene() {
    ContentStoreState& s = StoreState();
    // Made on first use, and again after DropLoaded has reset it. The holder is switched off
    // before any template is built under it.
    if (!s.templates) {
        s.templates = std::make_unique<Scene>("Templates", -1);
        s.holder = s.templates->CreateGameObject("Templates");
        s.holder->SetActive(false);
    }
    return *s.templates;
}

// ---- templates -----------------------------------------------------------------------------

// A template's objects, built under the inactive holder; nullptr when the file has problems
// that leave no root.
GameObject* BuildPrefab(const std::string& path) {
    json doc;
    if (!ReadJson(path, doc)) return nullptr;
    ReadContext r(path);
    ObjectSpace objects(ObjectSpace::Kind::Prefab);
    ObjectBuilder builder(r, objects);
    r.CheckKeys(doc, {"kind", "root"});
    GameObject* root = nullptr;
    if (r.CheckKind(doc, "prefab")) {
        ReadContext::Scope scope(r, "root");
        if (!doc.contains("root")) {
            r.Problem("expected a root object, found none");
        } else {
            // Comes before the holder is read on the next line, because this call is what creates
            // it.
            Scene& scene = TemplateScene();
            root = builder.BuildObject(doc["root"], scene, StoreState().holder->GetTransform());
        }
    }
    if (root) {
        // Entered before the fields are applied: an asset loaded by those fields may refer back to
        // this prefab, and LoadPrefabFile then finds it here.
        StoreState().prefabs[path] = root;
        // Object paths inside the prefab start from this root, so it must be set before
        // ApplyFields resolves them.
        objects.SetPrefabRoot(root);
        builder.ApplyFields();
    }
    return root;
}

// ---- assets --------------------------------------------------------------------------------

LoadStatus Failed(const std::string& path) {
    // The null entry makes the next LoadAssetFile for this path return Failed without reading or
    // reporting the file again.
    StoreState().assets[path] = nullptr;
    return LoadStatus::Failed;
}

LoadStatus LoadBuiltinMesh(const std::string& path, Asset*& out) {
    PrimitiveType type;
    // The part after the folder prefix is the primitive's name. Built-in meshes are not put in the
    // store's map, and an unknown name is left to the caller to report.
    if (!Primitives::Find(std::string_view(path).substr(Primitives::Folder.size()), type)) return LoadStatus::Missing;
    out = Primitives::Get(type);
    return LoadStatus::Ok;
}

// A mesh of a model file, read once per path (with its "#name"); a bad file is reported once
// and stays failed for the run.
LoadStatus LoadModelFile(const std::string& path, std::string_view file, std::string_view meshName, Asset*& out) {
    // Missing is not recorded, so a file that appears later is found by the next request.
    if (!FileExists(file)) return LoadStatus::Missing;
    GltfLoader::Problem problem;
    std::unique_ptr<Mesh> mesh = GltfLoader::Load(FullPath(file).string(), meshName, problem);
    if (!mesh) {
        // The report names the model file, while the failure is stored under the full path with
        // its "#name", the key that LoadAssetFile looks up.
        Report(file, problem.where, problem.what);
        return Failed(path);
    }
    // Taken before the move, after which `mesh` is empty. The store owns the mesh and callers only
    // borrow it.
    out = mesh.get();
    StoreState().assets[path] = std::move(mesh);
    return LoadStatus::Ok;
}

// A file of a registered format, read once per path; a bad file is reported once.
LoadStatus LoadForeignFile(const std::string& path, Content::FileLoader load, Asset*& out) {
    if (!FileExists(path)) return LoadStatus::Missing;
    std::string problem;
    std::unique_ptr<Asset> asset = load(FullPath(path).string(), problem);
    if (!asset) {
        // The loader gives a message but no position, so the problem is placed at "$", the root of
        // the file.
        Report(path, "$", problem);
        return Failed(path);
    }
    out = asset.get();
    StoreState().assets[path] = std::move(asset);
    return LoadStatus::Ok;
}

// The type a data-asset or material file makes; nullptr (after one error line) when it names
// none that can be created.
const TypeInfo* AssetType(ReadContext& r, const json& doc) {
    // The kind "material" already settles the type, so "type" is not an allowed key there. Any
    // other file must be of kind "asset" and name its type.
    const bool material = doc.contains("kind") && doc["kind"] == "material";
    if (material) {
        r.CheckKeys(doc, {"kind", "name", "fields"});
    } else {
        r.CheckKeys(doc, {"kind", "type", "name", "fields"});
        if (!r.CheckKind(doc, "asset")) return nullptr;
    }
    std::string typeName = "Material";
    if (!material) {
        ReadContext::Scope scope(r, "type");
        if (!doc.contains("type") || !doc["type"].is_string()) {
            r.Mismatch("a data-asset type name", doc.contains("type") ? doc["type"] : json());
            return nullptr;
        }
        typeName = doc["type"].get<std::string>();
    }
    // Materials pass through the same lookup as other types, which works because Initialize
    // registers "Material".
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || !type->createAsset) {
        ReadContext::Scope scope(r, "type");
        r.Problem(type ? Format("expected a data-asset type, found '{0}' (not an asset that can be created)", typeName)
                       : Format("expected a registered data-asset type, found '{0}'", typeName));
        return nullptr;
    }
    return type;
}

void ReadAssetFields(ReadContext& r, const json& doc, const TypeInfo& type, Asset* asset) {
    if (doc.contains("fields")) {
        ReadContext::Scope scope(r, "fields");
        if (type.reflection) {
            // A data asset holds no objects. With this empty space, an "object" reference in its
            // fields is refused with a message that says so.
            const ObjectSpace none(ObjectSpace::Kind::None);
            ValueReader values(r, none);
            values.ReadRecord(*type.reflection, type.reflection->FromObject(asset), doc["fields"], type.name);
        } else if (doc["fields"].is_object() && !doc["fields"].empty()) {
            r.Problem(Format("expected no fields: {0} declares none", type.name));
        }
    }
    // Runs after the fields are set, and also when the file has no "fields" at all, so a type can
    // rely on it for its final set-up.
    if (type.reflection) type.reflection->RunAfterLoad(type.reflection->FromObject(asset));
}

LoadStatus LoadDataAsset(const std::string& path, const json& doc, Asset*& out) {
    ContentStoreState& s = StoreState();
    ReadContext r(path);
    const TypeInfo* type = AssetType(r, doc);
    if (!type) return Failed(path);
    std::unique_ptr<Asset> asset = type->createAsset();
    // Stays valid after the move below, since moving the unique_ptr does not move the asset.
    Asset* raw = asset.get();
    // The default name comes from the file: "materials/Rock.json" gives "Rock". A "name" in the
    // file replaces it, unless ReadName refuses that name.
    raw->SetName(fs::path(path).stem().string());
    if (std::string name; doc.contains("name") && r.ReadName(doc["name"], name)) raw->SetName(std::move(name));
    // In the store before its fields are read, so that assets may refer to each other.
    s.assets[path] = std::move(asset);
    s.loading.insert(path);
    // Reading fields can load further assets, which set this in turn. Keeping the outer path and
    // putting it back makes FileBeingRead name the innermost data asset at each moment.
    std::string outer = std::exchange(s.reading, path);
    ReadAssetFields(r, doc, *type, raw);
    s.reading = std::move(outer);
    s.loading.erase(path);
    out = raw;
    return LoadStatus::Ok;
}

void DropLoaded() {
    ContentStoreState& s = StoreState();
    s.prefabs.clear();
    s.kinds.clear();
    s.assetTypes.clear();
    s.loading.clear();
    s.checkedFiles.clear();
    // Points into the templates scene, so it is cleared before that scene is freed.
    s.holder = nullptr;
    // Templates never ran hooks, so freeing them directly is safe.
    s.templates.reset();
    // Freed after the templates, whose fields may point to these assets.
    s.assets.clear();
}

// A path given by code, normalised; false (with an error line) when it is refused.
bool CodePath(std::string_view path, std::string& normalized) {
    // Asking too early is logged but not counted as a content problem; a refused path is both.
    if (!StoreState().initialized) {
        Log::Error("Content '{0}' was asked for before Content::Initialize.", path);
        return false;
    }
    std::string problem;
    if (!ContentPath::Normalize(path, normalized, problem)) {
        ++StoreState().problems;
        Log::Error("Content path refused: {0}.", problem);
        return false;
    }
    return true;
}

// A listing offers the assets of the types this program knows: a tool or test built without
// some library does not trip over that library's files. Loading such a file by its path, or
// validating the content, still names the unknown type.
bool ListedAsAsset(const std::string& file) {
    if (IsAssetFile(file)) return true;
    const std::string kind = KindOf(file);
    if (kind == "material") return true;
    if (kind != "asset") return false;
    const auto& types = StoreState().assetTypes;
    const auto type = types.find(file);
    // Left out only when the file's type is recorded and not registered; a file without a recorded
    // type is still listed.
    return type == types.end() || TypeRegistry::Find(type->second);
}

}  // namespace

LoadStatus LoadPrefabFile(const std::string& path, GameObject*& out, bool toClone) {
    ContentStoreState& s = StoreState();
    out = nullptr;
    if (s.loading.count(path)) {
        // Being read. Once its objects exist it may be referred to (an asset it refers to may
        // refer back), but not copied: its fields are still being set.
        auto it = s.prefabs.find(path);
        // Cycle is returned for a copy, and also while the file is still being parsed or its
        // objects built, when there is no root to hand out yet.
        if (toClone || it == s.prefabs.end() || !it->second) return LoadStatus::Cycle;
        out = it->second;
        return LoadStatus::Ok;
    }
    if (auto it = s.prefabs.find(path); it != s.prefabs.end()) {
        out = it->second;
        // A null entry is an earlier failure, already reported.
        return out ? LoadStatus::Ok : LoadStatus::Failed;
    }
    if (!FileExists(path)) return LoadStatus::Missing;
    // Marks the file only while BuildPrefab runs; a reference that leads back here in that time
    // takes the branch above instead of recursing without end.
    s.loading.insert(path);
    GameObject* root = BuildPrefab(path);
    s.loading.erase(path);
    // BuildPrefab has stored a good root already; this adds the null entry for a failed one.
    s.prefabs[path] = root;
    out = root;
    return root ? LoadStatus::Ok : LoadStatus::Failed;
}

// The order matters: built-in names have no file, a stored result spares the reading, and model
// files and registered formats go to their own loaders. What remains is read as JSON.
LoadStatus LoadAssetFile(const std::string& path, Asset*& out) {
    ContentStoreState& s = StoreState();
    out = nullptr;
    if (IsBuiltinPath(path)) return LoadBuiltinMesh(path, out);
    if (auto it = s.assets.find(path); it != s.assets.end()) {
        out = it->second.get();
        return out ? LoadStatus::Ok : LoadStatus::Failed;
    }
    if (std::string_view file, mesh; SplitModelPath(path, file, mesh)) return LoadModelFile(path, file, mesh, out);
    if (Content::FileLoader load = FileLoaderFor(path)) return LoadForeignFile(path, load, out);
    // A data asset enters the store before its fields are read, so a loop between assets is met
    // above and succeeds. This catches a path being read in another way, such as a prefab named as
    // an asset from within itself.
    if (s.loading.count(path)) return LoadStatus::Cycle;
    if (!FileExists(path)) return LoadStatus::Missing;
    json doc;
    if (!ReadJson(path, doc)) return Failed(path);
    return LoadDataAsset(path, doc, out);
}

}  // namespace detail

using detail::LoadStatus;
using detail::StoreState;
namespace fs = std::filesystem;

// May be called again to change the root: everything loaded is dropped and the problem count
// starts at 0.
void Content::Initialize(std::string root) {
    detail::ContentStoreState& s = StoreState();
    detail::DropLoaded();
    s.root = std::move(root);
    s.initialized = true;
    s.problems = 0;
    RegisterType<Material>("Material");
    RegisterType<ProjectSettings>("ProjectSettings");
    RegisterType<TerrainData>("TerrainData");
    // Shutdown does not reset this flag, so the scene provider is added once per store. While the
    // store is shut down the provider stays in place, but HasScene answers false.
    if (!s.providerInstalled) {
        s.providerInstalled = true;
        SceneManager::AddProvider([](const std::string& name, Scene& scene) { return BuildScene(name, scene); },
                                  [](const std::string& name) { return HasScene(name); });
    }
    // Removes the source of an earlier Initialize first; otherwise each asset would be listed
    // twice.
    if (s.resourceSource) Resources::RemoveSource(s.resourceSource);
    s.resourceSource = Resources::AddSource([](std::string_view folder, std::vector<Asset*>& out) {
        if (!StoreState().initialized) return;
        std::vector<Asset*> found = AssetsIn(folder);
        out.insert(out.end(), found.begin(), found.end());
    });
}

// The root, the problem count and the registered types stay as they are. Only the loaded content
// and the resource source go.
void Content::Shutdown() {
    detail::ContentStoreState& s = StoreState();
    detail::DropLoaded();
    s.initialized = false;
    if (s.resourceSource) Resources::RemoveSource(s.resourceSource);
    s.resourceSource = 0;
}

void Content::RegisterFileType(std::string_view extension, FileLoader load) {
    // Stored in lower case to match what ContentPath::Extension returns. Registering an extension
    // again replaces its loader.
    detail::FileLoaders()[ContentPath::Lower(extension)] = load;
}

void Content::RegisterFileCheck(std::string_view extension, FileCheck check) {
    detail::FileChecks()[ContentPath::Lower(extension)] = check;
}

bool Content::IsInitialized() { return StoreState().initialized; }
const std::string& Content::Root() { return StoreState().root; }
size_t Content::ProblemCount() { return StoreState().problems; }

// A reference into the store that changes as files are read; copy it to keep the name.
const std::string& Content::FileBeingRead() { return StoreState().reading; }

// Returns the stored template under its inactive holder, not a copy, so changes made to it are
// seen by all who load the same path.
GameObject* Content::LoadPrefab(std::string_view path) {
    std::string normalized;
    if (!detail::CodePath(path, normalized)) return nullptr;
    GameObject* root = nullptr;
    const LoadStatus status = detail::LoadPrefabFile(normalized, root);
    // Only Missing is logged here, because a file that failed has reported its own problem.
    if (status == LoadStatus::Missing) Log::Error("Prefab '{0}' has no file under {1}.", normalized, StoreState().root);
    return root;
}

Asset* Content::LoadAsset(std::string_view path) {
    std::string normalized;
    if (!detail::CodePath(path, normalized)) return nullptr;
    Asset* asset = nullptr;
    const LoadStatus status = detail::LoadAssetFile(normalized, asset);
    if (status == LoadStatus::Missing && detail::IsBuiltinPath(normalized)) {
        Log::Error("Asset '{0}' names no built-in mesh ({1}).", normalized, Primitives::NameList());
    } else if (status == LoadStatus::Missing) {
        Log::Error("Asset '{0}' has no file under {1}.", normalized, StoreState().root);
    }
    return asset;
}

// Takes a path outside the content root, which Normalize would refuse, and so goes to
// LoadAssetFile directly.
Asset* Content::LoadAssetFromFile(std::string_view file) {
    if (!StoreState().initialized) {
        Log::Error("Content '{0}' was asked for before Content::Initialize.", file);
        return nullptr;
    }
    std::error_code ec;
    // Made absolute and cleaned of "." and ".." by text alone, so that "a/../b.json" and "b.json"
    // share one store entry. Symbolic links are not resolved.
    const fs::path full = fs::absolute(fs::path(std::string(file)), ec).lexically_normal();
    if (ec || !fs::is_regular_file(full, ec)) {
        ++StoreState().problems;
        Log::Error("{0}: expected a readable file, found none.", file);
        return nullptr;
    }
    // An absolute path reads as itself wherever a root would be put in front of it.
    Asset* asset = nullptr;
    // The status can be ignored, since `asset` stays null unless the load succeeds.
    detail::LoadAssetFile(full.generic_string(), asset);
    return asset;
}

std::vector<Asset*> Content::AssetsIn(std::string_view folder) {
    std::vector<Asset*> out;
    if (!StoreState().initialized) return out;
    std::string normalized;
    // "", "/" and "." all mean the content root and leave `normalized` empty.
    if (!folder.empty() && folder != "/" && folder != ".") {
        std::string problem;
        std::string_view trimmed = folder;
        while (!trimmed.empty() && trimmed.back() == '/') trimmed.remove_suffix(1);
        if (!ContentPath::Normalize(trimmed, normalized, problem)) {
            Log::Error("Resource folder refused: {0}.", problem);
            return out;
        }
    }
    Asset* asset = nullptr;
    // The name may also be that of a single file; the result then holds that asset, or nothing if
    // it fails to load.
    if (!normalized.empty() && detail::FileExists(normalized)) {
        if (detail::LoadAssetFile(normalized, asset) == LoadStatus::Ok) out.push_back(asset);
        return out;
    }
    fs::path dir;
    // A folder that does not exist gives an empty list, without an error line.
    if (!detail::FindFolder(normalized, dir)) return out;
    for (const std::string& file : detail::ListContentFiles(dir, true)) {
        if (!detail::ListedAsAsset(file)) continue;
        // Listing loads each file it offers. One that fails is left out and the rest still follow.
        if (detail::LoadAssetFile(file, asset) == LoadStatus::Ok) out.push_back(asset);
    }
    return out;
}

}  // namespace engine
