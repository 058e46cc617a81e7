#pragma once

// Designer-set fields, declared once per class; loading, cloning and validation all read the
// same declaration.
//
//   class DestroyWithDelay : public engine::Behaviour {
//   public:
//       static void Reflect(engine::Fields<DestroyWithDelay>& f) {
//           f.Field("m_Delay", &DestroyWithDelay::m_Delay);       // private members are fine
//           f.Field("m_Target", &DestroyWithDelay::m_Target);     // Ref<GameObject>
//           f.Method("Play", &DestroyWithDelay::Play);            // callable from DesignerEvents
//       }
//       void Play();
//   private:
//       float m_Delay = 2.0f;                                     // the constructor gives defaults
//       engine::Ref<engine::GameObject> m_Target;
//   };
//
//   // Once at start-up, from the library's Register...Types() function (never a static
//   // initialiser). Components and data assets need a name; nested records do not.
//   engine::RegisterType<DestroyWithDelay>("DestroyWithDelay");
//
// Rules:
// - Reflect is public and static; a header declares it (engine/content/ReflectionFwd.h declares
//   Fields) and the class's .cpp defines it. The calls chain:
//   f.Field(...).Field(...).Method(...).
// - Names are spelled as the system spells them ("m_Gravity", "CameraAngleSpeed"); the file
//   uses the same spelling.
// - A derived class starts its Reflect with f.Base<Parent>() to take over the parent's fields
//   and methods (the parent has its own Reflect). Member pointers of a public base also work.
// - Nested records: any class or struct with a static Reflect(engine::Fields<T>&) (or a free
//   function Reflect(engine::Fields<T>&) found next to T) can be a field, nested to any depth.
// - Field types: bool; any integer; enums and flag sets (stored as int; -1 = every flag);
//   float, double; std::string; Vec2, Vec3, Quat (Euler degrees in files), Color, LayerMask,
//   Curve, Gradient; records; classes stored as one string (StringForm, below); std::vector<T> and ReorderableArray<T> of any of these (not
//   std::vector<bool>); Ref<T> to GameObject, Transform, a component (also a base class or an
//   interface), a data asset, or a template's root or component; DesignerEvent<...>.
// - Ref<T> with T only forward-declared: pass the registered type name,
//   f.Field("m_Pickup", &ItemInfo::m_Pickup, "ItemPickup"); the target is checked by name.
// - Bounds follow the field they bound: f.Field("m_Delay", &C::m_Delay).Min(0), .Max(8),
//   .Range(0, 1), .Positive() (above 0), with an optional unit for error lines. They hold for an
//   integer or float, for each component of a Vec2 or Vec3 and for each element of a list of
//   these. A file's value outside them is one error naming the range; the field keeps its value.
// - An enum field takes only the values declared with engine::EnumValues next to the enum (a set
//   of flags: any combination of its bits, or -1); a field of an undeclared enum does not compile.
// - f.State("m_Timer", &C::m_Timer): run-time state that clones copy but files never set.
// - f.Path("m_Texture", &C::m_Texture): a std::string naming a file under the content root. A
//   file's value goes through the same check as every reference path (no absolute path, '\\'
//   or ".."); a refused one is an error and the field keeps its value. "" stays "" (no file).
// - f.AfterLoad(&C::OnLoaded): a method without parameters run once a file has set the fields
//   (a data asset repairing its ids, say). Clones copy the result and do not run it again.
// - Methods: void, or any return type (ignored), with no parameter or one parameter: bool,
//   an integer, an enum, float, std::string (by value or const&), or an event payload type.
//
// File forms (see docs/architecture.md, "Content"): a record is a JSON object keyed by field
// name; an array is a JSON array; Vec3 is [x, y, z]; Color is [r, g, b, a] or "RRGGBB[AA]";
// a reference is {"object": "Path/In/File", "component": "TypeName"}, {"asset": "items/x.json"}
// or {"prefab": "prefabs/Bullet.json", "component": "TypeName"}; null is none.

