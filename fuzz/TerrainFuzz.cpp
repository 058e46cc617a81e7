// The terrain data: one input is one terrain asset file, read through the content store and
// sampled as the mover and the renderer sample it, inside and outside its area. (The terrain
// collider is the content target's: a physics world per input would cost most of the time.)
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/content/Content.h"
#include "engine/content/TerrainData.h"
#include "engine/core/Context.h"
#include "fuzz/FuzzSupport.h"

namespace {

const fuzzsupport::ScratchContent& Root() {
    static const fuzzsupport::ScratchContent root("terrain", {});
    return root;
}

constexpr const char* kPath = "terrains/FuzzInput.json";

void Sample(const engine::TerrainData& terrain) {
    const engine::Vec3 size = terrain.GetSize();
    std::array<float, 8> weights{};
    for (int i = -1; i <= 3; ++i) {
        const float f = static_cast<float>(i) * 0.5f;
        volatile float height = terrain.SampleHeight(size.x * f, size.z * f);
        (void)height;
        terrain.GetAlphamapWeights(i * terrain.AlphamapWidth() / 2, i * terrain.AlphamapHeight() / 2, weights);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::SilenceLog();
    Root();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Root().Write(kPath, data, size);
    const engine::Context context;
    engine::Content::Initialize(Root().Root());
    if (const auto* terrain = engine::Content::LoadAsset<engine::TerrainData>(kPath)) Sample(*terrain);
    return 0;
}
