#include <cstdio>
#include <cstring>
#include <string>

#include "engine/content/Content.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "framework/FrameworkTypes.h"
#include "items/ItemTypes.h"
#include "world/WorldTypes.h"

namespace {

// The clocks, layer names and physics settings from content (the engine's defaults, after an
// error line, when the file is missing).
void ApplyProjectSettings() {
    const engine::ProjectSettings fallback;
    const auto* settings = engine::Content::LoadAsset<engine::ProjectSettings>(engine::ProjectSettings::Path);
    if (!settings) settings = &fallback;
    settings->ApplyTimeAndLayers();
    engine::Physics::ApplySettings(*settings);
}

}  // namespace

// Until the renderer and the maps exist, the game runs the engine headless on the first scene of
// the scene list (the boot scene) for one second of frames and exits.
// Usage: game [--content DIR]   (default: the source tree's content/)
int main(int argc, char** argv) {
    std::string contentRoot = RANGE_CONTENT_DIR;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--content") == 0) contentRoot = argv[++i];
    }
    Varkon::RegisterWorldTypes();
    Varkon::RegisterFrameworkTypes();
    Varkon::Items::RegisterItemTypes();
    engine::Runtime::Initialize({});
    engine::PhysicsSystem::Install();
    engine::Content::Initialize(contentRoot);
    ApplyProjectSettings();
    if (!engine::Content::LoadSceneList()) return 1;
    if (!engine::SceneManager::LoadScene(engine::SceneManager::GetSceneNameByBuildIndex(0))) return 1;
    constexpr int kFrames = 60;
    for (int i = 0; i < kFrames; ++i) engine::Runtime::Frame(1.0 / 60.0);
    std::printf("Headless engine ran %d frames of the empty boot scene \"%s\"; no renderer yet.\n", kFrames,
                engine::SceneManager::GetActiveScene()->GetName().c_str());
    engine::Runtime::Shutdown();
    engine::PhysicsSystem::Uninstall();
    engine::Content::Shutdown();
    return 0;
}
