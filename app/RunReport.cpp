#include "app/RunReport.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "framework/Player.h"

namespace {

using nlohmann::json;

json ToJson(engine::Vec3 v) { return json::array({v.x, v.y, v.z}); }

// The percentiles the report lists, in milliseconds, keyed "50", "90", "99" and "99.9".
json PercentilesMs(const std::vector<double>& seconds) {
    struct Entry {
        const char* key;
        double percent;
    };
    json out = json::object();
    for (const Entry& e : {Entry{"50", 50.0}, Entry{"90", 90.0}, Entry{"99", 99.0}, Entry{"99.9", 99.9}}) {
        out[e.key] = Percentile(seconds, e.percent) * 1000.0;
    }
    return out;
}

json PacingReport(const GameSession& session) {
    const FramePacer* pacer = session.Pacer();
    if (!pacer) return json{{"mode", "fixed"}, {"cap", 0}};
    const char* mode = "free";
    if (pacer->GetMode() == FramePacer::Mode::Vsync) mode = "vsync";
    if (pacer->GetMode() == FramePacer::Mode::Sleep) mode = pacer->TrustsVsync() ? "vsync+sleep" : "sleep";
    engine::PresentInfo present;
    if (const engine::RenderSystem* render = engine::RenderSystem::Get()) present = render->GetPresentInfo();
    return json{{"mode", mode},
                {"cap", session.FrameCap()},
                {"rate", pacer->Rate()},
                {"swapInterval", present.swapInterval},
                {"refreshRate", present.refreshRate}};
}

json PlayerReport() {
    Varkon::Player* player = engine::FindFirstObjectByType<Varkon::Player>();
    if (!player) return nullptr;
    engine::Transform* t = player->GetTransform();
    return json{{"position", ToJson(t->GetPosition())},
                {"rotation", ToJson(t->GetEulerAngles())},
                {"health", player->Health.Get()},
                {"stamina", player->Stamina.Get()}};
}

}  // namespace

double Percentile(std::vector<double> values, double percent) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const double rank = std::clamp(percent, 0.0, 100.0) / 100.0 * static_cast<double>(values.size() - 1);
    const size_t below = static_cast<size_t>(rank);
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (rank - static_cast<double>(below));
}

std::string BuildRunReport(const GameSession& session) {
    const std::vector<double>& frames = session.FrameSeconds();
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    json report{
        {"frames", session.FramesRun()},
        {"frameTimeMedianMs", Percentile(frames, 50.0) * 1000.0},
        {"frameTimeMaxMs", session.MaxFrameSeconds() * 1000.0},
        {"frameTimePercentilesMs", PercentilesMs(frames)},
        {"frameIntervalPercentilesMs", PercentilesMs(session.FrameIntervals())},
        {"frameIntervalsOver33MsAfterFirstSecond", session.SlowFramesAfterFirstSecond()},
        {"framesPerSecond", session.MeasuredFramesPerSecond()},
        {"startupMs", session.StartupSeconds() * 1000.0},
        {"sessionStartupMs", session.SessionStartupSeconds() * 1000.0},
        {"pacing", PacingReport(session)},
        {"scene", scene ? scene->GetName() : ""},
        {"player", PlayerReport()},
        {"log",
         {{"info", engine::Log::GetCount(engine::LogLevel::Info)},
          {"warning", engine::Log::GetCount(engine::LogLevel::Warning)},
          {"error", engine::Log::GetCount(engine::LogLevel::Error)}}},
    };
    return report.dump(2);
}

bool WriteRunReport(const std::string& path, const GameSession& session) {
    const std::string text = BuildRunReport(session);
    errno = 0;
    std::ofstream out(path, std::ios::trunc);
    // Checked after the close: a full disk only shows when the buffer is written out.
    if (out) out << text << '\n';
    out.close();
    if (out.fail()) {
        const int cause = errno;
        std::fprintf(stderr, "range: the report could not be written to %s%s%s.\n", path.c_str(), cause ? ": " : "",
                     cause ? std::strerror(cause) : "");
        return false;
    }
    return true;
}
