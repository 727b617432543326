/*
 * Exercises the game's global events: the order of handlers, what an exception does to the rest,
 * removal, and how long a subscription lasts. Events are reached through static functions, but
 * their handlers live with the current World, so each test creates one before subscribing.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/testing/World.h"
#include "game/core/GameObservers.h"

namespace {

TEST(GameObserversTest, HandlersRunInOrderAddedAndAThrowingOneStopsTheRest) {
    engine::testing::World world;
    std::vector<int> seen;
    // Each handler records the place times ten plus its own digit, so 21 means the first handler
    // was called with place 2.
    engine::Delegate<void(int)> first([&](int place) { seen.push_back(place * 10 + 1); });
    engine::Delegate<void(int)> failing([&](int place) {
        seen.push_back(place * 10 + 2);
        throw std::runtime_error("listener failed");
    });
    engine::Delegate<void(int)> last([&](int place) { seen.push_back(place * 10 + 3); });

    auto& placeChanged = GameObservers::UIEvents::OnPlayerPlaceChanged();
    placeChanged += first;
    placeChanged += failing;
    placeChanged += last;
    // The exception leaves Invoke, so the last handler is not reached and 23 is missing from the
    // list.
    EXPECT_THROW(placeChanged.Invoke(2), std::runtime_error);
    EXPECT_EQ(seen, (std::vector<int>{21, 22}));

    seen.clear();
    GameObservers::UIEvents::OnPlayerPlaceChanged() -= failing;
    GameObservers::UIEvents::OnPlayerPlaceChanged().Invoke(3);
    EXPECT_EQ(seen, (std::vector<int>{31, 33}));

    // Raising an event without handlers does nothing.
    GameObservers::OnTryAddLootbox().Invoke(LootBoxType::EPIC, false);
}

TEST(GameObserversTest, EventsAreSeparateAndBelongToTheirRuntime) {
    // Declared outside the inner scope so that it outlives the first World, whose handler writes
    // to it.
    std::vector<bool> paused;
    {
        engine::testing::World world;
        GameObservers::OnGamePaused() += [&](bool p) { paused.push_back(p); };
        GameObservers::OnGamePaused().Invoke(true);
        GameObservers::OnRaceStart().Invoke();
        EXPECT_EQ(GameObservers::OnRaceStart().Count(), 0u);
    }
    engine::testing::World next;
    EXPECT_FALSE(GameObservers::OnGamePaused().HasHandlers());
    GameObservers::OnGamePaused().Invoke(false);
    EXPECT_EQ(paused, (std::vector<bool>{true}));
}

}  // namespace
