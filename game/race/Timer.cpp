/*
 * Sums frame times while running; stopping keeps the total, so Run() continues from it.
 */
#include "game/race/Timer.h"

#include "engine/core/Time.h"
#include "game/core/GameObservers.h"

void Timer::Update() {
    if (!isRunning) return;
    time += engine::Time::deltaTime();
    GameObservers::UIEvents::RaceTimeChanged().Invoke(time);
}
