#pragma once

#include "engine/core/Event.h"

// The weapon catalogue's entry, defined with the catalogue; the events only pass it on.
class MEquipmentItem;

// A game-wide event: the parts that raise it and the parts that react to it know nothing of each
// other. Listeners run synchronously in registration order; a listener added twice runs twice.
template <class T>
class GameEvent {
public:
    using Listener = engine::Delegate<void(T)>;

    void AddListener(const Listener& listener) { m_Event.Add(listener); }
    // Takes out one registration, the most recent.
    void RemoveListener(const Listener& listener) { m_Event.Remove(listener); }
    void RemoveAllListeners() { m_Event.Clear(); }
    void Invoke(T payload) { m_Event.Invoke(payload); }

private:
    engine::Event<T> m_Event;
};

// Game-wide events between the weapon panel, the interaction prompt, the equipment host and the
// touch controls. They live for the whole run, across scene loads.
class Utils {
public:
    // A catalogue entry was chosen for equipping.
    static inline GameEvent<const MEquipmentItem&> Equip;
    // The equipped catalogue entry changed; true when it is a grenade.
    static inline GameEvent<bool> OnChangeIconFire;
    // An interaction prompt was shown (true) or hidden (false).
    static inline GameEvent<bool> ShowInteract;
};
