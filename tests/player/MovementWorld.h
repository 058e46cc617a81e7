#pragma once

#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/testing/World.h"
#include "framework/FrameworkTypes.h"
#include "framework/actors/Player.h"
#include "player/PlayerMovement.h"
#include "player/PlayerTypes.h"

namespace testsupport {

// The fixture map tests/fixtures/player/scenes/MovementRange.json, loaded headless: flat ground,
// a low ceiling around (20, 1.5, 0), a 0.25 step at z 4..8 and a 20-degree ramp at x -20 that
// leaves the ground near z 5.7 and rises towards +z,
// with a standard player at the origin.
class MovementRangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Varkon::RegisterFrameworkTypes();
        Varkon::RegisterPlayerTypes();
        engine::Content::Initialize(RANGE_FIXTURES_DIR "/player");
        ASSERT_TRUE(engine::SceneManager::LoadScene("MovementRange"));
        player = engine::FindFirstObjectByType<Varkon::Player>();
        movement = engine::FindFirstObjectByType<Varkon::PlayerMovement>();
        mover = engine::FindFirstObjectByType<engine::CharacterController>();
        ASSERT_TRUE(player && movement && mover);
        world.Step(10);  // start hooks, then settle on the ground
        ASSERT_TRUE(player->IsGrounded.Get());
    }

    void TearDown() override { engine::Content::Shutdown(); }

    engine::Vec3 Position() const { return movement->GetTransform()->GetPosition(); }
    void Teleport(engine::Vec3 position) const { movement->GetTransform()->SetPosition(position); }
    void Stick(float x, float y) const { player->MoveInput.Set({x, y}); }

    engine::testing::World world;
    Varkon::Player* player = nullptr;
    Varkon::PlayerMovement* movement = nullptr;
    engine::CharacterController* mover = nullptr;
};

}  // namespace testsupport
