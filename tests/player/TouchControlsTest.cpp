#include <gtest/gtest.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Joystick.h"
#include "engine/audio/AudioTypes.h"
#include "engine/canvas/CanvasTypes.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSettings.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/testing/World.h"
#include "equipment/EquipmentTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/actors/Player.h"
#include "framework/events/Utils.h"
#include "game/GameTypes.h"
#include "items/Item.h"
#include "items/ItemProperty.h"
#include "items/ItemTypes.h"
#include "player/AutoWeaponFire.h"
#include "player/FixedTouchField.h"
#include "player/InteractButton.h"
#include "player/PlayerCamera.h"
#include "player/PlayerInput_PC.h"
#include "player/PlayerTypes.h"
#include "player/TouchButton.h"
#include "ui/UITypes.h"
#include "world/WorldTypes.h"

// The touch panel against the engine's event system: fingers are injected as the platform would
// deliver them, and each frame starts the way the input system starts it.

namespace {

using engine::GameObject;
using engine::Input;
using engine::InputEvent;
using engine::Vec2;

// Start approver that says yes to every request, for activities that no component in the rig
// decides on.
bool Allow() { return true; }

// A 1280x720 screen: the joystick at the lower left (centre 200, 200, half-size 150), the look
// area over the right half, a fire button at the lower right, a hidden interact button, and a
// player whose view turns from the look input without smoothing.
struct TouchRig {
    engine::testing::World world;
    Varkon::Player* player = nullptr;
    Varkon::PlayerInput_PC* input = nullptr;
    Varkon::PlayerCamera* look = nullptr;
    engine::Joystick* stick = nullptr;
    FixedTouchField* field = nullptr;
    AutoWeaponFire* fire = nullptr;
    GameObject* interactButton = nullptr;
    GameObject* shootButton = nullptr;

    // Order matters here: the event system and canvas come first, then the touch elements, then
    // the player with its view and camera, and last the input component, whose fields are wired to
    // objects that already exist.
    TouchRig() {
        Input::Reset();
        engine::Screen::SetSize(1280, 720);
        world.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();

        GameObject* area = Element("LookArea", canvas, {640, 0}, {640, 720});
        field = area->AddComponent<FixedTouchField>();
        GameObject* joystick = Element("Joystick", canvas, {50, 50}, {300, 300});
        stick = joystick->AddComponent<engine::Joystick>();
        GameObject* fireObject = Element("Fire", canvas, {1100, 50}, {150, 150});
        fire = fireObject->AddComponent<AutoWeaponFire>();
        fire->image = fireObject->GetComponent<engine::Image>();
        interactButton = Element("Interact", canvas, {1100, 400}, {120, 120});
        interactButton->AddComponent<InteractButton>();
        interactButton->SetActive(false);
        shootButton = Element("Shoot", canvas, {50, 400}, {120, 120});
        shootButton->SetActive(false);

        GameObject* body = world.CreateObject("Player");
        player = body->AddComponent<Varkon::Player>();
        player->Aim.SetStartTryer({&Allow});
        player->Prone.SetStartTryer({&Allow});
        GameObject* view = world.CreateObject("View", body);
        GameObject* cameraObject = world.CreateObject("Camera", view);
        look = view->AddComponent<Varkon::PlayerCamera>();
        look->SetRig(view->GetTransform(), body->GetTransform(), cameraObject->AddComponent<engine::Camera>(), nullptr);
        // With smoothing off, a drag shows up in the angles in the same frame and can be compared
        // with exact numbers.
        look->SetRaw(true);
        player->SetCamera(look);
        input = body->AddComponent<Varkon::PlayerInput_PC>();
        input->variableJoystick = stick;
        input->fixedTouchField = field;
        input->btnInteract = interactButton;
        input->btnShoot = shootButton;
        Frames(60);  // the view's sensitivity eases in from 0
    }
    ~TouchRig() {
        Input::Reset();
        engine::Screen::Reset();
    }

