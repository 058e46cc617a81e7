#include "app/GameSession.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/ContentTypes.h"
#include "app/RunReport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/content/Content.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Application.h"
#include "engine/core/Context.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "framework/scene/GameManager.h"

namespace {

namespace fs = std::filesystem;
using Clock = GameSession::Clock;

constexpr double kFixedFrameSeconds = 1.0 / 60.0;
// A frame interval longer than this is a hitch a player sees (under 30 frames per second).
constexpr double kSlowFrameSeconds = 0.033;

// As near the program's start as its own code gets: static initialisation, before main.
const Clock::time_point g_ProgramStart = Clock::now();

// The clocks, layer names and physics settings from content (the engine's defaults, after an
// error line, when the file is missing). Returns the frame cap the settings ask for.
int ApplyProjectSettings() {
    const engine::ProjectSettings fallback;
    const auto* settings = engine::Content::LoadAsset<engine::ProjectSettings>(engine::ProjectSettings::Path);
    if (!settings) settings = &fallback;
    settings->ApplyTimeAndLayers();
    engine::Physics::ApplySettings(*settings);
    return settings->m_FrameRateCap;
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

// A script named on the command line: the file at that path (absolute, or from the current
// folder) when there is one, else a path under the content folder (scripts/Walk.json). nullptr,
// after the store's error line, when it cannot be read; `missing` when neither place has it.
engine::Asset* LoadCommandLineAsset(const std::string& path, bool& missing) {
    std::error_code ec;
    missing = false;
    if (fs::is_regular_file(path, ec)) return engine::Content::LoadAssetFromFile(path);
    if (fs::is_regular_file(fs::path(engine::Content::Root()) / path, ec)) return engine::Content::LoadAsset(path);
    missing = true;
    return nullptr;
}

// The "kind" a scene file declares; "" when it is not a JSON object with a string "kind".
std::string SceneFileKind(const std::string& name) {
    std::ifstream in(fs::path(engine::Content::Root()) / "scenes" / (name + ".json"), std::ios::binary);
    if (!in) return {};
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("kind") || !doc["kind"].is_string()) return {};
    return doc["kind"].get<std::string>();
}

std::string SceneNames() {
    std::string names;
    for (const std::string& name : engine::SceneManager::GetBuildList()) names += (names.empty() ? "" : ", ") + name;
    return names.empty() ? "none" : names;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Every sample up to the ring's capacity (reserved at start), then over the oldest.
void Record(std::vector<double>& ring, size_t index, double value) {
    if (ring.size() < GameSession::kFrameSampleCapacity) {
        ring.push_back(value);
    } else {
        ring[index % GameSession::kFrameSampleCapacity] = value;
    }
}

}  // namespace

GameSession::~GameSession() { Shutdown(); }

bool GameSession::Start(const GameOptions& options) {
    m_SessionStart = Clock::now();
    m_Options = options;
    const size_t samples = m_Options.frames > 0 ? std::min(static_cast<size_t>(m_Options.frames), kFrameSampleCapacity)
                                                : kFrameSampleCapacity;
    // Written once now and emptied again, so their pages are resident from the start: a long
    // run's resident memory then grows only by what the game itself holds on to.
    for (std::vector<double>* ring : {&m_FrameSeconds, &m_FrameIntervals}) {
        ring->assign(samples, 0.0);
        ring->clear();
    }
    if (m_Options.contentRoot.empty()) m_Options.contentRoot = RANGE_CONTENT_DIR;
    if (m_Options.display == GameOptions::Display::Window && !HasDisplay()) {
        std::fprintf(stderr,
                     "There is no display to open the game window on.\n"
                     "Run it without a window:   range --headless           (no drawing)\n"
                     "                           range --offscreen --frames 120 --screenshot shot.png\n"
                     "or under a virtual display: xvfb-run -s '-screen 0 1280x720x24' range\n");
        return false;
    }
    if (std::error_code ec; !fs::is_directory(m_Options.contentRoot, ec)) {
        std::fprintf(stderr, "range: the content folder %s does not exist.\n", m_Options.contentRoot.c_str());
        return false;
    }
    RegisterContentTypes();

    engine::RuntimeSettings runtime;
    if (m_Options.seed) runtime.randomSeed = *m_Options.seed;
    m_Context = std::make_unique<engine::Context>(runtime);
    m_Started = true;
    engine::Application::SetPersistentDataPath(m_Options.dataDir.value_or(""));
    engine::Screen::SetSize(m_Options.width, m_Options.height);
    engine::PhysicsSystem::Install();
    engine::Content::Initialize(m_Options.contentRoot);
    m_SettingsFrameCap = ApplyProjectSettings();

    engine::InputConfig input;
    input.sdlEvents = m_Options.display == GameOptions::Display::Window;
    engine::InputSystem::ApplyHints();
    // The interface builds its draw list before the renderer draws (systems run in the order
    // they were added).
    engine::CanvasSystem::Install();
    if (!StartRenderer()) return false;
    // Input polls after the renderer's window exists (the window's events arrive through it).
    engine::InputSystem::Install(input);
    if (!StartInputScript()) return false;
    StartBot();
    if (!m_Options.recordPath.empty()) {
        // Refused now rather than after a minute of play is lost.
        if (std::ofstream probe(m_Options.recordPath, std::ios::app); !probe) {
            std::fprintf(stderr, "range: --record %s: the file cannot be written.\n", m_Options.recordPath.c_str());
            return false;
        }
        m_Recorder.emplace();
        engine::Input::SetRecorder(&*m_Recorder);
    }
    // Only a window plays sound; headless and offscreen runs keep time silently, without a device.
    engine::AudioConfig audio;
    if (m_Options.display != GameOptions::Display::Window) audio.backend = engine::AudioBackendKind::Null;
    engine::AudioSystem::Install(audio);
    return LoadFirstScene();
}

bool GameSession::StartRenderer() {
    const bool window = m_Options.display == GameOptions::Display::Window;
    engine::RenderConfig config;
    config.backend = BackendFor(m_Options.display);
    config.width = m_Options.width;
    config.height = m_Options.height;
    config.vsync = window && m_Options.fps != 0;
    if (!engine::RenderSystem::Install(config)) {
        std::fprintf(stderr, "The renderer could not start (see the error above). Try --headless.\n");
        return false;
    }
    // A window is always paced; fixed-time frames off a window only when --fps asks for it.
    if (window || m_Options.fps > 0) {
        const engine::PresentInfo present = engine::RenderSystem::Get()->GetPresentInfo();
        m_Pacer.emplace(present.swapInterval != 0, present.refreshRate);
    }
    return true;
}

bool GameSession::StartInputScript() {
    const std::string& path = m_Options.inputScript;
    if (path.empty()) return true;
    bool missing = false;
    const engine::Asset* asset = LoadCommandLineAsset(path, missing);
    const auto* script = dynamic_cast<const engine::InputScript*>(asset);
    if (missing) {
        std::fprintf(stderr,
                     "range: --input-script %s: no such file (from the current folder, or under the content "
                     "folder %s).\n",
                     path.c_str(), m_Options.contentRoot.c_str());
    } else if (!asset) {
        std::fprintf(stderr, "range: --input-script %s: the script could not be read (see above).\n", path.c_str());
    } else if (!script) {
        std::fprintf(stderr,
                     "range: --input-script %s: the file holds no input script (its \"type\" is not "
                     "InputScript).\n",
                     path.c_str());
    } else if (script->Steps().empty()) {
        std::fprintf(stderr, "range: --input-script %s: the script has no event that can be played.\n", path.c_str());
    } else {
        engine::InputSystem::Get()->PlayScript(*script);
        m_ScriptFrameSteps = script->FrameSteps();
        return true;
    }
    return false;
}

// Missing or broken settings have had their error line from the store; the bot then keeps to
// the defaults, which choose no action.
void GameSession::StartBot() {
    if (!m_Options.botSeed) return;
    const auto* settings = engine::Content::LoadAsset<PlayBotSettings>(PlayBotSettings::Path);
    m_Bot.emplace(settings ? static_cast<const PlayBotTuning&>(*settings) : PlayBotTuning{}, *m_Options.botSeed);
}

bool GameSession::LoadFirstScene() {
    if (!engine::Content::LoadSceneList()) return false;
    const std::string first =
        m_Options.scene.empty() ? engine::SceneManager::GetSceneNameByBuildIndex(0) : m_Options.scene;
    // "range: --scene X: " for a scene asked for, "range: the boot scene X: " for the list's first.
    const std::string who = (m_Options.scene.empty() ? "range: the boot scene " : "range: --scene ") + first + ": ";
    if (!engine::Content::HasScene(first)) {
        std::fprintf(stderr, "%sno such scene (scenes/%s.json under %s); the scene list has %s.\n", who.c_str(),
                     first.c_str(), m_Options.contentRoot.c_str(), SceneNames().c_str());
        return false;
    }
    if (const std::string kind = SceneFileKind(first); kind != "scene") {
        const std::string what = kind.empty() ? "not a content file with a \"kind\"" : "a \"" + kind + "\" file";
        std::fprintf(stderr, "%sscenes/%s.json is %s, not a scene; the scene list has %s.\n", who.c_str(),
                     first.c_str(), what.c_str(), SceneNames().c_str());
        return false;
    }
    if (!engine::SceneManager::LoadScene(first)) {
        std::fprintf(stderr, "The scene \"%s\" could not be loaded.\n", first.c_str());
        return false;
    }
    return StartMap(first);
}

// With neither a scene nor a map asked for, the game starts its first map, as a player expects.
bool GameSession::StartMap(const std::string& scene) {
    const int map = m_Options.map >= 0 ? m_Options.map : (m_Options.scene.empty() ? 0 : -1);
    if (map < 0) return true;
    Varkon::GameManager* manager = Varkon::GameManager::Instance();
    if (!manager) {
        std::fprintf(stderr, "The scene \"%s\" has no game manager to start map %d.\n", scene.c_str(), map);
        return false;
    }
    const size_t maps = manager->m_GameScenes.size();
    if (static_cast<size_t>(map) >= maps) {
        const std::string has = maps == 0   ? std::string("no map")
                                : maps == 1 ? std::string("only map 0")
                                            : "maps 0 to " + std::to_string(maps - 1);
        std::fprintf(stderr, "range: %s%d: the game manager of the scene \"%s\" has %s.\n",
                     m_Options.map >= 0 ? "--map " : "there is no map ", map, scene.c_str(), has.c_str());
        return false;
    }
    manager->StartGame(map);
    return true;
}

int GameSession::FrameCap() const {
    if (m_Options.fps >= 0) return m_Options.fps;
    const int game = engine::Application::GetTargetFrameRate();
    return game > 0 ? game : m_SettingsFrameCap;
}

void GameSession::Frame(double deltaSeconds) {
    const Clock::time_point begin = Clock::now();
    if (m_Recorder) m_Recorder->BeginFrame(deltaSeconds);
    if (m_Bot) m_Bot->Step(static_cast<float>(deltaSeconds));
    engine::Runtime::Frame(deltaSeconds);
    // Offscreen there is no buffer swap to pace the frames: wait for the drawing, so frame times
    // are what a player would see.
    if (m_Options.display == GameOptions::Display::Offscreen) {
        if (engine::RenderSystem* render = engine::RenderSystem::Get()) render->Finish();
    }
    RecordFrame(begin, Clock::now());
    m_Probe.AfterFrame(deltaSeconds);
}

void GameSession::RecordFrame(Clock::time_point begin, Clock::time_point end) {
    const double seconds = Seconds(end - begin);
    m_MaxFrameSeconds = std::max(m_MaxFrameSeconds, seconds);
    Record(m_FrameSeconds, static_cast<size_t>(m_FramesRun), seconds);
    if (m_FramesRun == 0) {
        m_FirstFrameStart = begin;
        m_FirstFrameEnd = end;
    } else {
        const double interval = Seconds(begin - m_LastFrameStart);
        Record(m_FrameIntervals, static_cast<size_t>(m_FramesRun - 1), interval);
        if (interval > kSlowFrameSeconds && Seconds(begin - m_FirstFrameStart) >= 1.0) ++m_SlowFrames;
    }
    m_LastFrameStart = begin;
    m_LastFrameEnd = end;
    ++m_FramesRun;
}

void GameSession::WaitForNextFrame() {
    if (!m_Pacer) return;
    m_Pacer->SetCap(FrameCap());
    const Clock::time_point at = m_Pacer->NextFrameAt();
    if (at > Clock::now()) std::this_thread::sleep_until(at);
    m_Pacer->FrameStarted(Clock::now());
}

void GameSession::Run() {
    const bool realTime = m_Options.display == GameOptions::Display::Window;
    Clock::time_point last = Clock::now();
    while (!engine::Application::IsQuitRequested() && (m_Options.frames < 0 || m_FramesRun < m_Options.frames)) {
        WaitForNextFrame();
        double delta = kFixedFrameSeconds;
        if (realTime) {
            // Feed the real time that passed since the last frame began.
            const Clock::time_point now = Clock::now();
            delta = Seconds(now - last);
            last = now;
        }
        Frame(NextFrameStep(delta));
    }
}

double GameSession::NextFrameStep(double fallback) {
    const auto frame = static_cast<int64_t>(m_FramesRun);
    for (; m_NextScriptFrameStep < m_ScriptFrameSteps.size() &&
           m_ScriptFrameSteps[m_NextScriptFrameStep].frame <= frame;
         ++m_NextScriptFrameStep) {
        m_ScriptFrameStep = m_ScriptFrameSteps[m_NextScriptFrameStep].seconds;
    }
    return m_ScriptFrameStep.value_or(fallback);
}

double GameSession::StartupSeconds() const {
    return m_FramesRun > 0 ? Seconds(m_FirstFrameEnd - g_ProgramStart) : 0.0;
}

double GameSession::SessionStartupSeconds() const {
    return m_FramesRun > 0 ? Seconds(m_FirstFrameEnd - m_SessionStart) : 0.0;
}

double GameSession::MeasuredFramesPerSecond() const {
    const double span = Seconds(m_LastFrameEnd - m_FirstFrameStart);
    return m_FramesRun > 0 && span > 0.0 ? m_FramesRun / span : 0.0;
}

RunStats GameSession::Stats() const {
    RunStats stats;
    stats.frames = m_FramesRun;
    stats.frameSeconds = m_FrameSeconds;
    stats.frameIntervals = m_FrameIntervals;
    stats.maxFrameSeconds = m_MaxFrameSeconds;
    stats.slowFramesAfterFirstSecond = m_SlowFrames;
    stats.framesPerSecond = MeasuredFramesPerSecond();
    stats.startupSeconds = StartupSeconds();
    stats.sessionStartupSeconds = SessionStartupSeconds();
    stats.pacing = PacingStats();
    stats.soak = m_Probe.Figures();
    FillWorldStats(stats);
    return stats;
}

RunStats::Pacing GameSession::PacingStats() const {
    RunStats::Pacing pacing;
    if (!m_Pacer) return pacing;
    pacing.paced = true;
    pacing.mode = "free";
    if (m_Pacer->GetMode() == FramePacer::Mode::Vsync) pacing.mode = "vsync";
    if (m_Pacer->GetMode() == FramePacer::Mode::Sleep) pacing.mode = m_Pacer->TrustsVsync() ? "vsync+sleep" : "sleep";
    pacing.cap = FrameCap();
    pacing.rate = m_Pacer->Rate();
    if (const engine::RenderSystem* render = engine::RenderSystem::Get()) {
        const engine::PresentInfo present = render->GetPresentInfo();
        pacing.swapInterval = present.swapInterval;
        pacing.refreshRate = present.refreshRate;
    }
    return pacing;
}

bool GameSession::Finish() {
    bool ok = true;
    m_Probe.Finish();
    if (!m_Options.screenshotPath.empty()) {
        engine::RenderSystem* render = engine::RenderSystem::Get();
        if (!render || m_Options.display == GameOptions::Display::Headless) {
            std::fprintf(stderr, "No screenshot without drawing: use --offscreen or a window.\n");
            ok = false;
        } else if (!render->SaveScreenshot(m_Options.screenshotPath)) {
            ok = false;
        }
    }
    if (!m_Options.reportPath.empty() && !WriteRunReport(m_Options.reportPath, Stats())) ok = false;
    if (!WriteRecording()) ok = false;
    return ok;
}

bool GameSession::WriteRecording() const {
    if (!m_Recorder) return true;
    std::string error;
    if (m_Recorder->Write(m_Options.recordPath, error)) return true;
    std::fprintf(stderr, "range: --record %s: %s.\n", m_Options.recordPath.c_str(), error.c_str());
    return false;
}

void GameSession::Shutdown() {
    if (!m_Started) return;
    m_Started = false;
    // Its end unloads the scenes, then removes the systems, the content store and the rest,
    // newest first.
    m_Bot.reset();
    m_Context.reset();
    m_Pacer.reset();
}
