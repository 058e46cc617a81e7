/*
 * Copies a game object with everything below it and points the copy's internal references at the
 * copy. CloneHierarchy first creates all objects and components while recording source and clone
 * pairs in a CloneMap, then seals the map, and only then copies field values, because a field may
 * refer to an object created later in the walk. References to things outside the hierarchy are not
 * in the map and keep their target. The Instantiate functions are thin callers that supply a map
 * and a placement.
 */
#include "engine/content/Clone.h"

#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>

#include "engine/content/Instantiate.h"
#include "engine/content/Reflection.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

// Sorts by source address, which the binary search in Find depends on. A pair added after this may
// not be found.
void CloneMap::Seal() {
    std::sort(m_Pairs.begin(), m_Pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Null means the source is not part of the cloned hierarchy, and callers then leave the reference
// as it was.
Object* CloneMap::Find(const Object* source) const {
    auto it = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), source,
                               [](const auto& pair, const Object* key) { return pair.first < key; });
    return it != m_Pairs.end() && it->first == source ? it->second : nullptr;
}

// Works in place on a value that has already been copied, descending through arrays and records
// until it meets references and event targets.
void RemapReferences(const FieldType& type, void* address, const CloneMap& map) {
    switch (type.kind) {
        case FieldKind::Reference:
            if (Object* target = type.getRef(address)) {
                if (Object* clone = map.Find(target)) type.setRef(address, clone);
            }
            break;
        case FieldKind::Array: {
            const FieldType& element = type.element();
            // Asked once for the element type, so a large array of plain numbers is not walked at
            // all.
            if (!FieldTypeHoldsReferences(element)) break;
            const size_t n = type.size(address);
            for (size_t i = 0; i < n; ++i) RemapReferences(element, type.at(address, i), map);
            break;
        }
        case FieldKind::Record: {
            const ClassInfo& record = type.record();
            if (!record.HoldsReferences()) break;
            record.ForEachField(address, [&](const FieldInfo& f, void* a) {
                const FieldType& t = f.Type();
                if (FieldTypeHoldsReferences(t)) RemapReferences(t, a, map);
            });
            break;
        }
        case FieldKind::Event:
            for (PersistentCall& call : type.event(address)->PersistentCalls()) {
                if (Object* clone = map.Find(call.target.Get())) call.target = Ref<Object>(clone);
            }
            break;
        default: break;
    }
}

namespace {

std::string ClassName(const Object& object) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
    // Falls back to the raw type name if demangling fails. The buffer comes from malloc, hence the
    // free below, which accepts null.
    std::string name = status == 0 && demangled ? demangled : typeid(object).name();
    std::free(demangled);
    return name;
}

struct ComponentPair {
    const Component* source;
    Component* clone;
    const TypeInfo* type;
};

// Creates the clone's objects and components (fields still at their defaults), depth first.
// `root` is the clone's root: cloned under itself, the source then holds it as a child.
GameObject* CreateObjects(const GameObject* source, Scene* scene, Transform* parent, CloneMap& map,
                          std::vector<ComponentPair>& components, const GameObject* root = nullptr) {
    GameObject* clone = scene->CreateGameObject(source->GetName());
    if (!root) root = clone;
    // Switched off before anything is attached, so that nothing below it wakes up early.
    if (!source->IsActiveSelf()) clone->SetActive(false);
    clone->SetLayer(source->GetLayer());
    Transform* t = clone->GetTransform();
    if (parent) t->SetParent(parent, false);
    const Transform* st = source->GetTransform();
    t->SetLocalPosition(st->GetLocalPosition());
    t->SetLocalRotation(st->GetLocalRotation());
    t->SetLocalScale(st->GetLocalScale());
    map.Add(source, clone);
    map.Add(st, t);
    for (const auto& owned : source->GetComponentList()) {
        const Component* c = owned.get();
        // The clone was created with its own transform, already mapped above, so the source's
        // transform must not be added as a second one.
        if (c == st || !c->IsAlive()) continue;
        const TypeInfo* type = RegisteredTypeOf(c);
        if (!type || !type->create) {
            Log::Error(source, "'{0}' is cloned without its {1}: the component's type is not registered.",
                       source->GetName(), ClassName(*c));
            continue;
        }
        std::unique_ptr<Component> made = type->create();
        Component* raw = made.get();
        // Switched off before it is attached, so AddComponent does not see a disabled behaviour as
        // enabled.
        if (!c->IsEnabled()) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) behaviour->SetEnabled(false);
        }
        clone->AddComponent(std::move(made));
        map.Add(c, raw);
        components.push_back({c, raw, type});
    }
    const size_t n = source->GetChildCount();
    for (size_t i = 0; i < n; ++i) {
        const GameObject* child = source->GetChildObject(i);
        // When an object is cloned under itself, the new root has become one of the source's
        // children. Without this test the walk would start copying its own output.
        if (child != root && child->IsAlive() && !child->IsPendingDestroy()) {
            CreateObjects(child, scene, t, map, components, root);
        }
    }
    return clone;
}

