#include "engine/core/Context.h"

#include <atomic>

#include "engine/core/Assert.h"
#include "engine/core/CoreStates.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

constexpr size_t kExpectedSlots = 32;

uint64_t NextSerial() {
    static std::atomic<uint64_t> next{0};
    return ++next;
}

void ApplySettings(const RuntimeSettings& settings) {
    Time::SetFixedDeltaTime(settings.fixedDeltaTime);
    Time::SetMaximumDeltaTime(settings.maximumDeltaTime);
    Time::SetTimeScale(settings.timeScale);
    Random::InitState(settings.randomSeed);
}

}  // namespace

detail::CoreStates::CoreStates(uint64_t serial) : lifecycle(serial << 32 | 1u) {}

Context::Context(const RuntimeSettings& settings)
    : m_Core(new detail::CoreStates(NextSerial())), m_Below(s_Current), m_Older(s_Newest) {
    m_Values.reserve(kExpectedSlots);
    if (m_Older) m_Older->m_Newer = this;
    s_Newest = this;
    MakeCurrent(this);
    ApplySettings(settings);
}

Context::Context(DefaultTag) : m_Core(new detail::CoreStates(NextSerial())), m_Default(true) {
    m_Values.reserve(kExpectedSlots);
    if (!s_Current) s_CurrentCore = m_Core;
}

Context::~Context() {
    RANGE_ASSERT(m_Core, "a context was ended twice");
    Context* const was = s_Current;
    MakeCurrent(this);
    Teardown();
    Unlink();
    MakeCurrent(was == this ? m_Below : was);
}

// Never ended: it serves code outside every world until the process exits.
Context& Context::Default() {
    static Context* const context = new Context(DefaultTag{});
    return *context;
}

detail::CoreStates& Context::DefaultCore() { return *Default().m_Core; }

uint32_t Context::NextSlotId() {
    static std::atomic<uint32_t> next{0};
    return next++;
}

void Context::MakeCurrent(Context* context) {
    if (context && context->m_Default) context = nullptr;
    s_Current = context;
    s_CurrentCore = context ? context->m_Core : Default().m_Core;
}

void Context::Adopt(uint32_t id, std::unique_ptr<SlotBase> slot, void* value) {
    if (m_Slots.size() <= id) {
        m_Slots.resize(id + 1);
        m_Values.resize(id + 1, nullptr);
    }
    RANGE_ASSERT(!m_Slots[id], "a context made the same state twice");
    m_Slots[id] = std::move(slot);
    m_Values[id] = value;
    m_Created.push_back(id);
}

void Context::Teardown() {
    // Objects first, while every system they report to still stands.
    SceneManager::UnloadAll();
    CoroutineScheduler::Clear();
    Tween::Clear();
    Lifecycle::FreeDestroyed();
    m_Core->runtime.systems.clear();
    // Then the slots, newest first; one made while another goes is ended too.
    while (!m_Created.empty()) {
        const uint32_t id = m_Created.back();
        m_Created.pop_back();
        std::unique_ptr<SlotBase> slot = std::move(m_Slots[id]);
        m_Values[id] = nullptr;
        slot.reset();
    }
    // Last the core, in reverse of its declared order. It stays reachable while it goes: the
    // objects its scenes still free release their handles into it.
    delete m_Core;
    m_Core = nullptr;
}

// A context ended out of order hands its place to those made on top of it.
void Context::Unlink() {
    for (Context* c = s_Newest; c; c = c->m_Older) {
        if (c->m_Below == this) c->m_Below = m_Below;
    }
    if (m_Newer) m_Newer->m_Older = m_Older;
    if (m_Older) m_Older->m_Newer = m_Newer;
    if (s_Newest == this) s_Newest = m_Older;
}

Context::Scope::Scope(Context& context) : m_Previous(s_Current) { MakeCurrent(&context); }

Context::Scope::~Scope() { MakeCurrent(m_Previous); }

}  // namespace engine
