#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Asset;
class GameObject;
class Scene;

// The content store: designer files under one root folder (normally content/), read on demand
// and kept for the run. Every file is a JSON object whose "kind" says what it holds:
//   "scene"     scenes/<Name>.json: {"kind": "scene", "objects": [object...]}
//   "prefab"    a template: {"kind": "prefab", "root": object}
//   "asset"     a data asset: {"kind": "asset", "type": "GunInfo", "fields": {...}}
//   "material"  {"kind": "material", "fields": {"m_Shader": ..., "m_Color": ...}}
//   "sceneList" scenes/SceneList.json: {"kind": "sceneList", "scenes": [{"name", "buildIndex"}]}
// An object is {"name", "active", "layer", "position", "rotation", "scale", "components":
// [{"type", "enabled", "fields"}], "children": [object...]}, or a template instance
// {"prefab": "prefabs/X.json", ...the same keys..., "overrides": [{"path", "component",
// "index", "active", "fields"}]}. Loading builds each object with its constructor defaults and
// overwrites only what the file holds. A problem gives one error line "<file>: <JSON path>:
// <what was expected>" and the load goes on with the default.
// Meshes are assets too: "builtin/<Cube|Plane|Quad|Sphere|Cylinder|Capsule>" names a built-in
// one, "<path>.gltf" or "<path>.glb" a model file's first mesh, "<path>.gltf#<mesh>" a named mesh.
// Files of formats registered with RegisterFileType (".wav" sound clips) are assets too.
class Content {
public:
    // Points the store at a content folder, registers the engine's own content types, and (once
    // per run) offers scene files to the SceneManager and data assets to the resource store.
    // Calling it again, with the same or another folder, drops what was loaded before.
    static void Initialize(std::string root);
    // Frees every template and asset loaded so far; the store reads nothing until initialised.
    static void Shutdown();
    static bool IsInitialized();
    static const std::string& Root();

    // A template by its path under the root, read once. It lives outside every scene and never
    // runs hooks: Instantiate it. nullptr (with an error line) when it cannot be read.
    static GameObject* LoadPrefab(std::string_view path);
    // A data asset (or a mesh, see above) by its path under the root, read once; nullptr (with an
    // error line) when it cannot be read.
    static Asset* LoadAsset(std::string_view path);
    template <class T>
    static T* LoadAsset(std::string_view path) {
        return dynamic_cast<T*>(LoadAsset(path));
    }
    // A data asset from a file anywhere on disk: one named on a command line, absolute or
    // relative to the current folder (content confinement is for paths inside content files).
    // Read once per file; references inside it are content paths as usual. nullptr (with an
    // error line naming the file) when it cannot be read.
    static Asset* LoadAssetFromFile(std::string_view file);
    // Assets kept in files of their own format (".wav" clips, registered by the audio library):
    // `load` reads the file at `fullPath` into an asset, or returns nullptr and says why in
    // `problem`. Such files are loaded, listed and validated like model files.
    using FileLoader = std::unique_ptr<Asset> (*)(const std::string& fullPath, std::string& problem);
    static void RegisterFileType(std::string_view extension, FileLoader load);
    // Files read by other systems rather than loaded as assets (".png" images, by the renderer):
    // `check` reads the file at `fullPath` as that system would and returns false, saying why in
    // `problem` ("expected ..."), when it cannot be used. Validation checks every such file under
    // the root once.
    using FileCheck = bool (*)(const std::string& fullPath, std::string& problem);
    static void RegisterFileCheck(std::string_view extension, FileCheck check);

    // Every data asset in `folder` and below (relative to the root; "" = the whole root; folder
    // names match regardless of case), in byte order of their paths; for a path naming a file,
    // that file's asset alone, and no other file is read. This is what the resource store lists.
    static std::vector<Asset*> AssetsIn(std::string_view folder);

    // Scene files: scenes/<name>.json.
    static bool HasScene(std::string_view name);
    // Builds the scene's objects into `scene`; false when the file cannot be read.
    static bool BuildScene(std::string_view name, Scene& scene);
    // Reads scenes/SceneList.json into the SceneManager's scene list. False when it is missing
    // or holds no scene.
    static bool LoadSceneList();

    // Reads every .json file under the root as what its "kind" says (scenes into a scratch scene,
    // inert), every model and registered file, and every file with a registered check, logging
    // every problem. While it runs, a path field must name a file (or folder) that is there, and
    // a material's shader must have both its sources in shaders/. Returns the number of problems
    // found.
    static size_t ValidateAll();
    // The data-asset file whose fields are being read, for checks that run after loading
    // (AfterLoad) to name it; "" outside a read.
    static const std::string& FileBeingRead();
    // Problems reported since Initialize.
    static size_t ProblemCount();
};

}  // namespace engine
