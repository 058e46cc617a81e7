// Cost of the framework's event primitives against the two usual alternatives: a vector of
// std::function called in a loop (the floor for type-erased callbacks) and boost::signals2 (a
// full-featured signal library). Every listener does a little real work, adding its argument to
// a sum, and the sum escapes to the optimiser so the calls cannot be folded away.

#include <benchmark/benchmark.h>

#include <boost/signals2/signal.hpp>
#include <functional>
#include <vector>

#include "framework/events/EventPrimitives.h"

namespace {

// Alternates between two values so every Set is a change the listeners must hear.
float NextValue(int64_t i) { return (i & 1) ? 1.0f : 2.0f; }

void StdFunctionLoop(benchmark::State& state) {
    float sum = 0.0f;
    float* total = &sum;
    std::vector<std::function<void(float)>> listeners;
    for (int64_t i = 0; i < state.range(0); ++i) listeners.push_back([total](float v) { *total += v; });
    float arg = 1.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(arg);
        for (const auto& listener : listeners) listener(arg);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sum);
}

void Signals2(benchmark::State& state) {
    float sum = 0.0f;
    float* total = &sum;
    boost::signals2::signal<void(float)> signal;
    for (int64_t i = 0; i < state.range(0); ++i) signal.connect([total](float v) { *total += v; });
    float arg = 1.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(arg);
        signal(arg);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sum);
}

void MessageSend(benchmark::State& state) {
    float sum = 0.0f;
    float* total = &sum;
    Varkon::Message<float> message;
    for (int64_t i = 0; i < state.range(0); ++i) message.AddListener([total](const float& v) { *total += v; });
    float arg = 1.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(arg);
        message.Send(arg);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sum);
}

void ValueSetWithChange(benchmark::State& state) {
    float sum = 0.0f;
    float* total = &sum;
    Varkon::Value<float> value;
    for (int64_t i = 0; i < state.range(0); ++i) value.AddChangeListener([total](const float& v) { *total += v; });
    int64_t i = 0;
    for (auto _ : state) {
        float next = NextValue(i++);
        benchmark::DoNotOptimize(next);
        value.Set(next);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sum);
}

// One iteration is a TryStart and a TryStop, each approved and heard by range(0) listeners.
void ActivityTryStartStop(benchmark::State& state) {
    float sum = 0.0f;
    float* total = &sum;
    Varkon::Activity<> activity;
    activity.SetStartTryer([] { return true; });
    activity.SetStopTryer([] { return true; });
    for (int64_t i = 0; i < state.range(0); ++i) {
        activity.AddStartListener([total] { *total += 1.0f; });
        activity.AddStopListener([total] { *total += 2.0f; });
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(activity.TryStart());
        benchmark::DoNotOptimize(activity.TryStop());
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sum);
}

}  // namespace

BENCHMARK(StdFunctionLoop)->Arg(1)->Arg(4);
BENCHMARK(Signals2)->Arg(1)->Arg(4);
BENCHMARK(MessageSend)->Arg(1)->Arg(4);
BENCHMARK(ValueSetWithChange)->Arg(1)->Arg(4);
BENCHMARK(ActivityTryStartStop)->Arg(1)->Arg(4);

BENCHMARK_MAIN();
