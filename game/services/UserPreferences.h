// The manager of the player's record: loads "userPreferences.dat" when created, counts the
// play time, and writes the whole record on every Save(). Callers change playerData in place
// and then call Save(). When the game leaves the player's sight (the window loses focus, the
// app goes to the background, the game quits) it counts the play time so far and saves.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/services/PlayerData.h"
#include "game/core/Singleton.h"

class UserPreferences : public Singleton<UserPreferences> {
public:
    static constexpr std::string_view kDefaultFileName = "/userPreferences.dat";

    // The save's cipher key: the setting cipher.save_key, default "qr7t2wz9".
    static std::string DESKey();
    // The save file of the current data folder under the default file name.
    static std::string DefaultFilePath();

    // Appended unchanged to the data folder's path (the leading slash is the separator).
    std::string userPreferencesFile = std::string(kDefaultFileName);
    PlayerData playerData;
    int playTimeSaveInterval = 10;  // seconds of game time per step of the play-time counter

    // Load, start the play-time routine, and on the first start stamp firstRunDate and save.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

    // Adds the whole seconds of the play-time step under way to totalPlayTime (the step's
    // end adds only the rest), then writes the record and the stored settings. Run on focus loss,
    // background and quit, so that no play time is lost when the game ends there.
    void SaveOnLeave();

    // Reads the file into playerData. A missing file logs the warning "User Preferences not
    // exists"; an unreadable one is logged and kept as ".bad". Either way the current record
    // stays.
    void Load();
    // Stamps saveDate and writes the file; inside a SaveBatch, only marks the record for the
    // batch's one write. Where the privacy consent is asked (RODO), a player who has not
    // agreed yet and has no save file gets none: refusing leaves nothing behind, and agreeing
    // saves the record kept in memory.
    void Save();
    // True while that holds: no save file yet, no consent, a region that asks for it.
    bool WaitsForConsent() const;
    // Writes playerData over the whole file, atomically; false (logged) on failure.
    bool SaveLocal();
    void UpdateDateOfPlayerDataSave();

    std::string FilePath() const;

    // Grants of several items (a race's rewards, a run of level-ups, a lootbox's prizes) hold
    // one of these while they grant: the items' own Save() calls are gathered and the record
    // is written once, when the outermost batch ends, and always then (an item that saves
    // nothing itself is still written). A process killed between two grants so leaves the
    // save as it was before the first one, never half of the rewards.
    class SaveBatch {
    public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        engine::Ref<UserPreferences> prefs_;
    };
    bool InSaveBatch() const { return saveBatchDepth_ > 0; }

private:
    engine::Coroutine PlayTimeRoutine();
    void AddPlayTime(int seconds);
    void OnFocusChanged(bool focused);

    engine::WaitForSeconds playTimeWait{10.0f};  // made from playTimeSaveInterval in Awake
    float playTimeStepStart_ = 0;  // game time (s) at which the step under way began
    int playTimeCounted_ = 0;      // seconds of that step already counted by SaveOnLeave
    int saveBatchDepth_ = 0;
};
