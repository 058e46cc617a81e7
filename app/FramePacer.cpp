#include "app/FramePacer.h"

#include <algorithm>

namespace {

// An interval shorter than this share of the expected one was not held back by vsync.
constexpr double kShortInterval = 0.75;

}  // namespace

FramePacer::FramePacer(bool vsync, int refreshRate) : m_Vsync(vsync), m_RefreshRate(std::max(refreshRate, 0)) {}

void FramePacer::SetCap(int framesPerSecond) { m_Cap = std::max(framesPerSecond, 0); }

double FramePacer::Rate() const {
    if (m_Cap <= 0) return 0.0;
    return m_RefreshRate > 0 ? std::min(m_Cap, m_RefreshRate) : m_Cap;
}

FramePacer::Mode FramePacer::GetMode() const {
    if (m_Cap <= 0) return Mode::Free;
    // Vsync alone holds a cap at or above the display's rate; a lower cap needs waiting.
    if (m_Vsync && (m_RefreshRate == 0 || m_Cap >= m_RefreshRate)) return Mode::Vsync;
    return Mode::Sleep;
}

FramePacer::Clock::duration FramePacer::Interval() const {
    const double rate = Rate();
    if (rate <= 0.0) return Clock::duration::zero();
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

FramePacer::Clock::time_point FramePacer::NextFrameAt() const {
    if (!m_Started || GetMode() != Mode::Sleep) return Clock::time_point::min();
    if (!m_Vsync || m_RefreshRate == 0) return m_Next;
    // The swap waits for the refresh after this; starting half a refresh early meets the right one.
    const auto halfRefresh = std::chrono::duration<double>(0.5 / m_RefreshRate);
    return m_Next - std::chrono::duration_cast<Clock::duration>(halfRefresh);
}

void FramePacer::FrameStarted(Clock::time_point now) {
    const Mode mode = GetMode();
    if (m_Started) {
        ++m_Intervals;
        if (mode == Mode::Vsync) {
            CheckVsync(now - m_Last);
        } else {
            m_WindowFrames = 0;
            m_WindowShort = 0;
        }
    }
    // Keep the rhythm through small delays (a late wake-up, a slow frame) so the rate holds on
    // average; after a stall of a whole interval or more start afresh rather than rush to catch up.
    const Clock::duration step = Interval();
    if (!m_Started || mode != Mode::Sleep || now - m_Next >= step) {
        m_Next = now + step;
    } else {
        m_Next += step;
    }
    m_Last = now;
    m_Started = true;
}

void FramePacer::CheckVsync(Clock::duration interval) {
    if (m_Intervals <= kWarmUpFrames) return;
    const double expected = 1.0 / Rate();
    if (std::chrono::duration<double>(interval).count() < kShortInterval * expected) ++m_WindowShort;
    if (++m_WindowFrames < kVsyncWindow) return;
    if (m_WindowShort * 2 > kVsyncWindow) m_Vsync = false;
    m_WindowFrames = 0;
    m_WindowShort = 0;
}
