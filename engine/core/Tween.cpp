/*
 * Moves transforms in straight lines by keeping one slot per running tween in the current core
 * context and working out positions from the clock. Move fills a slot and returns its index with a
 * generation, and Find accepts a handle only while both still match. Update, Kill and Clear give
 * slots back through Release, which keeps the free list, generations and running count in step.
 */
#include "engine/core/Tween.h"

#include <cmath>
#include <vector>

#include "engine/core/CoreStates.h"
#include "engine/core/FreeSlots.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

using Entry = detail::TweenEntry;
using detail::TweenState;

TweenState& S() { return Context::CurrentCore().tweens; }

// The slot must be in use: releasing a free one would list its index twice, so two later tweens
// could share it.
void Release(uint32_t index) {
    TweenState& s = S();
    Entry& e = s.entries[index];
    e.target.Reset();
    e.used = false;
    // On wrap-around 0 is skipped, because a default handle carries generation 0.
    if (++e.generation == 0) e.generation = 1;
    s.freeEntries.push_back(index);
    --s.running;
}

Entry* Find(TweenHandle handle) {
    TweenState& s = S();
    if (!handle.IsValid() || handle.index >= s.entries.size()) return nullptr;
    Entry& e = s.entries[handle.index];
    return e.used && e.generation == handle.generation ? &e : nullptr;
}

// Blends so that t = 0 and t = 1 give the end points exactly.
Vec3 Blend(Vec3 a, Vec3 b, double t) {
    const float u = static_cast<float>(t);
    return a * (1.0f - u) + b * u;
}

// Writes the position for the current time; false once a single leg is complete.
bool Apply(Entry& e, int64_t now) {
    // A repeated update at the same clock value writes nothing, so a position set elsewhere
    // meanwhile is kept.
    if (now == e.appliedTicks) return true;
    e.appliedTicks = now;
    Transform* transform = e.target.Get();
    const int64_t elapsed = now > e.startTicks ? now - e.startTicks : 0;
    if (e.loop == TweenLoop::Once) {
        if (elapsed >= e.durationTicks) {
            transform->SetPosition(e.to);
            return false;
        }
        transform->SetPosition(Blend(e.from, e.to, static_cast<double>(elapsed) / e.durationTicks));
        return true;
    }
    // Even legs run towards the end and odd ones back: with 100 ticks a leg, 130 elapsed is leg 1
    // at 0.3, so the blend is 0.7.
    const int64_t leg = elapsed / e.durationTicks;
    const double within = static_cast<double>(elapsed % e.durationTicks) / static_cast<double>(e.durationTicks);
    transform->SetPosition(Blend(e.from, e.to, leg % 2 == 0 ? within : 1.0 - within));
    return true;
}

}  // namespace

TweenHandle Tween::Move(Transform* target, Vec3 to, float duration, TweenLoop loop) {
    if (!target || !target->IsAlive()) return {};
    const int64_t durationTicks = std::isfinite(duration) ? Time::SecondsToTicks(duration) : 0;
    // Also catches a positive duration too short to make one tick, which keeps Apply from dividing
    // by zero.
    if (durationTicks <= 0) {
        target->SetPosition(to);
        return {};
    }
    TweenState& s = S();
    const uint32_t index = TakeSlot(s.entries, s.freeEntries);
    Entry& e = s.entries[index];
    e.target = target;
    e.from = target->GetPosition();
    e.to = to;
    e.startTicks = Time::timeTicks();
    e.durationTicks = durationTicks;
    // Differs from any clock reading of 0 or more, so the first update is not skipped.
    e.appliedTicks = -1;
    e.loop = loop;
    e.used = true;
    ++s.running;
    return {index, e.generation};
}

void Tween::Kill(TweenHandle handle) {
    if (Find(handle)) Release(handle.index);
}

bool Tween::IsRunning(TweenHandle handle) {
    // The slot of a tween whose target just died is only freed at the next update.
    const Entry* e = Find(handle);
    return e && e->target.IsAlive();
}

size_t Tween::RunningCount() { return S().running; }

void Tween::Update() {
    TweenState& s = S();
    const int64_t now = Time::timeTicks();
    for (uint32_t i = 0; i < s.entries.size(); ++i) {
        Entry& e = s.entries[i];
        if (!e.used) continue;
        // The life check must come first, since Apply uses the target without testing it.
        if (!e.target.IsAlive() || !Apply(e, now)) Release(i);
    }
}

void Tween::Clear() {
    // Released rather than erased: generations keep counting, so handles from a previous run
    // never match a new tween.
    TweenState& s = S();
    for (uint32_t i = 0; i < s.entries.size(); ++i) {
        if (s.entries[i].used) Release(i);
    }
}

}  // namespace engine
