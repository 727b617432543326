// Where statistics managers find the global reload-statistics action (Globals::reloadStatistics,
// invoked by the tutorial once it has set the tutorial-finished flag). The front end owns that
// event and this layer does not include it, so start-up code names it here:
//
//   StatisticsReloadAction::Source() = [] { return &Globals::instance()->reloadStatistics; };
//
// Per engine run; without a source a manager loads only when created or asked to. The owner
// clears the source when it goes, so Find never hands out its dead event.
#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

struct StatisticsReloadAction {
    using SourceFn = std::function<engine::Event<>*()>;

    static SourceFn& Source() { return engine::Runtime::current().RunState<SourceFn>(); }
    // The action, or nullptr when no source is set or it has none.
    static engine::Event<>* Find() {
        SourceFn& source = Source();
        return source ? source() : nullptr;
    }
};
