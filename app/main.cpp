#include <cstdio>
#include <cstdlib>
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
#include "framework/GameManager.h"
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

// Until the renderer exists, the game runs the engine headless for one second of frames and
// exits: on the boot scene (the first of the scene list), or with --map N on map N of the game
// manager's list, loaded through the game's own scene flow.
// Usage: game [--content DIR] [--map N]   (default content: the source tree's content/)
int main(int argc, char** argv) {
    std::string contentRoot = RANGE_CONTENT_DIR;
    int map = -1;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--content") == 0) contentRoot = argv[++i];
        else if (std::strcmp(argv[i], "--map") == 0) map = std::atoi(argv[++i]);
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
    if (map >= 0) {
        Varkon::GameManager* manager = Varkon::GameManager::Instance();
        if (!manager) {
            std::fprintf(stderr, "The boot scene has no game manager to start map %d.\n", map);
            return 1;
        }
        manager->StartGame(map);
    }
    constexpr int kFrames = 60;
    for (int i = 0; i < kFrames; ++i) engine::Runtime::Frame(1.0 / 60.0);
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    std::printf("Headless engine ran %d frames of the scene \"%s\" (%zu objects); no renderer yet.\n", kFrames,
                scene->GetName().c_str(), scene->GetObjectCount());
    engine::Runtime::Shutdown();
    engine::PhysicsSystem::Uninstall();
    engine::Content::Shutdown();
    return 0;
}
