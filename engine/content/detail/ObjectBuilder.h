#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/detail/ValueReader.h"

namespace engine {
class Component;
class GameObject;
class Scene;
class Transform;
struct TypeInfo;
}  // namespace engine

namespace engine::detail {

class ObjectSpace;
class ReadContext;

// Builds a file's objects in two passes. The first makes the hierarchy, its components and the
// template instances; the second sets the fields and applies the instances' overrides, once
// every object of the file exists, so references may point forwards.
class ObjectBuilder {
public:
    ObjectBuilder(ReadContext& context, const ObjectSpace& objects) : m_Context(context), m_Values(context, objects) {}

    // First pass: one object (and everything below it) from {"name", "components", ...}.
    GameObject* BuildObject(const nlohmann::json& node, Scene& scene, Transform* parent);
    // Second pass: the fields of every component built, then the overrides.
    void ApplyFields();

private:
    struct PendingComponent {
        Component* component;
        const TypeInfo* type;
        const nlohmann::json* fields;
        std::string path;
    };
    struct PendingOverrides {
        GameObject* instance;
        const nlohmann::json* overrides;
        std::string path;
    };

    GameObject* Instantiate(const nlohmann::json& node, Scene& scene, Transform* parent);
    GameObject* Create(const nlohmann::json& node, Scene& scene, Transform* parent);
    void BuildComponents(const nlohmann::json& list, GameObject* go);
    void BuildChildren(const nlohmann::json& list, Scene& scene, GameObject* go);
    void ReadPlacement(const nlohmann::json& node, GameObject* go);
    void BuildComponent(const nlohmann::json& node, GameObject* go);
    const TypeInfo* ComponentType(const std::string& name);
    void ReadComponentFields(Component* component, const TypeInfo* type, const nlohmann::json& fields);
    void ApplyOverrides(GameObject* instance, const nlohmann::json& list);
    void ApplyOverride(GameObject* instance, const nlohmann::json& o);
    bool OverrideTarget(GameObject* instance, const nlohmann::json& o, GameObject*& target);
    Component* OverrideComponent(GameObject* target, const nlohmann::json& o);

    ReadContext& m_Context;
    ValueReader m_Values;
    std::vector<PendingComponent> m_Components;
    std::vector<PendingOverrides> m_Overrides;
};

}  // namespace engine::detail
