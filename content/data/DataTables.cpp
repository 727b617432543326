/*
 * Pairs resource path patterns with a function that reads such a file and with the scene that
 * reads it. Find walks the table and returns the first entry whose pattern fits; SceneFor builds
 * on it to name a scene. The read functions mostly load the asset and then call its accessors with
 * ordinary and extreme arguments, dropping the results, because the point is to run the code that
 * consumes the data. Several of them change or depend on shared game singletons, so they are not
 * free of side effects.
 */
#include "content/data/DataTables.h"

#include <array>

#include "content/scenes/StadiumDescription.h"
#include "engine/core/Assets.h"
#include "game/career/CareerRaceRewards.h"
#include "game/career/CountryDataParser.h"
#include "game/career/PlayerLevels.h"
#include "game/career/RaceRewards.h"
#include "game/career/StadiumsData.h"
#include "game/career/WorldsData.h"
#include "game/core/GameSettings.h"
#include "game/core/LanguageController.h"
#include "game/economy/ItemsSprites.h"
#include "game/economy/ItemsTemplates.h"
#include "game/economy/LootBoxesLoader.h"
#include "game/economy/SkillsInfoManager.h"
#include "game/economy/SkinsLibrary.h"
#include "game/opponents/AIData.h"
#include "game/opponents/AISkinsData.h"
#include "game/opponents/StringsList.h"
#include "game/opponents/WorldIAData.h"
#include "game/rules/GameModeData.h"
#include "game/scenery/EnvironmentData.h"
#include "game/scenery/LightningPreset.h"
#include "game/services/UserPreferences.h"
#include "game/stats/PlayerBaseStatisticsManager.h"
#include "game/tracking/GameplayEventsList.h"

