// A names list dealt in a shuffled order, each name once before the order is reshuffled. The
// positions not yet dealt are kept in the container's own file in the persistent data folder,
// so the order survives restarts: {"indexesList":[4,0,7,...]}, next first.
#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/opponents/StringsList.h"

// The stored form of a container's order.
struct SerializableData {
    std::vector<int32_t> indexesList;
};

class StringsContainer {
public:
    static constexpr const char* kNoName = "TBD";

    std::string id;                              // "story", "rivalry"
    std::shared_ptr<const StringsList> strings;  // the names; none gives kNoName
    std::string saveFile;                        // file name in the persistent data folder
    std::vector<int32_t> randomizedIndexes;      // positions not dealt yet, next first
    bool persistent = true;                      // false: the order is never saved

    // The next name, then the order is saved when persistent (reshuffled first once it ran
    // out). kNoName
    // without a names asset or with an empty one; no file is touched then.
    std::string Next();
    // Reads the saved order, or starts a new shuffled one and saves it when there is no file.
    // A file that cannot be used (not JSON, no list, positions outside the names list or
    // repeated, nothing left) is kept as ".bad" and replaced by a new order. Nothing happens
    // without a names asset.
    void Initialize();
    // randomizedIndexes = a new shuffled permutation of every position.
    void ShuffleIndexes();
    // Writes randomizedIndexes to the file, atomically; false (logged) on failure.
    bool SaveSerializedIndexes() const;
    // 0 .. count - 1 shuffled: for each i but the last, swap with a uniform j in [i, count - 1].
    std::vector<int32_t> GetSortedNamesIndexes() const;

    std::filesystem::path SaveFilePath() const;
    int NamesCount() const { return strings ? static_cast<int>(strings->strings.size()) : 0; }
};
