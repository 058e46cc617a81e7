#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/effects/SoundPlayer.h"

namespace Varkon::Surfaces {

// A named sound that designer events can play (an animation's footstep, a door's creak). The
// first EffectAudio created under a name registers its sound player for its world (the engine
// context); later ones of the same name play the registered one, so every user of a name shares
// one "last clip" memory. An entry goes when the component that registered it is destroyed.
class EffectAudio final : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<EffectAudio>& f);

    // Plays the registered player of m_EffectName at this object's position / without position.
    // Nothing when the name has no registered player.
    void PlayAudio3D(float volume);
    void PlayAudio2D(float volume);

    const std::string& EffectName() const { return m_EffectName; }
    void SetEffectName(std::string name) { m_EffectName = std::move(name); }
    SoundPlayer& GetSoundPlayer() { return m_SoundPlayer; }

    // The registered player of `name`, or nullptr.
    static SoundPlayer* FindSoundPlayer(std::string_view name);
    // Forgets every registration (tests, and a run that starts over).
    static void ResetRegistry();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Registry = std::unordered_map<std::string, engine::Ref<EffectAudio>, TextHash, std::equal_to<>>;
    static Registry& SOUND_PLAYERS();

    std::string m_EffectName;
    SoundPlayer m_SoundPlayer;
};

}  // namespace Varkon::Surfaces