#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/content/DesignerEvent.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/content/ReorderableArray.h"
#include "engine/core/Assert.h"
#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/EnumValues.h"
#include "engine/core/GameObject.h"
#include "engine/core/Gradient.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

class ClassInfo;

enum class FieldKind : uint8_t {
    Bool,
    Int,  // every integer type and every enum
    Float,  // float and double
    String,
    Vec2,
    Vec3,
    Quat,
    Color,
    LayerMask,
    Curve,
    Gradient,
    Record,
    Array,
    Reference,
    Event,
};

// What a reference may point at; decides how a file's reference is read.
enum class RefTarget : uint8_t {
    GameObject,
    Transform,
    Component,  // a component class, a base class of components, or an interface
    Asset,
    Any,        // Ref<Object>: an object, a component or an asset
};

// The description of one C++ field type. Built once per type on first use; the loader, the
// cloner and the validator interpret it.
struct FieldType {
    FieldKind kind = FieldKind::Bool;
    std::string_view name;  // as error lines show it ("float", "Vec3", "a list", ...)

    void (*copy)(void* dst, const void* src) = nullptr;

    // Int: through int64 so every integer width and enum fits.
    int64_t (*getInt)(const void*) = nullptr;
    void (*setInt)(void*, int64_t) = nullptr;
    bool isEnum = false;
    bool isUnsigned = false;
    // Enum: the values a file may give (engine/core/EnumValues.h); with enumFlags, the bits of
    // which any combination, or -1, is allowed.
    std::span<const int64_t> enumValues;
    bool enumFlags = false;
    // Float.
    bool isDouble = false;  // double rather than float: takes the whole double range
    double (*getFloat)(const void*) = nullptr;
    void (*setFloat)(void*, double) = nullptr;

    // String: the text a value holds (the string itself, or a class stored as one string), and
    // for text that names content, whether the name finds it (StringForm's Resolves).
    std::string* (*text)(void*) = nullptr;
    bool (*resolves)(const std::string& text, std::string& problem) = nullptr;

    // Record.
    const ClassInfo& (*record)() = nullptr;

    // Array.
    const FieldType& (*element)() = nullptr;
    size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, size_t) = nullptr;
    void* (*at)(void*, size_t) = nullptr;

    // Reference.
    RefTarget refTarget = RefTarget::Any;
    bool (*accepts)(const Object*) = nullptr;  // nullptr: checked through refTypeName
    std::string_view refTypeName;              // the registered name, for forward-declared targets
    const std::type_info* refType = nullptr;   // the target class, when complete
    Object* (*getRef)(const void*) = nullptr;  // nullptr when none or destroyed
    void (*setRef)(void*, Object*) = nullptr;

    // Event.
    DesignerEventBase* (*event)(void*) = nullptr;
    const std::type_info* payload = nullptr;

    // Whether a value of this type can hold a reference or an event (cloning remaps those).
    // Worked out on first use; -1 until then.
    mutable int8_t holdsReferences = -1;
};

// The declared bounds of a number field, or of each number of a vector, list or array field:
// a value from a file outside them is an error and the field keeps its value.
struct FieldRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool aboveMin = false;  // min itself is out (Positive)
    std::string_view unit;  // "seconds", for error lines; may be empty

    bool Declared() const {
        return min > -std::numeric_limits<double>::infinity() || max < std::numeric_limits<double>::infinity();
    }
    // False for NaN. A float field compares at float precision, so a bound written as a float
    // constant takes the file's decimal of the same value.
    bool Contains(double value, bool asFloat) const;
    // "a number from 0 to 1", "an int of at least 0", "a number above 0 seconds".
    std::string Describe(bool integer) const;
};

