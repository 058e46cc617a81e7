#include "game/GameTypes.h"

#include "engine/content/Reflection.h"
#include "game/DragLookCamera.h"

void RegisterGameTypes() { engine::RegisterType<DragLookCamera>("DragLookCamera"); }
