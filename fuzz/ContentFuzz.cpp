// The content reader: one input is one content file (a scene, a prefab, a data asset or the
// project settings), read through the content store of a fresh headless game and, when it builds
// anything, played for a few frames; a file with no "kind" is read as the player's settings too.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/ContentTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/World.h"
#include "player/PlayerSettings.h"
#include "fuzz/FuzzSupport.h"

namespace {

// What a content file may name: everything shipped but the sounds, fonts and pictures, which the
// headless game would only decode (the other targets read those).
const fuzzsupport::ScratchContent& Root() {
    static const fuzzsupport::ScratchContent root(
        "content", {"animations", "animators", "audio", "equipment", "items", "materials", "models", "player", "post",
                    "prefabs", "scenes", "scripts", "settings", "shaders", "surfaces", "terrains", "ui"});
    return root;
}

constexpr const char* kScene = "FuzzInput";
constexpr const char* kPath = "scenes/FuzzInput.json";

// The systems a headless run installs, in the game's order (app/GameSession.cpp).
void InstallHeadlessGame() {
    engine::Content::Initialize(Root().Root());
    engine::CanvasSystem::Install();
    engine::RenderConfig render;
    render.backend = engine::RenderBackendKind::Null;
    engine::RenderSystem::Install(render);
    engine::InputSystem::Install({});
    engine::AudioConfig audio;
    audio.backend = engine::AudioBackendKind::Null;
    engine::AudioSystem::Install(audio);
}

std::string KindOf(const uint8_t* data, size_t size) {
    const nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (!doc.is_object()) return {};
    const auto kind = doc.find("kind");
    return kind != doc.end() && kind->is_string() ? kind->get<std::string>() : std::string();
}

void Read(const std::string& kind, const std::string& file) {
    if (kind.empty()) Varkon::PlayerSettings::Load(file);
    if (kind == "prefab") {
        if (const engine::GameObject* prefab = engine::Content::LoadPrefab(kPath)) engine::Instantiate(prefab);
    } else if (kind == "scene") {
        engine::SceneManager::LoadScene(kScene);
    } else if (const auto* asset = engine::Content::LoadAsset(kPath)) {
        if (const auto* settings = dynamic_cast<const engine::ProjectSettings*>(asset)) {
            settings->ApplyTimeAndLayers();
            engine::Physics::ApplySettings(*settings);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::SilenceLog();
    RegisterContentTypes();
    Root();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = Root().Write(kPath, data, size);
    const std::string kind = KindOf(data, size);
    engine::testing::World world;
    InstallHeadlessGame();
    Read(kind, file);
    world.Step(3);
    return 0;
}
