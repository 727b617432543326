// The player's best lap of a level as the ghost rides it: where the bike stood at every
// physics step from the lap's start, and the lap time at which each bend was entered (the
// splits shown against it). Kept in the data folder beside the replays, positions in
// centimetres and headings in tenths of a degree.
#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GhostPose {
    float x = 0.0f, z = 0.0f;  // world units
    float yaw = 0.0f;          // degrees
};

struct GhostLap {
    static constexpr std::string_view kFormat = "speedway-ghost";
    static constexpr int32_t kVersion = 1;
    static constexpr size_t kMaxPoses = 50u * 600u;  // ten minutes of steps
    static constexpr size_t kMaxBends = 64;

    int32_t levelID = 0;
    int32_t lap = 0;       // which lap of its race it was, from 1
    float lapTime = 0.0f;  // race-clock seconds of the lap
    std::vector<GhostPose> poses;
    std::vector<float> bendTimes;  // lap seconds at each bend's entry, in order

    bool Empty() const { return poses.empty() || lapTime <= 0.0f; }
    // The pose `step` physics steps into the lap; the last one past the end.
    GhostPose PoseAt(size_t step) const { return poses.empty() ? GhostPose{} : poses[std::min(step, poses.size() - 1)]; }

    std::string ToJson() const;
    // Nullopt, with the reason in `why`, for a file that is not a ghost of this version or is
    // damaged.
    static std::optional<GhostLap> FromJson(std::string_view text, std::string* why = nullptr);
};
