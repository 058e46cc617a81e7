#pragma once

#include "engine/core/Component.h"

namespace Varkon {

// Keeps its scene object alive across scene loads (root objects only).
class DontDestroyOnLoad : public engine::Behaviour {
protected:
    void OnCreate() override;
};

}  // namespace Varkon
