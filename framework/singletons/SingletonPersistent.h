#pragma once

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

// A manager kept across scene loads; the first one wins and later copies destroy themselves when
// created; one per engine::Context. Lives in the global namespace, beside the game's own managers.
template <class T>
class SingletonPersistent : public engine::Behaviour {
public:
    static T* Instance() { return Slot().Get(); }
    static bool IsInstanceExisted() { return Slot().IsAlive(); }

protected:
    // Derived managers that override this run the base step first.
    void OnCreate() override {
        T* self = static_cast<T*>(this);
        engine::Ref<T>& instance = Slot();
        if (!instance.IsAlive()) {
            instance = self;
        } else if (instance.Get() != self) {
            // The newcomer is the duplicate: it gets no further hooks.
            engine::Object::Destroy(GetGameObject());
        }
        if (GetTransform()->GetParent() == nullptr) engine::SceneManager::DontDestroyOnLoad(GetGameObject());
    }

private:
    struct Kept {
        engine::Ref<T> instance;
    };
    static engine::Ref<T>& Slot() { return engine::Context::Current().Get<Kept>().instance; }
};
