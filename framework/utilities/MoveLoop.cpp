/*
 * Hands the motion over to a tween once, at start, after checking both references; nothing here
 * runs per frame.
 */
#include "framework/utilities/MoveLoop.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void MoveLoop::Reflect(engine::Fields<MoveLoop>& f) {
    f.Field("speed", &MoveLoop::speed).Field("EndNode", &MoveLoop::EndNode).Field("bia", &MoveLoop::bia);
}

void MoveLoop::OnStart() {
    engine::GameObject* moved = bia.Get();
    // An unset bia ends the start silently, while a missing end node is logged, since the message
    // needs the moved object's name.
    if (!moved) return;
    const engine::Transform* end = EndNode.Get();
    if (!end) {
        engine::Log::Error(this, "MoveLoop on '{0}': no end node is set, so '{1}' stays where it is.",
                           GetGameObject()->GetName(), moved->GetName());
        return;
    }
    m_Motion = engine::Tween::Move(moved->GetTransform(), end->GetPosition(), speed, engine::TweenLoop::PingPong);
}
