/*
 * Moves the player's record between memory and an encrypted file, and counts play time into it.
 * Loading goes from file text through decryption to JSON and replaces the record only when every
 * step succeeds; saving runs the same path backwards. Awake must load before anything counts or
 * saves, or defaults could overwrite the stored record. Save() is the gate that open batches and
 * the missing consent can close, while SaveLocal() writes without asking either.
 */
#include "game/services/UserPreferences.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"
#include "game/core/CipherKeys.h"
#include "game/core/DES.h"
#include "game/core/DateTimeText.h"
#include "game/core/GameSettings.h"
#include "game/core/SaveFileFault.h"
#include "game/core/GameplayActions.h"
#include "game/services/RODO.h"

// Loading and saving both take the key from here; a changed setting makes existing save files
// unreadable.
std::string UserPreferences::DESKey() {
    return CipherKeys::Get(GameSettings::SaveKey);
}

std::string UserPreferences::DefaultFilePath() {
    return engine::Application::persistentDataPath() + std::string(kDefaultFileName);
}

std::string UserPreferences::FilePath() const {
    return engine::Application::persistentDataPath() + userPreferencesFile;
}

void UserPreferences::Awake() {
    Load();
    playTimeWait = engine::WaitForSeconds(static_cast<float>(playTimeSaveInterval));
    playTimeStepStart_ = engine::Time::time();
    StartCoroutine(PlayTimeRoutine());

    // The flag and date change in memory even when Save() holds back for the consent. If the game
    // ends without a file, the next run starts from defaults and counts as the first again.
    if (playerData.firstTimePlayed) {
        playerData.firstTimePlayed = false;
        playerData.firstRunDate = DateTimeText::Utc(std::chrono::system_clock::now());
        Save();
    }
}

void UserPreferences::Load() {
    const std::string path = FilePath();
    std::error_code ec;
    // With an error code the check does not throw; a path that cannot be examined counts as
    // missing.
    if (!std::filesystem::exists(path, ec)) {
        engine::Debug::LogWarning("User Preferences not exists");
        return;
    }
    const std::optional<std::string> text = engine::FileUtil::ReadFile(path);
    if (!text) return;  // not a readable file (logged); nothing to keep

    std::string why;
    const std::optional<std::string> json = DES::DecryptFromBase64(*text, DESKey(), &why);
    std::optional<PlayerData> loaded;
    SaveFileFault::RefusedValues refused("User Preferences", path);
    // A failed decryption skips the parsing and leaves its reason in why, so both kinds of failure
    // end in the one report below.
    if (json) loaded = PlayerData::FromJson(*json, &why);
    refused.Finish();
    if (!loaded) {
        SaveFileFault::Report("User Preferences", path, why);
        return;
    }
    playerData = std::move(*loaded);
}

void UserPreferences::Save() {
    if (saveBatchDepth_ > 0) return;  // the batch writes once at its end
    if (WaitsForConsent()) {
        engine::Debug::Log("User Preferences not saved before the privacy consent");
        return;
    }
    UpdateDateOfPlayerDataSave();
    SaveLocal();
}

UserPreferences::SaveBatch::SaveBatch() {
    // Without an instance the batch stays empty and its end does nothing. The instance is
    // remembered so that the end lowers the same counter this raised.
    if (UserPreferences* prefs = UserPreferences::instance()) {
        prefs_ = prefs;
        ++prefs->saveBatchDepth_;
    }
}

UserPreferences::SaveBatch::~SaveBatch() {
    UserPreferences* prefs = prefs_.get();
    if (!prefs) return;  // destroyed meanwhile: nothing left to write
    // The count drops before Save() is called, since Save() returns at once while it is above
    // zero. With nested batches it goes 2, 1, 0 and only the last one writes.
    if (--prefs->saveBatchDepth_ == 0) prefs->Save();
}

// An existing file lifts the wait even without consent, so a player who already has a save keeps
// getting it updated.
bool UserPreferences::WaitsForConsent() const {
    if (playerData.RODOAccepted || !RODO::IsEuropeanUnionRegion(engine::Application::regionCode()))
        return false;
    std::error_code ec;
    return !std::filesystem::exists(FilePath(), ec);
}

bool UserPreferences::SaveLocal() {
    const std::optional<std::string> cipher = DES::EncryptToBase64(playerData.ToJson(), DESKey());
    // A failed encryption returns before the file is touched, so the previous save stays.
    if (!cipher) return false;
    return engine::FileUtil::WriteFileAtomic(FilePath(), *cipher);
}

void UserPreferences::UpdateDateOfPlayerDataSave() {
    playerData.saveDate = DateTimeText::Local(std::chrono::system_clock::now());
}

engine::Coroutine UserPreferences::PlayTimeRoutine() {
    // The wait follows the time scale, so a paused race adds nothing.
    while (true) {
        playTimeStepStart_ = engine::Time::time();
        playTimeCounted_ = 0;
        co_await playTimeWait;
        // Adds only what SaveOnLeave() has not yet counted: after 7 of 10 seconds, 3 remain. The
        // loop itself does not save.
        AddPlayTime(playTimeSaveInterval - playTimeCounted_);
    }
}

void UserPreferences::AddPlayTime(int seconds) {
    playerData.totalPlayTime.AddSeconds(seconds);
    Trackers::GameplayActions::OnTimePlayed(static_cast<float>(seconds));
}

void UserPreferences::OnEnable() {
    // OnDisable must bind the same method and object to take this entry out again; otherwise the
    // event would keep calling a disabled or destroyed manager.
    engine::Application::focusChanged() +=
        engine::Delegate<void(bool)>::Bind<&UserPreferences::OnFocusChanged>(this);
}

void UserPreferences::OnDisable() {
    engine::Application::focusChanged() -=
        engine::Delegate<void(bool)>::Bind<&UserPreferences::OnFocusChanged>(this);
}

void UserPreferences::OnFocusChanged(bool focused) {
    if (!focused) SaveOnLeave();  // focus lost, or the app sent to the background
}

void UserPreferences::OnApplicationQuit() { SaveOnLeave(); }

void UserPreferences::SaveOnLeave() {
    // The steps count whole intervals only; a game left 3 s into a step would lose them.
    // What is counted here the step's end leaves out.
    const double sinceStep = std::floor(engine::Time::time() - playTimeStepStart_);
    // The upper bound keeps a late frame from counting more than one step, which would make the
    // step's remainder negative. The inner max keeps the clamp's bounds in order if the interval
    // is negative.
    const int due = static_cast<int>(std::clamp(sinceStep, 0.0, static_cast<double>(std::max(0, playTimeSaveInterval))));
    // Leaving twice in one step counts no second twice: at 3.7 s it adds 3, at 7.2 s it adds 4,
    // and the step's end adds the last 3.
    if (due > playTimeCounted_) {
        AddPlayTime(due - playTimeCounted_);
        playTimeCounted_ = due;
    }
    Save();
    engine::PlayerPrefs::Save();  // settings whose write failed get another try
}
