#include <gtest/gtest.h>

#if defined(RANGE_VALIDATE)

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/World.h"

using engine::GameObject;
using engine::testing::World;

// One world's collider switched on while another world is current joins the wrong physics world:
// the check at the end of that world's next frame must catch the stray proxy.
TEST(PhysicsValidationDeathTest, AProxyForAColliderOfAnotherContextIsCaught) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    World outer;
    GameObject* go = nullptr;
    {
        World inner;
        {
            engine::Context::Scope inOuter(outer.GetContext());
            go = outer.CreateObject("Crate");
            go->SetActive(false);
            go->AddComponent<engine::BoxCollider>();
        }
        inner.Step();
        EXPECT_DEATH(
            {
                go->SetActive(true);
                inner.Step();
            },
            "physics: a proxy is for a collider of another context");
    }
}

#endif
