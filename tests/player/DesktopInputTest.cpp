/*
 * Feeds injected keyboard, mouse and pad events through the input settings asset and checks what
 * arrives at the player: look and move values, activities and item uses. A test builds a
 * DesktopRig, injects events into the static Input state, runs Frames so that a frame picks them
 * up, and then reads the player. Input, Screen and Content are shared by the whole process, so the
 * rig sets them up when it is built and clears them when it goes. Where the translation of SDL
 * events matters, Deliver turns them into input events before injecting them.
 */
#include <gtest/gtest.h>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSettings.h"
#include "engine/input/InputTypes.h"
#include "engine/input/SdlEvents.h"
#include "engine/testing/World.h"
#include "framework/actors/Player.h"
#include "player/DesktopPlayerInput.h"
#include "player/FixedTouchField.h"
#include "player/PlayerInput_PC.h"

// The keyboard, mouse and pad through the shipped virtual buttons and axes.

namespace {

using engine::GameObject;
using engine::Input;
using engine::InputEvent;
using engine::KeyCode;
using engine::Vec2;

// Approves any request to start or stop. An activity whose start tryer is empty does not start,
// which the scope test at the end relies on.
bool Allow() { return true; }

// A canvas with a look area, and a player carrying the touch and the desktop input components. The
// pointers refer to objects created in world, so they are valid only while the rig lives.
struct DesktopRig {
    engine::testing::World world;
    Varkon::Player* player = nullptr;
    Varkon::PlayerInput_PC* touch = nullptr;
    Varkon::DesktopPlayerInput* desktop = nullptr;
    FixedTouchField* field = nullptr;
    // Accepted item uses, split by the flag the player passes: uses counts fresh presses, heldUses
    // counts the repeats while the trigger stays down.
    int uses = 0;
    int heldUses = 0;

