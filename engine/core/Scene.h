#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/LifecycleKey.h"

namespace engine {

class GameObject;

// A loaded scene: it owns its GameObjects and keeps its root objects in order. The persistent
// set (objects that survive scene loads) is a scene of its own.
class Scene {
public:
    Scene(std::string name, int buildIndex, bool persistent = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return m_Name; }
    int GetBuildIndex() const { return m_BuildIndex; }
    // Unique per loaded scene for the whole run.
    int GetHandle() const { return m_Handle; }
    bool IsPersistent() const { return m_Persistent; }
    bool IsLoaded() const { return m_Loaded; }

    const std::vector<GameObject*>& GetRootGameObjects() const { return m_Roots; }
    size_t GetObjectCount() const { return m_Objects.size(); }

    // A new, active, empty object at the root of this scene.
    GameObject* CreateGameObject(std::string name);

    // Visits every object of the scene in hierarchy order. The visitor returns false to stop.
    template <class F> bool VisitHierarchy(F&& visitor, bool includeInactive = true) const;

    // For the lifecycle: gives up a dying object, already detached from the hierarchy.
    std::unique_ptr<GameObject> TakeObject(GameObject* object, LifecycleKey) { return Release(object); }

private:
    friend class Transform;
    friend class SceneManager;

    void Adopt(std::unique_ptr<GameObject> object);       // take ownership, as a root
    std::unique_ptr<GameObject> Release(GameObject* object);  // give up ownership
    void AddRoot(GameObject* object, size_t index = static_cast<size_t>(-1));
    void RemoveRoot(GameObject* object);
    size_t RootIndex(const GameObject* object) const;

    std::string m_Name;
    int m_BuildIndex = -1;
    int m_Handle = 0;
    bool m_Persistent = false;
    bool m_Loaded = false;
    std::vector<std::unique_ptr<GameObject>> m_Objects;
    std::vector<GameObject*> m_Roots;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class F> bool Scene::VisitHierarchy(F&& visitor, bool includeInactive) const {
    for (size_t i = 0; i < m_Roots.size(); ++i) {
        if (!m_Roots[i]->VisitHierarchy(visitor, includeInactive)) return false;
    }
    return true;
}

}  // namespace engine
