#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"

struct PlayBotTuning;

// What the bot wants this frame, said once for whichever controls it is using.
struct BotIntent {
    enum class Press : uint8_t { None, Jump, Crouch, Prone, Reload, NextHolster, HolsterSlot, Catalogue };

    engine::Vec2 move;         // x right, y forward; length up to 1
    bool run = false;
    engine::Vec2 turnDegrees;  // x: yaw to the right, y: pitch up, this frame
    bool fire = false;         // the trigger held
    bool aim = false;          // the scope up
    Press press = Press::None;
    int slot = 1;              // for HolsterSlot: 1-6
};

// The player's three ways to play the game.
enum class BotControlMode : uint8_t { KeysAndMouse, Touch, Gamepad };

// Turns the bot's intents into raw input events (Input::Inject) for one of the control modes,
// as a player's hands would make them: keys held and let go, the captured mouse's motion and
// buttons, fingers with ids on the touch panel's stick, look area and buttons, the pad's sticks,
// triggers and buttons. A change of mode lets go of everything first and makes what the player
// would do to switch (M for the mouse as a finger, Escape to free the mouse for the pad, a
// click on the view to capture it again). Reads the screen's size, whether the mouse is captured
// and the touch buttons' places; nothing else of the world.
class BotControls {
public:
    // Events queued so far, by device.
    struct Counts {
        int keys = 0;
        int mouse = 0;
        int touches = 0;
        int pad = 0;
    };

    explicit BotControls(const PlayBotTuning& settings) : m_Settings(settings) {}

    BotControlMode Mode() const { return m_Mode; }
    // Queues the events of a switch to `mode`; nothing when it is the mode already.
    void SetMode(BotControlMode mode);
    // Queues the events of a frame of `deltaSeconds` for `intent`.
    void Apply(const BotIntent& intent, float deltaSeconds);
    const Counts& Injected() const { return m_Counts; }

private:
    static constexpr int kStickFinger = 1;
    static constexpr int kLookFinger = 2;
    static constexpr int kFireFinger = 3;
    static constexpr int kFirstTapFinger = 10;

    // Keys the bot holds, by its own numbering (see HeldKeyCode).
    enum HeldKey : uint8_t { kForward, kBack, kLeft, kRight, kRun, kHeldKeyCount };

    void Send(const engine::InputEvent& event);
    void SetKey(engine::KeyCode key, bool down);
    void Tap(engine::KeyCode key);
    void HoldKey(HeldKey key, bool down);
    void ReleaseAll();

    void ApplyKeysAndMouse(const BotIntent& intent);
    void EnsureCaptured();
    void PressKey(const BotIntent& intent);

    void ApplyTouch(const BotIntent& intent);
    void TouchStick(const BotIntent& intent);
    void TouchLook(engine::Vec2 turnDegrees);
    void TouchFire(bool fire);
    void TouchPress(const BotIntent& intent);
    void TapButton(const std::string& name);
    void LiftTaps();

    void ApplyPad(const BotIntent& intent, float deltaSeconds);
    void PadPress(const BotIntent& intent);
    void PadAxis(engine::GamepadAxis axis, float value);

    engine::Vec2 ScreenAt(engine::Vec2 fraction) const;

    const PlayBotTuning& m_Settings;
    BotControlMode m_Mode = BotControlMode::KeysAndMouse;
    Counts m_Counts;
    std::array<bool, kHeldKeyCount> m_Held{};
    bool m_MouseFire = false;
    bool m_MouseAim = false;
    bool m_AimShown = false;  // the touch panel's scope toggle
    bool m_StickDown = false;
    bool m_LookDown = false;
    bool m_FireDown = false;
    bool m_PadRun = false;
    engine::Vec2 m_LookFrom;
    engine::Vec2 m_LookAt;
    engine::Vec2 m_FireAt;
    std::array<float, engine::GamepadAxisCount> m_PadAxes{};
    // Taps go down in one frame and up in the next, each with a finger of its own.
    struct PendingTap {
        int64_t finger = 0;
        engine::Vec2 at;
    };
    std::array<PendingTap, 4> m_Taps{};
    int m_TapCount = 0;
    int64_t m_NextTapFinger = kFirstTapFinger;
};
