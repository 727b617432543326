// The player's record: everything owned or done outside the career progress and the local
// records. UserPreferences holds the live one and writes it whole on every save. Members are
// in file order: the JSON keys are the member names in this order. Members that no rule uses
// stay with their defaults and travel with the rest.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/PlayerXp.h"
#include "game/core/JsonFields.h"
#include "game/core/SerializableTimeSpan.h"
#include "game/core/HowManyTimesOpenedLootBoxTypes.h"
#include "game/core/LootBoxesInInventory.h"
#include "game/core/PlayerSkills.h"
#include "game/core/SkinTypeNamePair.h"
#include "game/core/GameplayEventsProgressTracker.h"

class PlayerData {
public:
    bool music = true;
    bool sound = true;
    int32_t displayedInterstitialAdsNumber = 0;
    int32_t watchedV4VCAdsNumber = 0;
    int32_t completedGamesNumber = 0;
    int32_t winGamesNumber = 0;
    int32_t gameRuns = 0;
    bool gameRated = false;
    int32_t rateAppsShowed = 0;
    int32_t money = 1000;
    int32_t gems = 5;
    int32_t storyModePickedLevel = 1;
    int32_t gameRestarts = 0;
    std::vector<std::string> unlockedSkinsNames;
    std::vector<SkinTypeNamePair> equippedSkinsNames;
    PlayerSkills playerSkills;
    PlayerXp experience;
    int32_t cardsSkinNormal = 0;
    int32_t cardsSkinSpecial = 0;
    int32_t cardsSkinLegendary = 0;
    LootBoxesInInventory lootBoxesInInventory;
    bool noFreeLootBoxMessageShown = false;
    HowManyTimesOpenedLootBoxTypes howManyTimesOpenedLootBoxTypes;
    std::string playerName;
    std::string userId;
    std::string saveDate;  // local date and time of the last save, as text
    bool RODOAccepted = false;
    int32_t chestsButtonNotifications = 0;
    float worldsListOffset = 0.0f;
    int32_t aiStatisticsModifier = 0;
    float timeSpendInGame = 0.0f;
    bool finishedDriveTutorial = false;
    SerializableTimeSpan totalPlayTime;
    bool firstTimePlayed = true;
    std::string firstRunDate;  // universal date and time of the first start, as text
    std::vector<int32_t> worldStartedAnalyticsIDs;

    // The lifetime counters; a record read without them has an empty tracker, never none.
    // The reference lives as long as this record (Load() assigns into the same object).
    Trackers::GameplayEventsProgressTracker& EventsProgress() { return eventsProgress; }
    const Trackers::GameplayEventsProgressTracker& EventsProgress() const { return eventsProgress; }

    // Adds to experience.currentExp; levels are PlayerLevels' work.
    // Saturates at the int limits: a save may hold any value.
    void AddExp(int32_t exp) {
        experience.currentExp = engine::DataRead::SaturatingAdd(experience.currentExp, exp);
    }

    // The compact JSON text (no white space, keys in member order).
    std::string ToJson() const;
    // A record from JSON text: missing keys keep their defaults, unknown keys and values of
    // the wrong kind are ignored. Nullopt when the text is not JSON or not an object; `why`
    // then says which.
    static std::optional<PlayerData> FromJson(std::string_view text, std::string* why = nullptr);

    // Every member in file order as (key, member), for the JSON functions.
    template <class Self, class F>
    static void VisitMembers(Self& d, F&& f);

private:
    Trackers::GameplayEventsProgressTracker eventsProgress;
};

template <class Self, class F>
void PlayerData::VisitMembers(Self& d, F&& f) {
    f("music", d.music);
    f("sound", d.sound);
    f("displayedInterstitialAdsNumber", d.displayedInterstitialAdsNumber);
    f("watchedV4VCAdsNumber", d.watchedV4VCAdsNumber);
    f("completedGamesNumber", d.completedGamesNumber);
    f("winGamesNumber", d.winGamesNumber);
    f("gameRuns", d.gameRuns);
    f("gameRated", d.gameRated);
    f("rateAppsShowed", d.rateAppsShowed);
    f("money", d.money);
    f("gems", d.gems);
    f("storyModePickedLevel", d.storyModePickedLevel);
    f("gameRestarts", d.gameRestarts);
    f("unlockedSkinsNames", d.unlockedSkinsNames);
    f("equippedSkinsNames", d.equippedSkinsNames);
    f("playerSkills", d.playerSkills);
    f("experience", d.experience);
    f("cardsSkinNormal", d.cardsSkinNormal);
    f("cardsSkinSpecial", d.cardsSkinSpecial);
    f("cardsSkinLegendary", d.cardsSkinLegendary);
    f("lootBoxesInInventory", d.lootBoxesInInventory);
    f("noFreeLootBoxMessageShown", d.noFreeLootBoxMessageShown);
    f("howManyTimesOpenedLootBoxTypes", d.howManyTimesOpenedLootBoxTypes);
    f("playerName", d.playerName);
    f("userId", d.userId);
    f("saveDate", d.saveDate);
    f("RODOAccepted", d.RODOAccepted);
    f("chestsButtonNotifications", d.chestsButtonNotifications);
    f("worldsListOffset", d.worldsListOffset);
    f("aiStatisticsModifier", d.aiStatisticsModifier);
    f("timeSpendInGame", d.timeSpendInGame);
    f("finishedDriveTutorial", d.finishedDriveTutorial);
    f("totalPlayTime", d.totalPlayTime);
    f("firstTimePlayed", d.firstTimePlayed);
    f("firstRunDate", d.firstRunDate);
    f("worldStartedAnalyticsIDs", d.worldStartedAnalyticsIDs);
    f("eventsProgress", d.eventsProgress);
}

template <JsonFields::JsonValue Json>
void to_json(Json& j, const PlayerData& d) {
    j = Json::object();
    PlayerData::VisitMembers(
        d, [&j](std::string_view key, const auto& member) { JsonFields::Write(j, key, member); });
}

template <JsonFields::JsonValue Json>
void from_json(const Json& j, PlayerData& d) {
    d = PlayerData{};
    PlayerData::VisitMembers(
        d, [&j](std::string_view key, auto& member) { JsonFields::Read(j, key, member); });
}
