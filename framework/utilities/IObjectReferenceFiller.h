#pragma once

namespace Varkon {

// Authoring aid: a component that can wire its own designer references from its surroundings
// (an audio source on the same object, a muzzle under the model). The game itself never calls it.
class IObjectReferenceFiller {
public:
    virtual ~IObjectReferenceFiller() = default;
    virtual void TryAutoFillObjectReferences() = 0;
};

}  // namespace Varkon