// One declared field of a class.
struct FieldInfo {
    std::string name;
    FieldRange range;
    const FieldType& Type() const { return forwardType ? *forwardType : type(); }
    bool designer = true;  // false: run-time state (cloned, never read from files)
    bool contentPath = false;  // a std::string naming a file under the content root
    std::string_view forwardTypeName;  // Ref<T> to a forward-declared T: its registered name

    void* Address(void* object) const { return address(*this, object); }
    const void* Address(const void* object) const { return address(*this, const_cast<void*>(object)); }

    const FieldType& (*type)() = nullptr;
    const FieldType* forwardType = nullptr;  // set with forwardTypeName
    void* (*address)(const FieldInfo&, void*) = nullptr;
    alignas(8) unsigned char member[16] = {};
};

// One method a designer event can call.
struct MethodInfo {
    std::string name;
    // The parameter: none, a fixed kind a file can give, or a payload type.
    const std::type_info* parameter = nullptr;  // nullptr: no parameter
    EventArgument fixedKind = EventArgument::None;  // Bool/Int/Float/String when a file can fix it
    // `argument` points at a value of the parameter type (dynamic), or at the bool, int, float
    // or std::string held by the call (fixed).
    void (*invoke)(const MethodInfo&, Object* target, const void* argument, bool fixed) = nullptr;
    alignas(8) unsigned char method[16] = {};
};

// The reflected description of a class: its base, fields and methods.
class ClassInfo {
public:
    // The registered name of a component or asset type; "" for nested records.
    const std::string& Name() const { return m_Name; }
    const ClassInfo* Base() const { return m_Base ? &m_Base() : nullptr; }
    const std::vector<FieldInfo>& OwnFields() const { return m_Fields; }
    const std::vector<MethodInfo>& OwnMethods() const { return m_Methods; }

    // Searches this class, then its bases. `object` is an object of this class; the result's
    // address is the field inside it (nullptr when not found).
    const FieldInfo* FindField(std::string_view name, void* object, void** address) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    // Base fields first, then own fields, each with its address inside `object`.
    template <class F>
    void ForEachField(void* object, F&& visit) const {
        if (m_Base) m_Base().ForEachField(m_ToBase(object), visit);
        for (const FieldInfo& f : m_Fields) visit(f, f.Address(object));
    }
    // The same field in two objects of this class, base fields first (cloning).
    template <class F>
    void ForEachFieldPair(void* a, const void* b, F&& visit) const {
        if (m_Base) m_Base().ForEachFieldPair(m_ToBase(a), m_ToBase(const_cast<void*>(b)), visit);
        for (const FieldInfo& f : m_Fields) visit(f, f.Address(a), f.Address(b));
    }
    // Whether any field (bases included) can hold a reference or an event.
    bool HoldsReferences() const;
    // Runs the AfterLoad methods, base class first.
    void RunAfterLoad(void* object) const {
        if (m_Base) m_Base().RunAfterLoad(m_ToBase(object));
        if (m_AfterLoad) m_AfterLoad(*this, object);
    }

    // From an engine object of this class to the address its fields are relative to.
    void* FromObject(Object* object) const { return m_FromObject ? m_FromObject(object) : nullptr; }
    Object* ToObject(void* object) const { return m_ToObject ? m_ToObject(object) : nullptr; }

private:
    template <class C>
    friend class Fields;
    template <class T>
    friend const ClassInfo& ClassOf();
    template <class T>
    friend const TypeInfo& RegisterType(std::string name);

    std::string m_Name;
    const ClassInfo& (*m_Base)() = nullptr;
    void* (*m_ToBase)(void*) = nullptr;
    void* (*m_FromObject)(Object*) = nullptr;
    Object* (*m_ToObject)(void*) = nullptr;
    std::vector<FieldInfo> m_Fields;
    std::vector<MethodInfo> m_Methods;
    void (*m_AfterLoad)(const ClassInfo&, void*) = nullptr;
    alignas(8) unsigned char m_AfterLoadMethod[16] = {};
    mutable int8_t m_HoldsReferences = -1;
};

