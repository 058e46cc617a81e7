/*
 * Turns a bot's intent for one frame into injected input events, as keys and mouse, as touches or
 * as a gamepad. Apply first lifts the fingers of earlier taps, then hands the intent to the
 * routine for the current mode; events go out through Send, which counts them by device. The
 * members remember what is held down, so held controls send events on a change and ReleaseAll
 * knows what to let go. SetMode calls ReleaseAll before it changes devices.
 */
#include "game/bot/BotControls.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "framework/actors/Player.h"
#include "game/bot/PlayBotSettings.h"

using engine::GamepadAxis;
using engine::InputEvent;
using engine::KeyCode;
using engine::Vec2;

namespace {

constexpr float kMoveThreshold = 0.3f;  // of the stick's push: below it no key is held
// Compared with the forward push: the pad runs only above 0.9, where the keys and the touch stick
// ask for more than 0.3.
constexpr float kPadRunPush = 0.9f;

// Depth first: a child's whole subtree is searched before its next sibling, so of several objects
// with the same name the first in that order wins. The root's own name is not compared.
engine::Transform* FindDescendant(engine::Transform* root, std::string_view name) {
    if (!root) return nullptr;
    for (engine::Transform* child : root->GetChildren()) {
        if (child->GetGameObject()->GetName() == name) return child;
        if (engine::Transform* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

// The middle of the player's touch button `name` on screen; false when there is none or it is
// hidden.
bool ButtonCentre(std::string_view name, Vec2& centre) {
    Varkon::Player* player = engine::FindFirstObjectByType<Varkon::Player>();
    engine::Transform* button = player ? FindDescendant(player->GetTransform(), name) : nullptr;
    if (!button || !button->GetGameObject()->IsActiveInHierarchy()) return false;
    const auto* rect = button->GetGameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    Vec2 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonally opposite, so half their sum is the middle: (100, 200) and
    // (180, 260) give (140, 230).
    centre = (corners[0] + corners[2]) * 0.5f;
    return true;
}

// Slots count from 1 and are clamped to 1..6: slot 3 gives Alpha1 + 3 - 1, which is Alpha3, and
// slot 0 gives Alpha1. This relies on the digit key codes being consecutive.
KeyCode HolsterKey(int slot) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + std::clamp(slot, 1, 6) - 1);
}

}  // namespace

// The single way out to the engine's input, which keeps the counts in step with what was injected.
// An event type without its own case is counted as mouse.
void BotControls::Send(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::Key: ++m_Counts.keys; break;
        case InputEvent::Type::TouchDown:
        case InputEvent::Type::TouchMove:
        case InputEvent::Type::TouchUp:
        case InputEvent::Type::TouchCancel: ++m_Counts.touches; break;
        case InputEvent::Type::GamepadButton:
        case InputEvent::Type::GamepadAxis:
        case InputEvent::Type::GamepadReset:
        case InputEvent::Type::GamepadConnection: ++m_Counts.pad; break;
        default: ++m_Counts.mouse; break;
    }
    engine::Input::Inject(event);
}

// Pad buttons share the KeyCode type with keyboard keys, so the code itself picks the kind of
// event, and Tap works for both.
void BotControls::SetKey(KeyCode key, bool down) {
    Send(engine::IsGamepadKey(key) ? InputEvent::GamepadButton(key, down) : InputEvent::Key(key, down));
}

// Down and up in one frame: the press is seen this frame, the release the next.
void BotControls::Tap(KeyCode key) {
    SetKey(key, true);
    SetKey(key, false);
}

// Sends on a change alone, so it can be called each frame with the wanted state. kCodes is indexed
// by HeldKey and must keep that enum's order.
void BotControls::HoldKey(HeldKey key, bool down) {
    static constexpr KeyCode kCodes[kHeldKeyCount] = {KeyCode::W, KeyCode::S, KeyCode::A, KeyCode::D,
                                                      KeyCode::LeftShift};
    if (m_Held[key] == down) return;
    m_Held[key] = down;
    SetKey(kCodes[key], down);
}

// Fractions keep the configured places independent of the resolution: (0.25, 0.5) on a 1920 x 1080
// screen is (480, 540).
Vec2 BotControls::ScreenAt(Vec2 fraction) const {
    return {fraction.x * static_cast<float>(engine::Screen::width()),
            fraction.y * static_cast<float>(engine::Screen::height())};
}

