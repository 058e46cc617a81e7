/*
 * Gathers the type registration of the engine, framework and game libraries into one call.
 */
#include "app/ContentTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/canvas/CanvasTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "equipment/EquipmentTypes.h"
#include "framework/FrameworkTypes.h"
#include "game/GameTypes.h"
#include "items/ItemTypes.h"
#include "player/PlayerTypes.h"
#include "ui/UITypes.h"
#include "world/WorldTypes.h"

// GameSession::Start runs this before it opens the content store, so the types are known when the
// first asset loads. A new library's registration function needs its call added here.
void RegisterContentTypes() {
    engine::RegisterPhysicsTypes();
    engine::RegisterRenderTypes();
    engine::RegisterInputTypes();
    engine::RegisterAudioTypes();
    engine::RegisterCanvasTypes();
    Varkon::RegisterWorldTypes();
    Varkon::RegisterFrameworkTypes();
    Varkon::Items::RegisterItemTypes();
    Varkon::RegisterPlayerTypes();
    Varkon::Equipment::RegisterEquipmentTypes();
    RegisterGameTypes();
    Varkon::UserInterface::RegisterUITypes();
}
