#pragma once

#include "engine/core/Gradient.h"
#include "engine/core/Ref.h"
#include "framework/events/Value.h"

namespace engine {
class Image;
class Object;
template <class C>
class Fields;
}  // namespace engine

namespace Varkon::UserInterface {

// One bar of the vitals display: a filled image that follows a player value of 0 ... 100 and is
// coloured by a gradient, an optional trail behind it that marks a recent large loss and then
// shrinks, and a background that can pulse while the value is not full. A plain object its owner
// keeps and updates each frame.
class PlayerStatHUD {
public:
    static void Reflect(engine::Fields<PlayerStatHUD>& f);

    // Attaches to `eventValue`, follows its changes and shows its current value. Without a bar:
    // one warning line and false. The listener is tied to `owner` (the behaviour that keeps this
    // object), so it goes quiet when the owner is destroyed. A second call moves to the new value.
    bool TryInitialize(Value<float>& eventValue, const engine::Object* owner = nullptr);
    // Stops following the attached value (which must still exist).
    void Detach();
    // Drops the attached value without touching it (its owner is gone).
    void ForgetValue() { m_AttachedStatValue = nullptr; }
    bool IsAttached() const { return m_AttachedStatValue != nullptr; }
    // Once per frame: the background pulse and the trail, only while the value is below 100.
    void UpdateHUD();

    bool FastChangeBarActive() const { return m_FastChangeBarActive; }
    float PulsePosition() const { return m_CurrentAnimStatus; }

    // Set-up from code (content sets the fields).
    void SetStatBar(engine::Image* bar);
    void SetStatBarBG(engine::Image* background);
    void SetFastChangeBar(engine::Image* trail);
    void SetStatColorOverTime(engine::Gradient gradient) { m_StatColorOverTime = std::move(gradient); }
    void SetStatBGColorOverTime(engine::Gradient gradient) { m_StatBGColorOverTime = std::move(gradient); }
    void SetFastChangeBarEnabled(bool enabled) { m_FastChangeBarEnabled = enabled; }
    void SetAnimateStatBarBG(bool animate) { m_AnimateStatBarBG = animate; }
    void SetFastChangeThreshold(float points) { m_FastChangeThreshold = points; }

private:
    void OnValueChange(const float& value);
    void AnimateBackground();
    void ShrinkFastChangeBar();

    engine::Ref<engine::Image> m_StatBar;
    engine::Ref<engine::Image> m_StatBarBG;
    engine::Gradient m_StatColorOverTime;
    bool m_FastChangeBarEnabled = false;
    float m_FastChangeThreshold = 15.0f;
    float m_FastChangeBarStay = 1.0f;
    float m_FastChangeBarSpeed = 0.1f;
    engine::Ref<engine::Image> m_FastChangeBar;
    bool m_AnimateStatBarBG = false;
    float m_StatBGAnimSpeed = 0.1f;
    engine::Gradient m_StatBGColorOverTime;

    Value<float>* m_AttachedStatValue = nullptr;
    Value<float>::Listener m_Listener;
    float m_CurrentAnimStatus = 0.0f;
    float m_NextTimeRestoreFastChangeBar = 0.0f;
    bool m_FastChangeBarActive = false;
};

}  // namespace Varkon::UserInterface
