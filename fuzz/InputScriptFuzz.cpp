// The input-script parser: one input is one script file, read through the content store, compiled
// into steps and played for a few frames in a headless world.
#include <cstddef>
#include <cstdint>

#include "engine/content/Content.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputTypes.h"
#include "engine/input/InputSystem.h"
#include "engine/core/Context.h"
#include "engine/core/Runtime.h"
#include "fuzz/FuzzSupport.h"

namespace {

const fuzzsupport::ScratchContent& Root() {
    static const fuzzsupport::ScratchContent root("input-script", {});
    return root;
}

constexpr const char* kPath = "scripts/FuzzInput.json";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::SilenceLog();
    engine::RegisterInputTypes();
    Root();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Root().Write(kPath, data, size);
    engine::Context context;
    engine::Content::Initialize(Root().Root());
    engine::InputSystem::Install({});
    if (const auto* script = engine::Content::LoadAsset<engine::InputScript>(kPath)) {
        engine::InputSystem::Get()->PlayScript(*script);
        for (int frame = 0; frame < 4; ++frame) engine::Runtime::Frame(1.0f / 60.0f);
    }
    return 0;
}
