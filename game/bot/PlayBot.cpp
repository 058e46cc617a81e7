/*
 * Plays the game by choosing random actions and turning each into a BotIntent that m_Controls
 * makes into input events. A step reads the player's pose, picks a new action when the current one
 * has run its time, checks for walls or lack of movement, and then builds the intent. The parts
 * meet in m_Heading, m_Pitch and m_Move: choosing an action sets them, turning away or aiming at a
 * target overrides them, and Steer closes the gap between them and the real view. Timers count
 * down by the step's deltaSeconds and choices come from m_Random, so the order of draws is part of
 * what a seed reproduces.
 */
#include "game/bot/PlayBot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "framework/actors/Player.h"
#include "game/TargetSwing.h"
#include "game/bot/PlayBotSettings.h"

using engine::Mathf;
using engine::Vec2;
using engine::Vec3;

namespace {

// Indexed by the value of Action, so the order here must be the enum's order. A name too few would
// still compile and leave an empty view at the end.
constexpr std::string_view kActionNames[PlayBot::kActionCount] = {
    "Idle", "Walk", "Run", "Crouch", "Prone", "Jump", "LookAround", "FireSingle", "FireHeld", "Aim", "Reload",
    "SwitchWeapon"};

// How far ahead of the player's middle the wall ray starts: out of its own capsule.
constexpr float kProbeStart = 0.45f;
constexpr float kProbeHeight = 1.0f;
// A moving action turns on the spot while its heading is this far off, then walks.
constexpr float kWalkWithinDegrees = 45.0f;
// Each frame closes this share of the gap to the wanted view, at most the turn rate: the view's
// own smoothing lags, and a full correction each frame would overshoot.
constexpr float kTurnGain = 0.3f;

// Yaw 0 points along +z and 90 along +x, which makes this the inverse of YawTo for level
// directions.
Vec3 Flat(float yawDegrees) {
    const float yaw = yawDegrees * Mathf::Deg2Rad;
    return {std::sin(yaw), 0.0f, std::cos(yaw)};
}

float YawTo(Vec3 direction) { return std::atan2(direction.x, direction.z) * Mathf::Rad2Deg; }

// The height is set against the level length, so (0, 1, 1) gives 45 degrees, and the result stays
// between -90 and 90.
float PitchTo(Vec3 direction) {
    const float flat = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    return std::atan2(direction.y, flat) * Mathf::Rad2Deg;
}

}  // namespace

bool PlayBot::ActionFromName(std::string_view name, Action& out) {
    for (int i = 0; i < kActionCount; ++i) {
        if (kActionNames[i] == name) {
            out = static_cast<Action>(i);
            return true;
        }
    }
    return false;
}

// A value outside the table, such as Action::Count, gives an empty view instead of reading past
// the end.
std::string_view PlayBot::ActionName(Action action) {
    const int i = static_cast<int>(action);
    return i >= 0 && i < kActionCount ? kActionNames[i] : std::string_view{};
}

// The controls keep a reference to the tuning, so they are given the member copy and not the
// caller's object. m_Settings is declared before m_Controls in the class and is therefore built
// first.
PlayBot::PlayBot(const PlayBotTuning& settings, uint32_t seed)
    : m_Settings(settings), m_Random(seed), m_Controls(m_Settings) {
    for (size_t i = 0; i < m_Settings.m_Actions.size(); ++i) {
        const PlayBotActionTuning& entry = m_Settings.m_Actions[i];
        Action action = Action::Idle;
        if (!ActionFromName(entry.m_Action, action)) {
            engine::Log::Error(std::string(PlayBotSettings::Path) + ": m_Actions[" + std::to_string(i) +
                               "].m_Action: no action named '" + entry.m_Action + "'; the entry is skipped.");
            continue;
        }
        // Entries land in a table by action, so a later entry for the same action replaces the
        // earlier one. Actions without an entry keep weight 0 and are never drawn.
        Tuning& tuning = m_Tuning[static_cast<int>(action)];
        tuning.weight = std::max(entry.m_Weight, 0.0f);
        tuning.minSeconds = std::max(entry.m_MinSeconds, 0.0f);
        // A maximum below the minimum is raised to it: 3 and 1 become 3 and 3, so NextAction gets
        // an ordered range.
        tuning.maxSeconds = std::max(entry.m_MaxSeconds, tuning.minSeconds);
    }
    // Summed from the table and not from the entries, so a replaced duplicate doesn't count twice.
    for (const Tuning& tuning : m_Tuning) m_TotalWeight += tuning.weight;
    m_Targets.reserve(64);
}

