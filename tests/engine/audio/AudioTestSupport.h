#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"

namespace audiotest {

constexpr int kRate = 44100;

// A mono sine clip at a quarter of full scale, so nothing mixed here reaches the limiter.
inline std::unique_ptr<engine::AudioClip> Tone(float seconds, float hz = 440.0f, float amplitude = 0.25f) {
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        samples[static_cast<size_t>(i)] =
            static_cast<int16_t>(std::lround(32767.0 * amplitude * std::sin(2.0 * M_PI * hz * i / kRate)));
    }
    return std::make_unique<engine::AudioClip>("Tone", 1, kRate, std::move(samples));
}

struct Levels {
    double left = 0.0;
    double right = 0.0;
    double Sum() const { return left + right; }
};

// A headless world with the audio system installed on the chosen backend and a listener at the
// origin facing +Z. Declared before the World so the World's shutdown still finds them alive.
class AudioWorld {
public:
    explicit AudioWorld(engine::AudioBackendKind backend = engine::AudioBackendKind::Loopback,
                        std::string deviceName = {}, int voices = 16) {
        // Before the first OpenAL call of the program, whichever test runs first.
        setenv("ALSOFT_DRIVERS", "null", 1);
        m_World = std::make_unique<engine::testing::World>();
        engine::AudioConfig config;
        config.backend = backend;
        config.deviceName = std::move(deviceName);
        config.voices = voices;
        config.loopbackRate = kRate;
        engine::AudioSystem::Install(config);
        m_Listener = m_World->CreateObject("Listener")->AddComponent<engine::AudioListener>();
    }
    ~AudioWorld() {
        m_World.reset();
        engine::AudioSystem::Uninstall();
    }

    engine::testing::World& World() { return *m_World; }
    engine::AudioSystem& System() { return *engine::AudioSystem::Get(); }
    engine::AudioListener* Listener() const { return m_Listener; }

    // A source that does not start by itself, at `position`.
    engine::AudioSource* Source(engine::AudioClip* clip, engine::Vec3 position = {}, float blend = 0.0f) {
        engine::GameObject* go = m_World->CreateObject("Source");
        go->GetTransform()->SetPosition(position);
        auto* source = go->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(clip);
        source->SetSpatialBlend(blend);
        return source;
    }

    // Steps one frame, then mixes `seconds` of the loopback output and returns the RMS level of
    // each channel.
    Levels Listen(float seconds = 0.1f) {
        m_World->Step();
        const int frames = static_cast<int>(seconds * kRate);
        m_Buffer.resize(static_cast<size_t>(frames) * 2);
        System().RenderLoopback(m_Buffer.data(), frames);
        Levels levels;
        for (int i = 0; i < frames; ++i) {
            levels.left += double(m_Buffer[2 * i]) * m_Buffer[2 * i];
            levels.right += double(m_Buffer[2 * i + 1]) * m_Buffer[2 * i + 1];
        }
        levels.left = std::sqrt(levels.left / frames);
        levels.right = std::sqrt(levels.right / frames);
        return levels;
    }

private:
    std::unique_ptr<engine::testing::World> m_World;
    engine::AudioListener* m_Listener = nullptr;
    std::vector<float> m_Buffer;
};

}  // namespace audiotest