namespace detail {

// Whether a field of this type can have a declared range: an integer (not an enum), a float, a
// Vec2 or Vec3, or a list of these.
bool TakesRange(const FieldType& type);

template <class T, class = void>
struct HasMemberReflect : std::false_type {};
template <class T>
struct HasMemberReflect<T, std::void_t<decltype(T::Reflect(std::declval<Fields<T>&>()))>> : std::true_type {};

template <class T, class = void>
struct HasFreeReflect : std::false_type {};
template <class T>
struct HasFreeReflect<T, std::void_t<decltype(Reflect(std::declval<Fields<T>&>()))>> : std::true_type {};

}  // namespace detail

// A class stored in files as one string, the way a scene reference is stored as the scene's
// name: specialise StringForm with a static Text(T&) giving the string member that holds it.
//   template <> struct engine::StringForm<SceneField> {
//       static std::string& Text(SceneField& s) { return s.m_SceneName; }
//   };
// A string that names content (a scene) may add a static bool Resolves(const std::string& text,
// std::string& problem): validation reports a non-empty text it refuses, saying "expected ...".
template <class T>
struct StringForm;

namespace detail {

template <class T>
inline constexpr bool HasStringForm = requires(T& value) {
    { StringForm<T>::Text(value) } -> std::same_as<std::string&>;
};

template <class T>
inline constexpr bool HasResolves = requires(const std::string& text, std::string& problem) {
    { StringForm<T>::Resolves(text, problem) } -> std::same_as<bool>;
};

template <class T>
inline constexpr bool HasEnumValues = requires {
    { EnumValues<T>::flags } -> std::convertible_to<bool>;
    EnumValues<T>::values.size();
};

template <class T>
inline constexpr bool IsReflected = HasMemberReflect<T>::value || HasFreeReflect<T>::value;

template <class T>
struct IsVector : std::false_type {
    using Element = void;
};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsReorderable : std::false_type {
    using Element = void;
};
template <class T>
struct IsReorderable<ReorderableArray<T>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
void Copy(void* dst, const void* src) {
    *static_cast<T*>(dst) = *static_cast<const T*>(src);
}

template <class T>
auto& VectorOf(void* p) {
    if constexpr (IsReorderable<T>::value) {
        return static_cast<T*>(p)->m_List;
    } else {
        return *static_cast<T*>(p);
    }
}

template <class T>
FieldType MakeType();

template <class C>
void* CastFromObject(Object* o) {
    return o ? static_cast<void*>(dynamic_cast<C*>(o)) : nullptr;
}

template <class C>
Object* CastToObject(void* p) {
    return static_cast<Object*>(static_cast<C*>(p));
}

template <class T>
void CallReflect(Fields<T>& f) {
    if constexpr (HasMemberReflect<T>::value) {
        T::Reflect(f);
    } else if constexpr (HasFreeReflect<T>::value) {
        Reflect(f);
    }
}

template <class A>
constexpr EventArgument FixedKindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) return EventArgument::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return EventArgument::Int;
    else if constexpr (std::is_floating_point_v<D>) return EventArgument::Float;
    else if constexpr (std::is_same_v<D, std::string>) return EventArgument::String;
    else return EventArgument::None;
}

// Strings by reference, so that a const std::string& parameter takes the held text uncopied.
template <class A>
using FixedArgumentType =
    std::conditional_t<FixedKindOf<A>() == EventArgument::String, const std::string&, std::decay_t<A>>;

// Turns the stored fixed argument of kind FixedKindOf<A>() into the parameter type.
template <class A>
FixedArgumentType<A> FixedArgument(const void* argument) {
    using D = std::decay_t<A>;
    constexpr EventArgument kind = FixedKindOf<A>();
    if constexpr (kind == EventArgument::Bool) return *static_cast<const bool*>(argument);
    else if constexpr (kind == EventArgument::Int) return static_cast<D>(*static_cast<const int*>(argument));
    else if constexpr (kind == EventArgument::Float) return static_cast<D>(*static_cast<const float*>(argument));
    else return *static_cast<const std::string*>(argument);
}

}  // namespace detail

