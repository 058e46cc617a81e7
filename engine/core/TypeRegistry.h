#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Asset;
class ClassInfo;
class Component;
class Object;

// A component or data-asset type known by name: content files and clones create objects through
// it, and code in a lower layer can recognise a type that is defined in a higher one (the actor
// finds its hitboxes this way) without including it.
struct TypeInfo {
    std::string name;
    std::unique_ptr<Component> (*create)() = nullptr;
    bool (*isInstance)(const Object*) = nullptr;
    // Data assets are made through this one instead of `create`.
    std::unique_ptr<Asset> (*createAsset)() = nullptr;
    // The exact class, so that an object's registered type can be found.
    const std::type_info* cppType = nullptr;
    // The designer-set fields (engine/content/Reflection.h); nullptr when none are declared.
    const ClassInfo* reflection = nullptr;
};

// Types are registered explicitly at start-up by each library's RegisterTypes() function, never
// by static initialisers, which a static library would drop.
class TypeRegistry {
public:
    template <class T>
    static const TypeInfo& Register(std::string name, const ClassInfo* reflection = nullptr) {
        TypeInfo info;
        info.name = std::move(name);
        if constexpr (std::is_default_constructible_v<T> && std::is_base_of_v<Component, T>) {
            info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        } else if constexpr (std::is_default_constructible_v<T> && std::is_base_of_v<Asset, T>) {
            info.createAsset = []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); };
        }
        info.cppType = &typeid(T);
        info.reflection = reflection;
        info.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
        return Add(std::move(info));
    }

    // The type of that name, or nullptr.
    static const TypeInfo* Find(std::string_view name);
    static const std::vector<std::unique_ptr<TypeInfo>>& All();

private:
    static const TypeInfo& Add(TypeInfo info);
};

}  // namespace engine
