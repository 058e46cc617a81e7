#include "engine/content/Reflection.h"

#include <cmath>
#include <map>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Format.h"

namespace engine {

bool FieldRange::Contains(double value, bool asFloat) const {
    if (std::isnan(value)) return false;
    // Through float, so that Max(0.1f) and a file's 0.1 are the same number.
    auto at = [asFloat](double v) {
        return asFloat && std::isfinite(v) ? static_cast<double>(static_cast<float>(v)) : v;
    };
    const double v = at(value), low = at(min), high = at(max);
    return (aboveMin ? v > low : v >= low) && v <= high;
}

std::string FieldRange::Describe(bool integer) const {
    // Whole bounds as whole numbers ("100", not "1e+02").
    auto bound = [integer](double v) {
        const bool whole = integer || (v == std::floor(v) && std::fabs(v) < 1e15);
        return whole ? ToText(static_cast<int64_t>(v)) : ToText(static_cast<float>(v));
    };
    const std::string_view what = integer ? "an int" : "a number";
    const std::string after = unit.empty() ? std::string() : Format(" {0}", unit);
    const bool low = min > -std::numeric_limits<double>::infinity();
    const bool high = max < std::numeric_limits<double>::infinity();
    if (low && high && !aboveMin) return Format("{0} from {1} to {2}{3}", what, bound(min), bound(max), after);
    if (low && high) return Format("{0} above {1} and at most {2}{3}", what, bound(min), bound(max), after);
    if (low) return Format(aboveMin ? "{0} above {1}{2}" : "{0} of at least {1}{2}", what, bound(min), after);
    return Format("{0} of at most {1}{2}", what, bound(max), after);
}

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

bool TakesRange(const FieldType& type) {
    switch (type.kind) {
        case FieldKind::Int: return !type.isEnum;
        case FieldKind::Float:
        case FieldKind::Vec2:
        case FieldKind::Vec3: return true;
        case FieldKind::Array: return TakesRange(type.element());
        default: return false;
    }
}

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
