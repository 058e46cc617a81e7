#pragma once

#include <string>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Asset.h"
#include "engine/core/Vec2.h"

// One thing the bot may choose to do next: how likely (a weight among the others) and for how
// long, in game seconds.
struct PlayBotActionTuning {
    static void Reflect(engine::Fields<PlayBotActionTuning>& f);

    std::string m_Action;  // a PlayBot::Action name: "Walk", "Run", "FireHeld", ...
    float m_Weight = 1.0f;
    float m_MinSeconds = 0.5f;
    float m_MaxSeconds = 2.0f;
};

// The bot's tuning: what it does how often, how fast it turns, when it thinks itself stuck, and
// where on screen its fingers go. Screen places are fractions of the screen from the bottom-left
// corner. A plain value, so the bot keeps its own copy and tests vary it.
struct PlayBotTuning {
    std::vector<PlayBotActionTuning> m_Actions;

    // Turning and looking.
    float m_TurnDegreesPerSecond = 180.0f;
    float m_WanderDegrees = 60.0f;       // the largest change of heading a walk picks
    float m_LookAroundDegrees = 90.0f;   // the fastest a look around sweeps, degrees per second
    float m_PitchLimitDegrees = 30.0f;
    float m_EyeHeight = 1.6f;
    float m_AimToleranceDegrees = 4.0f;  // fires at a target only once it is this near the middle
    float m_TargetRange = 60.0f;
    float m_SingleShotSeconds = 0.4f;    // between single shots
    float m_TargetRefreshSeconds = 2.0f;

    // Getting unstuck: asked to walk for this long but moved less than this, or a wall this near
    // ahead, and it turns away by at least the given angle.
    float m_StuckSeconds = 1.5f;
    float m_StuckDistance = 0.5f;
    float m_WallProbeDistance = 1.2f;
    float m_TurnAwayDegrees = 120.0f;

    // Controls: the chance, when an action ends, to change between keys and mouse, the touch
    // panel and the pad.
    float m_ControlSwitchChance = 0.1f;
    float m_MouseCountsPerDegree = 10.0f;      // the captured mouse's counts for one degree of turn
    float m_TouchPixelsPerDegree = 4.0f;       // a look drag's pixels for one degree
    float m_StickDegreesPerSecond = 180.0f;    // the turn rate a fully pushed look stick gives
    float m_TouchLookReach = 0.2f;             // a look drag lifts after this share of the width
    engine::Vec2 m_TouchStickAt{0.15f, 0.3f};  // where the thumb lands to steer
    float m_TouchStickRadius = 0.06f;          // of the screen height: the stick's full push
    engine::Vec2 m_TouchLookAt{0.62f, 0.62f};  // where a look drag starts
    engine::Vec2 m_MouseCaptureAt{0.62f, 0.62f};  // where a click captures the mouse
    // The touch panel's buttons, by object name under the player.
    std::string m_FireButton = "Fire";
    std::string m_JumpButton = "Jump";
    std::string m_CrouchButton = "Crouch";
    std::string m_AimButton = "Aim";
    std::string m_ReloadButton = "Reload";
    std::string m_HolsterButton = "NextWeapon";
    std::string m_CatalogueButton = "Catalogue";
};

// The bot's tuning as designer data: content/bot/PlayBot.json.
class PlayBotSettings : public engine::Asset, public PlayBotTuning {
public:
    static constexpr const char* Path = "bot/PlayBot.json";
    static void Reflect(engine::Fields<PlayBotSettings>& f);

    explicit PlayBotSettings(std::string name = {}) : engine::Asset(std::move(name)) {}
};
