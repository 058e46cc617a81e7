#pragma once

#include <string>

namespace engine {
class Asset;
class GameObject;
}  // namespace engine

namespace engine::detail {

enum class LoadStatus { Ok, Missing, Cycle, Failed };

// A template by its path under the root, read once. `toClone`: the caller copies the template
// (an instance) rather than refers to it, which a template still being read does not allow.
LoadStatus LoadPrefabFile(const std::string& path, GameObject*& out, bool toClone = true);
// A data asset, a material, a mesh or a file of a registered format, read once.
LoadStatus LoadAssetFile(const std::string& path, Asset*& out);

}  // namespace engine::detail