    // Anchors and pivot at 0, 0 make position the lower left corner of the element. The joystick
    // at 50, 50 with size 300 therefore has its centre at 200, 200, the point the tests press.
    GameObject* Element(const char* name, GameObject* parent, Vec2 position, Vec2 size) const {
        GameObject* go = world.CreateObject(name, parent);
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        go->AddComponent<engine::Image>();
        return go;
    }

    // Input is advanced before the world, so components see the events injected since the last
    // frame. A move whose own delta is to be checked needs its own Frames call.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Input::BeginFrame(world.FrameTime());
            world.Step();
        }
    }
    static void Down(int finger, Vec2 at) { Input::Inject(InputEvent::TouchDown(finger, at)); }
    static void Move(int finger, Vec2 at) { Input::Inject(InputEvent::TouchMove(finger, at)); }
    static void Up(int finger, Vec2 at) { Input::Inject(InputEvent::TouchUp(finger, at)); }
    float Yaw() const { return look->LookAngles().y; }
    float Pitch() const { return look->LookAngles().x; }
};

TEST(TouchControls, ADragOnTheLookAreaTurnsTheViewByItsLengthAndPitchStaysInItsLimits) {
    TouchRig rig;
    rig.Down(0, {800, 300});
    rig.Frames();
    rig.Move(0, {920, 300});
    rig.Frames();
    EXPECT_FLOAT_EQ(rig.field->TouchDist.x, 120.0f);
    EXPECT_FLOAT_EQ(rig.player->LookInput.Get().x, 12.0f);
    const float yaw = rig.Yaw();

    // Far up and far down: the pitch stops at the limits whatever the drag.
    rig.Move(0, {920, 700});
    rig.Frames();
    // 690 pixels down are 69 units of look input, and at 5 degrees per unit that is 345 degrees,
    // far more than the whole pitch range, so the angle ends exactly on the limit of 90.
    rig.Move(0, {920, 10});
    rig.Frames();
    EXPECT_FLOAT_EQ(rig.Pitch(), 90.0f);
    rig.Move(0, {920, 715});
    rig.Frames();
    rig.Move(0, {920, 10});
    rig.Frames();
    rig.Move(0, {920, 715});
    rig.Frames();
    EXPECT_FLOAT_EQ(rig.Pitch(), -60.0f);
    EXPECT_FLOAT_EQ(rig.Yaw(), yaw);

    // Lifting ends the drag: the frame after gives no look input.
    rig.Up(0, {920, 715});
    rig.Frames(2);
    EXPECT_EQ(rig.player->LookInput.Get(), Vec2::Zero());
}

// The look area starts at x = 640. The move from 500 to 660 gives no look input, because the drag
// is measured from the point of entry; 660 to 700 then gives 40 / 10 = 4, and 700 to 600 gives -10
// even though it ends outside.
TEST(TouchControls, AFingerSlidingOntoTheAreaLooksFromWhereItEnteredAndStopsWhenItLeaves) {
    TouchRig rig;
    rig.Down(0, {500, 600});  // above the joystick, left of the look area
    rig.Frames();
    rig.Move(0, {660, 600});  // enters at 660
    rig.Frames();
    EXPECT_EQ(rig.player->LookInput.Get(), Vec2::Zero());
    rig.Move(0, {700, 600});
    rig.Frames();
    EXPECT_FLOAT_EQ(rig.player->LookInput.Get().x, 4.0f);
    // Sliding off counts its last move once, then nothing.
    rig.Move(0, {600, 600});
    rig.Frames();
    EXPECT_FLOAT_EQ(rig.player->LookInput.Get().x, -10.0f);
    rig.Move(0, {500, 600});
    rig.Frames();
    EXPECT_EQ(rig.player->LookInput.Get(), Vec2::Zero());
}

