// Progress of one career level, and the progress file's root object.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/JsonFields.h"

struct LevelProgress {
    int32_t LevelID = 0;
    bool IsLocked = true;  // stored and read back; no rule consults it
    bool IsCompleted = false;
    int32_t StarsAchieved = 0;  // best finish, 0 to 3

    LevelProgress() = default;
    explicit LevelProgress(int32_t levelID) : LevelID(levelID) {}
    LevelProgress(int32_t levelID, bool isLocked, bool isCompleted, int32_t starsAchieved)
        : LevelID(levelID),
          IsLocked(isLocked),
          IsCompleted(isCompleted),
          StarsAchieved(starsAchieved) {}

    bool operator==(const LevelProgress&) const = default;
};

template <JsonFields::JsonValue Json>
void to_json(Json& j, const LevelProgress& p) {
    j = Json::object();
    JsonFields::Write(j, "LevelID", p.LevelID);
    JsonFields::Write(j, "IsLocked", p.IsLocked);
    JsonFields::Write(j, "IsCompleted", p.IsCompleted);
    JsonFields::Write(j, "StarsAchieved", p.StarsAchieved);
}

template <JsonFields::JsonValue Json>
void from_json(const Json& j, LevelProgress& p) {
    p = LevelProgress{};
    JsonFields::Read(j, "LevelID", p.LevelID);
    JsonFields::Read(j, "IsLocked", p.IsLocked);
    JsonFields::Read(j, "IsCompleted", p.IsCompleted);
    JsonFields::Read(j, "StarsAchieved", p.StarsAchieved);
}

// The progress file's JSON: {"LevelProgressList":[{...}, ...]}.
struct LevelProgressListSerializable {
    // Absent when a file lacks the key (the current list is then kept).
    std::optional<std::deque<LevelProgress>> LevelProgressList;

    std::string ToJson() const;
    // Nullopt when the text is not JSON or not an object; `why` then says which.
    static std::optional<LevelProgressListSerializable> FromJson(std::string_view text,
                                                                 std::string* why = nullptr);
};