void PlayBot::Step(float deltaSeconds) {
    // Without a player this neutral intent still goes to the controls, which asks for no movement
    // and no trigger.
    BotIntent intent;
    if (Varkon::Player* player = FindPlayer()) {
        const Pose pose = ReadPose(*player);
        m_TargetsAge += deltaSeconds;
        if (m_TargetsAge >= m_Settings.m_TargetRefreshSeconds) RefreshTargets();
        m_ActionLeft -= deltaSeconds;
        m_ActionTime += deltaSeconds;
        // The order matters from here: a new action sets its heading first, CheckStuck may then
        // replace it, and Act steers by whichever is left. m_ActionLeft starts at 0, so the first
        // step with a player draws an action.
        if (m_ActionLeft <= 0.0f) NextAction(pose);
        CheckStuck(pose, deltaSeconds);
        intent = Act(pose, deltaSeconds);
    }
    m_Controls.Apply(intent, deltaSeconds);
}

// Senses --------------------------------------------------------------------------------------

Varkon::Player* PlayBot::FindPlayer() {
    // The search runs again only while the reference is empty.
    if (!m_Player.Get()) m_Player = engine::FindFirstObjectByType<Varkon::Player>();
    return m_Player.Get();
}

PlayBot::Pose PlayBot::ReadPose(const Varkon::Player& player) const {
    Pose pose;
    pose.position = player.GetTransform()->GetPosition();
    const Vec3 look = player.LookDirection.Get();
    // A zero look direction has no angle, so the body's yaw and a level pitch stand in for it.
    pose.yaw = look.IsZero() ? player.GetTransform()->GetEulerAngles().y : YawTo(look);
    pose.pitch = look.IsZero() ? 0.0f : PitchTo(look);
    return pose;
}

Vec3 PlayBot::Eye(const Pose& pose) const { return pose.position + Vec3::Up() * m_Settings.m_EyeHeight; }

// Target stands and loose bodies (crates, barrels) anywhere but on the player.
void PlayBot::RefreshTargets() {
    m_TargetsAge = 0.0f;
    m_Targets.clear();
    const engine::Transform* self = m_Player.Get() ? m_Player.Get()->GetTransform() : nullptr;
    engine::detail::VisitAllScenes(
        [&](engine::GameObject* go) {
            if (go->IsPendingDestroy() || (self && go->GetTransform()->IsChildOf(self))) return true;
            if (go->GetComponent<TargetSwing>() || go->GetComponent<engine::Rigidbody>()) {
                // The capacity reserved in the constructor serves as the limit, since clear()
                // keeps it. The list never grows past it, and further objects are left out until a
                // later refresh.
                if (m_Targets.size() < m_Targets.capacity()) m_Targets.emplace_back(go->GetTransform());
            }
            return true;
        },
        /*includeInactive=*/false);
}

// A few random tries for a target in range and in sight; false when none is found.
bool PlayBot::PickTarget(const Pose& pose) {
    m_Target = nullptr;
    if (m_Targets.empty()) return false;
    for (int attempt = 0; attempt < 4; ++attempt) {
        // The same index may come up twice, so four tries can fail although a visible target
        // exists. The reference can also have become empty since the last refresh, hence the null
        // check below.
        const auto index = static_cast<size_t>(m_Random.Range(0, static_cast<int>(m_Targets.size())));
        const engine::Transform* target = m_Targets[index].Get();
        if (!target || Vec3::Distance(target->GetPosition(), pose.position) > m_Settings.m_TargetRange) continue;
        if (!CanSee(pose, *target)) continue;
        m_Target = m_Targets[index];
        return true;
    }
    return false;
}

