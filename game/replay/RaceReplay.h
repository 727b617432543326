// A race kept for watching again: how it was set up (mode, level, seed, the riders with their
// skills and skins) and what the player did (the steering and the throttle of every physics
// step), with the time of every frame it ran, so that the race runs again exactly as it was:
// the same positions, places and times. Frames are counted in ticks of 1/1200 s (the game's
// window clock runs in whole ticks), which keeps a race to a few kilobytes.
//
// Written as JSON with a format name and a version; a file of another version, or one that
// does not hold together, is refused with the reason and never replayed.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/GameMode.h"
#include "game/core/PlayerSkills.h"
#include "game/opponents/AIData.h"

// One rider's place and where the rider stood when the recording ended.
struct ReplayRider {
    int32_t slot = 0;
    int32_t place = 0;
    float time = 0.0f;  // race seconds when the rider's last lap was done (or the race ended)
    float x = 0.0f, z = 0.0f;
    bool operator==(const ReplayRider&) const = default;
};

struct ReplayBot {
    AIData aiData;
    std::string aiName;
    std::array<std::string, 4> skins;  // helmet, suit, bike, trace by name; empty: none
};

// The engine's clocks when the race was set up: waits end, and physics steps fall between
// frames, by these exact values, so a replay starts its race on them.
struct ReplayClock {
    double time = 0.0, fixedTime = 0.0, accumulator = 0.0, realtime = 0.0;
};

struct RaceReplay {
    static constexpr std::string_view kFormat = "speedway-replay";
    // Raised whenever a change of the game would make an old recording run differently
    // (physics, rules, data that shapes a race) or the file's layout changes.
    // 2: the steering assist's state is kept (a race ridden with it rides again with it).
    static constexpr int32_t kVersion = 2;
    static constexpr int kTicksPerSecond = 1200;
    // Bounds of a file the reader accepts: an hour of frames at 240 per second, one tick to
    // a whole second per frame, and at most seven computer riders.
    static constexpr size_t kMaxFrames = 240u * 3600u;
    static constexpr size_t kMaxSteps = 50u * 3600u;
    static constexpr uint16_t kMaxFrameTicks = kTicksPerSecond;
    static constexpr size_t kMaxBots = 7;

    // The steering and throttle of one physics step, as bits of an input byte.
    static constexpr uint8_t kLeft = 1, kRight = 2, kThrottle = 4;

    GameMode gameMode = GameMode::StoryMode;
    int32_t levelID = 0;
    uint32_t seed = 0;
    int32_t playerSlot = 0;
    bool autopilot = false;  // the computer rode the player's bike (its draws are part of the race)
    // The steering assist rode the player's bike: the replay rides with it too, whatever the
    // assist setting is when it is watched.
    bool steeringAssisted = false;
    ReplayClock clock;
    PlayerSkills playerSkills;
    std::array<std::string, 4> playerSkins;
    std::vector<ReplayBot> bots;

    std::vector<uint16_t> frameTicks;  // each frame's time, in ticks
    std::vector<uint8_t> inputs;       // per physics step from the race scene's first
    // The frame (an index into frameTicks) at whose end the race started ("GO"), then those
    // at whose ends each of the player's laps was done.
    std::vector<int32_t> lapFrames;

    // The outcome, to choose the best race and to check a replay against.
    bool finished = false;      // the last lap was ridden (not disqualified)
    float raceTime = 0.0f;      // the player's race time at the end
    int32_t place = 0;          // the player's place; 1 in a training
    float bestLapTime = 0.0f;   // the player's fastest lap; 0 without a whole lap
    std::vector<ReplayRider> riders;

    std::string ToJson() const;
};

struct ReplayReadResult {
    std::optional<RaceReplay> replay;
    // Why the file was refused (for the log); empty when it was read.
    std::string error;
    // The file is a replay of another version: refused, with its version in `error`.
    bool otherVersion = false;
};

struct RaceReplayReader {
    static ReplayReadResult FromJson(std::string_view text);
    // Run-length text of small numbers: "20x1500 21 19" is 1500 twenties, then 21, then 19.
    static std::string EncodeRuns(const std::vector<uint16_t>& values);
    // Nullopt when the text is not such a list, a value is outside [minValue, maxValue] or
    // the list would be longer than maxCount.
    static std::optional<std::vector<uint16_t>> DecodeRuns(std::string_view text, uint16_t minValue,
                                                           uint16_t maxValue, size_t maxCount);
};
