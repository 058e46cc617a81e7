/*
 * Tests the player's on-screen display: stat bars with their trail and pulse, the image fader, the
 * blood flash and hit marker, and the fade at death. A rig builds a small interface in a test
 * world, gives its images to the component under test and attaches the UIManager to a player. A
 * test then changes the player's values or sends its messages, steps frames and reads back fills,
 * colours and positions. Images go in before the attachment, since a stat bar without one is
 * dropped there. The last two tests load the interface prefab instead, and the final one checks
 * drawn pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/AudioTypes.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasBatcher.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasTypes.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Gradient.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GLOverlay.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/UiDrawList.h"
#include "engine/testing/World.h"
#include "framework/actors/Player.h"
#include "items/ItemTypes.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/ImageFader.h"
#include "ui/UIManager.h"
#include "ui/UITypes.h"
#include "ui/UI_DamageGUI.h"
#include "ui/UI_PlayerDeath.h"
#include "ui/UI_PlayerVitals.h"
#include "world/DamageInfo.h"

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using Varkon::DamageInfo;
using Varkon::Player;
using namespace Varkon::UserInterface;

namespace {

// The two keys sit at the ends of the range, so a stat fraction of 0 reads `from` and a fraction
// of 1 reads `to`.
engine::Gradient TwoColours(Color from, Color to) { return engine::Gradient({{from, 0.0f}, {to, 1.0f}}, {}); }

// Compares channel by channel with a small tolerance, so a failure names the channel and rounding
// in the gradient's blend does not count.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// An interface root with a display object under it and a player whose health changes are allowed
// and applied at once (standing in for the vitals).
struct HudRig {
    // The canvas is given to the manager here, but nothing is attached yet: a test or a derived
    // rig first adds its components under `hud` and then calls Attach.
    HudRig() {
        root = world.CreateObject("Interface");
        root->AddComponent<engine::RectTransform>();
        canvas = root->AddComponent<engine::Canvas>();
        manager = root->AddComponent<UIManager>();
        manager->SetCanvas(canvas);
        hud = world.CreateObject("Hud", root);
        hud->AddComponent<engine::RectTransform>();
        player = NewPlayer("Player");
    }
    Player* NewPlayer(const char* name) {
        auto* p = world.CreateObject(name)->AddComponent<Player>();
        // Adds the delta without clamping, so 20 health and a delta of -30 leave -10. Returning
        // true makes the attempt count as allowed, which is what the damage display reacts to.
        p->ChangeHealth.SetTryer({p, [p](const DamageInfo& d) {
                                      p->Health.Set(p->Health.Get() + d.Delta);
                                      return true;
                                  }});
        return p;
    }
    // Starts white with zero alpha, so an image that a test expects to stay hidden reads exactly
    // 0. Pass `filled` as false for images that are tinted or faded as a whole and have no fill to
    // read.
    engine::Image* Image(const char* name, bool filled = true) {
        GameObject* go = world.CreateObject(name, hud);
        go->AddComponent<engine::RectTransform>();
        auto* image = go->AddComponent<engine::Image>();
        if (filled) image->SetType(engine::ImageType::Filled);
        image->SetColor(Color(1, 1, 1, 0));
        return image;
    }
    // Without an argument it attaches the rig's own player; passing another one moves the same
    // interface over to it.
    void Attach(Player* to = nullptr) { manager->AttachToPlayer(to ? to : player); }
    // A negative delta is damage. The default hit point of zero stands for a hit without a place,
    // for which the damage display shows no marker.
    void Hurt(float delta, Vec3 hitPoint = Vec3::Zero()) {
        DamageInfo info;
        info.Delta = delta;
        info.HitPoint = hitPoint;
        player->ChangeHealth.Try(info);
    }

    // The log capture is declared before the world, so it is built first and destroyed last and
    // also hears what is logged while the world is set up and torn down.
    engine::LogCapture log;
    engine::testing::World world;
    GameObject* root = nullptr;
    GameObject* hud = nullptr;
    engine::Canvas* canvas = nullptr;
    UIManager* manager = nullptr;
    Player* player = nullptr;
};

// A health bar with a trail and a pulsing background, attached to the rig's player.
struct HealthBarRig : HudRig {
    // The threshold is in stat points, not in fill: with 15, a drop has to be larger than 15
    // health to start the trail.
    explicit HealthBarRig(float threshold = 15.0f) {
        vitals = hud->AddComponent<UI_PlayerVitals>();
        bar = Image("Bar");
        trail = Image("Trail");
        background = Image("Background", false);
        PlayerStatHUD& health = vitals->HealthHUD();
        health.SetStatBar(bar);
        health.SetFastChangeBar(trail);
        health.SetStatBarBG(background);
        health.SetFastChangeBarEnabled(true);
        health.SetFastChangeThreshold(threshold);
        // The stamina bar gets an image although these tests look at health, because a stat
        // without one would be left out with a warning.
        vitals->StaminaHUD().SetStatBar(Image("StaminaBar"));
        // Attaching comes last, once both stats have their images and the trail is configured.
        Attach();
    }
    UI_PlayerVitals* vitals = nullptr;
    engine::Image *bar = nullptr, *trail = nullptr, *background = nullptr;
};

TEST(PlayerVitalsHud, BarsFollowTheirValuesColouredByTheGradient) {
    HudRig rig;
    auto* vitals = rig.hud->AddComponent<UI_PlayerVitals>();
    engine::Image* health = rig.Image("Health");
    engine::Image* stamina = rig.Image("Stamina");
    const engine::Gradient healthColours = TwoColours(Color(1, 0, 0), Color(0, 1, 0));
    const engine::Gradient staminaColours = TwoColours(Color(0, 0, 0.5f), Color(0, 0.5f, 1));
    vitals->HealthHUD().SetStatBar(health);
    vitals->HealthHUD().SetStatColorOverTime(healthColours);
    vitals->StaminaHUD().SetStatBar(stamina);
    vitals->StaminaHUD().SetStatColorOverTime(staminaColours);
    // A value set before the attachment shows as soon as the bar attaches.
    rig.player->Health.Set(40.0f);
    rig.Attach();
    // Health comes first in the list, and the list holds just the stats that have a bar image.
    ASSERT_EQ(vitals->VitalSettings().size(), 2u);
    EXPECT_EQ(vitals->VitalSettings()[0], &vitals->HealthHUD());
    EXPECT_FLOAT_EQ(health->GetFillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(stamina->GetFillAmount(), 1.0f);

    // Stamina runs opposite to health, so a bar wired to the wrong value would show: at 58 health
    // the fills are 0.58 and 0.42. The values include both ends of the range and go up as well as
    // down.
    for (float value : {100.0f, 58.0f, 12.5f, 0.0f, 73.0f}) {
        SCOPED_TRACE(value);
        rig.player->Health.Set(value);
        rig.player->Stamina.Set(100.0f - value);
        rig.world.Step();
        EXPECT_FLOAT_EQ(health->GetFillAmount(), value / 100.0f);
        ExpectColor(health->GetColor(), healthColours.Evaluate(value / 100.0f));
        EXPECT_FLOAT_EQ(stamina->GetFillAmount(), (100.0f - value) / 100.0f);
        ExpectColor(stamina->GetColor(), staminaColours.Evaluate((100.0f - value) / 100.0f));
    }

    // Attached again to another player, the bars follow only the new one.
    Player* next = rig.NewPlayer("Next");
    // The new player differs from the old one, which the loop left at 73, so a fill of 0.9 can
    // come from the new player alone.
    next->Health.Set(90.0f);
    rig.Attach(next);
    // Still two entries: attaching again must rebuild the list rather than append to it.
    EXPECT_EQ(vitals->VitalSettings().size(), 2u);
    EXPECT_FLOAT_EQ(health->GetFillAmount(), 0.9f);
    // The old player's change must not reach the bar, so its listeners have to be gone after the
    // second attachment.
    rig.player->Health.Set(10.0f);
    EXPECT_FLOAT_EQ(health->GetFillAmount(), 0.9f);
}

TEST(PlayerVitalsHud, OnlyADropLargerThanTheThresholdShowsTheTrail) {
    struct Case {
        const char* what;
        float from, to;
        bool trail;
    };
    // The comparison is strict: with a threshold of 15, the fall from 80 to 65 is exactly 15 and
    // starts nothing, while the fall from 80 to 60 is 20 and does.
    const Case cases[] = {
        {"80 to 60 drops 20 of 15", 80, 60, true},
        {"80 to 70 drops 10", 80, 70, false},
        {"80 to 65 drops exactly the threshold", 80, 65, false},
        {"a rise", 30, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HealthBarRig rig;
        // Emptied first, so that a trail nobody touched reads 0 and can be told from one that was
        // started.
        rig.trail->SetFillAmount(0.0f);
        // Stores the starting value without telling the listeners. The Set that follows is then
        // the one change the bar hears, with `from` as its previous value.
        rig.player->Health.SetAndDontUpdate(c.from);
        rig.player->Health.Set(c.to);
        EXPECT_EQ(rig.vitals->HealthHUD().FastChangeBarActive(), c.trail);
        // A started trail stands where the health was before the drop, 0.8 for a fall from 80,
        // while the bar itself goes straight to the new value.
        EXPECT_FLOAT_EQ(rig.trail->GetFillAmount(), c.trail ? c.from / 100.0f : 0.0f);
        EXPECT_FLOAT_EQ(rig.bar->GetFillAmount(), c.to / 100.0f);
    }
}

TEST(PlayerVitalsHud, TrailHoldsForItsStayThenShrinksAndRestartsOnTheNextDrop) {
    HealthBarRig rig;
    // The silent store makes 80 the previous value, so the next line is a drop of 20, above the
    // rig's threshold of 15.
    rig.player->Health.SetAndDontUpdate(80.0f);
    rig.player->Health.Set(60.0f);
    // One second (60 frames of exactly 1/60 s) holds the trail where the health was.
    rig.world.Step(60);
    EXPECT_FLOAT_EQ(rig.trail->GetFillAmount(), 0.8f);
    // Then it shrinks by 0.1 stat points, 0.001 of the fill, every frame.
    rig.world.Step(10);
    // Ten frames past the hold take off 10 x 0.001, from 0.80 to 0.79. The tolerance covers the
    // rounding of repeated subtraction.
    EXPECT_NEAR(rig.trail->GetFillAmount(), 0.79f, 1e-5f);
    EXPECT_TRUE(rig.vitals->HealthHUD().FastChangeBarActive());

    // A second large drop restarts it from the value before that drop.
    rig.player->Health.Set(30.0f);
    // The trail jumps from 0.79 down to 0.6, the health just before this drop of 30; it does not
    // go on from where the first trail had shrunk to.
    EXPECT_FLOAT_EQ(rig.trail->GetFillAmount(), 0.6f);
    // Half of the one-second hold. An unchanged trail here shows that the hold started over with
    // the second drop.
    rig.world.Step(30);
    EXPECT_FLOAT_EQ(rig.trail->GetFillAmount(), 0.6f);

    // At exactly 100 nothing is updated: the trail stays where it was.
    rig.world.Step(40);
    const float shrunk = rig.trail->GetFillAmount();
    EXPECT_LT(shrunk, 0.6f);
    // A rise from 30 to full health. The trail is still above zero at this point, so 30 more
    // frames would lower it visibly if it were still being updated.
    rig.player->Health.Set(100.0f);
    rig.world.Step(30);
    EXPECT_FLOAT_EQ(rig.trail->GetFillAmount(), shrunk);
}

TEST(PlayerVitalsHud, BackgroundPulsesOnlyWhileTheValueIsNotFull) {
    HealthBarRig rig;
    PlayerStatHUD& health = rig.vitals->HealthHUD();
    const engine::Gradient pulse = TwoColours(Color(0, 0, 0), Color(1, 0, 0));
    health.SetStatBGColorOverTime(pulse);
    health.SetAnimateStatBarBG(true);
    // Blue lies outside the black-to-red pulse, so any write by the pulse at full health would
    // show up in the check below.
    rig.background->SetColor(Color(0, 0, 1));
    rig.world.Step(5);
    EXPECT_EQ(health.PulsePosition(), 0.0f);
    ExpectColor(rig.background->GetColor(), Color(0, 0, 1));

    // Leaving 100 is what starts the pulse; how far below full the value lies does not enter the
    // expected position.
    rig.player->Health.Set(90.0f);
    // 0.1 percent of a cycle per frame by default.
    rig.world.Step(300);
    EXPECT_NEAR(health.PulsePosition(), 0.3f, 1e-4f);
    ExpectColor(rig.background->GetColor(), pulse.Evaluate(health.PulsePosition()));
    // Within 0.01 of the end the cycle starts again, after about 990 frames in all.
    int frames = 300;
    float last = health.PulsePosition();
    while (health.PulsePosition() > 0.0f && frames < 2000) {
        last = health.PulsePosition();
        rig.world.Step();
        ++frames;
    }
    // At 0.001 per frame, 0.99 is reached after 990 frames. One frame either way is allowed
    // because the position is a running sum of floats.
    EXPECT_NEAR(frames, 990, 1);
    // `last` is the position one frame before the restart, about 0.989, which shows that the cycle
    // ran to its end and was not cut short.
    EXPECT_GT(last, 0.985f);
    EXPECT_EQ(health.PulsePosition(), 0.0f);
}

TEST(PlayerVitalsHud, ABarWithoutItsImageIsLeftOutWithAWarning) {
    HudRig rig;
    auto* vitals = rig.hud->AddComponent<UI_PlayerVitals>();
    engine::Image* stamina = rig.Image("Stamina");
    vitals->StaminaHUD().SetStatBar(stamina);
    rig.Attach();
    // The count of exactly one means the missing health image is reported once per attachment and
    // that the stamina bar adds no warning of its own.
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Warning, "Player Vitals GUI doesn't have all of the stat images assigned"),
              1u);
    ASSERT_EQ(vitals->VitalSettings().size(), 1u);
    EXPECT_EQ(vitals->VitalSettings()[0], &vitals->StaminaHUD());
    // Changing the stat that was left out must be harmless, although it has no image to write to;
    // the stamina bar beside it keeps working.
    rig.player->Health.Set(20.0f);
    rig.player->Stamina.Set(45.0f);
    rig.world.Step(3);
    EXPECT_FLOAT_EQ(stamina->GetFillAmount(), 0.45f);
}

// Steps frames until the fader is idle; the falling alpha never rises again.
void RunToTheEnd(engine::testing::World& world, const ImageFader& fader) {
    // Call this once the peak has been reached: during the rise the alpha grows and the check in
    // the loop would fail. The 3000 frames are 50 seconds and bound the loop if the fade does not
    // finish.
    float last = fader.Image()->GetColor().a;
    for (int i = 0; i < 3000 && fader.Fading(); ++i) {
        world.Step();
        EXPECT_LE(fader.Image()->GetColor().a, last);
        last = fader.Image()->GetColor().a;
    }
}

TEST(ImageFaderCycle, RisesToThePeakHoldsThenFallsToZero) {
    struct Case {
        float target, peak;
    };
    // The peak is the target's absolute value held between 0.4 and 1: 0.1 is raised to 0.4, 1.5 is
    // cut to 1.0, and -0.6 gives the same peak as 0.6.
    const Case cases[] = {{0.1f, 0.4f}, {0.6f, 0.6f}, {1.5f, 1.0f}, {-0.6f, 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        HudRig rig;
        ImageFader fader;
        fader.SetImage(rig.Image("Flash", false));
        // The fader is a local object and not a component, so it is given a component of the world
        // as owner, and its cycle advances as the world steps.
        fader.DoFadeCycle(rig.hud->GetComponent<engine::RectTransform>(), c.target);
        EXPECT_TRUE(fader.Fading());
        // The rise takes a few frames, then the peak is held for half a second.
        rig.world.Step(12);
        // Compared exactly, because the rise has to end on the peak itself and not merely near it.
        EXPECT_EQ(fader.Image()->GetColor().a, c.peak);
        rig.world.Step(18);
        EXPECT_EQ(fader.Image()->GetColor().a, c.peak);
        // Frame 50 in all. Even a rise of 12 frames followed by 30 frames of hold ends at frame
        // 42, so the fall is under way by now.
        rig.world.Step(20);
        EXPECT_LT(fader.Image()->GetColor().a, c.peak);
        RunToTheEnd(rig.world, fader);
        EXPECT_FALSE(fader.Fading());
        EXPECT_EQ(fader.Image()->GetColor().a, 0.0f);
        // The cycle changes the alpha alone; the image keeps the colour it was given.
        EXPECT_EQ(fader.Image()->GetColor().r, 1.0f);
    }
}

TEST(ImageFaderCycle, ANewCycleGoesOnFromTheCurrentAlpha) {
    HudRig rig;
    ImageFader fader;
    fader.SetImage(rig.Image("Flash", false));
    engine::Component* owner = rig.hud->GetComponent<engine::RectTransform>();
    fader.DoFadeCycle(owner, 0.8f);
    rig.world.StepSeconds(2.0f);
    const float falling = fader.Image()->GetColor().a;
    // These bounds make sure the first cycle is caught in its fall, below its peak of 0.8 yet
    // clearly visible. Without that the checks on the second cycle would prove nothing.
    ASSERT_GT(falling, 0.3f);
    ASSERT_LT(falling, 0.8f);
    fader.DoFadeCycle(owner, 1.0f);
    float lowest = falling;
    for (int i = 0; i < 10; ++i) {
        rig.world.Step();
        lowest = std::fmin(lowest, fader.Image()->GetColor().a);
    }
    // The lowest alpha is the one the second cycle started from, so it neither reset the image to
    // zero nor let the first cycle keep pulling it down.
    EXPECT_EQ(lowest, falling);
    EXPECT_EQ(fader.Image()->GetColor().a, 1.0f);
}

TEST(ImageFaderCycle, WithoutAnImageLogsAnErrorAndDoesNothing) {
    HudRig rig;
    ImageFader fader;
    // The cycle is refused before it begins: one error in the log, and the fader does not report
    // itself as fading.
    fader.DoFadeCycle(rig.hud->GetComponent<engine::RectTransform>(), 1.0f);
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Error, "[ImageFader] - The image to fade is not assigned!"), 1u);
    EXPECT_FALSE(fader.Fading());
}

// The damage display with a blood overlay and a hit marker under the screen's centre.
struct DamageRig : HudRig {
    DamageRig() {
        damage = hud->AddComponent<UI_DamageGUI>();
        blood = Image("Blood", false);
        marker = Image("Marker", false);
        damage->BloodScreenFader().SetImage(blood);
        damage->DamageIndicatorFader().SetImage(marker);
        // The marker is used twice: the fader drives its alpha, while the display moves and turns
        // its rectangle towards the hit.
        damage->SetDamageIndicator(marker->GetRectTransform());
        Attach();
    }
    UI_DamageGUI* damage = nullptr;
    engine::Image *blood = nullptr, *marker = nullptr;
};

TEST(DamageHud, BloodFlashesByTheDamageAndTheMarkerShowsForAHitWithAPlace) {
    struct Case {
        const char* what;
        float health, delta;
        Vec3 hitPoint;
        float bloodPeak;  // 0: no flash
        bool marker;
    };
    const Vec3 none = Vec3::Zero();
    const Vec3 left(-4, 1, 0);
    // The flash is the damage divided by 100 and then limited by the fader: 60 gives 0.6, 150
    // gives 1.0, and 10 or 20 give the minimum of 0.4. A blow that takes the health below zero,
    // here 20 - 30 = -10, shows the marker but no blood.
    const Case cases[] = {
        {"10 damage flashes to the minimum", 100, -10, none, 0.4f, false},
        {"60 damage", 100, -60, none, 0.6f, false},
        {"150 damage, survived", 500, -150, none, 1.0f, false},
        {"a hit with a place", 100, -20, left, 0.4f, true},
        {"the killing blow", 20, -30, left, 0.0f, true},
        {"healing", 50, 20, left, 0.0f, false},
        {"no change", 50, 0, left, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DamageRig rig;
        // Sets the starting health directly and not through Hurt. The display answers to the
        // ChangeHealth attempt, so going down to 20 here causes no flash.
        rig.player->Health.Set(c.health);
        rig.Hurt(c.delta, c.hitPoint);
        // Long enough for the rise to finish and short enough to stay within the half-second hold,
        // so both alphas can be compared exactly.
        rig.world.Step(15);
        EXPECT_EQ(rig.damage->BloodScreenFader().Fading(), c.bloodPeak > 0.0f);
        EXPECT_EQ(rig.blood->GetColor().a, c.bloodPeak);
        EXPECT_EQ(rig.damage->DamageIndicatorFader().Fading(), c.marker);
        EXPECT_EQ(rig.marker->GetColor().a, c.marker ? 1.0f : 0.0f);
        if (c.marker) {
            EXPECT_EQ(rig.damage->LastHitPoint(), c.hitPoint);
        }
    }
}

TEST(DamageHud, MarkerTurnsTowardsTheHit) {
    struct Case {
        const char* what;
        Vec3 look, hit;  // the viewer stands at (2, 0, 3)
        float angle;     // about the screen axis, anticlockwise positive
    };
    // Height plays no part, neither that of the hit nor the pitch of the view. For the last row
    // the offset from the viewer is (5, 0, 5), 45 degrees to the right, so the marker stands at
    // about (90.5, 90.5).
    const Case cases[] = {
        {"ahead", {0, 0, 1}, {2, 5, 9}, 0.0f},
        {"from the left", {0, 0, 1}, {-3, 1.5f, 3}, 90.0f},
        {"from the right", {0, 0, 1}, {7, -1, 3}, -90.0f},
        {"from behind", {0, 0, 1}, {2, 0, -10}, 180.0f},
        {"looking down, hit from the left", {0, -0.8f, 0.6f}, {-3, 0, 3}, 90.0f},
        {"facing +x, hit from +z", {1, 0, 0}, {2, 0, 8}, 90.0f},
        {"ahead and to the right", {0, 0, 1}, {7, 0, 8}, -45.0f},
    };
    engine::testing::World world;
    auto* indicator = world.CreateObject("Marker")->AddComponent<engine::RectTransform>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One marker serves all rows, so a call has to set the angle and the position outright and
        // not add to what the previous row left.
        UI_DamageGUI::PointIndicator(*indicator, {2, 0, 3}, c.look, c.hit, 128.0f);
        const float radians = c.angle * engine::Mathf::Deg2Rad;
        // The marker moves on a circle of radius 128 around the centre: 0 degrees is straight up
        // at (0, 128), and 90 degrees, a hit from the left, is (-128, 0).
        const engine::Vec2 expected(-std::sin(radians) * 128.0f, std::cos(radians) * 128.0f);
        // The angles are compared by their shortest difference, since a rotation of -90 may read
        // back as 270.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(indicator->GetTransform()->GetLocalEulerAngles().z, c.angle), 0.0f,
                    1e-3f);
        EXPECT_NEAR(indicator->GetAnchoredPosition().x, expected.x, 1e-3f);
        EXPECT_NEAR(indicator->GetAnchoredPosition().y, expected.y, 1e-3f);
    }
}

// A hit from the left puts the marker left of the screen's centre, and it follows the view while
// it shows.
TEST(DamageHud, MarkerFollowsTheViewOnScreenWhileItShows) {
    engine::Screen::SetSize(1280, 720);
    DamageRig rig;
    rig.player->LookDirection.Set({0, 0, 1});
    rig.Hurt(-10, {-5, 0, 0});
    auto screenCentre = [&rig] {
        // The marker's position has just changed, so the layout has to run before its corners are
        // read.
        engine::Canvas::LayoutAll();
        engine::Vec2 corners[4];
        rig.marker->GetRectTransform()->GetWorldCorners(corners);
        // Corners 0 and 2 are opposite each other, so their midpoint is the centre however far the
        // marker is turned.
        return (corners[0] + corners[2]) * 0.5f;
    };
    rig.world.Step();
    engine::Vec2 centre = screenCentre();
    // The hit lies 90 degrees to the left of the view along +z, so the marker sits a full radius
    // left of the centre of the 1280x720 screen, at (512, 360).
    EXPECT_NEAR(centre.x, 640.0f - 128.0f, 0.5f);
    EXPECT_NEAR(centre.y, 360.0f, 0.5f);
    // Turned towards the hit, the marker points straight up.
    rig.player->LookDirection.Set({-1, 0, 0});
    rig.world.Step();
    centre = screenCentre();
    EXPECT_NEAR(centre.x, 640.0f, 0.5f);
    // Screen y grows upwards: the marker is now a radius above the centre, near 488.
    EXPECT_GT(centre.y, 360.0f + 127.0f);
    engine::Screen::Reset();
}

TEST(DeathHud, FadesOutAtDeathAndBackAtRespawn) {
    HudRig rig;
    auto* group = rig.hud->AddComponent<engine::CanvasGroup>();
    auto* death = rig.hud->AddComponent<UI_PlayerDeath>();
    death->SetCanvasGroup(group);
    rig.Attach();
    rig.world.Step();

    rig.player->Death.Send();
    rig.world.StepSeconds(1.0f);
    // A fraction of frame time x speed (1/60) of what is left, each frame.
    EXPECT_NEAR(group->m_Alpha, std::pow(1.0f - 1.0f / 60.0f, 60.0f), 0.02f);
    rig.world.StepSeconds(10.0f);
    EXPECT_LE(group->m_Alpha, 0.001f);
    // Such a fade comes ever closer to zero without arriving, so it must have an end of its own
    // for IsFading to turn false.
    EXPECT_FALSE(death->IsFading());

    rig.player->Respawn.Send();
    rig.world.StepSeconds(0.5f);
    const float rising = group->m_Alpha;
    EXPECT_GT(rising, 0.2f);
    // A death during the return turns the fade round at once.
    rig.player->Death.Send();
    // A single frame has to lower the alpha already. If the return fade were still running beside
    // the new one, the two would pull against each other.
    rig.world.Step();
    EXPECT_LT(group->m_Alpha, rising);
    rig.player->Respawn.Send();
    rig.world.StepSeconds(10.0f);
    EXPECT_GE(group->m_Alpha, 0.999f);
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Error), 0u);

    // Destroyed, it hears no more.
    engine::Object::DestroyImmediate(death);
    rig.player->Death.Send();
    rig.world.Step(5);
    EXPECT_GE(group->m_Alpha, 0.999f);
}

// The shipped interface template on a 1280x720 screen, as a map scene holds it.
struct ShippedHud {
    ShippedHud() {
        // The types are registered before the prefab is loaded, because loading has to recognise
        // the components it names.
        engine::RegisterRenderTypes();
        engine::RegisterCanvasTypes();
        // The item database is found among every shipped asset, and the weapons' settings name sound clips.
        engine::RegisterAudioTypes();
        Varkon::Items::RegisterItemTypes();
        RegisterUITypes();
        engine::Screen::SetSize(1280, 720);
        // Content may already be open from elsewhere; the rig then uses it as it is and leaves
        // closing it to whoever opened it.
        m_OwnsContent = !engine::Content::IsInitialized();
        if (m_OwnsContent) engine::Content::Initialize(RANGE_CONTENT_DIR);
        // If the prefab cannot be loaded, `root` stays null, which is why the tests assert it
        // before use.
        if (const GameObject* prefab = engine::Content::LoadPrefab("prefabs/Interface.json")) {
            root = engine::Instantiate(prefab);
        }
        player = uitest::NewShippedPlayer(world);
        Player* p = player;
        player->ChangeHealth.SetTryer({p, [p](const DamageInfo& d) {
                                           p->Health.Set(p->Health.Get() + d.Delta);
                                           return true;
                                       }});
    }
    ~ShippedHud() {
        if (m_OwnsContent) engine::Content::Shutdown();
        engine::Screen::Reset();
    }
    engine::Image* Image(const char* path) const {
        // The path goes down from the root by child names separated by slashes. A missing root,
        // child or image gives null instead of a crash.
        engine::Transform* t = root ? root->GetTransform()->Find(path) : nullptr;
        return t ? t->GetGameObject()->GetComponent<engine::Image>() : nullptr;
    }
    void Hurt(float delta) {
        DamageInfo info;
        info.Delta = delta;
        // A fixed place away from zero, so the hit marker shows along with the blood.
        info.HitPoint = {-3, 1, 0};
        player->ChangeHealth.Try(info);
    }

    bool m_OwnsContent = false;
    engine::LogCapture log;
    engine::testing::World world;
    uitest::AnimationStep animation;
    GameObject* root = nullptr;
    Player* player = nullptr;
};

TEST(VitalsHudContent, FullReadsFullAndAHitReadsDamaged) {
    ShippedHud ui;
    ASSERT_NE(ui.root, nullptr);
    ui.root->GetComponent<UIManager>()->AttachToPlayer(ui.player);
    ui.world.Step();
    EXPECT_EQ(ui.log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(ui.log.Count(engine::LogLevel::Error), 0u);
    engine::Image* bar = ui.Image("Hud/SafeHud/Vitals/Health/Bar");
    engine::Image* trail = ui.Image("Hud/SafeHud/Vitals/Health/Trail");
    engine::Image* blood = ui.Image("Hud/BloodOverlay");
    engine::Image* marker = ui.Image("Hud/DamageMarker");
    // Guards the pointers used below: a renamed object in the prefab ends the test here.
    ASSERT_TRUE(bar && trail && blood && marker);
    EXPECT_EQ(bar->GetFillAmount(), 1.0f);
    EXPECT_EQ(ui.Image("Hud/SafeHud/Vitals/Stamina/Bar")->GetFillAmount(), 1.0f);
    EXPECT_EQ(trail->GetFillAmount(), 0.0f);
    const Color full = bar->GetColor();
    EXPECT_GT(full.g, full.r);

    ui.Hurt(-42.0f);
    // Ten frames are enough for both fades to reach their peaks, and the trail is still held at
    // its start.
    ui.world.Step(10);
    EXPECT_FLOAT_EQ(bar->GetFillAmount(), 0.58f);
    EXPECT_GT(bar->GetColor().r, full.r + 0.3f);
    EXPECT_EQ(trail->GetFillAmount(), 1.0f);
    // 42 damage gives 0.42, just above the fader's minimum of 0.4, so the value still comes from
    // the damage itself.
    EXPECT_FLOAT_EQ(blood->GetColor().a, 0.42f);
    EXPECT_EQ(marker->GetColor().a, 1.0f);
    EXPECT_EQ(ui.log.Count(engine::LogLevel::Warning), 0u);
}

// The same on the offscreen renderer, as pictures: the bar is green and whole at 100; at 58 it
// is shorter and amber with the trail beyond it, and the screen's edges are red. Skipped without
// an OpenGL context.
TEST(VitalsHudContent, DrawsTheDamagedState) {
    const std::string shaders = std::string(RANGE_CONTENT_DIR) + "/shaders";
    engine::RenderConfig config;
    config.backend = engine::RenderBackendKind::Offscreen;
    config.width = 1280;
    config.height = 720;
    config.shaderFolder = shaders;
    ShippedHud ui;  // opens the content in its world
    // Skipping leaves the test at once. The overlay below is created after this point, as its
    // drawing needs the context the render system sets up.
    if (!engine::RenderSystem::Install(config)) GTEST_SKIP() << "no offscreen OpenGL context on this machine";
    ASSERT_NE(ui.root, nullptr);
    auto* camera = ui.world.CreateObject("Camera")->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0.45f, 0.55f, 0.65f, 1));
    ui.root->GetComponent<UIManager>()->AttachToPlayer(ui.player);
    engine::detail::GLOverlay overlay(shaders, engine::Content::Root());
    engine::UiDrawList list;
    engine::CanvasBatcher batcher;
    std::vector<uint8_t> rgba;
    auto draw = [&](const char* name) {
        // Drawing also advances the world by one frame. The interface is then drawn over the
        // finished frame by hand and the result read back into `rgba`.
        ui.world.Step();
        engine::Canvas::BuildDrawList(list, batcher);
        overlay.Draw(list, 1280, 720);
        int width = 0, height = 0;
        EXPECT_TRUE(engine::RenderSystem::Get()->ReadPixels(rgba, width, height));
        const std::string path = ::testing::TempDir() + name;
        EXPECT_TRUE(engine::RenderSystem::Get()->SaveScreenshot(path));
        std::printf("picture: %s\n", path.c_str());
    };
    // Four bytes per pixel, row by row. The pointer goes into `rgba`, which draw fills again, so
    // do not keep it across a call to draw.
    auto pixel = [&rgba](int x, int y) { return &rgba[(static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)) * 4]; };
    draw("vitals-hud-100.png");
    // Pixels of the health bar's middle row (top row first) at 30% and 70% of its length,
    // wherever the layout put it.
    engine::Vec2 bar[4];
    ui.Image("Hud/SafeHud/Vitals/Health/Bar")->GetRectTransform()->GetWorldCorners(bar);
    // Corners count y from the bottom and the picture counts rows from the top: a bar whose middle
    // is at y 40 is read in row 720 - 1 - 40 = 679.
    const int row = 720 - 1 - static_cast<int>((bar[0].y + bar[1].y) * 0.5f);
    // The rectangle keeps its full width whatever the fill, so these two columns serve both
    // pictures. At 58 health the 30% point is still on the bar and the 70% point is beyond its
    // end.
    const int atThird = static_cast<int>(bar[0].x + (bar[2].x - bar[0].x) * 0.3f);
    const int atSeventy = static_cast<int>(bar[0].x + (bar[2].x - bar[0].x) * 0.7f);
    const int edge = 4;
    EXPECT_GT(pixel(atThird, row)[1], pixel(atThird, row)[0] + 60);  // green
    EXPECT_GT(pixel(atSeventy, row)[1], pixel(atSeventy, row)[0] + 60);
    // How much redder than green the left edge is.
    auto edgeRedness = [&pixel, edge] { return int(pixel(edge, 360)[0]) - int(pixel(edge, 360)[1]); };
    // The background is itself greener than it is red, so the blood is judged by the change from
    // this value and not by an absolute one.
    const int rednessBefore = edgeRedness();

    ui.Hurt(-42.0f);
    ui.world.Step(10);
    draw("vitals-hud-58.png");
    EXPECT_GT(pixel(atThird, row)[0], pixel(atThird, row)[2] + 100);  // amber: red and green, little blue
    EXPECT_GT(pixel(atThird, row)[1], pixel(atThird, row)[2] + 60);
    EXPECT_GT(pixel(atSeventy, row)[2], 150);  // the pale trail beyond the bar
    EXPECT_GT(edgeRedness(), rednessBefore + 40);  // the blood overlay at the edge
}

}  // namespace