void BotControls::SetMode(BotControlMode mode) {
    if (mode == m_Mode) return;
    // Comes before the device changes, so the pad's axes go back to 0 and its run button comes up
    // before the disconnect event is sent.
    ReleaseAll();
    if (m_Mode == BotControlMode::Touch) Tap(KeyCode::M);  // the mouse back to look mode
    if (m_Mode == BotControlMode::Gamepad) Send(InputEvent::GamepadConnection(false));
    if (mode == BotControlMode::Touch) Tap(KeyCode::M);  // the mouse as a finger: it lets go
    if (mode == BotControlMode::Gamepad) {
        if (engine::Input::IsMouseCaptured()) Tap(KeyCode::Escape);  // stick look needs a free mouse
        Send(InputEvent::GamepadConnection(true));
    }
    m_Mode = mode;
}

// Lets go by the remembered state, not by the mode: what is not held sends nothing, so a second
// call in a row adds no releases.
void BotControls::ReleaseAll() {
    for (int k = 0; k < kHeldKeyCount; ++k) HoldKey(static_cast<HeldKey>(k), false);
    if (m_MouseFire) Send(InputEvent::MouseButton(0, false));
    if (m_MouseAim) Send(InputEvent::MouseButton(1, false));
    m_MouseFire = m_MouseAim = false;
    if (m_StickDown) Send(InputEvent::TouchUp(kStickFinger, ScreenAt(m_Settings.m_TouchStickAt)));
    if (m_LookDown) Send(InputEvent::TouchUp(kLookFinger, m_LookAt));
    if (m_FireDown) Send(InputEvent::TouchUp(kFireFinger, m_FireAt));
    m_StickDown = m_LookDown = m_FireDown = false;
    // Lifting first empties the tap list, so the aim tap below has room.
    LiftTaps();
    // Touch aim is switched by taps, so a shown aim is ended by one more tap. That finger stays
    // down until the next Apply or ReleaseAll lifts it.
    if (m_AimShown) TapButton(m_Settings.m_AimButton);
    m_AimShown = false;
    for (int a = 0; a < engine::GamepadAxisCount; ++a) PadAxis(static_cast<GamepadAxis>(a), 0.0f);
    if (m_PadRun) SetKey(KeyCode::GamepadLeftStick, false);
    m_PadRun = false;
}

void BotControls::Apply(const BotIntent& intent, float deltaSeconds) {
    // Done in every mode, not just for touch: leaving touch mode can leave the aim tap's finger
    // down, and this lifts it on the next frame.
    LiftTaps();
    switch (m_Mode) {
        case BotControlMode::KeysAndMouse: ApplyKeysAndMouse(intent); break;
        case BotControlMode::Touch: ApplyTouch(intent); break;
        case BotControlMode::Gamepad: ApplyPad(intent, deltaSeconds); break;
    }
}

// Keys and the mouse -----------------------------------------------------------------------------

void BotControls::ApplyKeysAndMouse(const BotIntent& intent) {
    EnsureCaptured();
    // Opposite keys cannot be held together, and a push within 0.3 of the middle holds neither: a
    // move of (0.2, 0.8) holds forward alone.
    HoldKey(kForward, intent.move.y > kMoveThreshold);
    HoldKey(kBack, intent.move.y < -kMoveThreshold);
    HoldKey(kRight, intent.move.x > kMoveThreshold);
    HoldKey(kLeft, intent.move.x < -kMoveThreshold);
    // Run needs a forward push as well, so the key comes up when the bot stops or backs away, even
    // if the intent still asks to run.
    HoldKey(kRun, intent.run && intent.move.y > kMoveThreshold);
    if (!intent.turnDegrees.IsZero()) Send(InputEvent::MouseDelta(intent.turnDegrees * m_Settings.m_MouseCountsPerDegree));
    // Compared with the last state sent, so a held trigger gives one press and one release,
    // however many frames it lasts.
    if (intent.fire != m_MouseFire) Send(InputEvent::MouseButton(0, intent.fire));
    if (intent.aim != m_MouseAim) Send(InputEvent::MouseButton(1, intent.aim));
    m_MouseFire = intent.fire;
    m_MouseAim = intent.aim;
    PressKey(intent);
}

// A free mouse is captured by a click on the view, as a player does after Escape or M.
void BotControls::EnsureCaptured() {
    // The state is asked for on each call, so the click is repeated on later frames until the
    // engine reports the mouse captured.
    if (engine::Input::IsMouseCaptured()) return;
    Send(InputEvent::MouseMove(ScreenAt(m_Settings.m_MouseCaptureAt)));
    Send(InputEvent::MouseButton(0, true));
    Send(InputEvent::MouseButton(0, false));
}

