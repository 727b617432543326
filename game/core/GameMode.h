// Which mode runs a race. The screen that starts a race writes it into the shared race record
// before loading the stadium scene; the race controller adds the mode's own controller.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

enum class GameMode : int32_t {
    StoryMode = 0,         // the career (StoryModeGameController)
    Training = 1,          // a timed ride alone (TrainingGameController)
    Tutorial = 2,          // the drive tutorial (TutorialGameController)
    Testing = 3,           // computer riders only: bot testing and speedway-sim
    LocalMultiplayer = 4,  // the rivalry race (LocalMultiplayerGameController)
};

struct GameModeNameEntry {
    GameMode mode;
    std::string_view name;
};

inline constexpr std::array<GameModeNameEntry, 5> kAllGameModes = {{
    {GameMode::StoryMode, "StoryMode"},
    {GameMode::Training, "Training"},
    {GameMode::Tutorial, "Tutorial"},
    {GameMode::Testing, "Testing"},
    {GameMode::LocalMultiplayer, "LocalMultiplayer"},
}};

constexpr bool GameModesTableIsOrdered() {
    for (std::size_t i = 0; i < kAllGameModes.size(); ++i)
        if (static_cast<std::size_t>(kAllGameModes[i].mode) != i) return false;
    return true;
}
static_assert(GameModesTableIsOrdered(), "kAllGameModes lists each mode once, by number");

// "StoryMode"; a number that is no mode gives its decimal digits.
inline std::string GameModeName(GameMode mode) {
    for (const GameModeNameEntry& entry : kAllGameModes)
        if (entry.mode == mode) return std::string(entry.name);
    return std::to_string(static_cast<int32_t>(mode));
}
