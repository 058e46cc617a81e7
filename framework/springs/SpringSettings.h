#pragma once

#include "framework/springs/Spring.h"

namespace Varkon {

// Tuning for a pair of springs that move one thing: its position spring and its rotation spring.
struct SpringSettings {
    Spring::Data Position = Spring::Data::Default;
    Spring::Data Rotation = Spring::Data::Default;

    static const SpringSettings Default;

    SpringSettings() = default;
    SpringSettings(const Spring::Data& positionData, const Spring::Data& rotationData)
        : Position(positionData), Rotation(rotationData) {}

    bool operator==(const SpringSettings&) const = default;
};

inline const SpringSettings SpringSettings::Default{Spring::Data::Default, Spring::Data::Default};

}  // namespace Varkon
