#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"

namespace uitest {

// The render system's animator step without a renderer; added to the runtime while it lives.
class AnimationStep final : public engine::EngineSystem {
public:
    AnimationStep() { engine::Runtime::AddSystem(this); }
    ~AnimationStep() override { engine::Runtime::RemoveSystem(this); }
    AnimationStep(const AnimationStep&) = delete;
    AnimationStep& operator=(const AnimationStep&) = delete;
    void Animate() override {
        engine::Animator::UpdateAll(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
    }
};

}  // namespace uitest
