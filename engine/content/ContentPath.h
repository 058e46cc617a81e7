#pragma once

#include <string>
#include <string_view>

namespace engine {

// Asset paths in content files are relative to the content root, written with '/'. A path that
// could reach outside the root is refused outright rather than resolved: no absolute paths, no
// drive letters, no backslashes, no ".." segments, no control characters (a NUL would cut the
// path short where the file is opened).
class ContentPath {
public:
    // Writes the normalised form ("./" segments and repeated '/' dropped) to `out`; on refusal
    // returns false and says why in `problem`.
    static bool Normalize(std::string_view path, std::string& out, std::string& problem);
    // The extension of the path's last segment in lower case (".gltf"), "" when it has none:
    // file types are told apart by it regardless of case.
    static std::string Extension(std::string_view path);
    // Whether `text` holds a byte below 0x20 or DEL: refused in paths and names alike.
    static bool HasControlCharacter(std::string_view text);
    // `text` with its ASCII letters in lower case.
    static std::string Lower(std::string_view text);
};

}  // namespace engine
