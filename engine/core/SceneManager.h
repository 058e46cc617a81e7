#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Scene;
class GameObject;

enum class LoadSceneMode { Single };

// Progress of an asynchronous scene load. Done once the new scene has been created, enabled and
// announced.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;
};

// Scenes by name and build index, loading in replace mode, the active scene and the persistent
// set. A scene is made by a builder registered under its name, or by a provider (scene files);
// builders win.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    // Fills the scene and returns true when it knows the name.
    using Provider = std::function<bool(const std::string& name, Scene&)>;
    using Query = std::function<bool(const std::string& name)>;

    // The scene list: names in build-index order.
    static void SetBuildList(std::vector<std::string> names);
    static const std::vector<std::string>& GetBuildList();
    static int GetSceneCountInBuildSettings();
    // "" when the index is outside the list.
    static std::string GetSceneNameByBuildIndex(int buildIndex);
    static int GetBuildIndexByName(const std::string& name);

    static void RegisterBuilder(const std::string& name, Builder builder);
    static void AddProvider(Provider provider, Query knows);
    static bool CanLoad(const std::string& name);

    // Starts loading a scene; it replaces the loaded scenes at the start of the next frame, so
    // the old scene keeps running until then. nullptr (with an error line) for an unknown name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at once (start-up and tests). Returns false for an unknown name.
    static bool LoadScene(const std::string& name);
    // Completes the loads requested so far (called by the runtime at the start of a frame).
    static void CompletePendingLoads();
    static bool HasPendingLoad();

    // The active scene; an empty "Untitled" scene is made when nothing is loaded yet.
    static Scene* GetActiveScene();
    // Loaded scenes, not counting the persistent set.
    static int GetSceneCount();
    static Scene* GetSceneAt(int index);
    // The set of objects that survive scene loads.
    static Scene* GetPersistentScene();
    // Marks a root object to survive scene loads; a non-root object is left as it is.
    static void DontDestroyOnLoad(GameObject* object);

    // Raised after a loaded scene's created and enabled hooks, before its start hooks.
    static Event<Scene*, LoadSceneMode>& SceneLoaded();

    // Unloads everything, persistent set included (engine shutdown).
    static void UnloadAll();
    // Frees scenes unloaded during this frame (their objects' memory goes at the same point).
    static void FreeUnloadedScenes();

private:
    static void LoadNow(const std::string& name);
    static void UnloadLoadedScenes();
};

}  // namespace engine
