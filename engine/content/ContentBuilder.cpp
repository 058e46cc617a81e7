/*
 * Turns the JSON of scene and prefab objects into live GameObjects in two passes. BuildObject
 * walks the tree and creates objects, components and template instances, while fields and
 * overrides are merely queued with the JSON path they came from. ApplyFields then works through
 * both queues, so a reference may name an object that comes later in the file. The queues point
 * into the parsed document, which has to stay alive and unchanged until ApplyFields has run.
 * Problems go to m_Context, and the build carries on with what is usable.
 */
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/content/Clone.h"
#include "engine/content/Reflection.h"
#include "engine/content/detail/ObjectBuilder.h"
#include "engine/content/detail/ObjectSpace.h"
#include "engine/content/detail/ReadContext.h"
#include "engine/core/Format.h"
#include "engine/core/Scene.h"

namespace engine::detail {

using nlohmann::json;
using Scope = ReadContext::Scope;

// ---- first pass: objects, components, template instances -----------------------------------

GameObject* ObjectBuilder::BuildObject(const json& node, Scene& scene, Transform* parent) {
    if (!node.is_object()) {
        m_Context.Mismatch("an object {\"name\", \"components\", \"children\", ...}", node);
        return nullptr;
    }
    // The key alone decides, so a node whose "prefab" value is bad is dropped rather than built as
    // a plain empty object.
    const bool instance = node.contains("prefab");
    m_Context.CheckKeys(node, {"name", "active", "layer", "position", "rotation", "scale", "components", "children",
                               "prefab", "overrides"});
    GameObject* go = instance ? Instantiate(node, scene, parent) : Create(node, scene, parent);
    // A null here drops the node with its components, children and overrides. Problems further
    // down are reported without losing the object.
    if (!go) return nullptr;
    // Read after the clone exists, so the node's values replace those the template brought, and
    // members the node leaves out keep the template's.
    ReadPlacement(node, go);
    if (node.contains("components")) {
        Scope s(m_Context, "components");
        BuildComponents(node["components"], go);
    }
    // On an instance, these children join the ones copied from the template rather than replacing
    // them.
    if (node.contains("children")) {
        Scope s(m_Context, "children");
        BuildChildren(node["children"], scene, go);
    }
    if (node.contains("overrides")) {
        Scope s(m_Context, "overrides");
        if (!instance) m_Context.Problem("expected \"overrides\" only on a template instance (with \"prefab\")");
        else m_Overrides.push_back({go, &node["overrides"], m_Context.Path()});
    }
    return go;
}

// A copy of the template named by "prefab", renamed when the node has a "name".
GameObject* ObjectBuilder::Instantiate(const json& node, Scene& scene, Transform* parent) {
    GameObject* go = nullptr;
    {
        // The inner block ends this scope before the name is read, so a bad name is not reported
        // under "prefab".
        Scope s(m_Context, "prefab");
        std::string path;
        if (!ReadContentPath(m_Context, node["prefab"], path)) return nullptr;
        GameObject* prefab = nullptr;
        if (!CheckLoad(m_Context, LoadPrefabFile(path, prefab), "prefab", path)) return nullptr;
        // CloneHierarchy needs a map to fill, though nothing here reads it afterwards.
        CloneMap map;
        go = CloneHierarchy(prefab, &scene, parent, nullptr, nullptr, map);
        if (!go) return nullptr;
    }
    if (std::string name; node.contains("name") && m_Context.ReadName(node["name"], name)) go->SetName(std::move(name));
    return go;
}

// An object without a "name" is called "GameObject". Parenting comes before ReadPlacement, so the
// local values in the file count relative to the parent.
GameObject* ObjectBuilder::Create(const json& node, Scene& scene, Transform* parent) {
    std::string name = "GameObject";
    if (node.contains("name")) m_Context.ReadName(node["name"], name);
    GameObject* go = scene.CreateGameObject(std::move(name));
    if (parent) go->GetTransform()->SetParent(parent, false);
    return go;
}

// One bad component costs just itself: it is reported with its index in the path and the loop goes
// on.
void ObjectBuilder::BuildComponents(const json& list, GameObject* go) {
    if (!list.is_array()) {
        m_Context.Mismatch("array of components", list);
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        Scope e(m_Context, i);
        BuildComponent(list[i], go);
    }
}

// Recurses through BuildObject once per nesting level, so the depth of the document bounds the
// stack used here.
void ObjectBuilder::BuildChildren(const json& list, Scene& scene, GameObject* go) {
    if (!list.is_array()) {
        m_Context.Mismatch("array of objects", list);
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        Scope e(m_Context, i);
        BuildObject(list[i], scene, go->GetTransform());
    }
}

// "active", "layer" and the local placement of an object or override.
void ObjectBuilder::ReadPlacement(const json& node, GameObject* go) {
    if (node.contains("active")) {
        Scope s(m_Context, "active");
        if (node["active"].is_boolean()) go->SetActive(node["active"].get<bool>());
        else m_Context.Mismatch("bool", node["active"]);
    }
    if (node.contains("layer")) {
        Scope s(m_Context, "layer");
        const json& l = node["layer"];
        // Whole numbers from 0 to 31 pass. 32 and -1 are out of range, and 3.0 is refused because
        // it is not an integer in JSON terms.
        if (l.is_number_integer() && l.get<int64_t>() >= 0 && l.get<int64_t>() <= 31) go->SetLayer(l.get<int>());
        else m_Context.Mismatch("a layer 0-31", l);
    }
    Transform* t = go->GetTransform();
    Vec3 v;
    if (node.contains("position")) {
        Scope s(m_Context, "position");
        if (ReadVec3(node["position"], v)) t->SetLocalPosition(v);
        else m_Context.Mismatch("Vec3 [x, y, z]", node["position"]);
    }
    if (node.contains("rotation")) {
        Scope s(m_Context, "rotation");
        // The file holds Euler angles in degrees, while the transform takes a quaternion.
        if (ReadVec3(node["rotation"], v)) t->SetLocalRotation(Quat::Euler(v));
        else m_Context.Mismatch("rotation [x, y, z] in degrees", node["rotation"]);
    }
    if (node.contains("scale")) {
        Scope s(m_Context, "scale");
        if (ReadVec3(node["scale"], v)) t->SetLocalScale(v);
        else m_Context.Mismatch("Vec3 [x, y, z]", node["scale"]);
    }
}

// Adds the component; its fields wait for the second pass.
void ObjectBuilder::BuildComponent(const json& node, GameObject* go) {
    if (!node.is_object()) {
        m_Context.Mismatch("a component {\"type\", \"enabled\", \"fields\"}", node);
        return;
    }
    m_Context.CheckKeys(node, {"type", "enabled", "fields"});
    if (!node.contains("type") || !node["type"].is_string()) {
        m_Context.Mismatch("a component with a \"type\" name", node);
        return;
    }
    const std::string name = node["type"].get<std::string>();
    const TypeInfo* type = ComponentType(name);
    if (!type) return;
    std::unique_ptr<Component> made = type->create();
    // The raw pointer stays usable after the move below: the object then owns the component, and
    // the queue keeps just this pointer.
    Component* component = made.get();
    if (node.contains("enabled")) {
        Scope s(m_Context, "enabled");
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        // The value's type is checked first, so "enabled": 1 on a component that cannot be
        // switched off gives one error line, not two.
        if (!node["enabled"].is_boolean()) m_Context.Mismatch("bool", node["enabled"]);
        else if (!behaviour) m_Context.Problem(Format("expected no \"enabled\": {0} cannot be switched off", name));
        else behaviour->SetEnabled(node["enabled"].get<bool>());
    }
    go->AddComponent(std::move(made));
    if (node.contains("fields")) {
        Scope s(m_Context, "fields");
        m_Components.push_back({component, type, &node["fields"], m_Context.Path()});
    } else {
        // Queued even without fields, so that its after-load step still runs in the second pass.
        m_Components.push_back({component, type, nullptr, {}});
    }
}

// The registered type a component node names, when a file may add one of it.
const TypeInfo* ObjectBuilder::ComponentType(const std::string& name) {
    Scope s(m_Context, "type");
    const TypeInfo* type = TypeRegistry::Find(name);
    if (!type) {
        m_Context.Problem(Format("expected a registered component type, found '{0}'", name));
        return nullptr;
    }
    if (name == "Transform") {
        m_Context.Problem("expected another component: the transform is set by position, rotation and scale");
        return nullptr;
    }
    // A null `create` marks types that are registered, and so can be referred to, but cannot be
    // added from a file.
    if (!type->create) {
        m_Context.Problem(
            Format("expected a component type that can be created, found '{0}' (an asset or abstract type)", name));
        return nullptr;
    }
    return type;
}

// ---- second pass: fields and overrides -----------------------------------------------------

void ObjectBuilder::ApplyFields() {
    for (const PendingComponent& p : m_Components) {
        // A component destroyed since the first pass gets neither its fields nor its after-load
        // step.
        if (!p.component->IsAlive()) continue;
        if (p.fields) {
            m_Context.SetPath(p.path);
            ReadComponentFields(p.component, p.type, *p.fields);
        }
        // Runs straight after this component's own fields, so components later in the queue still
        // hold their defaults at this point.
        if (const ClassInfo* info = p.type->reflection) info->RunAfterLoad(info->FromObject(p.component));
    }
    // Overrides come last, so they win over fields set above. A component that gets its fields
    // from both runs its after-load step twice.
    for (const PendingOverrides& p : m_Overrides) {
        m_Context.SetPath(p.path);
        ApplyOverrides(p.instance, *p.overrides);
    }
    m_Context.SetPath("$");
}

// A type without reflection has nothing to fill, so each key given for it is reported by name.
void ObjectBuilder::ReadComponentFields(Component* component, const TypeInfo* type, const json& fields) {
    const ClassInfo* info = type->reflection;
    if (info) {
        m_Values.ReadRecord(*info, info->FromObject(component), fields, type->name);
        return;
    }
    if (!fields.is_object()) {
        m_Context.Mismatch("an object of fields", fields);
        return;
    }
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        Scope s(m_Context, it.key());
        m_Context.Problem(
            Format("expected a field of {0}, found '{1}' ({0} declares no fields)", type->name, it.key()));
    }
}

