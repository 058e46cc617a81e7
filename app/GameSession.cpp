#include "app/GameSession.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/ContentTypes.h"
#include "app/RunReport.h"
#include "engine/content/Content.h"
#include "engine/audio/AudioSystem.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "framework/GameManager.h"

namespace {

constexpr double kFixedFrameSeconds = 1.0 / 60.0;

// The clocks, layer names and physics settings from content (the engine's defaults, after an
// error line, when the file is missing).
void ApplyProjectSettings() {
    const engine::ProjectSettings fallback;
    const auto* settings = engine::Content::LoadAsset<engine::ProjectSettings>(engine::ProjectSettings::Path);
    if (!settings) settings = &fallback;
    settings->ApplyTimeAndLayers();
    engine::Physics::ApplySettings(*settings);
}

// Input scripts are content: a path given on the command line that points into the content
// folder (content/scripts/Walk.json from the source tree) is made relative to it; anything else
// is taken as a content path already (scripts/Walk.json).
std::string ContentRelative(const std::string& path, const std::string& contentRoot) {
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::weakly_canonical(contentRoot, ec);
    const std::filesystem::path file = std::filesystem::weakly_canonical(path, ec);
    if (!ec && std::filesystem::exists(file, ec)) {
        const std::filesystem::path relative = file.lexically_relative(root);
        if (!relative.empty() && *relative.begin() != "..") return relative.generic_string();
    }
    return path;
}

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

engine::RenderBackendKind BackendFor(GameOptions::Display display) {
    switch (display) {
        case GameOptions::Display::Window: return engine::RenderBackendKind::Window;
        case GameOptions::Display::Offscreen: return engine::RenderBackendKind::Offscreen;
        case GameOptions::Display::Headless: break;
    }
    return engine::RenderBackendKind::Null;
}

}  // namespace

GameSession::~GameSession() { Shutdown(); }

bool GameSession::Start(const GameOptions& options) {
    m_Options = options;
    m_FrameSeconds.reserve(m_Options.frames > 0 ? std::min(static_cast<size_t>(m_Options.frames), kFrameSampleCapacity)
                                                : kFrameSampleCapacity);
    if (m_Options.contentRoot.empty()) m_Options.contentRoot = RANGE_CONTENT_DIR;
    if (m_Options.display == GameOptions::Display::Window && !HasDisplay()) {
        std::fprintf(stderr,
                     "There is no display to open the game window on.\n"
                     "Run it without a window:   range --headless           (no drawing)\n"
                     "                           range --offscreen --frames 120 --screenshot shot.png\n"
                     "or under a virtual display: xvfb-run -s '-screen 0 1280x720x24' range\n");
        return false;
    }
    RegisterContentTypes();

    engine::RuntimeSettings runtime;
    if (m_Options.seed) runtime.randomSeed = *m_Options.seed;
    engine::Runtime::Initialize(runtime);
    m_Started = true;
    engine::Screen::SetSize(m_Options.width, m_Options.height);
    engine::PhysicsSystem::Install();
    engine::Content::Initialize(m_Options.contentRoot);
    ApplyProjectSettings();

    engine::InputConfig input;
    input.sdlEvents = m_Options.display == GameOptions::Display::Window;
    if (!m_Options.inputScript.empty()) input.scriptPath = ContentRelative(m_Options.inputScript, m_Options.contentRoot);
    engine::InputSystem::ApplyHints();
    // The interface builds its draw list before the renderer draws (systems run in the order
    // they were added).
    engine::CanvasSystem::Install();
    if (!StartRenderer()) return false;
    // Input polls after the renderer's window exists (the window's events arrive through it).
    engine::InputSystem::Install(input);
    // Only a window plays sound; headless and offscreen runs keep time silently, without a device.
    engine::AudioConfig audio;
    if (m_Options.display != GameOptions::Display::Window) audio.backend = engine::AudioBackendKind::Null;
    engine::AudioSystem::Install(audio);
    return LoadFirstScene();
}

bool GameSession::StartRenderer() {
    engine::RenderConfig config;
    config.backend = BackendFor(m_Options.display);
    config.width = m_Options.width;
    config.height = m_Options.height;
    if (engine::RenderSystem::Install(config)) return true;
    std::fprintf(stderr, "The renderer could not start (see the error above). Try --headless.\n");
    return false;
}

bool GameSession::LoadFirstScene() {
    if (!engine::Content::LoadSceneList()) return false;
    const std::string first =
        m_Options.scene.empty() ? engine::SceneManager::GetSceneNameByBuildIndex(0) : m_Options.scene;
    if (!engine::SceneManager::LoadScene(first)) {
        std::fprintf(stderr, "The scene \"%s\" could not be loaded.\n", first.c_str());
        return false;
    }
    // With neither a scene nor a map asked for, the game starts its first map, as a player expects.
    const int map = m_Options.map >= 0 ? m_Options.map : (m_Options.scene.empty() ? 0 : -1);
    if (map >= 0) {
        Varkon::GameManager* manager = Varkon::GameManager::Instance();
        if (!manager) {
            std::fprintf(stderr, "The scene \"%s\" has no game manager to start map %d.\n", first.c_str(),
                         map);
            return false;
        }
        manager->StartGame(map);
    }
    return true;
}

void GameSession::Frame(double deltaSeconds) {
    const auto begin = std::chrono::steady_clock::now();
    engine::Runtime::Frame(deltaSeconds);
    // Offscreen there is no buffer swap to pace the frames: wait for the drawing, so frame times
    // are what a player would see.
    if (m_Options.display == GameOptions::Display::Offscreen) {
        if (engine::RenderSystem* render = engine::RenderSystem::Get()) render->Finish();
    }
    const auto end = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(end - begin).count();
    m_MaxFrameSeconds = std::max(m_MaxFrameSeconds, seconds);
    if (m_FrameSeconds.size() < kFrameSampleCapacity) {
        m_FrameSeconds.push_back(seconds);
    } else {
        m_FrameSeconds[static_cast<size_t>(m_FramesRun) % kFrameSampleCapacity] = seconds;
    }
    ++m_FramesRun;
}

void GameSession::Run() {
    const bool realTime = m_Options.display == GameOptions::Display::Window;
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    while (!engine::Application::IsQuitRequested() && (m_Options.frames < 0 || m_FramesRun < m_Options.frames)) {
        double delta = kFixedFrameSeconds;
        if (realTime) {
            // Hold the target frame rate, then feed the real time that passed.
            const int fps = engine::Application::GetTargetFrameRate();
            if (fps > 0) std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / fps));
            const Clock::time_point now = Clock::now();
            delta = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        Frame(delta);
    }
}

bool GameSession::Finish() {
    bool ok = true;
    if (!m_Options.screenshotPath.empty()) {
        engine::RenderSystem* render = engine::RenderSystem::Get();
        if (!render || m_Options.display == GameOptions::Display::Headless) {
            std::fprintf(stderr, "No screenshot without drawing: use --offscreen or a window.\n");
            ok = false;
        } else if (!render->SaveScreenshot(m_Options.screenshotPath)) {
            ok = false;
        }
    }
    if (!m_Options.reportPath.empty() && !WriteRunReport(m_Options.reportPath, *this)) ok = false;
    return ok;
}

void GameSession::Shutdown() {
    if (!m_Started) return;
    m_Started = false;
    engine::Runtime::Shutdown();
    engine::AudioSystem::Uninstall();
    engine::InputSystem::Uninstall();
    engine::CanvasSystem::Uninstall();
    engine::RenderSystem::Uninstall();
    engine::PhysicsSystem::Uninstall();
    engine::Content::Shutdown();
}
