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

// A record may hold a list of itself, so a look-up can come back to a type it is still working
// out. That type counts as plain meanwhile, so a "plain" result that relied on it is final only
// for the type the look-up began with; the others are worked out again when asked.
constexpr int8_t kUnknown = -1;
constexpr int8_t kWorking = 2;

struct Lookup {
    int depth = 0;
    int cuts = 0;  // times a type still being worked out was met
};
thread_local Lookup t_Lookup;

template <class F>
bool Cached(int8_t& cache, F&& work) {
    if (cache == kWorking) {
        ++t_Lookup.cuts;
        return false;
    }
    if (cache >= 0) return cache != 0;
    const int cuts = t_Lookup.cuts;
    cache = kWorking;
    ++t_Lookup.depth;
    const bool holds = work();
    --t_Lookup.depth;
    cache = holds || t_Lookup.cuts == cuts || t_Lookup.depth == 0 ? int8_t(holds ? 1 : 0) : kUnknown;
    return holds;
}

bool TypeHoldsReferences(const FieldType& type);

bool ClassHoldsReferences(const ClassInfo& info, int8_t& cache) {
    return Cached(cache, [&info] {
        if (info.Base() && info.Base()->HoldsReferences()) return true;
        for (const FieldInfo& f : info.OwnFields()) {
            if (TypeHoldsReferences(f.Type())) return true;
        }
        return false;
    });
}

bool TypeHoldsReferences(const FieldType& type) {
    return Cached(type.holdsReferences, [&type] {
        switch (type.kind) {
            case FieldKind::Reference:
            case FieldKind::Event: return true;
            case FieldKind::Array: return TypeHoldsReferences(type.element());
            case FieldKind::Record: return type.record().HoldsReferences();
            default: return false;
        }
    });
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
