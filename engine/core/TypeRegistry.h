#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Object;

// A component type known by name: content files and clones create components through it, and
// code in a lower layer can recognise a type that is defined in a higher one (the actor finds its
// hitboxes this way) without including it.
struct TypeInfo {
    std::string name;
    std::unique_ptr<Component> (*create)() = nullptr;
    bool (*isInstance)(const Object*) = nullptr;
};

// Types are registered explicitly at start-up by each library's RegisterTypes() function, never
// by static initialisers, which a static library would drop.
class TypeRegistry {
public:
    template <class T>
    static const TypeInfo& Register(std::string name) {
        TypeInfo info;
        info.name = std::move(name);
        if constexpr (std::is_default_constructible_v<T>) {
            info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        }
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