void ObjectBuilder::ApplyOverrides(GameObject* instance, const json& list) {
    if (!list.is_array()) {
        m_Context.Mismatch("array of overrides", list);
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        Scope e(m_Context, i);
        ApplyOverride(instance, list[i]);
    }
}

void ObjectBuilder::ApplyOverride(GameObject* instance, const json& o) {
    if (!o.is_object()) {
        m_Context.Mismatch("an override {\"path\", \"component\", \"fields\", ...}", o);
        return;
    }
    m_Context.CheckKeys(o, {"path", "component", "index", "active", "layer", "position", "rotation", "scale", "fields"});
    GameObject* target = nullptr;
    if (!OverrideTarget(instance, o, target)) return;
    // Placement is applied before the component is looked up, so it holds even when the component
    // part of the override then fails.
    ReadPlacement(o, target);
    if (!o.contains("component")) {
        if (o.contains("fields")) {
            Scope s(m_Context, "fields");
            m_Context.Problem("expected a \"component\" naming whose fields these are");
        }
        return;
    }
    Component* component = OverrideComponent(target, o);
    if (!component) return;
    // The exact class's fields, even when the override names a base type.
    const TypeInfo* exact = RegisteredTypeOf(component);
    if (o.contains("fields") && exact) {
        Scope s(m_Context, "fields");
        ReadComponentFields(component, exact, o["fields"]);
        if (const ClassInfo* info = exact->reflection) info->RunAfterLoad(info->FromObject(component));
    }
}

