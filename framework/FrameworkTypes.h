#pragma once

namespace Varkon {

// Registers the framework's components with their designer fields: the actors (Entity, Humanoid,
// Player), the scene flow (GameManager, PlayerSpawnPoints, WorldManager, DontDestroyOnLoad), the
// utilities (RegisterUtilityTypes) and the pools (Pooling::RegisterPoolingTypes). Called once at
// start-up (and by tests); calling it again is harmless.
void RegisterFrameworkTypes();

}  // namespace Varkon
