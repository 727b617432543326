// The chosen race, carried from the screen that starts it into the stadium scene: the world
// and level, the computer riders in order, the mode and the reward tables, and the choices of
// this one race (who rides the player's bike, the seed, the bot-testing rules). Whoever starts
// a race fills a whole record; nothing of one race's set-up is kept anywhere else, so two races
// in one process never see each other's choices.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "game/career/LevelData.h"
#include "game/career/RaceRewards.h"
#include "game/career/WorldData.h"
#include "game/core/GameMode.h"
#include "game/opponents/AIGameplayData.h"

// Who steers the bike in the player's start slot.
enum class PlayerModel : int32_t {
    None = 0,       // no player's bike: computer riders in every slot (bot testing, speedway-sim)
    Device = 1,     // the player on this device: keys and the on-screen buttons, or a script
                    // that presses them (speedway-sim's scripted player)
    Autopilot = 2,  // the computer rider steering on the player's bike (demos, screenshots)
};

// The bot-testing race's own rules (GameMode::Testing), which the practice, speedway-sim, the
// bench and the tests each choose for their races.
struct TestingRaceRules {
    int32_t laps = 0;          // laps to ride; 0 for the race controller's lap limit
    float timeLimit = 600.0f;  // seconds of race time before the race is called
    // Computer riders start their engines after a random delay in the level's botsDelay
    // range, as in a career race; otherwise every engine starts at "GO".
    bool levelStartDelays = false;
    // The race ends when the local player finishes the last lap or is disqualified, as a
    // player expects; otherwise it runs until every rider is done.
    bool finishWithLocalPlayer = false;
    // Bikes on the grid, 2 to 8 (four a row behind the starting line).
    int32_t riders = 4;
};

struct RaceData {
    WorldData world;
    std::vector<AIGameplayData> botsData;  // the opponents, in order
    LevelData levelData;
    GameMode gameMode = GameMode::StoryMode;
    RaceRewards raceRewards;

    PlayerModel playerModel = PlayerModel::Device;
    int32_t playerSlot = 0;  // the start slot of the player's bike (0 to 3)
    // The race controller seeds the shared random generator with it when the race is set up,
    // so start delays, boosts and racing lines come out the same whatever ran before. Empty:
    // the generator runs on as it stands.
    std::optional<uint32_t> seed;
    TestingRaceRules testing;
    // The steering assist rode the player's bike in this race (the results say so).
    bool steeringAssisted = false;
    // The race is a recording ridden again: the modes grant, record and save nothing, and
    // the player's bike takes its steering from the recording.
    bool replay = false;

    // botsData[index]; an index outside the list throws std::out_of_range.
    const AIGameplayData& GetBot(int index) const;
    // The slot of the player's bike; -1 when the race has none.
    int32_t PlayerSlot() const { return playerModel == PlayerModel::None ? -1 : playerSlot; }

    // The seed of race number `race` (1-based) in a run seeded with `runSeed`: the races of
    // one run differ, and each is the same in every run with that seed.
    static constexpr uint32_t SeedOfRace(uint32_t runSeed, int race) {
        return runSeed * 1000003u + static_cast<uint32_t>(race);
    }

    // The run's shared record: it outlives the scenes and is filled by the level choice.
    static RaceData& Shared();
};
