#pragma once

#include <string>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Asset.h"
#include "engine/core/Vec3.h"

namespace engine {

// The project-wide settings a designer tunes, read from settings/ProjectSettings.json (a data
// asset): the clocks, the frame cap, the layer names and the physics world's global settings.
// The constructor gives the defaults the engine runs with when the file is missing.
class ProjectSettings final : public Asset {
public:
    static constexpr const char* Path = "settings/ProjectSettings.json";

    // A layer a file refuses stays -1, no layer: the name is not given and the pair not ignored,
    // where 0 would rename or cut off the default layer.
    struct LayerName {
        int m_Layer = -1;
        std::string m_Name;
        static void Reflect(Fields<LayerName>& f);
    };
    struct LayerPair {
        int m_A = -1;
        int m_B = -1;
        static void Reflect(Fields<LayerPair>& f);
    };

    static void Reflect(Fields<ProjectSettings>& f);

    // A fixed step of 1 ms (a 1000 Hz simulation) to 0.1 s (10 Hz, coarser than any physics here
    // stays stable at); a frame time cap of 1 ms to 1 s (a longer frame is a stall, not play);
    // a time scale of 0 (paused) to 100 (fast-forward). Within these a frame needs at most
    // 1 s x 100 / 1 ms fixed steps, which Runtime::kMaxFixedStepsPerFrame bounds in turn.
    static constexpr float kMinFixedTimestep = 0.001f;
    static constexpr float kMaxFixedTimestep = 0.1f;
    static constexpr float kMinMaximumDeltaTime = 0.001f;
    static constexpr float kMaxMaximumDeltaTime = 1.0f;
    static constexpr float kMaxTimeScale = 100.0f;
    static constexpr int kMinFrameRateCap = 1;
    static constexpr int kMaxFrameRateCap = 1000;

    // Seconds per fixed step, the longest frame the clocks take, the starting time scale. Each has
    // its range above, declared with the field: a value outside it is an error and keeps the
    // default.
    float m_FixedTimestep = 0.02f;
    float m_MaximumDeltaTime = 1.0f / 3.0f;
    float m_TimeScale = 1.0f;
    // The most frames per second a window shows (kMinFrameRateCap to kMaxFrameRateCap) when
    // neither the command line nor
    // the game asks for a rate; the display's refresh rate caps it too. Read by the game's frame
    // loop, not by ApplyTimeAndLayers.
    int m_FrameRateCap = 60;
    std::vector<LayerName> m_LayerNames;
    Vec3 m_Gravity{0.0f, -9.81f, 0.0f};
    bool m_QueriesHitTriggers = true;
    // Layer pairs whose colliders never touch.
    std::vector<LayerPair> m_IgnoredLayerCollisions;

    // Sets the clocks and the layer names. The physics settings are applied by the physics
    // layer (Physics::ApplySettings).
    void ApplyTimeAndLayers() const;
};

}  // namespace engine
