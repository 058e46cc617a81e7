#pragma once

#include <string>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Renderer;
}  // namespace engine

namespace Varkon::Equipment {

class EquipmentHandler;

// One look of the arms: renderers whose materials are copied onto the arms.
struct FPArmsInfo {
    static void Reflect(engine::Fields<FPArmsInfo>& f);

    std::string Name;
    engine::Ref<engine::Renderer> LeftArm;
    engine::Ref<engine::Renderer> RightArm;
};

// The first-person arms: their animator (the second target of every equipment animator
// parameter) and the field of view their materials render with, which follows the attached item.
class FPArmsHandler : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<FPArmsHandler>& f);

    // None without one.
    engine::Animator* Animator() const;
    void SetAnimator(engine::Animator* animator);
    void SetEquipmentHandler(EquipmentHandler* handler);

    // Moves the caller's index to the next look (wrapping) and puts its materials on the arms.
    void UpdateArms(int& selectedArmsIndex);
    // Sets the attached item's target field of view on both arms' materials.
    void UpdateFOV();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Listen(bool listen);
    static void CopyMaterials(const engine::Renderer* source, engine::Renderer* target);

    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<EquipmentHandler> m_EquipmentHandler;
    std::string m_FovProperty = "_FOV";
    engine::Ref<engine::Renderer> m_LeftArm;
    engine::Ref<engine::Renderer> m_RightArm;
    std::vector<FPArmsInfo> m_FPArms;
    engine::Ref<EquipmentHandler> m_Listened;
};

}  // namespace Varkon::Equipment