TEST(TouchControls, JoystickAndLookDragActTogetherAndLiftingTheJoystickFingerDoesNotJumpTheView) {
    TouchRig rig;
    rig.Down(0, {200, 200});  // joystick centre: finger 0, first in the touch list
    rig.Down(1, {800, 300});  // look area: finger 1
    rig.Frames();
    rig.Move(0, {200, 400});  // beyond the rim: full forward
    rig.Move(1, {850, 300});
    rig.Frames();
    EXPECT_FLOAT_EQ(rig.player->MoveInput.Get().y, 1.0f);
    EXPECT_FLOAT_EQ(rig.player->LookInput.Get().x, 5.0f);

    // The joystick thumb lifts: the look finger is now first in the list but keeps its id.
    rig.Up(0, {200, 400});
    rig.Frames(2);
    EXPECT_EQ(rig.player->MoveInput.Get(), Vec2::Zero());
    // The look finger has not moved, so a value here would mean that it was mixed up with the
    // lifted one.
    EXPECT_EQ(rig.player->LookInput.Get(), Vec2::Zero());
    const float yaw = rig.Yaw();
    rig.Move(1, {860, 300});
    rig.Frames();
    EXPECT_FLOAT_EQ(rig.player->LookInput.Get().x, 1.0f);
    // 10 pixels give 1 unit of look input, which turns the view by 5 degrees.
    EXPECT_NEAR(rig.Yaw() - yaw, 1.0f * 5.0f, 1e-3f);

    // A new finger takes id 0 on the joystick; the look finger (1) goes on unaffected.
    rig.Down(0, {200, 200});
    rig.Frames();
    rig.Move(1, {870, 300});
    rig.Frames();
    EXPECT_FLOAT_EQ(rig.player->LookInput.Get().x, 1.0f);
}

// Both fingers are already down when the block sets in. Without it the moves would give a full 1
// sideways, as 350 is 150 right of the joystick's centre, and a look input of 100 / 10 = 10.
TEST(TouchControls, PausedOrViewLockedNeitherMovesNorLooks) {
    for (const bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "paused" : "view locked");
        TouchRig rig;
        rig.Down(0, {200, 200});
        rig.Down(1, {800, 300});
        rig.Frames();
        if (paused) {
            rig.player->Pause.SetStartTryer({&Allow});
            rig.player->Pause.TryStart();
        } else {
            rig.player->ViewLocked.Set(true);
        }
        rig.Move(0, {350, 200});
        rig.Move(1, {900, 300});
        rig.Frames();
        EXPECT_EQ(rig.player->MoveInput.Get(), Vec2::Zero());
        EXPECT_EQ(rig.player->LookInput.Get(), Vec2::Zero());
    }
}

TEST(TouchControls, AimingWhileProneFreezesTheStick) {
    TouchRig rig;
    rig.player->Prone.TryStart();
    rig.input->Snip();
    rig.Frames();
    ASSERT_TRUE(rig.player->Aim.Active());
    rig.Down(0, {200, 200});
    rig.Frames();
    rig.Move(0, {350, 200});
    rig.Frames();
    EXPECT_EQ(rig.player->MoveInput.Get(), Vec2::Zero());
    // The finger is still held at the rim, so the stick works again without a new touch once Aim
    // has ended.
    rig.input->Snip();
    rig.Frames(2);  // the frame's stick is read before the scope goes down
    EXPECT_FALSE(rig.player->Aim.Active());
    EXPECT_FLOAT_EQ(rig.player->MoveInput.Get().x, 1.0f);
}

TEST(TouchControls, TheScopeToggleDrivesAimAndItsFireButtonAndAWeaponChoiceLowersIt) {
    TouchRig rig;
    int refusals = 0;
    bool allowAim = false;
    // Approver that counts its refusals. It holds pointers to the test's locals, so its answer can
    // be changed later without setting a new approver.
    struct Gate {
        bool* allow;
        int* refusals;
        bool operator()() const {
            if (!*allow) ++*refusals;
            return *allow;
        }
    };
    rig.player->Aim.SetStartTryer(Varkon::TryerDelegate(Gate{&allowAim, &refusals}));
    rig.input->Snip();
    EXPECT_TRUE(rig.shootButton->IsActiveSelf());
    rig.Frames(3);  // refused, asked again every frame while the toggle is on
    EXPECT_EQ(refusals, 3);
    allowAim = true;
    rig.Frames();
    EXPECT_TRUE(rig.player->Aim.Active());

    // The catalogue's weapon event: scope down and its fire button hidden, Aim follows.
    alignas(8) unsigned char entry[8] = {};
    Utils::Equip.Invoke(*reinterpret_cast<const MEquipmentItem*>(entry));
    EXPECT_FALSE(rig.input->IsAimToggled());
    EXPECT_FALSE(rig.shootButton->IsActiveSelf());
    // The event switches the toggle and the button at once, but Aim is brought in line by the next
    // frame.
    rig.Frames();
    EXPECT_FALSE(rig.player->Aim.Active());
}

