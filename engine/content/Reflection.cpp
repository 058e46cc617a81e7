#include "engine/content/Reflection.h"

#include <map>
#include <typeindex>
#include <unordered_map>

namespace engine {

const FieldInfo* ClassInfo::FindField(std::string_view name, void* object, void** address) const {
    for (const FieldInfo& f : m_Fields) {
        if (f.name == name) {
            if (address) *address = object ? f.Address(object) : nullptr;
            return &f;
        }
    }
    if (m_Base) return m_Base().FindField(name, object ? m_ToBase(object) : nullptr, address);
    return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view name) const {
    for (const MethodInfo& m : m_Methods) {
        if (m.name == name) return &m;
    }
    return m_Base ? m_Base().FindMethod(name) : nullptr;
}

namespace {

bool TypeHoldsReferences(const FieldType& type);

bool ClassHoldsReferences(const ClassInfo& info, int8_t& cache) {
    if (cache >= 0) return cache != 0;
    cache = 0;  // a record nested in itself counts as plain while it is being looked at
    bool holds = info.Base() && info.Base()->HoldsReferences();
    for (const FieldInfo& f : info.OwnFields()) {
        if (holds) break;
        holds = TypeHoldsReferences(f.Type());
    }
    cache = holds ? 1 : 0;
    return holds;
}

bool TypeHoldsReferences(const FieldType& type) {
    if (type.holdsReferences >= 0) return type.holdsReferences != 0;
    bool holds = false;
    switch (type.kind) {
        case FieldKind::Reference:
        case FieldKind::Event: holds = true; break;
        case FieldKind::Array:
            type.holdsReferences = 0;
            holds = TypeHoldsReferences(type.element());
            break;
        case FieldKind::Record: holds = type.record().HoldsReferences(); break;
        default: break;
    }
    type.holdsReferences = holds ? 1 : 0;
    return holds;
}

}  // namespace

bool ClassInfo::HoldsReferences() const { return ClassHoldsReferences(*this, m_HoldsReferences); }

bool FieldTypeHoldsReferences(const FieldType& type) { return TypeHoldsReferences(type); }

namespace detail {

const FieldType& ForwardRefType(std::string_view registeredTypeName, Object* (*get)(const void*),
                                void (*set)(void*, Object*), void (*copy)(void*, const void*)) {
    // One description per target name; the accessors only move the handle, so every Ref<T> with
    // the same target name can share it.
    static std::map<std::string, std::unique_ptr<FieldType>, std::less<>> types;
    auto it = types.find(registeredTypeName);
    if (it != types.end()) return *it->second;
    auto type = std::make_unique<FieldType>();
    type->kind = FieldKind::Reference;
    type->name = "reference";
    type->refTarget = RefTarget::Any;
    type->getRef = get;
    type->setRef = set;
    type->copy = copy;
    auto inserted = types.emplace(std::string(registeredTypeName), std::move(type)).first;
    inserted->second->refTypeName = inserted->first;
    return *inserted->second;
}

}  // namespace detail

const TypeInfo* RegisteredTypeOf(const Object* object) {
    if (!object) return nullptr;
    // Registration replaces entries in place, so cached pointers stay valid; misses are not
    // cached because a type may be registered later.
    static std::unordered_map<std::type_index, const TypeInfo*> cache;
    const std::type_index key(typeid(*object));
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    for (const auto& t : TypeRegistry::All()) {
        if (t->cppType && std::type_index(*t->cppType) == key) {
            cache.emplace(key, t.get());
            return t.get();
        }
    }
    return nullptr;
}

namespace {

const ClassInfo& GameObjectClass() {
    static const ClassInfo info = [] {
        ClassInfo built;
        Fields<GameObject> f(built);
        f.Method("SetActive", &GameObject::SetActive);
        return built;
    }();
    return info;
}

}  // namespace

const ClassInfo* ClassOfObject(const Object* object) {
    if (!object) return nullptr;
    if (dynamic_cast<const GameObject*>(object)) return &GameObjectClass();
    const TypeInfo* type = RegisteredTypeOf(object);
    return type ? type->reflection : nullptr;
}

}  // namespace engine
