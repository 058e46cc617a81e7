#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

namespace detail {
struct CoreStates;  // engine/core/CoreStates.h, for engine/core's own files
}

// Everything one running world owns: its objects, scenes, clocks, sequences and tweens (members
// in a fixed order, engine/core/CoreStates.h) and the states of the libraries above the core
// (physics world, input, renderer registries, content store, ...), kept in typed slots that
// Get<T>() makes on first use. The static facades (Time, SceneManager, Physics, Input, ...)
// reach the current context.
//
// Making a context makes it current; ending it restores the one that was current before (contexts
// nest). Outside any context made by code, a default one is current. Ending a context unloads its
// scenes while everything else still stands (disabled and destroyed hooks run), stops its
// sequences and tweens, then destroys the slots, newest first, and last its core states, in
// reverse of their declared order. A context is made, switched and ended on the main thread only.
//
// Objects belong to the context they were made in and end with it; a handle still reaches its
// object from another context while both live.
class Context {
public:
    explicit Context(const RuntimeSettings& settings = {});
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    static Context& Current() { return s_Current ? *s_Current : Default(); }
    // The context current when none made by code is.
    static Context& Default();
    bool IsDefault() const { return m_Default; }
    // Every live context made by code, newest first (then Older() until nullptr); the default
    // context is not among them.
    static Context* Newest() { return s_Newest; }
    Context* Older() const { return m_Older; }

    // Makes a context current for the life of the scope (code that must act in a world that is
    // not the innermost: a test switching between two).
    class Scope {
    public:
        explicit Scope(Context& context);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Context* m_Previous;
    };

    // The state of type T in this context, made (value-initialised) on first use.
    template <class T>
    T& Get() {
        static const uint32_t id = NextSlotId();
        if (id < m_Values.size() && m_Values[id]) return *static_cast<T*>(m_Values[id]);
        auto slot = std::make_unique<Slot<T>>();
        T* value = &slot->value;
        Adopt(id, std::move(slot), value);
        return *value;
    }

    detail::CoreStates& Core() { return *m_Core; }
    static detail::CoreStates& CurrentCore() {
        detail::CoreStates* core = s_CurrentCore;
        return core ? *core : DefaultCore();
    }

private:
    struct SlotBase {
        virtual ~SlotBase() = default;
    };
    template <class T>
    struct Slot final : SlotBase {
        T value{};
    };
    struct DefaultTag {};

    explicit Context(DefaultTag);
    static detail::CoreStates& DefaultCore();
    static uint32_t NextSlotId();
    static void MakeCurrent(Context* context);
    void Adopt(uint32_t id, std::unique_ptr<SlotBase> slot, void* value);
    void Teardown();
    void Unlink();

    detail::CoreStates* m_Core;  // owned; freed by hand so it stays reachable while it is destroyed
    std::vector<std::unique_ptr<SlotBase>> m_Slots;  // by slot id
    std::vector<void*> m_Values;                     // by slot id: the value inside each slot
    std::vector<uint32_t> m_Created;                 // slot ids, oldest first
    Context* m_Below = nullptr;  // current when this one was made: current again when it ends
    Context* m_Older = nullptr;  // the live list
    Context* m_Newer = nullptr;
    bool m_Default = false;

    static inline Context* s_Current = nullptr;  // nullptr: the default context
    static inline Context* s_Newest = nullptr;
    static inline detail::CoreStates* s_CurrentCore = nullptr;  // the current one's, once any exists
};

}  // namespace engine
