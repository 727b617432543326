/*
 * Holds best times in a deque of records, with a map from level ID to pointers into that deque for
 * lookup. Loading reads the file, decrypts it, parses the JSON and rebuilds both containers;
 * saving serialises the whole list, encrypts it and writes it. The two containers must change
 * together, because a map entry is only good while its record stays in the deque.
 */
#include "game/career/RecordsManager.h"

#include <cmath>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"
#include "game/core/CipherKeys.h"
#include "game/core/DES.h"
#include "game/core/GameSettings.h"
#include "game/core/SaveFileFault.h"

std::string RecordsManager::DESKey() {
    return CipherKeys::Get(GameSettings::RecordsKey);
}

std::string RecordsManager::FilePath() {
    return engine::Application::persistentDataPath() + std::string(kFileName);
}

std::string RecordsManager::LocalRecordsSerialize::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    JsonFields::Write(j, "localRecords", localRecords);
    return j.dump();
}

std::optional<RecordsManager::LocalRecordsSerialize>
RecordsManager::LocalRecordsSerialize::FromJson(std::string_view text, std::string* why) {
    const std::optional<nlohmann::ordered_json> j = JsonFields::ParseObject(text, why);
    if (!j) return std::nullopt;
    LocalRecordsSerialize root;
    JsonFields::Read(*j, "localRecords", root.localRecords);
    return root;
}

void RecordsManager::Awake() {
    localRecords_.clear();
    cachedLocalRecords_.clear();
    LoadLocalRecords();
}

RecordsManager::LocalRecord& RecordsManager::GetRecord(int levelId) {
    if (auto it = cachedLocalRecords_.find(levelId); it != cachedLocalRecords_.end())
        return *it->second;
    // Appending to a deque leaves references to its existing elements valid, so pointers already
    // in the map survive.
    LocalRecord& created = localRecords_.emplace_back(levelId, 0.0f);
    cachedLocalRecords_[levelId] = &created;
    return created;
}

void RecordsManager::SetRecord(int levelId, float time) {
    // Written as a negation so that NaN, which fails every comparison, is turned away too;
    // infinity needs the second test.
    if (!(time > 0.0f) || !std::isfinite(time)) return;
    LocalRecord& r = GetRecord(levelId);
    // With 61.2 stored, 60.8 replaces it and 61.2 again changes nothing. A new record holds 0,
    // which no positive time is below, hence the second condition.
    if (time < r.record || r.record == 0.0f) {
        r.record = time;
        SaveLocalRecords();
    }
}

void RecordsManager::LoadLocalRecords() {
    const std::string path = FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    const std::optional<std::string> text = engine::FileUtil::ReadFile(path);
    if (!text) return;  // not a readable file (logged); nothing to keep

    std::string why;
    std::optional<LocalRecordsSerialize> root;
    SaveFileFault::RefusedValues refused("Local records", path);
    if (const std::optional<std::string> json = DES::DecryptFromBase64(*text, DESKey(), &why))
        root = LocalRecordsSerialize::FromJson(*json, &why);
    refused.Finish();
    // Empty when either decryption or parsing failed. Returning before the clears below leaves the
    // records in memory as they were.
    if (!root) {
        SaveFileFault::Report("Local records", path, why);
        return;
    }

    localRecords_.clear();
    cachedLocalRecords_.clear();
    // Of records sharing a level ID the first one is kept, so list and map hold the same.
    for (const LocalRecord& r : root->localRecords) {
        if (cachedLocalRecords_.contains(r.levelId)) {
            engine::Debug::LogWarning("Local records hold level " + std::to_string(r.levelId) +
                                      " twice; the first record is kept");
            continue;
        }
        // The pointer must be to the deque's own copy, since `r` belongs to `root` and dies with
        // it.
        cachedLocalRecords_[r.levelId] = &localRecords_.emplace_back(r);
    }
}

bool RecordsManager::SaveLocalRecords() {
    const std::optional<std::string> cipher =
        DES::EncryptToBase64(LocalRecordsSerialize{localRecords_}.ToJson(), DESKey());
    if (!cipher) return false;
    return engine::FileUtil::WriteFileAtomic(FilePath(), *cipher);
}
