#pragma once

#include "engine/content/ReflectionFwd.h"
#include "framework/effects/SoundPlayer.h"

namespace Varkon::Equipment {

// A sound played a while after it is asked for (a magazine drop some time into a reload).
// Designer data of the equipment that queues it.
struct DelayedSound {
    static void Reflect(engine::Fields<DelayedSound>& f);

    // Seconds between queuing and playing.
    float Delay = 0.0f;
    SoundPlayer Sound;
};

// A delayed sound waiting in the equipment host's queue. It refers to the designer's entry, so a
// play updates that entry's clip selection, and queuing copies nothing. The entry must outlive
// its place in the queue: the host empties the queue on every item change, on reset and when it
// is destroyed, so entries held by equipment data and equipment items qualify.
class QueuedSound {
public:
    QueuedSound(DelayedSound& entry, float playTime) : m_DelayedSound(&entry), m_PlayTime(playTime) {}

    DelayedSound& Entry() const { return *m_DelayedSound; }
    // Game time at which the sound is due.
    float PlayTime() const { return m_PlayTime; }

private:
    DelayedSound* m_DelayedSound;
    float m_PlayTime;
};

}  // namespace Varkon::Equipment
