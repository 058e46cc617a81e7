/*
 * Lists the bot's tuning fields by name for the engine's reflection, one function for an action
 * entry and one for the whole asset. A field added to either struct must be added here too, or
 * reflection won't know of it.
 */
#include "game/bot/PlayBotSettings.h"

#include "engine/content/Reflection.h"

// No limits are given here, so the PlayBot constructor is where negative weights and times are
// raised to 0.
void PlayBotActionTuning::Reflect(engine::Fields<PlayBotActionTuning>& f) {
    f.Field("m_Action", &PlayBotActionTuning::m_Action)
        .Field("m_Weight", &PlayBotActionTuning::m_Weight)
        .Field("m_MinSeconds", &PlayBotActionTuning::m_MinSeconds)
        .Field("m_MaxSeconds", &PlayBotActionTuning::m_MaxSeconds);
}

// The fields belong to the base PlayBotTuning, so a pointer taken through S has the type of a
// pointer to a member of that base, and Field has to accept it for PlayBotSettings.
void PlayBotSettings::Reflect(engine::Fields<PlayBotSettings>& f) {
    using S = PlayBotSettings;
    // A list of PlayBotActionTuning, whose own Reflect describes each entry.
    f.Field("m_Actions", &S::m_Actions)
        .Field("m_TurnDegreesPerSecond", &S::m_TurnDegreesPerSecond)
        .Field("m_WanderDegrees", &S::m_WanderDegrees)
        .Field("m_LookAroundDegrees", &S::m_LookAroundDegrees)
        .Field("m_PitchLimitDegrees", &S::m_PitchLimitDegrees)
        .Field("m_EyeHeight", &S::m_EyeHeight)
        .Field("m_AimToleranceDegrees", &S::m_AimToleranceDegrees)
        .Field("m_TargetRange", &S::m_TargetRange)
        .Field("m_SingleShotSeconds", &S::m_SingleShotSeconds)
        .Field("m_TargetRefreshSeconds", &S::m_TargetRefreshSeconds)
        .Field("m_StuckSeconds", &S::m_StuckSeconds)
        .Field("m_StuckDistance", &S::m_StuckDistance)
        .Field("m_WallProbeDistance", &S::m_WallProbeDistance)
        .Field("m_TurnAwayDegrees", &S::m_TurnAwayDegrees)
        .Field("m_ControlSwitchChance", &S::m_ControlSwitchChance)
        .Field("m_MouseCountsPerDegree", &S::m_MouseCountsPerDegree)
        .Field("m_TouchPixelsPerDegree", &S::m_TouchPixelsPerDegree)
        .Field("m_StickDegreesPerSecond", &S::m_StickDegreesPerSecond)
        .Field("m_TouchLookReach", &S::m_TouchLookReach)
        .Field("m_TouchStickAt", &S::m_TouchStickAt)
        .Field("m_TouchStickRadius", &S::m_TouchStickRadius)
        .Field("m_TouchLookAt", &S::m_TouchLookAt)
        .Field("m_MouseCaptureAt", &S::m_MouseCaptureAt)
        .Field("m_FireButton", &S::m_FireButton)
        .Field("m_JumpButton", &S::m_JumpButton)
        .Field("m_CrouchButton", &S::m_CrouchButton)
        .Field("m_AimButton", &S::m_AimButton)
        .Field("m_ReloadButton", &S::m_ReloadButton)
        .Field("m_HolsterButton", &S::m_HolsterButton)
        .Field("m_CatalogueButton", &S::m_CatalogueButton);
}
