// The texture reader: one input is one image file under the content folder, read as a material's
// texture is (bottom row first, for GL). The interface atlas reads sprites with the same decoder;
// it is left out, as its 16 MB page per input would cost more than the decoding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/render/GLResources.h"
#include "engine/core/Context.h"
#include "fuzz/FuzzSupport.h"

namespace {

const fuzzsupport::ScratchContent& Root() {
    static const fuzzsupport::ScratchContent root("texture", {});
    return root;
}

constexpr const char* kPath = "textures/FuzzInput.png";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::SilenceLog();
    Root();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = Root().Write(kPath, data, size);
    const engine::Context context;
    engine::Content::Initialize(Root().Root());
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    std::string problem;
    engine::detail::LoadImageBottomUp(file, rgba, width, height, problem);
    return 0;
}
