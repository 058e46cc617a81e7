/*
 * Turns the references in content JSON into object pointers and stores them in fields.
 * ReferenceReader::Read is the entry: Resolve follows the one form given, through the ObjectSpace
 * for object paths or the store for files, and may then pick a component. Read fits the result to
 * the field's type and sets it only when Accepts agrees. After a failure the field keeps the value
 * it had.
 */
#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/content/ContentPath.h"
#include "engine/content/Primitives.h"
#include "engine/content/Reflection.h"
#include "engine/content/detail/ContentFiles.h"
#include "engine/content/detail/ObjectSpace.h"
#include "engine/content/detail/ReadContext.h"
#include "engine/content/detail/ReferenceReader.h"
#include "engine/core/Format.h"

namespace engine::detail {

using nlohmann::json;

namespace {

std::string Demangle(const std::type_info& type) {
    int status = 0;
    // The buffer comes from malloc and is ours to free. On failure it is null, which free accepts,
    // and the mangled name is used instead.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

// The first cast that fits decides, so a transform that is also a Component is still called a
// transform.
const char* KindName(const Object* o) {
    if (!o) return "none";
    if (dynamic_cast<const GameObject*>(o)) return "an object";
    if (dynamic_cast<const Transform*>(o)) return "a transform";
    if (dynamic_cast<const Component*>(o)) return "a component";
    if (dynamic_cast<const Asset*>(o)) return "an asset";
    return "an object";
}

// Prefers the registered name, the one content files use. Otherwise typeid gives the dynamic type,
// not Object.
std::string TypeNameOf(const Object* o) {
    if (const TypeInfo* t = RegisteredTypeOf(o)) return t->name;
    return o ? Demangle(typeid(*o)) : "none";
}

// The name error lines use for a reference's target type.
std::string ExpectedTargetName(const FieldType& t) {
    // The declared name wins. Without one, the C++ type is searched among the registered types,
    // and its demangled name is used only when it is not registered.
    if (!t.refTypeName.empty()) return std::string(t.refTypeName);
    if (t.refType) {
        for (const auto& info : TypeRegistry::All()) {
            if (info->cppType && *info->cppType == *t.refType) return info->name;
        }
        return Demangle(*t.refType);
    }
    return "Object";
}

// Null is never accepted here; Read handles an explicit JSON null before it gets this far. A
// field's own accepts function decides alone. A type name that is not registered accepts nothing,
// and a field with neither takes any object.
bool Accepts(const FieldType& t, const Object* o) {
    if (!o) return false;
    if (t.accepts) return t.accepts(o);
    if (!t.refTypeName.empty()) {
        const TypeInfo* type = TypeRegistry::Find(t.refTypeName);
        return type && type->isInstance(o);
    }
    return true;
}

// The candidate named by `segment`: "Name", or "Name[n]" for the n-th (from 0) of that name.
template <class At>
GameObject* Pick(size_t count, At at, std::string_view segment) {
    // "Crate" looks for the first Crate and "Crate[2]" for the third. A suffix that is not a plain
    // number, as in "Crate[x]" or "Crate[]", stays part of the name.
    std::string_view name = segment;
    size_t index = 0;
    if (!segment.empty() && segment.back() == ']') {
        const size_t open = segment.rfind('[');
        if (open != std::string_view::npos) {
            std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
            // Six digits at most keep stoul from overflowing; a longer number is read as part of
            // the name.
            if (!digits.empty() && digits.size() <= 6 &&
                std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
                name = segment.substr(0, open);
                index = std::stoul(std::string(digits));
            }
        }
    }
    for (size_t i = 0; i < count; ++i) {
        GameObject* c = at(i);
        // The short circuit lets index count down only on living objects of that name. For
        // "Crate[1]" the first match compares 1 and leaves 0, and the second compares 0 and is
        // returned.
        if (c && c->IsAlive() && c->GetName() == name && index-- == 0) return c;
    }
    return nullptr;
}

GameObject* Pick(const std::vector<GameObject*>& candidates, std::string_view segment) {
    return Pick(candidates.size(), [&candidates](size_t i) { return candidates[i]; }, segment);
}

}  // namespace

// ---- object paths --------------------------------------------------------------------------

GameObject* ObjectSpace::Resolve(std::string_view path) const {
    // A prefab path starts below the root, a scene path with the name of a root. "House/Door" is
    // therefore a grandchild of a prefab's root, but a child of the scene root House.
    if (m_Kind == Kind::Prefab) return Walk(m_PrefabRoot, path);
    if (m_Kind != Kind::Scene) return nullptr;
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    GameObject* root = Pick(m_SceneRoots, first);
    return root ? Walk(root, rest) : nullptr;
}

// An empty path gives `from` itself. The walk ends with nullptr at the first segment that names no
// child.
GameObject* ObjectSpace::Walk(GameObject* from, std::string_view path) {
    GameObject* at = from;
    size_t start = 0;
    while (at && start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        // Moved on before the skip below, so that `continue` cannot loop on the same segment.
        // After the last segment it lies past the end and stops the loop.
        start = end + 1;
        // "A//./B" reaches the same object as "A/B".
        if (segment.empty() || segment == ".") continue;
        GameObject* parent = at;
        at = Pick(parent->GetChildCount(), [parent](size_t i) { return parent->GetChildObject(i); }, segment);
    }
    return at;
}

// ---- file references -----------------------------------------------------------------------

bool ReadContentPath(ReadContext& r, const json& p, std::string& path) {
    if (!p.is_string()) {
        r.Mismatch("a file path relative to the content root", p);
        return false;
    }
    std::string problem;
    if (!ContentPath::Normalize(p.get<std::string>(), path, problem)) {
        r.Problem(Format("expected a path inside the content root: {0}", problem));
        return false;
    }
    return true;
}

// Reports a missing file or a cycle at the place of the reference, where the mistake can be
// mended, and returns true only when the load gave a result.
bool CheckLoad(ReadContext& r, LoadStatus status, std::string_view what, const std::string& path) {
    switch (status) {
        case LoadStatus::Ok: return true;
        case LoadStatus::Missing:
            // For a built-in path, Missing means that the name after the folder prefix is no
            // primitive, so the message lists the valid names and quotes only that part.
            if (IsBuiltinPath(path)) {
                r.Problem(Format("expected a built-in mesh ({0}), found '{1}'", Primitives::NameList(),
                                 path.substr(Primitives::Folder.size())));
            } else {
                r.Problem(Format("expected the {0} file '{1}', found none", what, path));
            }
            return false;
        case LoadStatus::Cycle:
            r.Problem(Format("expected a {0} that does not contain itself, but '{1}' is being read", what, path));
            return false;
        case LoadStatus::Failed: return false;  // that file has reported its own problem
    }
    return false;
}

// ---- references ----------------------------------------------------------------------------

bool ReferenceReader::Resolve(const json& v, Object*& out) {
    if (!v.is_object()) {
        m_Context.Mismatch("a reference {\"object\" | \"asset\" | \"prefab\": path} or null", v);
        return false;
    }
    m_Context.CheckKeys(v, {"object", "asset", "prefab", "component"});
    // Counts the forms present: {} or a lone "component" gives 0, "object" together with "asset"
    // gives 2, and both are refused. The branches below rely on exactly one being there.
    const int forms = int(v.contains("object")) + int(v.contains("asset")) + int(v.contains("prefab"));
    if (forms != 1) {
        m_Context.Mismatch("exactly one of \"object\", \"asset\" or \"prefab\"", v);
        return false;
    }
    Object* found = nullptr;
    GameObject* object = nullptr;
    if (v.contains("object")) {
        ReadContext::Scope s(m_Context, "object");
        if (!ResolveObject(v["object"], object)) return false;
        found = object;
    } else if (!ResolveFile(v, found, object)) {
        return false;
    }
    // `object` is set by the "object" and "prefab" forms and stays null for "asset", which is how
    // PickComponent knows that there are no components to search.
    if (v.contains("component") && !PickComponent(v["component"], object, found)) return false;
    out = found;
    return true;
}

bool ReferenceReader::ResolveObject(const json& p, GameObject*& object) {
    if (!p.is_string()) {
        m_Context.Mismatch("a path of object names", p);
        return false;
    }
    // Asked before the lookup, which would also fail but would blame the path instead of the kind
    // of file.
    if (!m_Objects.HoldsObjects()) {
        m_Context.Problem("expected an \"asset\" or \"prefab\" reference: a data asset holds no objects");
        return false;
    }
    // Finds only what the space already knows. That is why the scene and prefab builders register
    // their roots before they call ApplyFields.
    object = m_Objects.Resolve(p.get<std::string>());
    if (!object) {
        m_Context.Problem(Format("expected an object at path '{0}', found none", p.get<std::string>()));
        return false;
    }
    return true;
}

bool ReferenceReader::ResolveFile(const json& v, Object*& found, GameObject*& object) {
    const bool isAsset = v.contains("asset");
    ReadContext::Scope s(m_Context, isAsset ? "asset" : "prefab");
    std::string path;
    if (!ReadContentPath(m_Context, v[isAsset ? "asset" : "prefab"], path)) return false;
    if (isAsset) {
        Asset* asset = nullptr;
        if (!CheckLoad(m_Context, LoadAssetFile(path, asset), "asset", path)) return false;
        found = asset;
    } else {
        // With toClone false, a prefab still being read can be referred to once its objects exist.
        // The result is the stored template, not a copy.
        if (!CheckLoad(m_Context, LoadPrefabFile(path, object, false), "prefab", path)) return false;
        found = object;
    }
    return true;
}

bool ReferenceReader::PickComponent(const json& c, GameObject* object, Object*& found) {
    ReadContext::Scope s(m_Context, "component");
    if (!object) {
        m_Context.Problem("expected no \"component\": only objects and prefabs have components");
        return false;
    }
    if (!c.is_string()) {
        m_Context.Mismatch("a component type name", c);
        return false;
    }
    const std::string name = c.get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(name);
    if (!type) {
        m_Context.Problem(Format("expected a registered component type, found '{0}'", name));
        return false;
    }
    // On entry this points at the object itself; it is cleared so that a missing component can be
    // told from a found one.
    found = nullptr;
    // With several components that fit, the first in list order is taken.
    for (const auto& component : object->GetComponentList()) {
        if (type->isInstance(component.get())) {
            found = component.get();
            break;
        }
    }
    if (!found) {
        m_Context.Problem(Format("expected a {0} component on '{1}', found none", name, object->GetName()));
        return false;
    }
    return true;
}

// JSON null clears the reference, while a reference that cannot be resolved leaves the field
// alone.
void ReferenceReader::Read(const FieldType& t, void* address, const json& v) {
    if (v.is_null()) {
        t.setRef(address, nullptr);
        return;
    }
    Object* found = nullptr;
    if (!Resolve(v, found)) return;
    // Null for assets, and also when "component" has already picked a component, so an explicit
    // choice is not replaced below.
    auto* object = dynamic_cast<GameObject*>(found);
    // An object reference given for a transform or a component field means "its transform" or
    // "its first component that fits".
    if (object && t.refTarget == RefTarget::Transform) {
        found = object->GetTransform();
    } else if (object && (t.refTarget == RefTarget::Component || (t.refTarget == RefTarget::Any && !t.accepts)) &&
               !Accepts(t, object)) {
        // When nothing fits, `found` stays the object and the check at the end reports it.
        for (const auto& component : object->GetComponentList()) {
            if (Accepts(t, component.get())) {
                found = component.get();
                break;
            }
        }
    }
    // Without this, Accepts would refuse every object and the message would blame the target,
    // though it is the field's type that is unknown.
    if (!t.accepts && !t.refTypeName.empty() && !TypeRegistry::Find(t.refTypeName)) {
        m_Context.Problem(
            Format("expected a reference to {0}, but no type of that name is registered", t.refTypeName));
        return;
    }
    if (!Accepts(t, found)) {
        m_Context.Problem(Format("expected a reference to {0}, found {1} '{2}' ({3})", ExpectedTargetName(t),
                                 KindName(found), found->GetName(), TypeNameOf(found)));
        return;
    }
    t.setRef(address, found);
}

}  // namespace engine::detail
