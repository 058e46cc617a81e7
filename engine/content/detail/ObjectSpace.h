#pragma once

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

namespace engine::detail {

// The objects of one file that {"object": path} references name. In a template the path starts
// at its root ("" is the root); in a scene it starts with a root object's name; a data asset
// holds no objects. "Name[2]" is the third sibling of that name.
class ObjectSpace {
public:
    enum class Kind { None, Prefab, Scene };

    explicit ObjectSpace(Kind kind) : m_Kind(kind) {}

    bool HoldsObjects() const { return m_Kind != Kind::None; }
    void SetPrefabRoot(GameObject* root) { m_PrefabRoot = root; }
    void AddSceneRoot(GameObject* root) { m_SceneRoots.push_back(root); }

    // The object at `path`, or nullptr.
    GameObject* Resolve(std::string_view path) const;
    // The object at `path` below `from` ("" and "." segments stay in place).
    static GameObject* Walk(GameObject* from, std::string_view path);

private:
    Kind m_Kind;
    GameObject* m_PrefabRoot = nullptr;
    std::vector<GameObject*> m_SceneRoots;
};

}  // namespace engine::detail
