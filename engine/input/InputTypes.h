#pragma once

namespace engine {

// Registers the input data assets (InputSettings, InputScript) with the content store. Called
// by InputSystem::Install; tools that read content call it themselves.
void RegisterInputTypes();

}  // namespace engine
