/*
 * Deals names by taking positions from the front of randomizedIndexes and looking them up in the
 * shared list. Initialize fills that queue from the saved text or from a shuffle, and Next
 * consumes it and refills it when it runs out. Text from disk goes through ParseOrder, which
 * accepts or refuses it as a whole. Initialize belongs before the first Next, because Next on an
 * empty queue shuffles without looking at the file.
 */
#include "game/opponents/StringsContainer.h"

#include <algorithm>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"
#include "game/core/JsonFields.h"

namespace {

// The saved positions when they are a usable order for `count` names.
std::optional<std::vector<int32_t>> ParseOrder(const std::string& text, int count,
                                               std::string& why) {
    auto root = JsonFields::ParseObject(text, &why);
    if (!root) return std::nullopt;
    auto it = root->find("indexesList");
    if (it == root->end() || !it->is_array()) {
        why = "no indexesList";
        return std::nullopt;
    }
    std::vector<int32_t> order;
    std::vector<bool> seen(static_cast<size_t>(count), false);
    for (const auto& entry : *it) {
        if (!entry.is_number_integer()) {
            why = "a position is not a whole number";
            return std::nullopt;
        }
        const int64_t position = entry.get<int64_t>();
        // The range is tested first, so seen is not indexed out of bounds, and on 64 bits, before
        // the narrowing to int32_t. With 3 names, [2,0] passes as a partly dealt order, while
        // [2,2] and [3] are refused.
        if (position < 0 || position >= count || seen[static_cast<size_t>(position)]) {
            why = "position " + std::to_string(position) + " does not fit a list of " +
                  std::to_string(count) + " names";
            return std::nullopt;
        }
        seen[static_cast<size_t>(position)] = true;
        order.push_back(static_cast<int32_t>(position));
    }
    if (order.empty()) {
        why = "no positions left";
        return std::nullopt;
    }
    return order;
}

}  // namespace

std::filesystem::path StringsContainer::SaveFilePath() const {
    return std::filesystem::path(engine::Application::persistentDataPath()) / saveFile;
}

std::string StringsContainer::Next() {
    const int count = NamesCount();
    if (count == 0) return kNoName;
    if (randomizedIndexes.empty()) ShuffleIndexes();  // Initialize was not called
    const int32_t idx = randomizedIndexes.front();
    randomizedIndexes.erase(randomizedIndexes.begin());
    // Refilled before the save, so the file holds the next round and not an empty list, which
    // ParseOrder would refuse. The rounds are shuffled independently, so the last name of one can
    // also open the next.
    if (randomizedIndexes.empty()) ShuffleIndexes();
    if (persistent) SaveSerializedIndexes();
    // The queue is a public field and may not match the current names list, so the position is
    // checked before use. One that does not fit is already used up and gives kNoName.
    if (idx < 0 || idx >= count) return kNoName;
    return strings->strings[static_cast<size_t>(idx)];
}

void StringsContainer::Initialize() {
    const int count = NamesCount();
    if (count == 0) return;
    const std::filesystem::path file = SaveFilePath();
    std::optional<std::string> text = engine::FileUtil::ReadFile(file);
    if (!text) {
        std::error_code ec;
        // A file that exists but could not be read is set aside before a new order is written to
        // its path. The error_code overload keeps a failing check from throwing.
        if (std::filesystem::exists(file, ec)) engine::FileUtil::KeepBadCopy(file);
        ShuffleIndexes();
        SaveSerializedIndexes();
        return;
    }
    std::string why;
    if (auto order = ParseOrder(*text, count, why)) {
        randomizedIndexes = std::move(*order);
        return;
    }
    engine::Debug::LogWarning("Names order '" + file.string() + "' cannot be used (" + why +
                              "); a new order is started");
    engine::FileUtil::KeepBadCopy(file);
    ShuffleIndexes();
    SaveSerializedIndexes();
}

void StringsContainer::ShuffleIndexes() {
    randomizedIndexes = GetSortedNamesIndexes();
}

bool StringsContainer::SaveSerializedIndexes() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    JsonFields::Write(j, "indexesList", randomizedIndexes);
    return engine::FileUtil::WriteFileAtomic(SaveFilePath(), j.dump());
}

std::vector<int32_t> StringsContainer::GetSortedNamesIndexes() const {
    const int count = NamesCount();
    std::vector<int32_t> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
    // Since j may equal i, an entry can stay in place. For 4 names the draws are from 4, 3 and 2
    // positions, which makes all 24 orders equally likely.
    for (int i = 0; i + 1 < count; ++i) {
        const int j = engine::Random::Range(i, count);
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(j)]);
    }
    return order;
}
