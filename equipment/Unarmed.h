#pragma once

#include "engine/content/ReflectionFwd.h"
#include "equipment/MeleeWeapon.h"

namespace Varkon::Equipment {

class UnarmedInfo;

// Bare hands: what the host attaches when no item is held. The arms are down until a tap raises
// them; later taps punch, and the arms go down again a while after the last tap. It also drives
// the arms' running, jumping and falling animations.
class Unarmed : public MeleeWeapon {
public:
    static void Reflect(engine::Fields<Unarmed>& f);

    static constexpr int HideHash = engine::Animator::StringToHash("Hide");
    static constexpr int AirborneHash = engine::Animator::StringToHash("Airborne");
    static constexpr int RunSpeedHash = engine::Animator::StringToHash("Run Speed");
    static constexpr int ArmsAreVisibleHash = engine::Animator::StringToHash("Arms Are Visible");
    static constexpr int JumpingHash = engine::Animator::StringToHash("Jumping");
    static constexpr int FallingHash = engine::Animator::StringToHash("Falling");
    static constexpr int RunningHash = engine::Animator::StringToHash("Running");

    bool ArmsAreVisible() const { return m_ArmsAreVisible; }

    void Initialize(EquipmentHandler& eHandler) override;
    void Equip(const std::shared_ptr<Items::Item>& item) override;
    void Unequip() override;
    bool TryUseOnce(std::span<const engine::Ray> rays, int useType) override;

    virtual void OnStartFalling(bool isGrounded);
    virtual void OnStartRunning();
    virtual void OnStopRunning();
    virtual void OnStartJumping();

    void ChangeArmsVisibility(bool show);

protected:
    void OnUpdate() override;

private:
    void OnGroundedChanged(const bool& grounded) { OnStartFalling(grounded); }
    void Listen(bool listen);
    bool AlwaysShowArms() const;

    UnarmedInfo* m_U = nullptr;
    float m_NextTimeToHideArms = 1.0f;
    bool m_ArmsAreVisible = false;
    bool m_Listening = false;
};

}  // namespace Varkon::Equipment