bool PlayBot::CanSee(const Pose& pose, const engine::Transform& target) const {
    engine::RaycastHit hit;
    // A line that hits nothing counts as sight, which also covers a target that has no collider.
    if (!engine::Physics::Linecast(Eye(pose), target.GetPosition(), hit)) return true;
    const engine::Transform* seen = hit.transform.Get();
    // The collider may sit on a child or a parent of the target, so a hit on either side of the
    // hierarchy counts as the target itself.
    return seen && (seen == &target || seen->IsChildOf(&target) || target.IsChildOf(seen));
}

// Asked to walk for a while but hardly moved, or a wall just ahead: turn away from it.
void PlayBot::CheckStuck(const Pose& pose, float deltaSeconds) {
    m_TurnAwayCooldown = std::max(0.0f, m_TurnAwayCooldown - deltaSeconds);
    if (!Moves()) {
        m_StuckTime = 0.0f;
        // Moved along while the bot stands, so that the next walk is measured from where it
        // starts.
        m_StuckFrom = pose.position;
        return;
    }
    // The cooldown keeps a bot that still faces the wall from drawing a new heading every frame
    // before it has turned.
    if (m_TurnAwayCooldown <= 0.0f && WallAhead(pose)) {
        TurnAway(pose);
        return;
    }
    m_StuckTime += deltaSeconds;
    if (m_StuckTime < m_Settings.m_StuckSeconds) return;
    // Judged once per window: with the defaults, less than 0.5 of distance covered in 1.5 seconds
    // means stuck. The window then restarts in either case.
    if (Vec3::Distance(pose.position, m_StuckFrom) < m_Settings.m_StuckDistance) TurnAway(pose);
    m_StuckTime = 0.0f;
    m_StuckFrom = pose.position;
}

bool PlayBot::WallAhead(const Pose& pose) const {
    const Vec3 forward = Flat(pose.yaw);
    // The level forward turned a quarter clockwise: at yaw 0, forward (0, 0, 1) gives right (1, 0,
    // 0). The probe follows the stride and not the view, so a slanted walk looks where it is
    // going.
    const Vec3 right{forward.z, 0.0f, -forward.x};
    Vec3 direction = forward * m_Move.y + right * m_Move.x;
    if (direction.IsZero()) return false;
    direction = direction.Normalized();
    // The ray starts 0.45 out, so the default probe distance of 1.2 reaches 1.65 from the player's
    // middle.
    const Vec3 from = pose.position + Vec3::Up() * kProbeHeight + direction * kProbeStart;
    return engine::Physics::Raycast(from, direction, m_Settings.m_WallProbeDistance);
}

void PlayBot::TurnAway(const Pose& pose) {
    const float side = m_Random.Value() < 0.5f ? -1.0f : 1.0f;
    // With the default 120 degrees the spread is 60, so the new heading lies 120 to 180 degrees to
    // one side. The lower bound of 0 keeps the range valid for a setting above 180.
    const float spread = std::max(0.0f, 180.0f - m_Settings.m_TurnAwayDegrees);
    m_Heading = pose.yaw + side * (m_Settings.m_TurnAwayDegrees + m_Random.Range(0.0f, spread));
    m_Move.x = 0.0f;  // walk straight out
    // The time a half turn takes at full rate, 1 second by default. The floor of 1 avoids a
    // division by zero.
    const float turnSeconds = 180.0f / std::max(m_Settings.m_TurnDegreesPerSecond, 1.0f);
    m_TurnAwayCooldown = turnSeconds;
    m_StuckTime = 0.0f;
    m_StuckFrom = pose.position;
    ++m_TurnAways;
}

// Choosing -------------------------------------------------------------------------------------

void PlayBot::NextAction(const Pose& pose) {
    // Comes before the new action, so the events of a switch are queued ahead of that action's
    // first frame.
    MaybeSwitchControls();
    // Must be set before BeginAction, which looks at m_Action to choose the heading, stride and
    // press.
    m_Action = DrawAction();
    const Tuning& tuning = m_Tuning[static_cast<int>(m_Action)];
    m_ActionLeft = m_Random.Range(tuning.minSeconds, tuning.maxSeconds);
    m_ActionTime = 0.0f;
    BeginAction(pose);
}