// The description of T's fields, built on first use from T's Reflect.
template <class T>
const ClassInfo& ClassOf() {
    // Not const: RegisterType names it.
    static ClassInfo info = [] {
        ClassInfo built;
        if constexpr (std::is_base_of_v<Object, T>) {
            built.m_FromObject = &detail::CastFromObject<T>;
            built.m_ToObject = &detail::CastToObject<T>;
        }
        Fields<T> fields(built);
        detail::CallReflect<T>(fields);
        return built;
    }();
    return info;
}

// The description of a field type, built on first use.
template <class T>
const FieldType& TypeOf() {
    static const FieldType type = detail::MakeType<T>();
    return type;
}

// Declares the fields and methods of class C. Handed to C::Reflect by ClassOf<C>().
template <class C>
class Fields {
public:
    explicit Fields(ClassInfo& info) : m_Info(info) {}

    // A designer-set field. `member` may belong to C or to a public base of C.
    template <class T, class Owner>
    Fields& Field(std::string_view name, T Owner::*member) {
        Add<T, Owner>(name, member, true);
        return *this;
    }

    // A reference to a type that is only forward-declared here, checked by its registered name.
    template <class T, class Owner>
    Fields& Field(std::string_view name, Ref<T> Owner::*member, std::string_view registeredTypeName);

    // Run-time state: copied by clones, never read from or checked against files.
    template <class T, class Owner>
    Fields& State(std::string_view name, T Owner::*member) {
        Add<T, Owner>(name, member, false);
        return *this;
    }

    // A file path under the content root, held as a std::string.
    template <class Owner>
    Fields& Path(std::string_view name, std::string Owner::*member) {
        Add<std::string, Owner>(name, member, true);
        m_Info.m_Fields.back().contentPath = true;
        return *this;
    }

    // Bounds of the field declared just before (a number, a Vec2 or Vec3, or a list of them,
    // each element checked): f.Field("m_Delay", &C::m_Delay).Min(0). Inclusive, but Positive.
    // Min and Positive set the low bound, Max the high one: f.Field(...).Positive().Max(180).
    Fields& Min(double low, std::string_view unit = {}) { return Bound(low, LastRange().max, false, unit); }
    Fields& Max(double high, std::string_view unit = {}) {
        return Bound(LastRange().min, high, LastRange().aboveMin, unit);
    }
    Fields& Range(double low, double high, std::string_view unit = {}) { return Bound(low, high, false, unit); }
    // Above 0: a size, a rate or a speed that 0 would break.
    Fields& Positive(std::string_view unit = {}) { return Bound(0.0, LastRange().max, true, unit); }

    // Takes over the fields and methods of a base class B (which has its own Reflect).
    template <class B>
    Fields& Base() {
        static_assert(std::is_base_of_v<B, C> && !std::is_same_v<B, C>, "Base<B>() needs a base class of C");
        m_Info.m_Base = &ClassOf<B>;
        m_Info.m_ToBase = [](void* p) -> void* { return static_cast<B*>(static_cast<C*>(p)); };
        return *this;
    }

    // Runs after a file has set the fields of an object of this class.
    template <class R, class Owner>
    Fields& AfterLoad(R (Owner::*method)()) {
        static_assert(std::is_base_of_v<Owner, C>, "the method must belong to C or a base of C");
        using M = R (Owner::*)();
        static_assert(sizeof(M) <= sizeof(m_Info.m_AfterLoadMethod), "member function pointer too large");
        std::memcpy(m_Info.m_AfterLoadMethod, &method, sizeof(M));
        m_Info.m_AfterLoad = [](const ClassInfo& info, void* object) {
            M m;
            std::memcpy(&m, info.m_AfterLoadMethod, sizeof(M));
            (static_cast<C*>(object)->*m)();
        };
        return *this;
    }

