/*
 * Keeps a scene's objects in two lists: an owning one in no fixed order, where each object
 * remembers its slot, and an ordered one of plain pointers to the roots. Creating an object enters
 * it in both. Adopt and Release touch only the owning list, so their callers must keep the roots
 * in step through AddRoot and RemoveRoot.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
int g_NextSceneHandle = 1;  // scene handles are unique for the run
}

Scene::Scene(std::string name, int buildIndex, bool persistent)
    : m_Name(std::move(name)), m_BuildIndex(buildIndex), m_Handle(g_NextSceneHandle++), m_Persistent(persistent) {}

Scene::~Scene() {
    // Children and parents may sit in any order of the list; nothing below dereferences others.
    m_Roots.clear();
    m_Objects.clear();
}

GameObject* Scene::CreateGameObject(std::string name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), this));
    GameObject* raw = object.get();
    Adopt(std::move(object));
    AddRoot(raw);
    Lifecycle::HierarchyChanged();
    return raw;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->m_Scene = this;
    object->m_SceneIndex = m_Objects.size();
    m_Objects.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    size_t index = object->m_SceneIndex;
    // The remembered slot may refer to another scene's list, so check its range before comparing.
    const bool mine = index < m_Objects.size() && m_Objects[index].get() == object;
    RANGE_ASSERT(mine, "a scene was asked to give up an object it does not own");
    if (!mine) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(m_Objects[index]);
    // Fills the gap with the last object, which avoids shifting the rest. Releasing A from A, B, C
    // leaves C, B, and C's slot must become 0 or its own release would fail the check above. When
    // the last object itself leaves, there is no gap to fill.
    if (index + 1 != m_Objects.size()) {
        m_Objects[index] = std::move(m_Objects.back());
        m_Objects[index]->m_SceneIndex = index;
    }
    m_Objects.pop_back();
    return owned;
}

void Scene::AddRoot(GameObject* object, size_t index) {
    // The default index is the largest size_t, so this clamp turns it into an append.
    index = std::min(index, m_Roots.size());
    m_Roots.insert(m_Roots.begin() + static_cast<std::ptrdiff_t>(index), object);
}

void Scene::RemoveRoot(GameObject* object) {
    auto it = std::find(m_Roots.begin(), m_Roots.end(), object);
    RANGE_ASSERT(it != m_Roots.end(), "an object without a parent is missing from its scene's roots");
    if (it != m_Roots.end()) m_Roots.erase(it);
}

size_t Scene::RootIndex(const GameObject* object) const {
    auto it = std::find(m_Roots.begin(), m_Roots.end(), object);
    RANGE_ASSERT(it != m_Roots.end(), "an object without a parent is missing from its scene's roots");
    return static_cast<size_t>(it - m_Roots.begin());
}

}  // namespace engine