// The press frame and four more make 5 calls. While the button is held its image is no raycast
// target, so a second finger cannot land on it; the release makes it one again.
TEST(TouchControls, HoldingFireRaisesOnFireOncePerFrameAndTheButtonTakesNoSecondFinger) {
    TouchRig rig;
    int fired = 0;
    struct Count {
        int* n;
        void operator()() const { ++*n; }
    };
    rig.fire->onFire.AddListener(Count{&fired});
    rig.Down(0, {1150, 100});
    rig.Frames();
    EXPECT_TRUE(rig.fire->isPointerDown);
    EXPECT_FALSE(rig.fire->image->IsRaycastTarget());
    rig.Frames(4);
    EXPECT_EQ(fired, 5);
    rig.Up(0, {1150, 100});
    rig.Frames();
    // Taken after the release frame, so the test leaves open whether that frame still fires and
    // demands only that later ones do not.
    const int afterUp = fired;
    rig.Frames(3);
    EXPECT_EQ(fired, afterUp);
    EXPECT_TRUE(rig.fire->image->IsRaycastTarget());
}

// The event's argument picks the icon, true for the hand and false for the fire sprite, and being
// pressed picks the highlighted one of the pair. The kind is switched while the finger is down, so
// after the release the plain hand has to appear.
TEST(TouchControls, TheFireIconFollowsTheEquippedKindAndItsPressedVersion) {
    TouchRig rig;
    rig.fire->sprHand = "hand.png";
    rig.fire->sprFire = "fire.png";
    rig.fire->sprHandHighLight = "hand-lit.png";
    rig.fire->sprFireHighLight = "fire-lit.png";
    Utils::OnChangeIconFire.Invoke(false);
    EXPECT_EQ(rig.fire->image->GetSprite(), "fire.png");
    rig.Down(0, {1150, 100});
    rig.Frames();
    EXPECT_EQ(rig.fire->image->GetSprite(), "fire-lit.png");
    Utils::OnChangeIconFire.Invoke(true);
    rig.Up(0, {1150, 100});
    rig.Frames();
    EXPECT_EQ(rig.fire->image->GetSprite(), "hand.png");
    // A disabled button no longer hears the event.
    rig.fire->SetEnabled(false);
    Utils::OnChangeIconFire.Invoke(false);
    EXPECT_EQ(rig.fire->image->GetSprite(), "hand.png");
}

TEST(TouchControls, TheInteractButtonHoldsInteractAndShowInteractShowsIt) {
    TouchRig rig;
    Utils::ShowInteract.Invoke(true);
    ASSERT_TRUE(rig.interactButton->IsActiveSelf());
    auto* button = rig.interactButton->GetComponent<InteractButton>();
    // The rig leaves onInteract unconnected, so the test ties the button to the input itself. The
    // player's Interact value then follows the finger: true while it is down, false after it
    // lifts.
    button->onInteract.AddListener({rig.input, &Varkon::PlayerInput_PC::Interact});
    rig.Down(0, {1150, 450});
    rig.Frames();
    EXPECT_TRUE(rig.player->Interact.Get());
    rig.Up(0, {1150, 450});
    rig.Frames();
    EXPECT_FALSE(rig.player->Interact.Get());
    Utils::ShowInteract.Invoke(false);
    EXPECT_FALSE(rig.interactButton->IsActiveSelf());
}