PlayBot::Action PlayBot::DrawAction() {
    if (m_TotalWeight <= 0.0f) return Action::Idle;
    // The pick walks down the weights. With weights 2, 0 and 3 and a pick of 3.5, the first takes
    // off 2, the second is skipped, and 1.5 is below 3, so the third wins.
    float pick = m_Random.Range(0.0f, m_TotalWeight);
    for (int i = 0; i < kActionCount; ++i) {
        if (m_Tuning[i].weight <= 0.0f) continue;
        if (pick < m_Tuning[i].weight) return static_cast<Action>(i);
        pick -= m_Tuning[i].weight;
    }
    // Reached when rounding leaves the pick at or past the last weight.
    return Action::Idle;
}

void PlayBot::MaybeSwitchControls() {
    if (m_Random.Value() >= m_Settings.m_ControlSwitchChance) return;
    const int current = static_cast<int>(m_Controls.Mode());
    // The upper bound is exclusive, as the index in PickTarget needs, so the offset is 1 or 2 and
    // the result is never the current mode: from 2, an offset of 1 gives 0.
    m_Controls.SetMode(static_cast<BotControlMode>((current + m_Random.Range(1, 3)) % 3));
}

// What each action starts with: a heading and a stride, a target, a press.
void PlayBot::BeginAction(const Pose& pose) {
    m_StartPress = BotIntent::Press::None;
    // Everything is reset to the present yaw and a level pitch, so nothing of the previous
    // action's heading, stride or target carries over.
    m_Heading = pose.yaw;
    m_Pitch = 0.0f;
    m_Move = Vec2::Zero();
    m_Target = nullptr;
    if (Moves()) {
        m_Heading = pose.yaw + m_Random.Range(-m_Settings.m_WanderDegrees, m_Settings.m_WanderDegrees);
        // About one walk in four also drifts sideways, by up to 0.6 against a forward stride of 1.
        m_Move = {m_Random.Value() < 0.25f ? m_Random.Range(-0.6f, 0.6f) : 0.0f, 1.0f};
    }
    switch (m_Action) {
        case Action::Crouch: m_StartPress = BotIntent::Press::Crouch; break;
        case Action::Prone: m_StartPress = BotIntent::Press::Prone; break;
        case Action::Jump: m_StartPress = BotIntent::Press::Jump; break;
        case Action::Reload: m_StartPress = BotIntent::Press::Reload; break;
        case Action::LookAround: m_LookPhase = m_Random.Range(0.0f, 6.28f); break;
        case Action::SwitchWeapon: {
            const int how = m_Random.Range(0, 3);
            m_StartPress = how == 0 ? BotIntent::Press::NextHolster
                           : how == 1 ? BotIntent::Press::HolsterSlot : BotIntent::Press::Catalogue;
            m_StartSlot = m_Random.Range(1, 4);
            break;
        }
        case Action::FireSingle:
        case Action::FireHeld:
        // The result is not needed: without a target, Shoot fires along the heading set above.
        case Action::Aim: PickTarget(pose); break;
        default: break;
    }
    // Lets Act send the press in exactly one frame of the action.
    m_ActionStarted = false;
}

bool PlayBot::Moves() const {
    return m_Action == Action::Walk || m_Action == Action::Run || m_Action == Action::Crouch || m_Action == Action::Jump;
}

// Acting ---------------------------------------------------------------------------------------