void BotControls::PressKey(const BotIntent& intent) {
    switch (intent.press) {
        case BotIntent::Press::None: break;
        case BotIntent::Press::Jump: Tap(KeyCode::Space); break;
        case BotIntent::Press::Crouch: Tap(KeyCode::C); break;
        case BotIntent::Press::Prone: Tap(KeyCode::Z); break;
        case BotIntent::Press::Reload: Tap(KeyCode::R); break;
        case BotIntent::Press::NextHolster: Send(InputEvent::MouseWheel({0.0f, -1.0f})); break;
        case BotIntent::Press::HolsterSlot: Tap(HolsterKey(intent.slot)); break;
        case BotIntent::Press::Catalogue: Tap(KeyCode::N); break;
    }
}

// The touch panel ----------------------------------------------------------------------------

void BotControls::ApplyTouch(const BotIntent& intent) {
    // Stick, look and fire have a finger id each, so the bot can move, turn and shoot at the same
    // time.
    TouchStick(intent);
    TouchLook(intent.turnDegrees);
    TouchFire(intent.fire);
    // The button is tapped on both changes, not held: an aim of false, true, true, false over four
    // frames gives two taps.
    if (intent.aim != m_AimShown) {
        TapButton(m_Settings.m_AimButton);
        m_AimShown = intent.aim;
    }
    TouchPress(intent);
}

// The thumb lands on the stick's place and pushes; pushed past the rim, forward, it sprints.
void BotControls::TouchStick(const BotIntent& intent) {
    const Vec2 at = ScreenAt(m_Settings.m_TouchStickAt);
    if (intent.move.IsZero()) {
        if (m_StickDown) Send(InputEvent::TouchUp(kStickFinger, at));
        m_StickDown = false;
        return;
    }
    if (!m_StickDown) {
        // The stick appears where the thumb lands: it pushes from the next frame.
        Send(InputEvent::TouchDown(kStickFinger, at));
        m_StickDown = true;
        return;
    }
    const float radius = m_Settings.m_TouchStickRadius * static_cast<float>(engine::Screen::height());
    // With a radius setting of 0.1 on a screen 1080 high, a full forward push moves the finger 108
    // pixels, and 172.8 when running.
    const float push = intent.run && intent.move.y > kMoveThreshold ? 1.6f : 1.0f;
    Send(InputEvent::TouchMove(kStickFinger, at + intent.move * (radius * push)));
}

// A drag on the look area; it lifts and lands again before it strays onto the buttons.
void BotControls::TouchLook(Vec2 turnDegrees) {
    if (turnDegrees.IsZero()) {
        if (m_LookDown) Send(InputEvent::TouchUp(kLookFinger, m_LookAt));
        m_LookDown = false;
        return;
    }
    // Landing takes a frame of its own: the drag starts with the next call, from the place stored
    // here.
    if (!m_LookDown) {
        m_LookFrom = m_LookAt = ScreenAt(m_Settings.m_TouchLookAt);
        Send(InputEvent::TouchDown(kLookFinger, m_LookAt));
        m_LookDown = true;
        return;
    }
    m_LookAt = m_LookAt + turnDegrees * m_Settings.m_TouchPixelsPerDegree;
    Send(InputEvent::TouchMove(kLookFinger, m_LookAt));
    const float reach = m_Settings.m_TouchLookReach * static_cast<float>(engine::Screen::width());
    // Measured in a straight line from the landing point: a reach of 0.2 on a screen 1920 wide
    // allows 384 pixels. After the lift, the next turn that is not zero lands at the configured
    // place again.
    if ((m_LookAt - m_LookFrom).Magnitude() > reach) {
        Send(InputEvent::TouchUp(kLookFinger, m_LookAt));
        m_LookDown = false;
    }
}

void BotControls::TouchFire(bool fire) {
    if (fire == m_FireDown) return;
    // A missing or hidden button leaves m_FireDown false, so the press is tried again on the next
    // frame. The release needs no lookup: it goes to the place where the finger landed.
    if (fire && !ButtonCentre(m_Settings.m_FireButton, m_FireAt)) return;
    Send(fire ? InputEvent::TouchDown(kFireFinger, m_FireAt) : InputEvent::TouchUp(kFireFinger, m_FireAt));
    m_FireDown = fire;
}