// The counter is a second listener on the same event. A count of 1 shows that it survived the
// input being disabled, and the button staying hidden shows that the input's own listener is gone.
TEST(TouchControls, DisablingTheInputRemovesOnlyItsOwnShowInteractListener) {
    TouchRig rig;
    int heard = 0;
    struct Count {
        int* n;
        void operator()(bool) const { ++*n; }
    };
    Utils::ShowInteract.AddListener(Count{&heard});
    rig.input->SetEnabled(false);
    Utils::ShowInteract.Invoke(true);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(rig.interactButton->IsActiveSelf());
    // Enabled again, it listens again.
    rig.input->SetEnabled(true);
    Utils::ShowInteract.Invoke(true);
    EXPECT_TRUE(rig.interactButton->IsActiveSelf());
    // ShowInteract outlives this test and the listener points at the local counter, so it has to
    // go before the function returns.
    Utils::ShowInteract.RemoveListener(Count{&heard});
}

// The shipped player (prefabs/Player.json) standing on a floor on a 1280x720 screen, with its own
// touch panel, event system, movement and the shipped virtual buttons. Screen places are read from
// the panel's rectangles, so the cases follow the layout.
struct ShippedPlayer {
    engine::LogCapture log;
    engine::testing::World world;
    GameObject* root = nullptr;
    Varkon::Player* player = nullptr;
    Varkon::PlayerInput_PC* input = nullptr;

    ShippedPlayer() {
        Input::Reset();
        engine::Screen::SetSize(1280, 720);
        engine::RegisterPhysicsTypes();
        engine::RegisterRenderTypes();
        engine::RegisterInputTypes();
        engine::RegisterAudioTypes();
        engine::RegisterCanvasTypes();
        Varkon::RegisterWorldTypes();
        Varkon::RegisterFrameworkTypes();
        Varkon::Items::RegisterItemTypes();
        Varkon::RegisterPlayerTypes();
        Varkon::UserInterface::RegisterUITypes();
        Varkon::Equipment::RegisterEquipmentTypes();
        RegisterGameTypes();
        engine::Content::Initialize(RANGE_CONTENT_DIR);
        Input::SetSettings(engine::Content::LoadAsset<engine::InputSettings>("settings/InputSettings.json"));
        GameObject* floor = world.CreateObject("Floor");
        floor->GetTransform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
        if (const GameObject* prefab = engine::Content::LoadPrefab("prefabs/Player.json")) root = engine::Instantiate(prefab);
        if (!root) return;
        player = root->GetComponent<Varkon::Player>();
        input = root->GetComponent<Varkon::PlayerInput_PC>();
        world.StepSeconds(1.0f);  // settled on the floor, past the landing's jump pause
    }
    ~ShippedPlayer() {
        Input::Reset();
        engine::Content::Shutdown();
        engine::Screen::Reset();
    }

    GameObject* Object(const char* path) const {
        engine::Transform* t = root->GetTransform()->Find(path);
        return t ? t->GetGameObject() : nullptr;
    }
    // An element's centre and half height on screen, as laid out now.
    Vec2 Centre(const char* path) const {
        engine::Canvas::LayoutAll();
        Vec2 c[4];
        Object(path)->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        return (c[0] + c[2]) * 0.5f;
    }
    float Radius(const char* path) const {
        Vec2 c[4];
        Object(path)->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        return (c[1].y - c[0].y) * 0.5f;
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Input::BeginFrame(world.FrameTime());
            world.Step();
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s / world.FrameTime() + 0.5f)); }
    void Tap(const char* button) {
        const Vec2 at = Centre(button);
        TouchRig::Down(3, at);
        Frames(3);
        TouchRig::Up(3, at);
        Frames();
    }
};

constexpr const char* kBase = "TouchPanel/SafeArea/Joystick/Base";