    // A method a designer event can call: no parameter, or one (see the header comment).
    template <class R, class Owner>
    Fields& Method(std::string_view name, R (Owner::*method)()) {
        return AddMethod<R (Owner::*)(), Owner, void>(name, method);
    }
    template <class R, class Owner>
    Fields& Method(std::string_view name, R (Owner::*method)() const) {
        return AddMethod<R (Owner::*)() const, Owner, void>(name, method);
    }
    template <class R, class Owner, class A>
    Fields& Method(std::string_view name, R (Owner::*method)(A)) {
        return AddMethod<R (Owner::*)(A), Owner, A>(name, method);
    }
    template <class R, class Owner, class A>
    Fields& Method(std::string_view name, R (Owner::*method)(A) const) {
        return AddMethod<R (Owner::*)(A) const, Owner, A>(name, method);
    }

private:
    FieldRange& LastRange() {
        RANGE_ASSERT(!m_Info.m_Fields.empty(), "a range follows the field it bounds");
        return m_Info.m_Fields.back().range;
    }
    Fields& Bound(double low, double high, bool aboveMin, std::string_view unit) {
        FieldRange& range = LastRange();
        RANGE_ASSERT(detail::TakesRange(m_Info.m_Fields.back().Type()),
                     "only a number field (or a list of them) has a range");
        RANGE_ASSERT(low <= high, "a range's low bound is above its high bound");
        range.min = low;
        range.max = high;
        range.aboveMin = aboveMin;
        if (!unit.empty()) range.unit = unit;
        return *this;
    }

    // A is void for a method without parameter.
    template <class M, class Owner, class A>
    Fields& AddMethod(std::string_view name, M method) {
        static_assert(std::is_base_of_v<Object, C>, "event methods belong to components or objects");
        static_assert(std::is_base_of_v<Owner, C>, "the method must belong to C or a base of C");
        static_assert(sizeof(M) <= sizeof(MethodInfo::method), "member function pointer too large");
        MethodInfo info;
        info.name = std::string(name);
        if constexpr (!std::is_void_v<A>) {
            info.parameter = &typeid(std::decay_t<A>);
            info.fixedKind = detail::FixedKindOf<A>();
        }
        std::memcpy(info.method, &method, sizeof(M));
        info.invoke = [](const MethodInfo& self, Object* target, const void* argument, bool fixed) {
            M m;
            std::memcpy(&m, self.method, sizeof(M));
            C* object = static_cast<C*>(target);
            if constexpr (std::is_void_v<A>) {
                (void)argument;
                (void)fixed;
                (object->*m)();
            } else {
                if constexpr (detail::FixedKindOf<A>() != EventArgument::None) {
                    if (fixed) {
                        (object->*m)(detail::FixedArgument<A>(argument));
                        return;
                    }
                }
                (object->*m)(*static_cast<const std::decay_t<A>*>(argument));
            }
        };
        m_Info.m_Methods.push_back(std::move(info));
        return *this;
    }

    template <class T, class Owner, bool Forward = false>
    void Add(std::string_view name, T Owner::*member, bool designer) {
        static_assert(std::is_base_of_v<Owner, C>, "the member must belong to C or a base of C");
        using P = T C::*;
        P converted = member;
        static_assert(sizeof(P) <= sizeof(FieldInfo::member), "member pointer too large");
        FieldInfo info;
        info.name = std::string(name);
        if constexpr (!Forward) info.type = &TypeOf<T>;
        info.designer = designer;
        std::memcpy(info.member, &converted, sizeof(P));
        info.address = [](const FieldInfo& self, void* object) -> void* {
            P m;
            std::memcpy(&m, self.member, sizeof(P));
            return &(static_cast<C*>(object)->*m);
        };
        m_Info.m_Fields.push_back(std::move(info));
    }

