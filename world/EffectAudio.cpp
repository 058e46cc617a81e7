/*
 * Plays named effects through one shared sound player per name. The first instance created with a
 * name enters itself in the registry, and any instance with that name then plays through the
 * registered one's m_SoundPlayer, not its own. OnDestroy takes the entry out again.
 */
#include "world/EffectAudio.h"

#include "engine/content/Reflection.h"
#include "engine/core/Context.h"
#include "engine/core/Transform.h"
#include "framework/effects/ItemSelection.h"

namespace Varkon::Surfaces {

void EffectAudio::Reflect(engine::Fields<EffectAudio>& f) {
    f.Field("m_EffectName", &EffectAudio::m_EffectName)
        .Field("m_SoundPlayer", &EffectAudio::m_SoundPlayer)
        .Method("PlayAudio3D", &EffectAudio::PlayAudio3D)
        .Method("PlayAudio2D", &EffectAudio::PlayAudio2D);
}

// One per engine::Context: a world plays its effects through its own players.
EffectAudio::Registry& EffectAudio::SOUND_PLAYERS() {
    struct Players {
        Registry registry;
    };
    return engine::Context::Current().Get<Players>().registry;
}

void EffectAudio::OnCreate() {
    Registry& registry = SOUND_PLAYERS();
    const auto it = registry.find(m_EffectName);
    // A live entry is left alone, so a later instance with the same name does not replace the
    // first.
    if (it == registry.end()) {
        registry.emplace(m_EffectName, engine::Ref<EffectAudio>(this));
    } else if (!it->second) {
        it->second = engine::Ref<EffectAudio>(this);  // the one that registered is gone
    }
}

void EffectAudio::OnDestroy() {
    Registry& registry = SOUND_PLAYERS();
    const auto it = registry.find(m_EffectName);
    // Only the registered instance may erase the entry; without this test, destroying a duplicate
    // would silence the name for the others.
    if (it != registry.end() && it->second.Get() == this) registry.erase(it);
}

// The result points into the registered instance, so use it at once and do not keep it.
SoundPlayer* EffectAudio::FindSoundPlayer(std::string_view name) {
    Registry& registry = SOUND_PLAYERS();
    const auto it = registry.find(name);
    if (it == registry.end()) return nullptr;
    EffectAudio* owner = it->second.Get();
    return owner ? &owner->m_SoundPlayer : nullptr;
}

void EffectAudio::ResetRegistry() { SOUND_PLAYERS().clear(); }

void EffectAudio::PlayAudio3D(float volume) {
    if (SoundPlayer* player = FindSoundPlayer(m_EffectName)) {
        // The sound comes from this object's position, even when the player belongs to another
        // instance.
        player->PlayAtPosition(ItemSelection::Method::RandomExcludeLast, GetTransform()->GetPosition(), volume);
    }
}

void EffectAudio::PlayAudio2D(float volume) {
    if (SoundPlayer* player = FindSoundPlayer(m_EffectName)) {
        player->Play2D(ItemSelection::Method::RandomExcludeLast, volume);
    }
}

}  // namespace Varkon::Surfaces
