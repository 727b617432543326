#include "engine/core/Assets.h"

#include <map>
#include <utility>

#include "engine/core/DataRead.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FileUtil.h"

namespace engine {

namespace {

struct AssetsState {
    // Keyed by data folder and resource path, so a changed root never serves stale files.
    // A failed load is cached as an empty pointer: it is logged once.
    std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> documents;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> records;
};

std::string CacheKey(std::string_view resourcePath) {
    return Resources::root().string() + '\n' + std::string(resourcePath);
}

std::unique_ptr<nlohmann::json> ReadDocument(std::string_view resourcePath) {
    const std::string name(resourcePath);
    auto file = Resources::Find(resourcePath, {".json"});
    if (!file) {
        Debug::LogError("Data asset '" + name + "' not found in '" + Resources::root().string() +
                        "'");
        return nullptr;
    }
    auto text = FileUtil::ReadFile(*file);
    if (!text) {
        Debug::LogError("Data asset '" + name + "' could not be read from '" + file->string() +
                        "'");
        return nullptr;
    }
    // Comments are allowed: designers annotate their tables.
    std::string why;
    auto doc = DataRead::Parse(*text, &why, /*comments=*/true);
    if (!doc) {
        Debug::LogError("Data asset '" + name + "' (" + file->string() + ") cannot be read: " +
                        why);
        return nullptr;
    }
    return std::make_unique<nlohmann::json>(std::move(*doc));
}

}  // namespace

const nlohmann::json* Assets::LoadJson(std::string_view resourcePath) {
    auto& docs = Runtime::current().RunState<AssetsState>().documents;
    std::string key = CacheKey(resourcePath);
    auto it = docs.find(key);
    if (it == docs.end()) it = docs.emplace(std::move(key), ReadDocument(resourcePath)).first;
    return it->second.get();
}

Assets::TypedSlot& Assets::Slot(std::type_index type, std::string_view resourcePath) {
    // Stored behind shared_ptr<void> in the state so the header's slot type stays private.
    auto& records = Runtime::current().RunState<AssetsState>().records;
    auto& holder = records[{type, CacheKey(resourcePath)}];
    if (!holder) holder = std::make_shared<TypedSlot>();
    return *static_cast<TypedSlot*>(holder.get());
}

void Assets::ClearCache() {
    auto& s = Runtime::current().RunState<AssetsState>();
    s.documents.clear();
    s.records.clear();
}

}  // namespace engine