BotIntent PlayBot::Act(const Pose& pose, float deltaSeconds) {
    BotIntent intent;
    if (!m_ActionStarted) {
        intent.press = m_StartPress;
        intent.slot = m_StartSlot;
        m_ActionStarted = true;
    }
    if (m_Action == Action::LookAround) {
        // Set relative to the current yaw each frame, so the sine drives a turning speed and not a
        // fixed place to look at. The random phase makes sweeps start differently.
        m_Heading = pose.yaw + std::sin(m_ActionTime * 1.5f + m_LookPhase) * m_Settings.m_LookAroundDegrees * deltaSeconds;
        m_Pitch = std::sin(m_ActionTime + m_LookPhase) * m_Settings.m_PitchLimitDegrees * 0.5f;
    }
    if (Moves()) {
        const bool facing = std::fabs(Mathf::DeltaAngle(pose.yaw, m_Heading)) < kWalkWithinDegrees;
        // The stride is held back until the heading is within 45 degrees, so a bot turning from a
        // wall doesn't keep walking into it.
        intent.move = facing ? m_Move : Vec2::Zero();
        intent.run = m_Action == Action::Run;
    }
    if (m_Action == Action::FireSingle || m_Action == Action::FireHeld || m_Action == Action::Aim) {
        Shoot(pose, intent, deltaSeconds);
    }
    // Runs last because Shoot may have moved the heading and pitch. Idle leaves the view alone,
    // while the other actions without a target bring it back to level.
    if (m_Action != Action::Idle) Steer(pose, intent, deltaSeconds);
    return intent;
}

void PlayBot::Steer(const Pose& pose, BotIntent& intent, float deltaSeconds) const {
    const float limit = m_Settings.m_TurnDegreesPerSecond * deltaSeconds;
    const float pitch = std::clamp(m_Pitch, -m_Settings.m_PitchLimitDegrees, m_Settings.m_PitchLimitDegrees);
    const float yawGap = Mathf::DeltaAngle(pose.yaw, m_Heading);
    const float pitchGap = pitch - pose.pitch;
    // At 60 frames a second and 180 degrees per second the limit is 3 degrees a frame: a gap of 40
    // asks for 12 and gets 3, a gap of 5 gets 1.5.
    intent.turnDegrees = {std::clamp(yawGap * kTurnGain, -limit, limit), std::clamp(pitchGap * kTurnGain, -limit, limit)};
    // Drops the tiny remainders the proportional step would otherwise keep sending: a gap of 0.1
    // gives 0.03, which becomes 0.
    if (std::fabs(intent.turnDegrees.x) < 0.05f) intent.turnDegrees.x = 0.0f;
    if (std::fabs(intent.turnDegrees.y) < 0.05f) intent.turnDegrees.y = 0.0f;
}

// Turns to the target and pulls the trigger once it is near the middle of the view: single
// shots with a pause between, or held; the aim action raises the scope first.
void PlayBot::Shoot(const Pose& pose, BotIntent& intent, float deltaSeconds) {
    m_ShotCooldown = std::max(0.0f, m_ShotCooldown - deltaSeconds);
    intent.aim = m_Action == Action::Aim;
    const engine::Transform* target = m_Target.Get();
    // Aimed anew each frame, so a swinging target is followed. If it goes away, the last heading
    // stays.
    if (target) {
        const Vec3 to = target->GetPosition() - Eye(pose);
        m_Heading = YawTo(to);
        m_Pitch = PitchTo(to);
    }
    // Compares the view as it is now, before this frame's turn. Pitch gets twice the yaw
    // tolerance, 8 degrees against 4 by default.
    const bool onTarget = std::fabs(Mathf::DeltaAngle(pose.yaw, m_Heading)) < m_Settings.m_AimToleranceDegrees &&
                          std::fabs(m_Pitch - pose.pitch) < m_Settings.m_AimToleranceDegrees * 2.0f;
    if (m_Action == Action::FireHeld) {
        intent.fire = onTarget || !target;
        return;
    }
    // A single shot: the trigger down for one frame, then up until the pause is over.
    if (m_TriggerDown) {
        m_TriggerDown = false;
    } else if ((onTarget || !target) && m_ShotCooldown <= 0.0f) {
        m_TriggerDown = true;
        // Counted from the press, so the setting is the least time from one press to the next,
        // with the release inside it.
        m_ShotCooldown = m_Settings.m_SingleShotSeconds;
    }
    intent.fire = m_TriggerDown;
}