void BotControls::TouchPress(const BotIntent& intent) {
    switch (intent.press) {
        case BotIntent::Press::None:
        case BotIntent::Press::Prone: break;  // the panel's prone is a long hold of crouch
        case BotIntent::Press::Jump: TapButton(m_Settings.m_JumpButton); break;
        case BotIntent::Press::Crouch: TapButton(m_Settings.m_CrouchButton); break;
        case BotIntent::Press::Reload: TapButton(m_Settings.m_ReloadButton); break;
        // Both holster presses tap the same button, and intent.slot is not read here.
        case BotIntent::Press::NextHolster:
        case BotIntent::Press::HolsterSlot: TapButton(m_Settings.m_HolsterButton); break;
        case BotIntent::Press::Catalogue: TapButton(m_Settings.m_CatalogueButton); break;
    }
}

// A finger goes down on the button now and up at the start of the next frame's events.
void BotControls::TapButton(const std::string& name) {
    Vec2 at;
    // With the tap list full or the button not showing, the tap is dropped, not queued.
    if (m_TapCount >= static_cast<int>(m_Taps.size()) || !ButtonCentre(name, at)) return;
    m_Taps[static_cast<size_t>(m_TapCount++)] = {m_NextTapFinger, at};
    Send(InputEvent::TouchDown(m_NextTapFinger, at));
    // Ids move on with each tap and wrap after kFirstTapFinger + 1000, so a new tap does not share
    // an id with one just lifted. The stick, look and fire ids must stay outside that range.
    m_NextTapFinger = m_NextTapFinger >= kFirstTapFinger + 1000 ? kFirstTapFinger : m_NextTapFinger + 1;
}

void BotControls::LiftTaps() {
    for (int i = 0; i < m_TapCount; ++i) {
        const PendingTap& tap = m_Taps[static_cast<size_t>(i)];
        // Uses the place stored at the press, so the finger comes up there even if the button has
        // moved or been hidden since.
        Send(InputEvent::TouchUp(tap.finger, tap.at));
    }
    m_TapCount = 0;
}

// The pad ------------------------------------------------------------------------------------

void BotControls::ApplyPad(const BotIntent& intent, float deltaSeconds) {
    PadAxis(GamepadAxis::LeftStickX, intent.move.x);
    PadAxis(GamepadAxis::LeftStickY, intent.move.y);
    const bool run = intent.run && intent.move.y > kPadRunPush;
    // The stick click is held for as long as the run lasts; an event goes out when it starts and
    // when it ends.
    if (run != m_PadRun) SetKey(KeyCode::GamepadLeftStick, run);
    m_PadRun = run;
    // A stick turns at a rate: the push that turns this frame's angle in this frame.
    const float rate = m_Settings.m_StickDegreesPerSecond * std::max(deltaSeconds, 1e-3f);
    // At 180 degrees per second and a frame of 0.02 s, a full push turns 3.6 degrees: a wanted 1.8
    // gives 0.5, and 9 is cut to 1 with the rest not carried over. The 1e-3 floor keeps a zero
    // frame time from dividing by zero.
    PadAxis(GamepadAxis::RightStickX, std::clamp(intent.turnDegrees.x / rate, -1.0f, 1.0f));
    PadAxis(GamepadAxis::RightStickY, std::clamp(intent.turnDegrees.y / rate, -1.0f, 1.0f));
    PadAxis(GamepadAxis::RightTrigger, intent.fire ? 1.0f : 0.0f);
    PadAxis(GamepadAxis::LeftTrigger, intent.aim ? 1.0f : 0.0f);
    PadPress(intent);
}

void BotControls::PadPress(const BotIntent& intent) {
    switch (intent.press) {
        case BotIntent::Press::None:
        case BotIntent::Press::NextHolster:
        case BotIntent::Press::HolsterSlot: break;  // the pad has no holster control
        case BotIntent::Press::Jump: Tap(KeyCode::GamepadA); break;
        case BotIntent::Press::Crouch: Tap(KeyCode::GamepadB); break;
        case BotIntent::Press::Prone: Tap(KeyCode::GamepadDpadDown); break;
        case BotIntent::Press::Reload: Tap(KeyCode::GamepadX); break;
        case BotIntent::Press::Catalogue: Tap(KeyCode::GamepadDpadUp); break;
    }
}

// The exact comparison is against the last value sent, so a steady stick sends nothing, and
// ReleaseAll can set each axis to 0 with events for the deflected ones alone.
void BotControls::PadAxis(GamepadAxis axis, float value) {
    float& held = m_PadAxes[static_cast<size_t>(axis)];
    if (held == value) return;
    held = value;
    Send(InputEvent::GamepadAxisValue(axis, value));
}
