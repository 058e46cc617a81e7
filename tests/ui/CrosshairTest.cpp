#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include "ui/UI_Crosshair.h"
#include "ui/UI_CrosshairInfo.h"

using engine::GameObject;
using engine::Vec2;
using namespace Varkon::UserInterface;

namespace {

// A crosshair with its five pieces under a canvas, 20 by 20 at rest.
struct CrosshairRig {
    CrosshairRig() {
        GameObject* root = world.CreateObject("Canvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        GameObject* go = world.CreateObject("Crosshair", root);
        rect = go->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({20, 20});
        group = go->AddComponent<engine::CanvasGroup>();
        crosshair = go->AddComponent<UI_Crosshair>();
        crosshair->SetCanvasGroup(group);
        crosshair->SetRectTransform(rect);
        for (engine::Image*& piece : pieces) {
            GameObject* p = world.CreateObject("Piece", go);
            p->AddComponent<engine::RectTransform>();
            piece = p->AddComponent<engine::Image>();
        }
        crosshair->SetPieces(pieces[0], pieces[1], pieces[2], pieces[3], pieces[4]);
    }

    engine::LogCapture log;
    engine::testing::World world;
    engine::RectTransform* rect = nullptr;
    engine::CanvasGroup* group = nullptr;
    UI_Crosshair* crosshair = nullptr;
    engine::Image* pieces[5] = {};  // left, right, centre, top, bottom
};

TEST(Crosshair, ALookSetsThePiecesTheRotationAndTheSpringButKeepsItsMotion) {
    CrosshairRig rig;
    rig.world.Step();
    UI_CrosshairInfo look;
    look.GraphicsInfo.LeftSprite = {"textures/Left.png", {12, 3}};
    look.GraphicsInfo.RightSprite = {"textures/Right.png", {12, 3}};
    look.GraphicsInfo.TopSprite = {"", {3, 12}};
    look.GraphicsInfo.PivotRotation = 45.0f;
    look.ScaleInfo.ScaleSpringData = {{0.2f, 0.2f}, {0.5f, 0.5f}};

    rig.crosshair->AddSpringForce(Vec2(30, 30));
    const Vec2 opened = rig.crosshair->Spring()->Position();
    rig.crosshair->UpdateInfo(look, 2);
    EXPECT_EQ(rig.crosshair->CrosshairID(), 2);
    EXPECT_EQ(rig.pieces[0]->GetSprite(), "textures/Left.png");
    EXPECT_EQ(rig.pieces[0]->GetRectTransform()->GetSizeDelta(), Vec2(12, 3));
    EXPECT_TRUE(rig.pieces[0]->IsEnabled());
    // Without a picture and without an empty sprite a piece draws nothing (not a plain block).
    EXPECT_FALSE(rig.pieces[3]->IsEnabled());
    EXPECT_EQ(rig.pieces[3]->GetRectTransform()->GetSizeDelta(), Vec2(3, 12));
    EXPECT_NEAR(rig.rect->GetTransform()->GetLocalEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_EQ(rig.crosshair->Spring()->Position(), opened);

    // With an empty sprite, pieces without a picture show it.
    rig.crosshair->SetEmptySprite("textures/Empty.png");
    rig.crosshair->UpdateInfo(look, 3);
    EXPECT_EQ(rig.pieces[3]->GetSprite(), "textures/Empty.png");
    EXPECT_TRUE(rig.pieces[3]->IsEnabled());

    // The new stiffness pulls it back to its rest size of 20 by 20.
    rig.world.StepSeconds(3.0f);
    EXPECT_NEAR(rig.rect->GetSizeDelta().x, 20.0f, 0.05f);
    EXPECT_NEAR(rig.rect->GetSizeDelta().y, 20.0f, 0.05f);
}

TEST(Crosshair, FadesOnRealTimeSoAPauseStillHidesIt) {
    CrosshairRig rig;
    rig.crosshair->SetAlphaLerpSpeed(2.0f);
    engine::Time::SetTimeScale(0.0f);
    rig.crosshair->EnableCrosshair(false);
    rig.world.StepSeconds(0.25f);
    EXPECT_NEAR(rig.group->m_Alpha, 0.5f, 0.04f);
    EXPECT_TRUE(rig.crosshair->IsFading());

    // A new request replaces the running fade: it turns back from where it is.
    rig.crosshair->EnableCrosshair(true);
    rig.world.StepSeconds(0.1f);
    EXPECT_GT(rig.group->m_Alpha, 0.6f);
    rig.world.StepSeconds(0.5f);
    EXPECT_FALSE(rig.crosshair->IsFading());
    EXPECT_GE(rig.group->m_Alpha, 0.99f);
    engine::Time::SetTimeScale(1.0f);
}

TEST(Crosshair, WithoutAFadeSpeedOrFramesToFadeInTheChangeIsImmediate) {
    for (float speed : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                        std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(speed);
        CrosshairRig rig;
        rig.crosshair->SetAlphaLerpSpeed(speed);
        rig.crosshair->EnableCrosshair(false);
        EXPECT_EQ(rig.group->m_Alpha, 0.0f);
        EXPECT_FALSE(rig.crosshair->IsFading());
        rig.crosshair->EnableCrosshair(true);
        EXPECT_EQ(rig.group->m_Alpha, 1.0f);
    }
    // On an inactive object no sequence can run, so it is set at once, without an error.
    CrosshairRig rig;
    rig.crosshair->GetGameObject()->SetActive(false);
    rig.crosshair->EnableCrosshair(false);
    EXPECT_EQ(rig.group->m_Alpha, 0.0f);
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
