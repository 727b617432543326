/*
 * Keeps one progress record per level in a deque, with a dictionary of pointers into that deque
 * for lookup by level ID. Startup either loads the file or builds the default; after that,
 * finishing a level changes the records and writes the whole list back. Whatever replaces the list
 * must rebuild or clear the dictionary too, since its pointers refer to the list's own elements.
 */
#include "game/career/GameProgress.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "game/core/EncryptedFile.h"
#include "game/core/SaveFileFault.h"

std::string GameProgress::FilePath() {
    return EncryptedFile::GetPath(PROGRESS_FILE_LEVELS);
}

// The choice rests on the file's existence alone: a file that exists but cannot be read is
// reported by LoadProgress and not replaced by the default here.
void GameProgress::Awake() {
    if (IsProgressSerialized())
        LoadProgress();
    else
        CreateDefaultProgress();
}

bool GameProgress::IsProgressSerialized() const {
    return EncryptedFile::FileExists(PROGRESS_FILE_LEVELS);
}

LevelProgress& GameProgress::GetLevelProgress(int levelID) {
    if (auto it = levelsProgressDictionary_.find(levelID); it != levelsProgressDictionary_.end())
        return *it->second;
    // Appending to a deque leaves references to its elements valid, so the pointers already in the
    // dictionary survive. A vector here would break them when it grows.
    LevelProgress& created = levelProgressList_.emplace_back(levelID);
    // A record built from an ID alone starts locked, so the flag is cleared here.
    created.IsLocked = false;
    levelsProgressDictionary_[levelID] = &created;
    return created;
}

bool GameProgress::CompleteLvl(int levelId, int score) {
    LevelProgress& progress = GetLevelProgress(levelId);
    // Read before the flag is set, since the return value depends on the earlier state. Finishing
    // level 4 with 2 stars after an earlier 3 keeps 3, makes sure level 5 has a record and returns
    // false.
    const bool wasCompleted = progress.IsCompleted;
    progress.IsCompleted = true;
    progress.StarsAchieved = std::max(progress.StarsAchieved, score);
    UnlockLevel(levelId + 1);
    SaveProgress();
    return !wasCompleted;
}

void GameProgress::UnlockLevel(int levelId) {
    GetLevelProgress(levelId).IsLocked = false;
}

int GameProgress::StarsOf(int levelID) const {
    // Uses find instead of GetLevelProgress so that counting stars adds no records and the method
    // can stay const.
    auto it = levelsProgressDictionary_.find(levelID);
    return it == levelsProgressDictionary_.end() ? 0 : it->second->StarsAchieved;
}

int GameProgress::GetOwnedStars() const {
    int stars = 0;
    for (const LevelProgress& p : levelProgressList_) stars += p.StarsAchieved;
    return stars;
}

bool GameProgress::SaveProgress() {
    const LevelProgressListSerializable root{levelProgressList_};
    return EncryptedFile::WriteFile(PROGRESS_FILE_LEVELS, root.ToJson());
}

// Each early return leaves the list and dictionary as they were; they change only after the text
// has parsed.
void GameProgress::LoadProgress() {
    if (!IsProgressSerialized()) return;
    std::string why;
    const std::optional<std::string> text = EncryptedFile::ReadFile(PROGRESS_FILE_LEVELS, &why);
    if (!text) {
        SaveFileFault::Report("Game progress", FilePath(), why);
        return;
    }
    if (text->empty()) return;  // an enciphered empty text: no data

    SaveFileFault::RefusedValues refused("Game progress", FilePath());
    std::optional<LevelProgressListSerializable> root =
        LevelProgressListSerializable::FromJson(*text, &why);
    // Called before the result is tested, so it also runs when the parse failed.
    refused.Finish();
    if (!root) {
        SaveFileFault::Report("Game progress", FilePath(), why);
        return;
    }
    // The dictionary's pointers do not match the new list until RebuildDictionary has run, so
    // nothing may look up a level between these two steps.
    if (root->LevelProgressList) levelProgressList_ = std::move(*root->LevelProgressList);
    RebuildDictionary();
}

void GameProgress::CreateDefaultProgress() {
    // List and dictionary are cleared together because one points into the other. UnlockLevel then
    // creates the record of level 1, the only one in the default progress.
    levelProgressList_.clear();
    levelsProgressDictionary_.clear();
    UnlockLevel(1);
    SaveProgress();
}

void GameProgress::RebuildDictionary() {
    std::deque<LevelProgress> unique;
    std::unordered_map<int, bool> seen;
    for (const LevelProgress& p : levelProgressList_) {
        // emplace reports false for an ID it already holds, so records 3, 5, 3 leave 3 and 5 in
        // their first order.
        if (!seen.emplace(p.LevelID, true).second) {
            engine::Debug::LogWarning("Game progress holds level " + std::to_string(p.LevelID) +
                                      " twice; the first record is kept");
            continue;
        }
        unique.push_back(p);
    }
    levelProgressList_ = std::move(unique);
    levelsProgressDictionary_.clear();
    // Pointers are taken only now that the records are in the member list, and the loop variable
    // must be a reference: a copy would leave the dictionary pointing at a dead local.
    for (LevelProgress& p : levelProgressList_) levelsProgressDictionary_[p.LevelID] = &p;
}
