// The player's best race time per career level, kept in "RecordsManager.dat" under its own
// cipher key. Read once when created; written only when a time improves.
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/core/JsonFields.h"
#include "game/core/Singleton.h"

class RecordsManager : public Singleton<RecordsManager> {
public:
    static constexpr std::string_view kFileName = "/RecordsManager.dat";

    // The records file's cipher key: the setting cipher.records_key, default "gxp6o2cj".
    static std::string DESKey();
    // The data folder's path followed by "/RecordsManager.dat".
    static std::string FilePath();

    // One best time.
    struct LocalRecord {
        int32_t levelId = 0;
        float record = 0.0f;  // seconds; 0: no time yet

        LocalRecord() = default;
        LocalRecord(int32_t level, float time) : levelId(level), record(time) {}
        int32_t LevelID() const { return levelId; }
        float Record() const { return record; }

        bool operator==(const LocalRecord&) const = default;
    };

    // The file's JSON: {"localRecords":[{"levelId":5,"record":61.2}, ...]}.
    struct LocalRecordsSerialize {
        std::deque<LocalRecord> localRecords;

        std::string ToJson() const;
        // Nullopt when the text is not JSON or not an object; `why` then says which. A file
        // without the list has no records.
        static std::optional<LocalRecordsSerialize> FromJson(std::string_view text,
                                                             std::string* why = nullptr);
    };

    // Empties the records and loads the file.
    void Awake() override;

    // The level's record, created with time 0 on first request (not written). Valid until
    // the next load.
    LocalRecord& GetRecord(int levelId);
    // Offers a race time in seconds: kept, and the file written, when there is no time yet
    // or it beats the stored one. Times that are not above 0 are never records.
    void SetRecord(int levelId, float time);

    void LoadLocalRecords();
    bool SaveLocalRecords();

    const std::deque<LocalRecord>& localRecords() const { return localRecords_; }
    const std::unordered_map<int, LocalRecord*>& cachedLocalRecords() const {
        return cachedLocalRecords_;
    }

private:
    std::deque<LocalRecord> localRecords_;  // a deque: records never move
    std::unordered_map<int, LocalRecord*> cachedLocalRecords_;
};

template <JsonFields::JsonValue Json>
void to_json(Json& j, const RecordsManager::LocalRecord& r) {
    j = Json::object();
    JsonFields::Write(j, "levelId", r.levelId);
    JsonFields::Write(j, "record", r.record);
}

template <JsonFields::JsonValue Json>
void from_json(const Json& j, RecordsManager::LocalRecord& r) {
    r = RecordsManager::LocalRecord{};
    JsonFields::Read(j, "levelId", r.levelId);
    JsonFields::Read(j, "record", r.record);
}
