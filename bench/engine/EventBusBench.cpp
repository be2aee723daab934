// 1,000,000 event-bus dispatches to one listener.
#include "src/core/EventRegister.h"
#include "src/core/MMEventManager.h"
#include "src/play/GameEvent.h"

#include <benchmark/benchmark.h>

namespace {

struct Counter : Tools::MMEventListener<Tools::GameEvent> {
    long long wins = 0;
    // The comparison adds 1 for a Win and 0 for anything else.
    void OnMMEvent(Tools::GameEvent e) override { wins += e.gameEventType == Tools::GameEventType::Win; }
};

void BM_MillionDispatches(benchmark::State& state) {
    Counter counter;
    // The bus is given the address of a local, so the matching stop below must run before this
    // function returns.
    Tools::EventRegister::MMEventStartListening<Tools::GameEvent>(&counter);
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            Tools::GameEvent::Trigger(Tools::GameEventType::Win);
        benchmark::DoNotOptimize(counter.wins);
    }
    Tools::EventRegister::MMEventStopListening<Tools::GameEvent>(&counter);
    // Checks the total over all iterations: 3 iterations of 1000000 must give 3000000 wins, or the
    // run is reported as an error.
    if (counter.wins != static_cast<long long>(count) * static_cast<long long>(state.iterations()))
        state.SkipWithError("an event was lost");
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MillionDispatches)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