// The object inside the instance that the override's "path" names ("" or none: the instance).
bool ObjectBuilder::OverrideTarget(GameObject* instance, const json& o, GameObject*& target) {
    std::string path;
    if (o.contains("path")) {
        Scope s(m_Context, "path");
        if (!o["path"].is_string()) {
            m_Context.Mismatch("a path of object names inside the instance", o["path"]);
            return false;
        }
        path = o["path"].get<std::string>();
    }
    // An empty path makes Walk return the instance itself.
    target = ObjectSpace::Walk(instance, path);
    if (!target) {
        Scope s(m_Context, "path");
        m_Context.Problem(Format("expected an object at path '{0}' inside the instance, found none", path));
        return false;
    }
    return true;
}

// The "index"-th component (from 0) of the type "component" names on the target.
Component* ObjectBuilder::OverrideComponent(GameObject* target, const json& o) {
    int64_t index = 0;
    if (o.contains("index")) {
        Scope s(m_Context, "index");
        const json& n = o["index"];
        if (!n.is_number_integer() || n.get<int64_t>() < 0) {
            m_Context.Mismatch("an index >= 0", n);
            return nullptr;  // not the first one instead
        }
        index = n.get<int64_t>();
    }
    Scope s(m_Context, "component");
    const json& c = o["component"];
    if (!c.is_string()) {
        m_Context.Mismatch("a component type name", c);
        return nullptr;
    }
    const TypeInfo* type = TypeRegistry::Find(c.get<std::string>());
    if (!type) {
        m_Context.Problem(Format("expected a registered component type, found '{0}'", c.get<std::string>()));
        return nullptr;
    }
    for (const auto& owned : target->GetComponentList()) {
        // The `&&` lets the count drop on matching components alone. With index 1, the first match
        // sees 1 and lowers it to 0, and the second match sees 0 and is returned.
        if (type->isInstance(owned.get()) && index-- == 0) return owned.get();
    }
    m_Context.Problem(Format("expected a {0} component on '{1}', found none", type->name, target->GetName()));
    return nullptr;
}

}  // namespace engine::detail