TEST(ShippedTouchPanel, TheStickAppearsUnderTheThumbInItsZoneAndGoesBackOnLift) {
    ShippedPlayer rig;
    ASSERT_TRUE(rig.player && rig.input);
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Error), 0u);
    const Vec2 rest = rig.Centre(kBase);
    const float radius = rig.Radius(kBase);

    // Between the zone (the left third) and the look area: the stick stays where it rests.
    TouchRig::Down(0, {540, 360});
    rig.Frames();
    EXPECT_FALSE(rig.input->variableJoystick->IsHeld());
    EXPECT_NEAR(rig.Centre(kBase).x, rest.x, 1e-3f);
    TouchRig::Up(0, {540, 360});
    rig.Frames();

    const Vec2 thumb{300, 400};
    TouchRig::Down(0, thumb);
    rig.Frames();
    const Vec2 shown = rig.Centre(kBase);
    EXPECT_NEAR(shown.x, thumb.x, 1e-2f);
    EXPECT_NEAR(shown.y, thumb.y, 1e-2f);
    EXPECT_EQ(rig.player->MoveInput.Get(), Vec2::Zero());
    TouchRig::Move(0, thumb + Vec2{0, radius});
    rig.Frames();
    EXPECT_NEAR(rig.player->MoveInput.Get().y, 1.0f, 1e-4f);

    TouchRig::Up(0, thumb + Vec2{0, radius});
    rig.Frames();
    EXPECT_EQ(rig.player->MoveInput.Get(), Vec2::Zero());
    EXPECT_NEAR(rig.Centre(kBase).x, rest.x, 1e-3f);
    EXPECT_NEAR(rig.Centre(kBase).y, rest.y, 1e-3f);
}

TEST(ShippedTouchPanel, PushingTheStickForwardsPastItsRimRunsUntilTheThumbEasesBack) {
    ShippedPlayer rig;
    ASSERT_TRUE(rig.player && rig.input);
    GameObject* cue = rig.input->sprintCue.Get();
    ASSERT_NE(cue, nullptr);
    const Vec2 thumb{250, 250};
    TouchRig::Down(0, thumb);
    rig.Frames();
    const float radius = rig.Radius(kBase);
    // Push (in radii from the stick's centre) and whether the player runs after it; each step
    // follows the last, so the stop threshold below the start one is seen too.
    struct Step {
        Vec2 push;
        bool runs;
    };
    const Step steps[] = {
        {{0.0f, 1.2f}, false},   // just past the rim: full walk, no run
        {{0.0f, 1.7f}, true},    // well past it
        {{0.2f, 1.35f}, true},   // eased back a little: still running
        {{0.0f, 0.9f}, false},   // back inside the rim
        {{1.7f, 0.3f}, false},   // past the rim sideways
        {{-0.5f, 1.6f}, true},   // forwards and a little to the side
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.push.ToString());
        TouchRig::Move(0, thumb + step.push * radius);
        rig.Frames(2);
        EXPECT_EQ(rig.player->Run.Active(), step.runs);
        EXPECT_EQ(cue->IsActiveSelf(), step.runs);
    }
    TouchRig::Up(0, thumb);
    rig.Frames();
    EXPECT_FALSE(rig.player->Run.Active());

    // Run held on the keyboard: the end of a push leaves it running.
    Input::Inject(InputEvent::Key(engine::KeyCode::LeftShift, true));
    TouchRig::Down(0, thumb);
    rig.Frames();
    TouchRig::Move(0, thumb + Vec2{0, 1.7f} * radius);
    rig.Frames(2);
    TouchRig::Move(0, thumb + Vec2{0, 0.8f} * radius);
    rig.Frames(2);
    EXPECT_TRUE(rig.player->Run.Active());
    Input::Inject(InputEvent::Key(engine::KeyCode::LeftShift, false));
    rig.Frames(2);
    EXPECT_FALSE(rig.player->Run.Active());
}

