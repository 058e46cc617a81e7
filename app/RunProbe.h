#pragma once

#include <cstddef>
#include <string>

#include "app/RunStats.h"

// What a long run must hold to: watched by the session after each frame. Every kCheckFrames
// frames it looks over every transform (local position, rotation, scale) and every actor's
// vitals (health, stamina) for a value that is not finite; the first found is an error line
// naming the object, and the run's figures say where. At the end of the first simulated minute
// and at the end of the run it samples the resident memory and the live objects, so a soak
// tells growth after the warm-up from the warm-up itself.
class RunProbe {
public:
    static constexpr int kCheckFrames = 30;
    static constexpr double kWarmUpSeconds = 60.0;

    // After a frame of `deltaSeconds` of game time.
    void AfterFrame(double deltaSeconds);
    // The end-of-run sample and a last check; call once the frames are over.
    void Finish();
    RunStats::Soak Figures() const { return m_Figures; }

private:
    void Check();
    void Found(const std::string& where);
    static RunStats::Sample TakeSample();

    RunStats::Soak m_Figures;
    double m_Seconds = 0.0;
    int m_Frames = 0;
};
