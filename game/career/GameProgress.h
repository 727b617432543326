// The player's progress through the career: one record per level (completed, best stars),
// kept in the enciphered file "pgrs_Levels.bin". Every level is open whatever its record
// says. Written on CompleteLvl and when the default progress is made; reading never writes.
#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/career/LevelProgress.h"
#include "game/core/Singleton.h"

class GameProgress : public Singleton<GameProgress> {
public:
    static constexpr std::string_view PROGRESS_FILE_LEVELS = "pgrs_Levels.bin";
    static std::string FilePath();

    // Loads the file when there is one, else makes and writes the default progress.
    void Awake() override;

    bool IsProgressSerialized() const;

    // The level's record, created (not locked, not completed, 0 stars) on first request;
    // creation alone writes nothing. The reference stays valid until the next load.
    LevelProgress& GetLevelProgress(int levelID);
    // Records a finish worth `score` stars (a worse finish never lowers them), creates the
    // next level's record and saves. True when this is the level's first completion.
    bool CompleteLvl(int levelId, int score);
    void UnlockLevel(int levelId);

    // Stars of a world's levels, looked up by levelID in the world's order; levels without
    // a record count 0 and get none. Takes anything with `levelsData` entries of `levelID`.
    template <class World>
    requires requires(const World& w) {
        { w.levelsData.begin()->levelID } -> std::convertible_to<int>;
    }
    int GetWorldStars(const World& world) const {
        int stars = 0;
        for (const auto& level : world.levelsData) stars += StarsOf(level.levelID);
        return stars;
    }
    int GetOwnedStars() const;

    bool SaveProgress();
    void LoadProgress();
    void CreateDefaultProgress();

    // In the order in which the records were created; the dictionary points at the same
    // records.
    const std::deque<LevelProgress>& LevelProgressList() const { return levelProgressList_; }
    const std::unordered_map<int, LevelProgress*>& LevelsProgressDictionary() const {
        return levelsProgressDictionary_;
    }

private:
    int StarsOf(int levelID) const;
    // Makes the dictionary point at the list; of records sharing a level ID the first one
    // is kept and the others dropped (logged), so both always hold the same records.
    void RebuildDictionary();

    std::deque<LevelProgress> levelProgressList_;  // a deque: records never move
    std::unordered_map<int, LevelProgress*> levelsProgressDictionary_;
};