TEST(ShippedTouchPanel, ACrouchTapTogglesCrouchAndAHoldGoesProne) {
    ShippedPlayer rig;
    ASSERT_TRUE(rig.player && rig.input);
    const char* crouch = "TouchPanel/SafeArea/Crouch";
    auto* button = rig.Object(crouch)->GetComponent<TouchButton>();
    auto* base = rig.Object(crouch)->GetComponent<engine::Image>();
    ASSERT_TRUE(button && base);

    rig.Tap(crouch);
    EXPECT_TRUE(rig.player->Crouch.Active());
    rig.Seconds(1.0f);
    rig.Tap(crouch);
    EXPECT_FALSE(rig.player->Crouch.Active());
    rig.Seconds(1.0f);

    // Held: the pressed look, and prone once the hold time has passed, before the lift.
    const Vec2 at = rig.Centre(crouch);
    TouchRig::Down(3, at);
    rig.Frames();
    EXPECT_EQ(base->GetSprite(), button->m_PressedSprite);
    rig.Seconds(button->m_HoldTime + 0.1f);
    EXPECT_TRUE(rig.player->Prone.Active());
    TouchRig::Up(3, at);
    rig.Frames();
    EXPECT_EQ(base->GetSprite(), button->m_Sprite);
    EXPECT_TRUE(rig.player->Prone.Active());
    EXPECT_FALSE(rig.player->Crouch.Active());

    // A tap while prone rises to a crouch, as the keyboard's crouch key does.
    rig.Seconds(1.0f);
    rig.Tap(crouch);
    EXPECT_FALSE(rig.player->Prone.Active());
    EXPECT_TRUE(rig.player->Crouch.Active());
}

TEST(ShippedTouchPanel, TheJumpButtonJumpsAndTheAimButtonRaisesTheScope) {
    ShippedPlayer rig;
    ASSERT_TRUE(rig.player && rig.input);
    const float ground = rig.root->GetTransform()->GetPosition().y;
    rig.Tap("TouchPanel/SafeArea/Jump");
    EXPECT_TRUE(rig.player->Jump.Active());
    EXPECT_GT(rig.root->GetTransform()->GetPosition().y, ground + 0.05f);

    rig.Tap("TouchPanel/SafeArea/Aim");
    EXPECT_TRUE(rig.input->IsAimToggled());
    EXPECT_TRUE(rig.input->btnShoot->IsActiveSelf());
}

// GUNS takes the catalogue's entries in turn into the holster and the hands; MODE switches the
// fire mode; NEXT steps from the weapon in the hands to the holster's next one, wrapping, whichever
// way the last one came.
TEST(ShippedTouchPanel, GunsTakesTheNextCatalogueWeaponModeSwitchesItsFireAndNextStepsThroughTheHolster) {
    ShippedPlayer rig;
    ASSERT_TRUE(rig.player && rig.input);
    const auto held = [&rig]() -> std::string {
        const auto& item = rig.player->EquippedItem.Get();
        return item ? item->Name() : "";
    };
    ASSERT_EQ(held(), "Pistol") << "the start-up holster's pistol is in the hands";
    rig.Tap("TouchPanel/SafeArea/Catalogue");
    rig.Seconds(1.5f);
    EXPECT_EQ(held(), "Assault Rifle");
    // MODE switches the rifle between its fully and semi-automatic fire, stored with the item.
    const auto fireMode = [&rig] { return rig.player->EquippedItem.Get()->GetProperty("Fire Mode")->Integer(); };
    EXPECT_EQ(fireMode(), 8);
    rig.Tap("TouchPanel/SafeArea/FireMode");
    EXPECT_EQ(fireMode(), 2);
    rig.Seconds(0.4f);
    rig.Tap("TouchPanel/SafeArea/FireMode");
    EXPECT_EQ(fireMode(), 8);
    rig.Tap("TouchPanel/SafeArea/Catalogue");
    rig.Seconds(1.5f);
    EXPECT_EQ(held(), "Shotgun");
    for (const char* next : {"Pistol", "Assault Rifle", "Shotgun", "Pistol"}) {
        rig.Tap("TouchPanel/SafeArea/NextWeapon");
        rig.Seconds(1.5f);
        EXPECT_EQ(held(), next);
    }
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
