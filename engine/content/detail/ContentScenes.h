#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace engine::detail {

// scenes/<name>.json.
std::string SceneFile(std::string_view name);
// A scene name that names a file in scenes/ and nowhere else.
bool IsPlainName(std::string_view name);
// Builds a scene file's objects; with a holder, every root goes under it (validation: inert).
bool BuildSceneFile(std::string_view name, Scene& scene, Transform* holder);
// Reads the scene list; entries with problems are left out. False when none is left.
bool ReadSceneList(const std::string& path, std::vector<std::string>& names);

}  // namespace engine::detail
