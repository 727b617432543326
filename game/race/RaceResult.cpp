/*
 * Gives access to the one result record kept by the current engine run.
 */
#include "game/race/RaceResult.h"

#include "engine/core/Runtime.h"

RaceResult& RaceResult::Shared() {
    return engine::Runtime::current().RunState<RaceResult>();
}
