#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/Content.h"

namespace engine::detail {

// A path under the content root, on disk.
std::filesystem::path FullPath(std::string_view relative);
bool FileExists(std::string_view relative);

// File types. Meshes are named by path: "builtin/<Primitive>", or "<file>.gltf" / "<file>.glb"
// with an optional "#<mesh name>" (without it, the file's first mesh). Other formats are read
// by the loaders registered for their extensions.
bool IsBuiltinPath(std::string_view path);
bool HasModelExtension(std::string_view file);
Content::FileLoader FileLoaderFor(std::string_view file);
// A model file or a file of a registered format, rather than a JSON designer file.
bool IsAssetFile(std::string_view file);
// Splits "models/X.gltf#Name" into the file and the mesh name; false when it names no model file.
bool SplitModelPath(std::string_view path, std::string_view& file, std::string_view& mesh);

// Reads and parses a designer file into a JSON object; one error line when it cannot. With
// `checkStrings`, each string too long to keep is one error line and is dropped.
bool ReadJson(const std::string& relative, nlohmann::json& out, bool checkStrings = true);
// The "kind" of a designer file, read once; "" when the file cannot be read, "?" when it names
// none (both reported then).
const std::string& KindOf(const std::string& path);

// The folder under the root whose segments match `folder` regardless of case.
bool FindFolder(std::string_view folder, std::filesystem::path& out);
// Every designer file below `folder` (.json, and with `assetFiles` also model files and files of
// registered formats), relative to the root, in byte order.
std::vector<std::string> ListContentFiles(const std::filesystem::path& folder, bool assetFiles);

}  // namespace engine::detail
