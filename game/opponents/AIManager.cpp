/*
 * Deals the computer riders of a race. The level and mode entry points differ only in counter key,
 * bot list and names container; both then go through DealBots, which combines the counter manager,
 * the names manager and the list's wardrobe. Awake must have run first, since it sets the two
 * manager references that dealing relies on.
 */
#include "game/opponents/AIManager.h"

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/career/LevelData.h"
#include "game/economy/SkinsManager.h"
#include "game/rules/GameModeData.h"

namespace {

const WorldIAData* ReadList(const std::string& path, const char* owner, int32_t key) {
    // An empty path skips the asset lookup. It, an asset that is not found and a list without bots
    // all end in the same logged error and a null result.
    const WorldIAData* list = path.empty() ? nullptr : engine::Assets::Get<WorldIAData>(path);
    if (!list || list->AICount() == 0)
        engine::Debug::LogError(std::string("No bots to deal for ") + owner + " " +
                                std::to_string(key) + ": bot list '" + path +
                                "' is missing or empty");
    return list && list->AICount() > 0 ? list : nullptr;
}

}  // namespace

void AIManager::Awake() {
    engine::DontDestroyOnLoad(gameObject().transform().root().gameObject());
    if (!GetComponent<AINamesManager>()) gameObject().AddComponent<AINamesManager>();
    if (!GetComponent<AIDataManager>()) gameObject().AddComponent<AIDataManager>();
    // Looked up only after both components surely exist; done earlier, the references could stay
    // empty.
    Reset();
}

void AIManager::Reset() {
    aiNamesManager = GetComponent<AINamesManager>();
    aiDataManager = GetComponent<AIDataManager>();
}

void AIManager::KeepRosterInMemory() {
    if (AIDataManager* counters = aiDataManager.get()) {
        // With this off GetNextAI skips its save, so the cleared counters do not replace those in
        // the file.
        counters->persistent = false;
        counters->AIsIndexers.clear();
    }
    if (AINamesManager* names = aiNamesManager.get())
        for (StringsContainer& container : names->namesContainers) {
            container.persistent = false;
            if (container.NamesCount() > 0) container.ShuffleIndexes();
        }
}

std::vector<std::shared_ptr<AIGameplayData>> AIManager::GetAIForWorld(const LevelData& levelData,
                                                                      int count) {
    const WorldIAData* list = ReadList(levelData.aiData, "level", levelData.levelID);
    if (!list) return {};
    return DealBots(levelData.levelID, *list, AINamesManager::StoryNames, PlayerRaceSkin(), count);
}

std::vector<std::shared_ptr<AIGameplayData>> AIManager::GetGameModeAI(
    const GameModeData& gameModeData, int count) {
    const WorldIAData* list = ReadList(gameModeData.aiData, "mode", gameModeData.modeID);
    if (!list) return {};
    return DealBots(gameModeData.modeID, *list, AINamesManager::RivalryNames, PlayerRaceSkin(),
                    count);
}

std::vector<std::shared_ptr<AIGameplayData>> AIManager::DealBots(
    int32_t key, const WorldIAData& list, std::string_view namesContainerID,
    const RaceParticipantSkinData& playerSkin, int count) {
    std::vector<std::shared_ptr<AIGameplayData>> bots;
    // Without the counter manager nothing can be dealt, whereas a missing names manager below only
    // costs the bots their names.
    if (list.AICount() == 0 || !aiDataManager) return bots;
    // All outfits are drawn in one call because the wardrobe tracks the pieces already taken only
    // within a call. A call per bot could dress two riders alike.
    const std::vector<RaceParticipantSkinData> skins =
        list.AISkins().GetRaceSkins(playerSkin, count);
    for (int i = 0; i < count; ++i) {
        // Each bot moves the counter by one. With the counter at 6 and a list of 4, three bots get
        // positions 6, 7 and 8, which are entries 2, 3 and 0.
        const int32_t n = aiDataManager->GetNextAI(key);
        auto bot = std::make_shared<AIGameplayData>();
        bot->aiData = list.Item(LevelData::BotListIndex(n, list.AICount()));
        // GetRaceSkins returns one outfit per requested bot, even an incomplete one, so this index
        // stays in range.
        bot->skinData = skins[static_cast<size_t>(i)];
        bot->aiName = aiNamesManager ? aiNamesManager->Next(namesContainerID)
                                     : std::string(StringsContainer::kNoName);
        bots.push_back(std::move(bot));
    }
    return bots;
}

RaceParticipantSkinData AIManager::PlayerRaceSkin() {
    if (SkinsManager* skins = SkinsManager::instance()) return skins->GetRaceParticipantSkinData();
    return {};
}
