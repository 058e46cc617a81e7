#pragma once

#include <string>

#include "engine/content/Content.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/EffectTypes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/World.h"

namespace effectstest {

// The animation step as the render system runs it, without a renderer.
class AnimationStep final : public engine::EngineSystem {
public:
    void Animate() override {
        engine::ParticleSystem::SimulateAll(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
        engine::Animator::UpdateAll(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
    }
};

inline std::string FixtureRoot() { return std::string(RANGE_FIXTURES_DIR) + "/effects"; }

// A headless world whose frames run the particle and animator step. Frame times default to an
// eighth of a second so emission counts and normalised times come out exact.
class EffectsWorld {
public:
    explicit EffectsWorld(float frameTime = 0.125f) : world(frameTime) {
        engine::RegisterEffectTypes();
        engine::Runtime::AddSystem(&step);
    }
    ~EffectsWorld() { engine::Runtime::RemoveSystem(&step); }

    engine::testing::World world;
    AnimationStep step;
};

// The effects content folder for one test, in the current context: make it after the world.
class FixtureContent {
public:
    FixtureContent() {
        engine::RegisterEffectTypes();
        engine::Content::Initialize(FixtureRoot());
    }
    ~FixtureContent() { engine::Content::Shutdown(); }
};

}  // namespace effectstest
