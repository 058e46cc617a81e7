#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/InputScript.h"

namespace engine {

// Plays an input script's steps into Input::Inject as their times come.
class InputScriptPlayer {
public:
    // Copies the script's steps; the clock starts at 0.
    void Start(const InputScript& script);
    void Stop();
    // Moves the script's clock on to `elapsedTicks` (unscaled time since the first frame) and
    // the next frame, and injects everything due by then. Each call is one frame.
    void Play(int64_t elapsedTicks);
    bool IsPlaying() const { return m_Playing; }
    // True once every step has played and every drag has arrived.
    bool IsFinished() const { return m_Playing && m_Next == m_Steps.size() && m_Drags.empty(); }

private:
    void Fire(const InputScript::Step& s, int64_t now);
    void MoveDrag(const InputScript::Step& s, int64_t now) const;

    std::vector<InputScript::Step> m_Steps;
    std::vector<const InputScript::Step*> m_Drags;  // spans under way
    size_t m_Next = 0;
    int64_t m_Frame = -1;  // the frame being played, from 0
    bool m_Playing = false;
};

}  // namespace engine
