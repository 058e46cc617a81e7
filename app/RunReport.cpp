/*
 * Combines the frame figures kept by the session with live engine state: the active scene, the
 * player and the log counts. The engine must therefore still be running when the report is built,
 * which is why main calls Finish before Shutdown.
 */
#include "app/RunReport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "framework/Player.h"

namespace {

using nlohmann::json;

json ToJson(engine::Vec3 v) { return json::array({v.x, v.y, v.z}); }

// Works on a copy because nth_element reorders its input. For an even count the lower middle value
// is the largest one before `mid`: {4, 1, 3, 2} puts 3 at index 2 with 1 and 2 before it, giving
// (3 + 2) / 2 = 2.5.
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid), values.end());
    double median = values[mid];
    if (values.size() % 2 == 0) {
        median = (median + *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid))) / 2.0;
    }
    return median;
}

// Without a player the result is a JSON null, so the "player" key is still present in the report.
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

std::string BuildRunReport(const GameSession& session) {
    // Holds at most kFrameSampleCapacity samples, so in a longer run the median covers the recent
    // frames while the count and the maximum cover the whole run.
    const std::vector<double>& frames = session.FrameSeconds();
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    json report{
        {"frames", session.FramesRun()},
        {"frameTimeMedianMs", Median(frames) * 1000.0},
        {"frameTimeMaxMs", session.MaxFrameSeconds() * 1000.0},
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
    std::ofstream out(path, std::ios::trunc);
    // If the file did not open, the report is not built and control falls to the message below.
    if (out) out << BuildRunReport(session) << '\n';
    if (!out) {
        std::fprintf(stderr, "Could not write the report to %s\n", path.c_str());
        return false;
    }
    return true;
}
