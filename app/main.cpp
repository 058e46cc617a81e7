#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "world/WorldTypes.h"

// Until the renderer and the maps exist, the game runs the engine headless on an empty boot scene
// for one second of frames and exits.
int main() {
    Varkon::RegisterWorldTypes();
    engine::Runtime::Initialize({});
    engine::SceneManager::RegisterBuilder("Boot", [](engine::Scene&) {});
    engine::SceneManager::SetBuildList({"Boot"});
    if (!engine::SceneManager::LoadScene("Boot")) return 1;
    constexpr int kFrames = 60;
    for (int i = 0; i < kFrames; ++i) engine::Runtime::Frame(1.0 / 60.0);
    std::printf("Headless engine ran %d frames of the empty boot scene \"%s\"; no renderer yet.\n", kFrames,
                engine::SceneManager::GetActiveScene()->GetName().c_str());
    engine::Runtime::Shutdown();
    return 0;
}
