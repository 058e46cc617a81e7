/*
 * Turns a RunStats into indented JSON and writes it to a file. WriteRunReport gets its text from
 * BuildRunReport, which builds the nested parts through the helpers here; an absent player,
 * equipment or sample becomes JSON null, so its key stays in the report. RunStats holds times in
 * seconds, and they are multiplied by 1000 for the keys that end in Ms.
 */
#include "app/RunReport.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/StateHash.h"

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
        // Percentile sorts a copy of its own for each entry, so the samples stay in the order they
        // were recorded.
        out[e.key] = Percentile(seconds, e.percent) * 1000.0;
    }
    return out;
}

json PacingReport(const RunStats::Pacing& pacing) {
    // An unpaced run has no rate, swapInterval or refreshRate key at all, so a reader of the
    // report must look at the mode first.
    if (!pacing.paced) return json{{"mode", pacing.mode}, {"cap", 0}};
    return json{{"mode", pacing.mode},
                {"cap", pacing.cap},
                {"rate", pacing.rate},
                {"swapInterval", pacing.swapInterval},
                {"refreshRate", pacing.refreshRate}};
}

json PlayerReport(const std::optional<RunStats::Player>& player) {
    if (!player) return nullptr;
    return json{{"position", ToJson(player->position)},
                {"rotation", ToJson(player->rotation)},
                {"health", player->health},
                {"stamina", player->stamina}};
}

// Magazine and reserve are null for what holds no rounds (bare hands).
json EquipmentReport(const std::optional<RunStats::Equipment>& equipment) {
    if (!equipment) return nullptr;
    // A firearm that has run dry still lists 0, which a reader can tell from the null of an item
    // without rounds.
    const auto rounds = [&](int count) { return equipment->firearm ? json(count) : json(nullptr); };
    return json{{"item", equipment->item},
                {"magazine", rounds(equipment->magazine)},
                {"reserve", rounds(equipment->reserve)},
                {"shotsFired", equipment->shotsFired},
                {"maxDegreesOffCentre", equipment->maxDegreesOffCentre}};
}

json SampleReport(const std::optional<RunStats::Sample>& sample) {
    if (!sample) return nullptr;
    return json{{"residentBytes", sample->residentBytes}, {"liveObjects", sample->liveObjects}};
}

// "nan" is null when every check found only finite values, else where the first was found.
json SoakReport(const RunStats::Soak& soak) {
    return json{{"simulatedSeconds", soak.simulatedSeconds},
                {"oneMinute", SampleReport(soak.oneMinute)},
                {"end", SampleReport(soak.end)},
                {"nanChecks", soak.nanChecks},
                {"nan", soak.nan.empty() ? json(nullptr) : json(soak.nan)}};
}

}  // namespace

// Interpolates at a fractional rank between 0 and size - 1 of the sorted values. For 10, 20, 30,
// 40 and 50 percent the rank is 1.5, so below is 1, above is 2 and the result is 20 + 10 * 0.5 =
// 25.
double Percentile(std::vector<double> values, double percent) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // The empty case has already returned, so size() - 1 cannot wrap around. The clamp keeps the
    // rank inside the vector: 120 percent gives the last value.
    const double rank = std::clamp(percent, 0.0, 100.0) / 100.0 * static_cast<double>(values.size() - 1);
    const size_t below = static_cast<size_t>(rank);
    // At 100 percent below is already the last index; above is held there too, and the
    // interpolated part is 0.
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (rank - static_cast<double>(below));
}

std::string BuildRunReport(const RunStats& stats) {
    json report{
        {"frames", stats.frames},
        {"frameTimeMedianMs", Percentile(stats.frameSeconds, 50.0) * 1000.0},
        {"frameTimeMaxMs", stats.maxFrameSeconds * 1000.0},
        {"frameTimePercentilesMs", PercentilesMs(stats.frameSeconds)},
        {"frameIntervalPercentilesMs", PercentilesMs(stats.frameIntervals)},
        {"frameIntervalsOver33MsAfterFirstSecond", stats.slowFramesAfterFirstSecond},
        {"framesPerSecond", stats.framesPerSecond},
        {"startupMs", stats.startupSeconds * 1000.0},
        {"sessionStartupMs", stats.sessionStartupSeconds * 1000.0},
        {"pacing", PacingReport(stats.pacing)},
        {"scene", stats.scene},
        {"player", PlayerReport(stats.player)},
        {"equipment", EquipmentReport(stats.equipment)},
        {"log", {{"info", stats.infoLines}, {"warning", stats.warningLines}, {"error", stats.errorLines}}},
        {"stateHash", HashHex(stats.stateHash)},
        {"soak", SoakReport(stats.soak)},
    };
    // The library writes a non-finite number as null, so a position that went NaN shows up as null
    // inside its array.
    return report.dump(2);
}

bool WriteRunReport(const std::string& path, const RunStats& stats) {
    const std::string text = BuildRunReport(stats);
    // Cleared so that a value left by an earlier call is not printed as the cause. If it is still
    // 0 after a failure, the message names the path alone.
    errno = 0;
    std::ofstream out(path, std::ios::trunc);
    // Checked after the close: a full disk only shows when the buffer is written out.
    if (out) out << text << '\n';
    out.close();
    // A failed open, write or close leaves the stream in the failed state, so this one test covers
    // all three.
    if (out.fail()) {
        // Copied first, because the printing below may change errno itself.
        const int cause = errno;
        std::fprintf(stderr, "range: the report could not be written to %s%s%s.\n", path.c_str(), cause ? ": " : "",
                     cause ? std::strerror(cause) : "");
        return false;
    }
    return true;
}