namespace content::DataTables {

namespace {

using engine::Assets;

// For types where loading is the whole exercise. The cast marks the result as dropped on purpose.
template <class T>
void Load(const std::string& path) {
    (void)Assets::Load<T>(path);
}

// Asking for the ramp texture runs the code that uses the preset's values, which loading alone
// need not reach.
void Lighting(const std::string& path) {
    if (auto preset = Assets::Load<LightningPreset>(path)) (void)preset->RampTexture();
}

void Wardrobe(const std::string& path) {
    if (auto wardrobe = Assets::Load<AISkinsData>(path)) (void)wardrobe->GetRaceSkins({}, 3);
}

void Bot(const std::string& path) {
    if (auto bot = Assets::Load<AIData>(path)) (void)bot->AiSkills();
}

// Asks for the reward of each level at places -1 to 4, so positions below zero are tried with
// whatever reward data the file holds.
void Worlds(const std::string& path) {
    auto worlds = Assets::Load<WorldsData>(path);
    if (!worlds) return;
    for (const WorldData& world : worlds->worlds)
        for (const LevelData& level : world.levelsData)
            for (int place = -1; place <= 4; ++place)
                (void)world.GetRewardForPosition(level.levelType, place);
}

void Lootbox(const std::string& path) {
    auto info = Assets::Load<LootBoxInfo>(path);
    if (!info) return;
    (void)LootBoxesLoader::CheckLootBoxInfo(*info, path);
    // The draws run from a negative number to 20000, with 9999 and 10000 side by side, so the
    // choice of item is tried at both ends and beyond them.
    for (int draw : {-5, 0, 1, 5000, 9999, 10000, 20000}) (void)info->GetRandomItemInLootBox(draw);
    // Time and price are asked for from no openings up to a million, to run their formulas on
    // small and very large counts.
    for (int64_t openings : {0, 1, 30, 1000000}) {
        (void)info->GetTimeToOpenBox(openings);
        (void)info->GetMoneyOpenPrice(openings);
    }
}

// A mode may come without stadiums or rewards, so each pointer is tested before use. Rewards are
// asked for places -1 to 5.
void Mode(const std::string& path) {
    auto mode = Assets::Load<GameModeData>(path);
    if (!mode) return;
    if (const StadiumsData* stadiums = mode->GetStadiumsData()) (void)stadiums->GetRandom();
    if (const RaceRewards* rewards = mode->GetRaceRewards())
        for (int place = -1; place <= 5; ++place) (void)rewards->GetPlaceReward(place);
}

void Stadiums(const std::string& path) {
    if (auto stadiums = Assets::Load<StadiumsData>(path)) (void)stadiums->GetRandom();
}

void Countries(const std::string& path) { (void)CountryDataParser::ParseCountryData(path); }

// Ignores the path: one call loads the skills information, so whichever file under "Skills/" is
// named, the same reader runs.
void Skills(const std::string&) { (void)SkillsInfoManager::LoadSkillsInfo(); }

// The base statistics when the tutorial is finished, the tutorial's before.
void Statistics(const std::string& path) {
    UserPreferences* prefs = UserPreferences::instance();
    PlayerBaseStatisticsManager* manager = PlayerBaseStatisticsManager::instance();
    if (!prefs || !manager) return;
    // Has to be set before the load, which depends on it. "BasePlayerStatistics" sets it to true
    // and "TutorialPlayerStatistics" to false, and the value stays in the preferences afterwards.
    prefs->playerData.finishedDriveTutorial = path == "BasePlayerStatistics";
    manager->LoadPlayerStatistics();
}

void Language(const std::string& path) {
    LanguageController* languages = LanguageController::instance();
    if (!languages) return;
    // A path that does not end in "Polish" selects English. The lookups that follow go through the
    // language forced here and leave it in force.
    languages->ForceLanguage(path.ends_with("Polish") ? engine::SystemLanguage::Polish
                                                      : engine::SystemLanguage::English);
    for (const char* text : {"Loading_Text", "Stadium_Leszno", "Missing_Text_Id"})
        (void)languages->GetStringWithNewLinesAndSpaces(text);
}

void Settings(const std::string&) {
    // Reloading comes first so that the keys and values walked below are those of the file as it
    // is now.
    GameSettings::Reload();
    for (std::string_view key : GameSettings::Keys()) (void)GameSettings::Get(key);
}

void GameplayEvents(const std::string& path) { (void)Trackers::GameplayEventsList::Load(path); }

// Find takes the first match, so a narrower pattern has to stand before a prefix that also covers
// it. As listed, no two patterns overlap. The array's length follows from its entries.
constexpr std::array kTables = {
    Table{"Stadiums/StadiumsData", "LocalMultiplayerLobby", &Stadiums},
    Table{"Stadiums/Stadium_", "own", &Load<StadiumDescription>},
    Table{"Lighting/", "Stadium_001", &Lighting},
    Table{"Environments/", "Stadium_001", &Load<EnvironmentData>},
    Table{"Bots/Lists/", "Stadium_001", &Load<WorldIAData>},
    Table{"Bots/Names/", "Stadium_001", &Load<StringsList>},
    Table{"Bots/Wardrobes/", "Stadium_001", &Wardrobe},
    Table{"Bots/Bot_", "Stadium_001", &Bot},
    Table{"Items/ItemsSprites", "MainMenu", &Load<ItemsSprites>},
    Table{"Items/ItemsTemplates", "MainMenu", &Load<ItemsTemplates>},
    Table{"Levels/WorldsData", "Stadium_001", &Worlds},
    Table{"Levels/TutorialWorld", "Stadium_Tutorial", &Load<WorldData>},
    Table{"Levels/CountriesData", "Stadium_001", &Countries},
    Table{"LootboxData/", "MainMenu", &Lootbox},
    Table{"Modes/", "LocalMultiplayerLobby", &Mode},
    Table{"PlayerLevels", "MainMenu", &Load<PlayerLevels>},
    Table{"Rewards/CareerRaceRewards", "Stadium_001", &Load<CareerRaceRewards>},
    Table{"Rewards/RivalryRaceRewards", "LocalMultiplayerLobby", &Load<RaceRewards>},
    Table{"Skins Library", "Stadium_001", &Load<SkinsLibrary>},
    Table{"Tracking/GameplayEventsList", "Stadium_001", &GameplayEvents},
    Table{"Skills/", "Stadium_001", &Skills},
    Table{"BasePlayerStatistics", "Stadium_001", &Statistics},
    Table{"TutorialPlayerStatistics", "Stadium_001", &Statistics},
    Table{"Languages/", "Stadium_001", &Language},
    Table{"Settings", "Stadium_001", &Settings},
};

// The pattern's last character decides how it is compared, so a pattern must not be empty.
// "Bots/Bot_" accepts "Bots/Bot_01", while "PlayerLevels" accepts only that exact path.
bool Matches(std::string_view pattern, std::string_view path) {
    const char last = pattern.back();
    return last == '/' || last == '_' ? path.starts_with(pattern) : path == pattern;
}

}  // namespace

std::span<const Table> All() { return kTables; }

// The pointer refers to the constant table, so it stays valid for the whole run and the caller
// does not own it.
const Table* Find(std::string_view resourcePath) {
    for (const Table& table : kTables)
        if (Matches(table.pattern, resourcePath)) return &table;
    return nullptr;
}

std::string SceneFor(std::string_view resourcePath) {
    const Table* table = Find(resourcePath);
    // A path without an entry still gets a scene to start, so callers need no special case for it.
    if (!table) return "Stadium_001";
    // "Stadiums/Stadium_Leszno" gives "Stadium_Leszno". Without a slash rfind returns npos, and
    // adding one wraps to 0, which keeps the whole path.
    if (table->scene == "own") return std::string(resourcePath.substr(resourcePath.rfind('/') + 1));
    return std::string(table->scene);
}

}  // namespace content::DataTables