void CopyFields(const ComponentPair& pair, const CloneMap& map) {
    const ClassInfo* info = pair.type->reflection;
    if (!info) return;
    // The const is cast away just to fit FromObject; the source is read and not written.
    Object* sourceObject = const_cast<Component*>(pair.source);
    void* source = info->FromObject(sourceObject);
    void* clone = info->FromObject(pair.clone);
    const bool remap = info->HoldsReferences();
    info->ForEachFieldPair(clone, source, [&](const FieldInfo& f, void* to, const void* from) {
        const FieldType& type = f.Type();
        type.copy(to, from);
        // Remapping follows the copy immediately and touches the clone's value, so the source
        // keeps its own references.
        if (remap && FieldTypeHoldsReferences(type)) RemapReferences(type, to, map);
    });
}

}  // namespace

GameObject* CloneHierarchy(const GameObject* source, Scene* scene, Transform* parent, const Vec3* position,
                           const Quat* rotation, CloneMap& map) {
    if (!source || !source->IsAlive()) {
        Log::Error("Instantiate was given no object to clone.");
        return nullptr;
    }
    if (parent && !parent->IsAlive()) parent = nullptr;
    // A live parent decides the scene, even when the caller passed a different one.
    if (parent) scene = parent->GetGameObject()->GetScene();
    if (!scene) scene = SceneManager::GetActiveScene();

    // Inside someone else's batch (a scene being built), that batch wakes the clone up with the
    // rest; otherwise this one does, when it closes at the end of the call.
    const bool outermost = !Lifecycle::IsBatchOpen();
    Lifecycle::Batch batch;
    map.Clear();
    // Kept between calls so its capacity is reused. Each call owns the entries from `first`
    // onwards.
    thread_local std::vector<ComponentPair> components;
    const size_t first = components.size();  // a created hook may clone again: keep outer entries
    GameObject* clone = CreateObjects(source, scene, parent, map, components);
    // All pairs are in by now, and CopyFields below needs Find to work.
    map.Seal();
    for (size_t i = first; i < components.size(); ++i) CopyFields(components[i], map);
    // What a component works out from its fields when loaded (a mover's capsule, a collider's
    // shape) is worked out again for the copy, which got the fields but none of that.
    for (size_t i = first; i < components.size(); ++i) {
        if (const ClassInfo* info = components[i].type->reflection) info->RunAfterLoad(info->FromObject(components[i].clone));
    }
    components.resize(first);
    if (position || rotation) {
        // If just one of the two values was given, the other is read back from the clone, so it
        // keeps the place it got from its parent and local values.
        Transform* t = clone->GetTransform();
        t->SetPositionAndRotation(position ? *position : t->GetPosition(), rotation ? *rotation : t->GetRotation());
    }
    if (outermost) batch.AddRoot(clone);
    return clone;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    CloneMap map;
    return CloneHierarchy(original, nullptr, parent, nullptr, nullptr, map);
}

GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation, Transform* parent) {
    CloneMap map;
    return CloneHierarchy(original, nullptr, parent, &position, &rotation, map);
}

// Clones the component's whole object and looks up the counterpart. The result is null if that
// component was left out, for instance because its type is not registered.
Component* InstantiateComponent(const Component* original, Transform* parent, const Vec3* position,
                                const Quat* rotation) {
    if (!original || !original->IsAlive()) {
        Log::Error("Instantiate was given no component to clone.");
        return nullptr;
    }
    CloneMap map;
    GameObject* clone = CloneHierarchy(original->GetGameObject(), nullptr, parent, position, rotation, map);
    return clone ? static_cast<Component*>(map.Find(original)) : nullptr;
}

}  // namespace engine
