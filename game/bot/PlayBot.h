#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "game/bot/BotControls.h"
#include "game/bot/PlayBotSettings.h"

namespace engine {
class Transform;
}
namespace Varkon {
class Player;
}

// An input source that plays the game at random but plausibly: it walks, runs, crouches, goes
// prone, jumps, looks around, switches weapons, fires single shots and held bursts, reloads,
// aims and stands still now and then, changing between keys and mouse, the touch panel and the
// pad. It acts only through the input path (BotControls queues raw events before each frame),
// so the run it makes is one a player could make and a recording of it replays without it. It
// reads the world only to decide: the player's place and view, targets and props to turn to
// (target stands and bodies), a ray ahead for walls, and whether it moved while asking to.
// Its choices come from its own random stream, seeded by the caller, so a seed plays one run.
class PlayBot {
public:
    enum class Action : uint8_t {
        Idle, Walk, Run, Crouch, Prone, Jump, LookAround, FireSingle, FireHeld, Aim, Reload, SwitchWeapon, Count
    };
    static constexpr int kActionCount = static_cast<int>(Action::Count);
    // "Walk" -> Action::Walk; false for a name that is none.
    static bool ActionFromName(std::string_view name, Action& out);
    static std::string_view ActionName(Action action);

    // Keeps a copy of the tuning. Logs one line for each entry that names no action (it is
    // skipped).
    PlayBot(const PlayBotTuning& settings, uint32_t seed);
    PlayBot(const PlayBot&) = delete;  // its controls hold its tuning
    PlayBot& operator=(const PlayBot&) = delete;

    // Decides this frame and queues its input events; call before the frame runs.
    void Step(float deltaSeconds);

    Action CurrentAction() const { return m_Action; }
    BotControlMode ControlMode() const { return m_Controls.Mode(); }
    // Plays with `mode` from the next step until it next chooses to change.
    void SetControlMode(BotControlMode mode) { m_Controls.SetMode(mode); }
    const BotControls::Counts& Injected() const { return m_Controls.Injected(); }
    // How often it found itself stuck or facing a wall and turned away.
    int TurnAways() const { return m_TurnAways; }

private:
    struct Pose {
        engine::Vec3 position;
        float yaw = 0.0f;    // degrees, clockwise seen from above
        float pitch = 0.0f;  // degrees, up positive
    };

    Varkon::Player* FindPlayer();
    Pose ReadPose(const Varkon::Player& player) const;
    void RefreshTargets();
    bool PickTarget(const Pose& pose);
    bool CanSee(const Pose& pose, const engine::Transform& target) const;
    void CheckStuck(const Pose& pose, float deltaSeconds);
    bool WallAhead(const Pose& pose) const;
    void TurnAway(const Pose& pose);

    void NextAction(const Pose& pose);
    Action DrawAction();
    void BeginAction(const Pose& pose);
    void MaybeSwitchControls();
    BotIntent Act(const Pose& pose, float deltaSeconds);
    bool Moves() const;
    void Steer(const Pose& pose, BotIntent& intent, float deltaSeconds) const;
    void Shoot(const Pose& pose, BotIntent& intent, float deltaSeconds);
    engine::Vec3 Eye(const Pose& pose) const;

    PlayBotTuning m_Settings;  // its own copy: the bot outlives no asset
    engine::RandomStream m_Random;
    BotControls m_Controls;
    // Weight and seconds of each action, by Action (0 weight: never chosen).
    struct Tuning {
        float weight = 0.0f;
        float minSeconds = 0.5f;
        float maxSeconds = 2.0f;
    };
    Tuning m_Tuning[kActionCount];
    float m_TotalWeight = 0.0f;

    engine::Ref<Varkon::Player> m_Player;
    Action m_Action = Action::Idle;
    float m_ActionLeft = 0.0f;
    float m_ActionTime = 0.0f;
    bool m_ActionStarted = false;
    BotIntent::Press m_StartPress = BotIntent::Press::None;
    int m_StartSlot = 1;
    engine::Vec2 m_Move;  // of a moving action: forward and a little sideways
    float m_Heading = 0.0f;
    float m_Pitch = 0.0f;
    float m_LookPhase = 0.0f;
    float m_ShotCooldown = 0.0f;
    bool m_TriggerDown = false;

    engine::Ref<engine::Transform> m_Target;
    std::vector<engine::Ref<engine::Transform>> m_Targets;
    float m_TargetsAge = 1e9f;

    engine::Vec3 m_StuckFrom;
    float m_StuckTime = 0.0f;
    float m_TurnAwayCooldown = 0.0f;
    int m_TurnAways = 0;
};
