/*
 * Keeps the loaded scenes, the scene list and the queue of requested loads in the current core's
 * state, and replaces one scene by another. An asynchronous request only checks the name and
 * queues it; CompletePendingLoads later runs the actual load, while LoadScene runs it at once.
 * Either way the old scenes are unloaded first, then the new one is created, filled, marked loaded
 * and announced. Unloaded scenes are parked in a list of their own until FreeUnloadedScenes, so
 * pointers to them stay valid until then.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/core/CoreStates.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

using ProviderEntry = detail::SceneProvider;
using detail::PendingLoad;
using detail::SceneManagerState;

SceneManagerState& S() { return Context::CurrentCore().scenes; }

}  // namespace

detail::SceneManagerState::SceneManagerState() = default;
detail::SceneManagerState::~SceneManagerState() = default;

namespace {


// Providers are asked in the order they were added, and the first whose query knows the name fills
// the scene. An unknown name would leave the scene empty, so both load paths check CanLoad
// beforehand, which consults the same sources.
void Build(const std::string& name, Scene& scene) {
    SceneManagerState& s = S();
    if (auto it = s.builders.find(name); it != s.builders.end()) {
        it->second(scene);
        return;
    }
    for (const ProviderEntry& p : s.providers) {
        if (p.knows(name)) {
            p.provide(name, scene);
            return;
        }
    }
}

}  // namespace

void SceneManager::UnloadLoadedScenes() {
    SceneManagerState& s = S();
    // Ownership moves only in the second pass, so whatever the unloading runs still finds the
    // scene list and the active scene intact.
    for (auto& scene : s.scenes) Lifecycle::UnloadScene(scene.get());
    // The scenes' objects wait in the graveyard until the end of the frame; so do the scenes.
    for (auto& scene : s.scenes) {
        scene->m_Loaded = false;
        s.unloaded.push_back(std::move(scene));
    }
    // The moves left null pointers in the list, and the active pointer must not outlive the scene
    // it refers to.
    s.scenes.clear();
    s.active = nullptr;
}

void SceneManager::FreeUnloadedScenes() { S().unloaded.clear(); }

void SceneManager::LoadNow(const std::string& name) {
    SceneManagerState& s = S();
    UnloadLoadedScenes();
    auto scene = std::make_unique<Scene>(name, SceneManager::GetBuildIndexByName(name));
    Scene* raw = scene.get();
    // The scene is listed and active before it is built, so a builder that asks for the active
    // scene gets this one instead of causing an "Untitled" scene to be made.
    s.scenes.push_back(std::move(scene));
    s.active = raw;
    {
        // The batch ends with this block, before the scene counts as loaded and listeners hear of
        // it.
        Lifecycle::Batch batch;
        Build(name, *raw);
        for (GameObject* root : raw->GetRootGameObjects()) batch.AddRoot(root);
    }
    raw->m_Loaded = true;
    Lifecycle::HierarchyChanged();
    s.sceneLoaded.Invoke(raw, LoadSceneMode::Single);
}

void SceneManager::SetBuildList(std::vector<std::string> names) { S().buildList = std::move(names); }
const std::vector<std::string>& SceneManager::GetBuildList() { return S().buildList; }
int SceneManager::GetSceneCountInBuildSettings() { return static_cast<int>(S().buildList.size()); }

std::string SceneManager::GetSceneNameByBuildIndex(int buildIndex) {
    const auto& list = S().buildList;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return {};
    return list[static_cast<size_t>(buildIndex)];
}

int SceneManager::GetBuildIndexByName(const std::string& name) {
    const auto& list = S().buildList;
    // A duplicate name yields its first index. A scene outside the list gets -1 and can still be
    // loaded by name.
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void SceneManager::RegisterBuilder(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }

void SceneManager::AddProvider(Provider provider, Query knows) {
    S().providers.push_back({std::move(provider), std::move(knows)});
}

bool SceneManager::CanLoad(const std::string& name) {
    SceneManagerState& s = S();
    if (s.builders.count(name)) return true;
    for (const ProviderEntry& p : s.providers) {
        if (p.knows(name)) return true;
    }
    return false;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode) {
    if (!CanLoad(name)) {
        Log::Error("Scene '{0}' cannot be loaded: no scene of that name is known.", name);
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    // The queue shares ownership of the operation, so the load completes even if the caller drops
    // its pointer.
    S().pending.push_back({name, operation});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    std::string name = GetSceneNameByBuildIndex(buildIndex);
    if (name.empty()) {
        Log::Error("Scene with build index {0} cannot be loaded: the scene list has {1} entries.", buildIndex,
                   GetSceneCountInBuildSettings());
        return nullptr;
    }
    return LoadSceneAsync(name, mode);
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!CanLoad(name)) {
        Log::Error("Scene '{0}' cannot be loaded: no scene of that name is known.", name);
        return false;
    }
    LoadNow(name);
    return true;
}

void SceneManager::CompletePendingLoads() {
    SceneManagerState& s = S();
    if (s.pending.empty()) return;
    // Loads requested while these complete (in hooks of the new scene) wait for the next frame.
    std::vector<PendingLoad> loads;
    loads.swap(s.pending);
    // Each load runs in full: with A and B queued, B replaces A and both operations end up done.
    // An operation is done only after SceneLoaded has been raised for its scene.
    for (PendingLoad& load : loads) {
        load.operation->progress = 0.9f;
        LoadNow(load.name);
        load.operation->progress = 1.0f;
        load.operation->isDone = true;
    }
}

bool SceneManager::HasPendingLoad() { return !S().pending.empty(); }

Scene* SceneManager::GetActiveScene() {
    SceneManagerState& s = S();
    if (!s.active) {
        if (s.scenes.empty()) {
            s.scenes.push_back(std::make_unique<Scene>("Untitled", -1));
            s.scenes.back()->m_Loaded = true;
        }
        s.active = s.scenes.front().get();
    }
    return s.active;
}

int SceneManager::GetSceneCount() { return static_cast<int>(S().scenes.size()); }

Scene* SceneManager::GetSceneAt(int index) {
    auto& scenes = S().scenes;
    if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
    return scenes[static_cast<size_t>(index)].get();
}

Scene* SceneManager::GetPersistentScene() {
    SceneManagerState& s = S();
    if (!s.persistent) {
        s.persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1, true);
        s.persistent->m_Loaded = true;
    }
    return s.persistent.get();
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    Transform* t = object->GetTransform();
    if (t->GetParent()) return;
    Scene* persistent = GetPersistentScene();
    // Held in a local because the move below changes the object's scene, and the root entry must
    // leave the old one.
    Scene* from = object->GetScene();
    if (from == persistent) return;
    from->RemoveRoot(object);
    t->MoveSubtreeToScene(persistent);
    persistent->AddRoot(object);
    Lifecycle::HierarchyChanged();
}

Event<Scene*, LoadSceneMode>& SceneManager::SceneLoaded() { return S().sceneLoaded; }

void SceneManager::UnloadAll() {
    SceneManagerState& s = S();
    s.pending.clear();
    UnloadLoadedScenes();
    if (s.persistent) {
        Lifecycle::UnloadScene(s.persistent.get());
        s.unloaded.push_back(std::move(s.persistent));
    }
    // Destroyed objects are freed first, while the scenes they belonged to still exist.
    Lifecycle::FreeDestroyed();
    FreeUnloadedScenes();
}

}  // namespace engine
