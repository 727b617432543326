// The bot counters: per level id or mode id, how many bots have been dealt from that key's
// list, so repeated races meet the list's bots one after the other, also after a restart.
// Kept in "ai_dat.dat" in the persistent data folder as plain compact JSON, keys in the order
// first used: {"indexers":[{"id":3,"botId":6},{"id":4,"botId":3}]}. Level and mode ids share
// the one key space.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Component.h"

struct AIIndexer {
    int32_t id = 0;     // level id or mode id
    int32_t botId = 0;  // the next position to deal from the key's list

    // Reading the position advances it: returns botId, then botId + 1 is stored.
    int32_t BotId() { return botId++; }
};

// The stored form of the counters.
struct AIsIndexersList {
    std::vector<AIIndexer> indexers;
};

class AIDataManager : public engine::Behaviour {
public:
    static constexpr const char* NAMES_FILE = "ai_dat.dat";

    std::vector<AIIndexer> AIsIndexers;
    // False: the counters live in memory only and the file is never written (a seeded run,
    // which must deal the same bots every time and leave the player's counters alone).
    bool persistent = true;

    void Awake() override { InitializeAIData(); }

    // The next position for that key; the whole list is saved on every call (when persistent).
    int32_t GetNextAI(int32_t id);
    // The key's counter, appended at 0 when the key is new. Valid until the next append.
    AIIndexer& GetAIIndexer(int32_t id);

    // Reads the file when it exists; otherwise the list stays empty (no file is written
    // until the first deal).
    void InitializeAIData();
    // Replaces the list with the file's. A file that cannot be read as the format above is
    // logged and kept as ".bad", and the list is left empty; the next deal overwrites it.
    void LoadAIData();
    // Writes the whole list over the file, atomically; false (logged) on failure.
    bool SaveAIData() const;

    static std::filesystem::path FilePath();
};