    DesktopRig() {
        // Drops keys, motion or a capture that an earlier test may have left in the static state.
        Input::Reset();
        engine::Screen::SetSize(1280, 720);
        engine::RegisterInputTypes();
        engine::Content::Initialize(RANGE_CONTENT_DIR);
        // The content root must be set before this load. The key bindings and axis sensitivities
        // behind the numbers below come from this asset, so editing it can change the expected
        // values.
        Input::SetSettings(engine::Content::LoadAsset<engine::InputSettings>("settings/InputSettings.json"));
        world.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        GameObject* area = world.CreateObject("LookArea", canvas);
        auto* rect = area->AddComponent<engine::RectTransform>();
        // Anchors from 0.5 to 1 across and 0 to 1 up, with no extra size, cover the right half of
        // the screen: x from 640 to 1280. Presses at x 900 to 960 land on it.
        rect->SetAnchorMin({0.5f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetSizeDelta({0, 0});
        area->AddComponent<engine::Image>();
        field = area->AddComponent<FixedTouchField>();

        GameObject* body = world.CreateObject("Player");
        player = body->AddComponent<Varkon::Player>();
        for (auto* a : {&player->Jump, &player->Crouch, &player->Prone, &player->Run, &player->Aim}) {
            a->SetStartTryer({&Allow});
            a->SetStopTryer({&Allow});
        }
        struct Use {
            DesktopRig* rig;
            bool operator()(const bool& continuously, const int&) const {
                // The conditional yields the counter itself, not a copy, so the increment reaches
                // the rig. Returning true makes the use count as accepted.
                ++(continuously ? rig->heldUses : rig->uses);
                return true;
            }
        };
        player->UseItem.SetTryer(Varkon::Attempt<bool, int>::GenericTryerDelegate(Use{this}));
        touch = body->AddComponent<Varkon::PlayerInput_PC>();
        touch->fixedTouchField = field;
        desktop = body->AddComponent<Varkon::DesktopPlayerInput>();
        // The desktop component works together with the touch component, which already has its
        // look field by now.
        desktop->m_TouchInput = touch;
        // One frame without input lets the components start before a test injects anything.
        Frames();
    }
    // This body runs before the world member is destroyed, so the player and canvas still exist
    // while input and content are cleared.
    ~DesktopRig() {
        Input::SetMouseCaptured(false);
        Input::Reset();
        engine::Screen::Reset();
        engine::Content::Shutdown();
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Input opens the frame before the world steps, so components read the events injected
            // before this call in the very same frame.
            Input::BeginFrame(world.FrameTime());
            world.Step();
        }
    }
    static void Key(KeyCode key, bool down) { Input::Inject(InputEvent::Key(key, down)); }
    static void Click(int button, bool down) { Input::Inject(InputEvent::MouseButton(button, down)); }
    // Press and release each get a frame of their own, so the press is seen as down for one frame.
    // Two frames have passed on return.
    static void Tap(KeyCode key, DesktopRig& rig) {
        Key(key, true);
        rig.Frames();
        Key(key, false);
        rig.Frames();
    }
    // A touch button at the lower right, over the look area (drawn after it, so it takes presses).
    engine::GameObject* AddButton() {
        // The look area's parent is the canvas, so the button becomes a later sibling of the area.
        engine::GameObject* canvas = field->GetGameObject()->GetParentObject();
        engine::GameObject* button = world.CreateObject("Reload", canvas);
        auto* rect = button->AddComponent<engine::RectTransform>();
        // With anchors and pivot in the lower left corner, the position is the button's own
        // corner: it spans x 1100 to 1250 and y 50 to 200, which contains the press at (1170,
        // 120).
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({1100, 50});
        rect->SetSizeDelta({150, 150});
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>();
        return button;
    }
};

// What the platform delivers, read the way the event pump reads it.
void Deliver(const SDL_Event& e) {
    engine::SdlEventContext context;
    context.screenWidth = 1280;
    context.screenHeight = 720;
    // Capture is read anew for each event, since an earlier event may have changed it and the
    // translation depends on it.
    context.mouseCaptured = Input::IsMouseCaptured();
    const engine::SdlTranslation t = engine::TranslateSdlEvent(e, context);
    // One SDL event may become several input events, so all of them are injected in order.
    for (int i = 0; i < t.count; ++i) Input::Inject(t.events[i]);
}

// The vertical motion stays zero from the initializer, which is why the test below expects no
// vertical look at all.
SDL_Event RelativeMotion(int x, int y, int xrel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = xrel;
    return e;
}

// A button event carries a position but no motion; that position must not be mistaken for
// movement.
SDL_Event LeftButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST(DesktopInput, KeysMoveTheStickAndAddToTheJoystick) {
    DesktopRig rig;
    DesktopRig::Key(KeyCode::W, true);
    DesktopRig::Key(KeyCode::D, true);
    // At 3 per second a key needs a third of a second for full deflection, so 30 frames suffice as
    // long as a frame lasts longer than 1/90 second.
    rig.Frames(30);  // keys ease in at 3 per second and snap
    const Vec2 move = rig.player->MoveInput.Get();
    // Two full axes would give (1, 1) with length 1.41. Length 1 with equal parts, about 0.707
    // each, shows that a diagonal is no faster than a straight line.
    EXPECT_NEAR(move.Magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(move.x, move.y, 1e-4f);
    DesktopRig::Key(KeyCode::W, false);
    DesktopRig::Key(KeyCode::D, false);
    rig.Frames(30);
    EXPECT_EQ(rig.player->MoveInput.Get(), Vec2::Zero());
}

TEST(DesktopInput, AClickOnTheLookAreaCapturesTheMouseThenItLooksAndEscapeReleasesIt) {
    DesktopRig rig;
    int pauses = 0;
    struct Count {
        // A pointer, so that a copy of the listener still counts into the same variable.
        int* n;
        void operator()() const { ++*n; }
    };
    rig.desktop->m_OnPause.AddListener(Count{&pauses});
    // Free mouse motion turns nothing.
    Input::Inject(InputEvent::MouseMove({900, 300}));
    rig.Frames();
    Input::Inject(InputEvent::MouseMove({950, 300}));
    rig.Frames();
    EXPECT_EQ(rig.player->LookInput.Get(), Vec2::Zero());

    // The press lands at the last pointer position, (950, 300), which is on the look area.
    DesktopRig::Click(0, true);
    rig.Frames();
    EXPECT_TRUE(Input::IsMouseCaptured());
    EXPECT_EQ(rig.uses, 0) << "the capturing click is not a shot";
    DesktopRig::Click(0, false);
    rig.Frames();

    Input::Inject(InputEvent::MouseDelta({40, -20}));
    rig.Frames();
    // 0.1 per count from the axis times 0.2: a view turning 5 degrees per unit turns 0.1 per count.
    EXPECT_NEAR(rig.player->LookInput.Get().x, 0.8f, 1e-4f);
    EXPECT_NEAR(rig.player->LookInput.Get().y, -0.4f, 1e-4f);
    // The sensitivity takes the place of the 0.2 above: 10 x 0.1 x 2 = 2.0 across, and -20 x 0.1 x
    // 2 = -4.0, turned to 4.0 by the inversion.
    rig.desktop->m_InvertLook = true;
    rig.desktop->m_MouseSensitivity = 2.0f;
    Input::Inject(InputEvent::MouseDelta({10, -20}));
    rig.Frames();
    EXPECT_NEAR(rig.player->LookInput.Get().x, 2.0f, 1e-4f);
    EXPECT_NEAR(rig.player->LookInput.Get().y, 4.0f, 1e-4f);

    DesktopRig::Key(KeyCode::Escape, true);
    rig.Frames();
    EXPECT_FALSE(Input::IsMouseCaptured());
    // The press that frees the mouse must not pause as well. The key then goes up and down again
    // to make a second, separate press.
    EXPECT_EQ(pauses, 0);
    DesktopRig::Key(KeyCode::Escape, false);
    rig.Frames();
    DesktopRig::Key(KeyCode::Escape, true);
    rig.Frames();
    EXPECT_EQ(pauses, 1) << "with the mouse free, Escape is the pause key";
}

TEST(DesktopInput, TheCapturedMouseFiresAndAimsAndKeysDriveTheMovementStates) {
    DesktopRig rig;
    // Capturing directly spares the capturing click, so the first press below is already a shot.
    Input::SetMouseCaptured(true);
    DesktopRig::Click(0, true);
    rig.Frames(3);
    // Three frames with the button down: the first is the fresh use, the other two are held
    // repeats.
    EXPECT_EQ(rig.uses, 1);
    EXPECT_EQ(rig.heldUses, 2);
    DesktopRig::Click(0, false);
    DesktopRig::Click(1, true);
    rig.Frames(2);  // the aim key sets the scope toggle; the next frame starts Aim
    EXPECT_TRUE(rig.player->Aim.Active());
    DesktopRig::Click(1, false);
    rig.Frames(2);
    EXPECT_FALSE(rig.player->Aim.Active());

    struct Case {
        KeyCode key;
        Varkon::Activity<>* activity;
        bool activeAfterSecondPress;
    };
    // Crouch and prone are toggles: the first press starts them, the release changes nothing and
    // the second press stops them.
    for (const Case& c : {Case{KeyCode::C, &rig.player->Crouch, false}, Case{KeyCode::Z, &rig.player->Prone, false}}) {
        SCOPED_TRACE(static_cast<int>(c.key));
        DesktopRig::Key(c.key, true);
        rig.Frames();
        DesktopRig::Key(c.key, false);
        rig.Frames();
        EXPECT_TRUE(c.activity->Active());
        DesktopRig::Key(c.key, true);
        rig.Frames();
        DesktopRig::Key(c.key, false);
        rig.Frames();
        EXPECT_EQ(c.activity->Active(), c.activeAfterSecondPress);
    }
    // Run follows the key instead of toggling, so releasing it is enough to stop.
    DesktopRig::Key(KeyCode::LeftShift, true);
    rig.Frames();
    EXPECT_TRUE(rig.player->Run.Active());
    DesktopRig::Key(KeyCode::LeftShift, false);
    rig.Frames();
    EXPECT_FALSE(rig.player->Run.Active());
    DesktopRig::Key(KeyCode::E, true);
    rig.Frames();
    EXPECT_TRUE(rig.player->Interact.Get());
    DesktopRig::Key(KeyCode::E, false);
    rig.Frames();
    EXPECT_FALSE(rig.player->Interact.Get());
}

// SDL keeps a captured pointer's place as the running sum of its motion: a click there must not
// turn the view by all of it once more.
TEST(DesktopInput, AClickWithTheMouseCapturedTurnsNothingOnlyMotionTurns) {
    DesktopRig rig;
    Input::SetMouseCaptured(true);
    // Each row is one event followed by one frame. A click taken for motion would turn by its
    // position, 330 x 0.1 x 0.2 = 6.6, where 0 is expected.
    const struct {
        SDL_Event event;
        float lookX;
    } steps[] = {
        {RelativeMotion(330, 200, 30), 0.6f},  // 30 counts x 0.1 x 0.2
        {LeftButton(true, 330, 200), 0.0f},
        {RelativeMotion(430, 200, 100), 2.0f},
        {LeftButton(false, 430, 200), 0.0f},
        {LeftButton(true, 430, 200), 0.0f},
        {LeftButton(false, 430, 200), 0.0f},
    };
    for (const auto& step : steps) {
        Deliver(step.event);
        rig.Frames();
        EXPECT_NEAR(rig.player->LookInput.Get().x, step.lookX, 1e-5f) << step.event.type;
        EXPECT_EQ(rig.player->LookInput.Get().y, 0.0f);
    }
    // Only the two presses count. The first stays down through the 100-count motion, but that
    // frame is a held repeat and goes to heldUses.
    EXPECT_EQ(rig.uses, 2) << "the captured clicks are shots";
}

TEST(DesktopInput, NeitherTheCapturingClickNorAClickOnATouchButtonIsAShot) {
    DesktopRig rig;
    rig.AddButton();
    // A free click on a touch button: the button's, not a shot, and no capture.
    Input::Inject(InputEvent::MouseMove({1170, 120}));
    DesktopRig::Click(0, true);
    rig.Frames(3);
    DesktopRig::Click(0, false);
    rig.Frames();
    EXPECT_FALSE(Input::IsMouseCaptured());
    // The capturing click, held on after the capture: still not a shot.
    Input::Inject(InputEvent::MouseMove({900, 500}));
    DesktopRig::Click(0, true);
    // The capture happens early in these frames and the button stays down through the rest, where
    // a held use could slip in.
    rig.Frames(5);
    EXPECT_TRUE(Input::IsMouseCaptured());
    DesktopRig::Click(0, false);
    rig.Frames();
    // Adding both counters catches held repeats as well as fresh shots, for the button click and
    // the capturing click alike.
    EXPECT_EQ(rig.uses + rig.heldUses, 0);
    // The pad's trigger shoots whatever the mouse does.
    Input::SetMouseCaptured(false);
    Input::Inject(InputEvent::GamepadAxisValue(engine::GamepadAxis::RightTrigger, 1.0f));
    rig.Frames();
    EXPECT_EQ(rig.uses, 1);
}

TEST(DesktopInput, InFingerModeTheMouseDragsTheLookAreaAndIsNeverCaptured) {
    DesktopRig rig;
    bool reported = false;
    struct Remember {
        bool* to;
        void operator()(const bool& v) const { *to = v; }
    };
    rig.desktop->m_OnMouseModeChanged.AddListener(Remember{&reported});
    Input::SetMouseCaptured(true);
    DesktopRig::Tap(KeyCode::M, rig);
    EXPECT_TRUE(rig.desktop->MouseAsFinger());
    EXPECT_TRUE(reported);
    EXPECT_FALSE(Input::IsMouseCaptured()) << "switching to the finger lets the mouse go";

    // Two drags in a row, as one finger would make them.
    for (int drag = 0; drag < 2; ++drag) {
        // The pointer returns to the start with the button up, so the way back is not part of the
        // second drag.
        Input::Inject(InputEvent::MouseMove({900, 400}));
        DesktopRig::Click(0, true);
        rig.Frames();
        Input::Inject(InputEvent::MouseMove({960, 400}));
        rig.Frames();
        EXPECT_FALSE(Input::IsMouseCaptured());
        // Each drag reports its own 60 pixels; the second would differ if the first left anything
        // behind. At 0.1 per pixel that is a look input of 6.
        EXPECT_FLOAT_EQ(rig.field->TouchDist.x, 60.0f) << drag;
        EXPECT_NEAR(rig.player->LookInput.Get().x, 6.0f, 1e-4f);
        DesktopRig::Click(0, false);
        rig.Frames();
    }
    EXPECT_EQ(rig.uses + rig.heldUses, 0);

    DesktopRig::Tap(KeyCode::M, rig);
    EXPECT_FALSE(rig.desktop->MouseAsFinger());
    EXPECT_FALSE(reported);
    // The pointer still rests at (960, 400) from the last drag, so this click hits the look area.
    DesktopRig::Click(0, true);
    rig.Frames();
    EXPECT_TRUE(Input::IsMouseCaptured()) << "back in look mode a click on the view captures";
}

TEST(DesktopInput, AHeldScopeWithNobodyToApproveItWarnsOnce) {
    DesktopRig rig;
    // Replaces the approval given by the rig with an empty tryer, so Aim has nobody to ask.
    rig.player->Aim.SetStartTryer({});
    engine::LogCapture log;
    Input::SetMouseCaptured(true);
    DesktopRig::Click(1, true);
    // The scope button stays down for all 120 frames, yet the warning may appear only once and not
    // once per frame.
    rig.Frames(120);
    EXPECT_FALSE(rig.player->Aim.Active());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "has no tryer"), 1u);
    DesktopRig::Click(1, false);
    rig.Frames();
}

}  // namespace
