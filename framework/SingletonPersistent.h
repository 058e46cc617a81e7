#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

// A manager kept across scene loads; the first one wins and later copies destroy themselves when
// created. Lives in the global namespace, beside the game's own managers.
template <class T>
class SingletonPersistent : public engine::Behaviour {
public:
    static T* Instance() { return m_Instance.Get(); }
    static bool IsInstanceExisted() { return m_Instance.IsAlive(); }

protected:
    // Derived managers that override this run the base step first.
    void OnCreate() override {
        T* self = static_cast<T*>(this);
        if (!m_Instance.IsAlive()) {
            m_Instance = self;
        } else if (m_Instance.Get() != self) {
            // The newcomer is the duplicate: it gets no further hooks.
            engine::Object::Destroy(GetGameObject());
        }
        if (GetTransform()->GetParent() == nullptr) engine::SceneManager::DontDestroyOnLoad(GetGameObject());
    }

private:
    static inline engine::Ref<T> m_Instance;
};
