// The bot roster: deals the computer riders of a race (bot, outfit, name) before its scene is
// loaded. Bots come in turn from the level's or the mode's list by a saved counter, names from
// shuffled lists, outfits from the list's wardrobe around the player's own. A singleton that
// survives scene loads; it does not spawn bikes (the race controller does).
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/Singleton.h"
#include "game/opponents/AIDataManager.h"
#include "game/opponents/AIGameplayData.h"
#include "game/opponents/AINamesManager.h"
#include "game/opponents/WorldIAData.h"

struct LevelData;
struct GameModeData;

class AIManager : public Singleton<AIManager> {
public:
    engine::Ref<AINamesManager> aiNamesManager;
    engine::Ref<AIDataManager> aiDataManager;

    // Adds whichever of the two managers its object lacks; keeps the object across scene loads.
    void Awake() override;
    // Looks both managers up on the object (what resetting the component in the editor does).
    void Reset();
    // From now on the roster deals as a new player's does (every counter at 0, names in a new
    // shuffled order drawn from the shared generator) and keeps all of it in memory: a seeded
    // run deals the same bots every time and leaves the saved counters and orders as they are.
    void KeepRosterInMemory();

    // `count` bots for a career level: counter key levelID, the level's list (LevelData::aiData)
    // and wardrobe, names "story". Empty (logged) when the list cannot be read or has no bots.
    std::vector<std::shared_ptr<AIGameplayData>> GetAIForWorld(const LevelData& levelData,
                                                               int count);
    // The same for a mode: key modeID, the mode's list, names "rivalry".
    std::vector<std::shared_ptr<AIGameplayData>> GetGameModeAI(const GameModeData& gameModeData,
                                                               int count);

    // The dealing both use: bot i is the list's entry at the key's next position (mod the
    // list's count), dressed by GetRaceSkins around `playerSkin` and named from the container.
    std::vector<std::shared_ptr<AIGameplayData>> DealBots(int32_t key, const WorldIAData& list,
                                                          std::string_view namesContainerID,
                                                          const RaceParticipantSkinData& playerSkin,
                                                          int count);

    // What the player wears now (SkinsManager); nothing when the manager is gone.
    static RaceParticipantSkinData PlayerRaceSkin();
};
