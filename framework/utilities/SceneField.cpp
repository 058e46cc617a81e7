#include "framework/utilities/SceneField.h"

#include "engine/content/Content.h"
#include "engine/content/ContentPath.h"
#include "engine/core/Format.h"

namespace engine {

bool StringForm<Varkon::SceneField>::Resolves(const std::string& name, std::string& problem) {
    if (Content::HasScene(name)) return true;
    // A name with a NUL is not quoted: it would cut the line short.
    problem = ContentPath::HasControlCharacter(name)
                  ? std::string("expected the name of a scene, found one with a control character")
                  : Format("expected the name of a scene with a file scenes/<name>.json, found '{0}'", name);
    return false;
}

}  // namespace engine