    ClassInfo& m_Info;
};

namespace detail {

// The reference type of a forward-declared target: type checks go through the registry.
const FieldType& ForwardRefType(std::string_view registeredTypeName, Object* (*get)(const void*),
                                void (*set)(void*, Object*), void (*copy)(void*, const void*));

template <class T>
Object* GetRef(const void* p) {
    const Ref<T>& r = *static_cast<const Ref<T>*>(p);
    return r.IsAlive() ? r.ObjectPtr() : nullptr;
}
template <class T>
void SetRef(void* p, Object* o) {
    *static_cast<Ref<T>*>(p) = Ref<T>::FromObject(o);
}

}  // namespace detail

template <class C>
template <class T, class Owner>
Fields<C>& Fields<C>::Field(std::string_view name, Ref<T> Owner::*member, std::string_view registeredTypeName) {
    Add<Ref<T>, Owner, true>(name, member, true);
    FieldInfo& info = m_Info.m_Fields.back();
    info.forwardTypeName = registeredTypeName;
    info.forwardType =
        &detail::ForwardRefType(registeredTypeName, &detail::GetRef<T>, &detail::SetRef<T>, &detail::Copy<Ref<T>>);
    return *this;
}

namespace detail {

template <class T>
FieldType MakeType() {
    FieldType t;
    if constexpr (!std::is_base_of_v<DesignerEventBase, T>) t.copy = &Copy<T>;
    if constexpr (std::is_same_v<T, bool>) {
        t.kind = FieldKind::Bool;
        t.name = "bool";
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        t.kind = FieldKind::Int;
        t.isEnum = std::is_enum_v<T>;
        if constexpr (std::is_enum_v<T>) {
            static_assert(HasEnumValues<T>,
                          "an enum field needs its values declared: specialise engine::EnumValues next to the "
                          "enum (engine/core/EnumValues.h)");
            t.name = "enum (int)";
            t.isUnsigned = std::is_unsigned_v<std::underlying_type_t<T>>;
            if constexpr (HasEnumValues<T>) {
                t.enumValues = EnumValues<T>::values;
                t.enumFlags = EnumValues<T>::flags;
            }
        } else {
            t.name = "int";
            t.isUnsigned = std::is_unsigned_v<T>;
        }
        t.getInt = [](const void* p) { return static_cast<int64_t>(*static_cast<const T*>(p)); };
        t.setInt = [](void* p, int64_t v) { *static_cast<T*>(p) = static_cast<T>(v); };
    } else if constexpr (std::is_floating_point_v<T>) {
        t.kind = FieldKind::Float;
        t.name = "float";
        t.isDouble = sizeof(T) > sizeof(float);
        t.getFloat = [](const void* p) { return static_cast<double>(*static_cast<const T*>(p)); };
        t.setFloat = [](void* p, double v) { *static_cast<T*>(p) = static_cast<T>(v); };
    } else if constexpr (std::is_same_v<T, std::string>) {
        t.kind = FieldKind::String;
        t.name = "string";
        t.text = [](void* p) { return static_cast<std::string*>(p); };
    } else if constexpr (HasStringForm<T>) {
        t.kind = FieldKind::String;
        t.name = "string";
        t.text = [](void* p) { return &StringForm<T>::Text(*static_cast<T*>(p)); };
        if constexpr (HasResolves<T>) t.resolves = &StringForm<T>::Resolves;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        t.kind = FieldKind::Vec2;
        t.name = "Vec2 [x, y]";
    } else if constexpr (std::is_same_v<T, Vec3>) {
        t.kind = FieldKind::Vec3;
        t.name = "Vec3 [x, y, z]";
    } else if constexpr (std::is_same_v<T, Quat>) {
        t.kind = FieldKind::Quat;
        t.name = "rotation [x, y, z] in degrees";
    } else if constexpr (std::is_same_v<T, Color>) {
        t.kind = FieldKind::Color;
        t.name = "Color [r, g, b, a] or \"RRGGBB\"";
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        t.kind = FieldKind::LayerMask;
        t.name = "layer mask (int)";
    } else if constexpr (std::is_same_v<T, Curve>) {
        t.kind = FieldKind::Curve;
        t.name = "curve (array of keys)";
    } else if constexpr (std::is_same_v<T, Gradient>) {
        t.kind = FieldKind::Gradient;
        t.name = "gradient";
    } else if constexpr (IsVector<T>::value || IsReorderable<T>::value) {
        using E = std::conditional_t<IsVector<T>::value, typename IsVector<T>::Element,
                                     typename IsReorderable<T>::Element>;
        static_assert(!std::is_same_v<E, bool>, "std::vector<bool> cannot be a field; use std::vector<int>");
        t.kind = FieldKind::Array;
        t.name = "array";
        t.element = &TypeOf<E>;
        t.size = [](const void* p) { return VectorOf<T>(const_cast<void*>(p)).size(); };
        t.resize = [](void* p, size_t n) { VectorOf<T>(p).resize(n); };
        t.at = [](void* p, size_t i) -> void* { return &VectorOf<T>(p)[i]; };
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        t.kind = FieldKind::Reference;
        t.name = "reference";
        if constexpr (std::is_same_v<Target, GameObject>) {
            t.refTarget = RefTarget::GameObject;
            t.refTypeName = "GameObject";
        } else if constexpr (std::is_same_v<Target, Transform>) {
            t.refTarget = RefTarget::Transform;
            t.refTypeName = "Transform";
        } else if constexpr (std::is_same_v<Target, Object>) {
            t.refTarget = RefTarget::Any;
            t.refTypeName = "Object";
        } else if constexpr (std::is_base_of_v<Asset, Target>) {
            t.refTarget = RefTarget::Asset;
        } else {
            t.refTarget = RefTarget::Component;
        }
        t.refType = &typeid(Target);
        t.accepts = [](const Object* o) { return o && dynamic_cast<const Target*>(o) != nullptr; };
        t.getRef = &GetRef<Target>;
        t.setRef = &SetRef<Target>;
    } else if constexpr (std::is_base_of_v<DesignerEventBase, T>) {
        t.kind = FieldKind::Event;
        t.name = "event (array of calls)";
        t.event = [](void* p) -> DesignerEventBase* { return static_cast<T*>(p); };
        t.copy = [](void* dst, const void* src) {
            static_cast<T*>(dst)->PersistentCalls() = static_cast<const T*>(src)->PersistentCalls();
        };
        t.payload = T::StaticPayloadType();
    } else if constexpr (IsReflected<T>) {
        t.kind = FieldKind::Record;
        t.name = "object (record)";
        t.record = &ClassOf<T>;
    } else {
        static_assert(IsReflected<T>,
                      "this type cannot be a field: give it a static Reflect(engine::Fields<T>&) or "
                      "use a supported type (see engine/content/Reflection.h)");
    }
    return t;
}

}  // namespace detail

// Registers a component or data-asset type by name, with its factory and its fields. Call from
// the library's Register...Types() function. Abstract bases may be registered too (no factory).
template <class T>
const TypeInfo& RegisterType(std::string name) {
    ClassInfo& info = const_cast<ClassInfo&>(ClassOf<T>());
    info.m_Name = name;
    return TypeRegistry::Register<T>(std::move(name), &info);
}

// The reflected description of an engine object's own class (its registered type), or nullptr
// when the type is not registered with fields. GameObject has one too (method "SetActive").
const ClassInfo* ClassOfObject(const Object* object);
// The registered type of an object (exact class), or nullptr.
const TypeInfo* RegisteredTypeOf(const Object* object);
// Whether a value of this type can hold a reference or an event.
bool FieldTypeHoldsReferences(const FieldType& type);

}  // namespace engine
