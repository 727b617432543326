// Every text identifier the game's code looks up in the language files, with the number of
// values its formatting lookup passes ({0} .. {n-1}). The data check holds both language
// files against this table; code names identifiers through TextIdentifiers::Id, which fails to
// compile for an identifier missing here. Identifiers named by data assets (country, stadium
// and statistic names) are checked against the files with those assets instead.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

// One row of the table below. It holds only a view and a number, so the whole table can be a
// compile-time constant and Id can search it while the program is being compiled.
struct TextIdentifier {
    // Views a string literal, which lives as long as the program, so copies of the view may be
    // kept freely. The comparison in Id is exact, including case and unusual spellings such as
    // "Stat_Controll"; changing one letter here breaks every Id call that uses the former
    // spelling.
    std::string_view id;
    // A count, not the highest index: 2 means that {0} and {1} are available. Neither Id nor the
    // duplicate check reads it, so a wrong number still compiles. When a lookup starts to pass
    // more or fewer values, this number has to change with it, or the language files are held
    // against the wrong count.
    int arguments = 0;  // values passed to GetFormatedString; 0 for plain lookups
};

// The sections of one MultivalueTranslatedText: a main format text taking the number as {0}
// and the chosen form as {1}, and the three forms.
struct PluralTextSections {
    // The only one of the four that takes values: the sets built below name entries listed with 2
    // arguments here, one for the number and one for the word form. The order of the two inside
    // the sentence is up to the text, since they are addressed by position.
    std::string_view mainStringSection;
    // The three forms are plain texts listed with 0 arguments. They are put into the main text as
    // its {1}, so a placeholder of their own would have no value listed for it.
    std::string_view singularNominativeSection;
    // Filled from the third argument of Plural, the identifier ending in "PluralNominative". The
    // member's own spelling is shorter, and code that reads it has to use it as it stands.
    std::string_view pluralNominativSection;
    // Last in the struct and last in the list that Plural returns. The members share one type, so
    // moving one without the other would still compile and would put a wrong word form next to the
    // number.
    std::string_view pluralGenitiveSection;
};

namespace TextIdentifiers {

// The array takes its length from the list, so a new identifier needs just one more row. Lookups
// go by `id` and not by position, which leaves the rows free to be grouped by screen or moved. The
// second value is 0 for a text shown as it is; "Career_CountryStars" with 2 is one that gets two
// values. Being inline, the table is a single object shared by the sources that include this
// header.
inline constexpr auto All = std::to_array<TextIdentifier>({
    // Start-up and loading
    TextIdentifier{"Loading_Text", 0},
    TextIdentifier{"defaultName", 0},
    // Nickname choice
    TextIdentifier{"Nickname_Title", 0},
    TextIdentifier{"Nickname_Hint", 0},
    TextIdentifier{"Nickname_Ready", 0},
    TextIdentifier{"NicknameValidation_Empty", 0},
    TextIdentifier{"NicknameValidation_InvalidCharacters", 0},
    TextIdentifier{"NicknameValidation_InvalidCharactersListing", 0},
    TextIdentifier{"NicknameValidation_SpaceOnBeginning", 0},
    TextIdentifier{"NicknameValidation_DoubleSpace", 0},
    TextIdentifier{"NicknameValidation_MaxLength_Part_1", 0},
    TextIdentifier{"NicknameValidation_MaxLength_Part_2", 0},
    TextIdentifier{"NicknameValidation_MinLength", 0},
    // Main menu
    TextIdentifier{"Tab_Career", 0},
    TextIdentifier{"Tab_Rivalry", 0},
    TextIdentifier{"Tab_Chests", 0},
    TextIdentifier{"Tab_Character", 0},
    TextIdentifier{"Menu_Career", 0},
    TextIdentifier{"Menu_CareerMap", 0},
    TextIdentifier{"Menu_Rivalry", 0},
    TextIdentifier{"Menu_Lootboxes", 0},
    TextIdentifier{"Menu_CharacterDevelopment", 0},
    TextIdentifier{"Menu_Skills", 0},
    TextIdentifier{"Menu_Equipment", 0},
    TextIdentifier{"Menu_Skins", 0},
    TextIdentifier{"Menu_Sets", 0},
    TextIdentifier{"Menu_Helmets", 0},
    TextIdentifier{"Menu_Suits", 0},
    TextIdentifier{"Menu_Motorcycles", 0},
    TextIdentifier{"Menu_Traces", 0},
    TextIdentifier{"Menu_Back", 0},
    TextIdentifier{"Currency_Money", 0},
    TextIdentifier{"Currency_Gems", 0},
    TextIdentifier{"Currency_Stars", 0},
    TextIdentifier{"PlayerLevel_Label", 1},
    // Career
    TextIdentifier{"Career_CountryStars", 2},
    TextIdentifier{"Career_CountryLocked", 0},
    TextIdentifier{"Career_MoreStars", 1},
    TextIdentifier{"Career_Race", 0},
    TextIdentifier{"Career_Train", 0},
    TextIdentifier{"Career_LocalRecord", 0},
    TextIdentifier{"Career_NoRecord", 0},
    TextIdentifier{"Career_LevelLocked", 0},
    TextIdentifier{"LevelType_Basic", 0},
    TextIdentifier{"LevelType_SemiBoss", 0},
    TextIdentifier{"LevelType_Boss", 0},
    TextIdentifier{"BossPanel_Laps", 1},
    TextIdentifier{"BossPanel_Basic_Text", 0},
    TextIdentifier{"BossPanel_SemiBoss_Text", 0},
    TextIdentifier{"BossPanel_Boss_Text", 0},
    // Race
    TextIdentifier{"Race_Lap", 0},
    TextIdentifier{"Race_Time", 0},
    TextIdentifier{"Race_Place", 0},
    TextIdentifier{"Race_Rider", 0},
    TextIdentifier{"Race_You", 0},
    TextIdentifier{"Race_Disqualified", 0},
    TextIdentifier{"Race_LastLap", 0},
    TextIdentifier{"Race_Go", 0},
    TextIdentifier{"Race_PerfectStart", 0},
    TextIdentifier{"Race_Throttle", 0},
    TextIdentifier{"Race_Left", 0},
    TextIdentifier{"Race_Right", 0},
    TextIdentifier{"Race_Again", 0},
    TextIdentifier{"Place_1", 0},
    TextIdentifier{"Place_2", 0},
    TextIdentifier{"Place_3", 0},
    TextIdentifier{"Place_4", 0},
    TextIdentifier{"ResultPanel_Place_1", 0},
    TextIdentifier{"ResultPanel_Place_2", 0},
    TextIdentifier{"ResultPanel_Place_3", 0},
    TextIdentifier{"ResultPanel_Place_4", 0},
    TextIdentifier{"ResultPanel_Disqualified", 0},
    TextIdentifier{"ResultPanel_Offroad", 0},
    TextIdentifier{"ResultPanel_WrongDirection", 0},
    TextIdentifier{"Warning_Offroad", 0},
    TextIdentifier{"Warning_WrongDirection", 0},
    TextIdentifier{"Warning_Disqualification", 0},
    // Pause menu
    TextIdentifier{"Pause_Title", 0},
    TextIdentifier{"Pause_Resume", 0},
    TextIdentifier{"Pause_Restart", 0},
    TextIdentifier{"Pause_Menu", 0},
    TextIdentifier{"Pause_Music", 0},
    TextIdentifier{"Pause_Sound", 0},
    // Tutorial and training
    TextIdentifier{"Tutorial_PressShifter", 0},
    TextIdentifier{"Tutorial_SteerLeft", 0},
    TextIdentifier{"Tutorial_Release", 0},
    TextIdentifier{"Tutorial_StayOnTrack", 0},
    TextIdentifier{"Tutorial_Finished", 0},
    TextIdentifier{"Tutorial_Country", 0},
    TextIdentifier{"Tutorial_Level", 0},
    TextIdentifier{"Tutorial_PlayerDevelopment", 0},
    TextIdentifier{"Tutorial_Equipment", 0},
    TextIdentifier{"Training_Finished", 0},
    TextIdentifier{"Training_YourTime", 0},
    // Rivalry
    TextIdentifier{"Rivalry_UnlockLevel", 1},
    TextIdentifier{"Rivalry_Title", 0},
    TextIdentifier{"Rivalry_Description", 0},
    TextIdentifier{"Rivalry_Play", 0},
    TextIdentifier{"Rivalry_Searching", 0},
    TextIdentifier{"Rivalry_You", 0},
    TextIdentifier{"Rivalry_Found", 0},
    // Prizes and level-up
    TextIdentifier{"Prize_Title", 0},
    TextIdentifier{"Prize_Continue", 0},
    TextIdentifier{"Prize_Double", 0},
    TextIdentifier{"Prize_NextRace", 0},
    TextIdentifier{"Prize_TryAgain", 0},
    TextIdentifier{"LevelUp_Title", 0},
    TextIdentifier{"LevelUp_Text", 1},
    TextIdentifier{"LevelUp_Collect", 0},
    // Items
    TextIdentifier{"Item_Money", 0},
    TextIdentifier{"Item_Gems", 0},
    TextIdentifier{"Item_XP", 0},
    TextIdentifier{"Item_Card_Normal", 0},
    TextIdentifier{"Item_Card_Special", 0},
    TextIdentifier{"Item_Card_Legendary", 0},
    TextIdentifier{"Item_Lootbox_Common", 0},
    TextIdentifier{"Item_Lootbox_Epic", 0},
    TextIdentifier{"Item_Lootbox_Legendary", 0},
    TextIdentifier{"Item_Skin", 0},
    // Chests
    TextIdentifier{"Lootbox_Tab_Slots", 0},
    TextIdentifier{"Lootbox_Tab_Shop", 0},
    TextIdentifier{"Lootbox_Common", 0},
    TextIdentifier{"Lootbox_Epic", 0},
    TextIdentifier{"Lootbox_Legendary", 0},
    TextIdentifier{"Lootbox_EmptySlot", 0},
    TextIdentifier{"Lootbox_Locked", 0},
    TextIdentifier{"Lootbox_Unlocking", 0},
    TextIdentifier{"Lootbox_Ready", 0},
    TextIdentifier{"Lootbox_Unlock", 0},
    TextIdentifier{"Lootbox_Skip", 0},
    TextIdentifier{"Lootbox_Open", 0},
    TextIdentifier{"Lootbox_Buy", 0},
    TextIdentifier{"Lootbox_PossiblePrizes", 0},
    TextIdentifier{"Lootbox_AnotherUnlocking", 0},
    TextIdentifier{"Lootbox_SlotsFull_Title", 0},
    TextIdentifier{"Lootbox_SlotsFull_Text", 0},
    TextIdentifier{"Lootbox_Ok", 0},
    TextIdentifier{"OpenChest_Tap", 0},
    TextIdentifier{"OpenChest_Wear", 0},
    TextIdentifier{"OpenChest_Double", 0},
    TextIdentifier{"OpenChest_OpenNext", 0},
    TextIdentifier{"OpenChest_Continue", 0},
    TextIdentifier{"Lootbox_Chance", 2},
    TextIdentifier{"Lootbox_OpenNow", 0},
    TextIdentifier{"Lootbox_Bundle_Starter", 0},
    TextIdentifier{"Lootbox_Bundle_Champion", 0},
    TextIdentifier{"OpenChest_Title", 0},
    // Skins
    TextIdentifier{"SkinType_Helmet", 0},
    TextIdentifier{"SkinType_Body", 0},
    TextIdentifier{"SkinType_Bike", 0},
    TextIdentifier{"SkinType_Trace", 0},
    TextIdentifier{"SkinRarity_Normal", 0},
    TextIdentifier{"SkinRarity_Special", 0},
    TextIdentifier{"SkinRarity_Legendary", 0},
    TextIdentifier{"Skins_Wear", 0},
    TextIdentifier{"Skins_Worn", 0},
    TextIdentifier{"Skins_Unlock", 0},
    TextIdentifier{"Skins_Collected", 2},
    TextIdentifier{"Cards_NotEnough_Title", 0},
    TextIdentifier{"Cards_NotEnough_Text", 0},
    TextIdentifier{"Cards_Ok", 0},
    // Skills and equipment
    TextIdentifier{"Skill_Engine", 0},
    TextIdentifier{"Skill_Engine_Description", 0},
    TextIdentifier{"Skill_Tires", 0},
    TextIdentifier{"Skill_Tires_Description", 0},
    TextIdentifier{"Skill_SteeringWheel", 0},
    TextIdentifier{"Skill_SteeringWheel_Description", 0},
    TextIdentifier{"Skill_Turbo", 0},
    TextIdentifier{"Skill_Turbo_Description", 0},
    TextIdentifier{"Skill_Body", 0},
    TextIdentifier{"Skill_Body_Description", 0},
    TextIdentifier{"Skill_ExhaustSystem", 0},
    TextIdentifier{"Skill_ExhaustSystem_Description", 0},
    TextIdentifier{"Skill_Clutch", 0},
    TextIdentifier{"Skill_Clutch_Description", 0},
    TextIdentifier{"Skill_Goggles", 0},
    TextIdentifier{"Skill_Goggles_Description", 0},
    TextIdentifier{"Skill_Negotiations", 0},
    TextIdentifier{"Skill_Negotiations_Description", 0},
    TextIdentifier{"Skill_Gloves", 0},
    TextIdentifier{"Skill_Gloves_Description", 0},
    TextIdentifier{"Skill_Skate", 0},
    TextIdentifier{"Skill_Skate_Description", 0},
    TextIdentifier{"Skill_Suit", 0},
    TextIdentifier{"Skill_Suit_Description", 0},
    TextIdentifier{"Skill_Level", 2},
    TextIdentifier{"Skill_Upgrade", 0},
    TextIdentifier{"Skill_MaxLevel", 0},
    TextIdentifier{"Skill_NotEnoughMoney", 0},
    TextIdentifier{"Skill_NotEnoughGems", 0},
    // Rider statistics
    TextIdentifier{"Stat_MaximalVelocity", 0},
    TextIdentifier{"Stat_TurningRadius", 0},
    TextIdentifier{"Stat_Acceleration", 0},
    TextIdentifier{"Stat_Controll", 0},
    TextIdentifier{"Stat_EngineRotationLoss", 0},
    TextIdentifier{"Stat_BoostAcceleration", 0},
    TextIdentifier{"Stat_ViewRange", 0},
    TextIdentifier{"Stat_Negotiation", 0},
    TextIdentifier{"Stat_BoostRange", 0},
    TextIdentifier{"Stat_TurningResistance", 0},
    TextIdentifier{"Stat_MaxVelocityDampeningAngle", 0},
    TextIdentifier{"Character_Skills", 0},
    TextIdentifier{"Character_Equipment", 0},
    TextIdentifier{"Character_Skins", 0},
    // Lifetime statistics
    TextIdentifier{"Statistics_Title", 0},
    // Options
    TextIdentifier{"Options_Title", 0},
    TextIdentifier{"Options_Music", 0},
    TextIdentifier{"Options_Sound", 0},
    TextIdentifier{"Options_Rate", 0},
    TextIdentifier{"Options_OurGames", 0},
    TextIdentifier{"Options_Facebook", 0},
    TextIdentifier{"Options_Tutorial", 0},
    TextIdentifier{"Options_Privacy", 0},
    TextIdentifier{"Options_Nickname", 0},
    TextIdentifier{"Options_Fullscreen", 0},
    TextIdentifier{"Options_Close", 0},
    // Accessibility switches
    TextIdentifier{"Options_SteeringAssist", 0},
    TextIdentifier{"Options_ReduceMotion", 0},
    TextIdentifier{"Options_GhostInCareer", 0},
    TextIdentifier{"Results_Assist", 0},
    // Text size
    TextIdentifier{"Options_TextSize", 1},
    // Problems, rating and consent
    TextIdentifier{"Problem_NoInternet_Title", 0},
    TextIdentifier{"Problem_NoInternet_Text", 0},
    TextIdentifier{"Problem_ServerProblem_Title", 0},
    TextIdentifier{"Problem_ServerProblem_Text", 0},
    TextIdentifier{"Problem_Ok", 0},
    TextIdentifier{"RateApp_Title", 0},
    TextIdentifier{"RateApp_Text", 0},
    TextIdentifier{"RateApp_Rate", 0},
    TextIdentifier{"RateApp_Later", 0},
    TextIdentifier{"RODO_InfoPanel_Title", 0},
    TextIdentifier{"RODO_InfoPanel_MainText", 0},
    TextIdentifier{"RODO_Agree", 0},
    TextIdentifier{"RODO_Disagree", 0},
    TextIdentifier{"RODO_PrivacyMenu_Title", 0},
    TextIdentifier{"RODO_PrivacyMenu_CancelConsent", 0},
    TextIdentifier{"RODO_PrivacyMenu_PrivacyPolicy", 0},
    TextIdentifier{"RODO_CancelConsent_Text", 0},
    TextIdentifier{"RODO_PrivacyMenu_Analytics", 0},
    TextIdentifier{"RODO_PrivacyMenu_On", 0},
    TextIdentifier{"RODO_PrivacyMenu_Off", 0},
    TextIdentifier{"RODO_PrivacyMenu_Close", 0},
    // The house ad
    TextIdentifier{"HouseAd_Label", 0},
    TextIdentifier{"HouseAd_Title", 0},
    TextIdentifier{"HouseAd_Tagline_1", 0},
    TextIdentifier{"HouseAd_Tagline_2", 0},
    TextIdentifier{"HouseAd_Tagline_3", 0},
    TextIdentifier{"HouseAd_RewardIn", 0},
    TextIdentifier{"HouseAd_Banner", 0},
    // Plural forms
    TextIdentifier{"Plural_Stars_Main", 2},
    TextIdentifier{"Plural_Star_Singular", 0},
    TextIdentifier{"Plural_Star_PluralNominative", 0},
    TextIdentifier{"Plural_Star_PluralGenitive", 0},
    TextIdentifier{"Plural_Laps_Main", 2},
    TextIdentifier{"Plural_Lap_Singular", 0},
    TextIdentifier{"Plural_Lap_PluralNominative", 0},
    TextIdentifier{"Plural_Lap_PluralGenitive", 0},
    TextIdentifier{"Plural_CardsLeft_Main", 2},
    TextIdentifier{"Plural_Card_Singular", 0},
    TextIdentifier{"Plural_Card_PluralNominative", 0},
    TextIdentifier{"Plural_Card_PluralGenitive", 0},
    TextIdentifier{"Plural_LevelsGained_Main", 2},
    TextIdentifier{"Plural_Level_Singular", 0},
    TextIdentifier{"Plural_Level_PluralNominative", 0},
    TextIdentifier{"Plural_Level_PluralGenitive", 0},
    TextIdentifier{"Plural_Chests_Main", 2},
    TextIdentifier{"Plural_Chest_Singular", 0},
    TextIdentifier{"Plural_Chest_PluralNominative", 0},
    TextIdentifier{"Plural_Chest_PluralGenitive", 0},
    // Controls page
    TextIdentifier{"Controls_Button", 0},
    TextIdentifier{"Controls_Title", 0},
    TextIdentifier{"Controls_Action", 0},
    TextIdentifier{"Controls_Keyboard", 0},
    TextIdentifier{"Controls_Pad", 0},
    TextIdentifier{"Controls_Defaults", 0},
    TextIdentifier{"Controls_Waiting", 1},
    TextIdentifier{"Controls_Taken", 2},
    TextIdentifier{"Controls_Bound", 2},
    TextIdentifier{"Controls_DefaultsRestored", 0},
    TextIdentifier{"Controls_SteerLeft", 0},
    TextIdentifier{"Controls_SteerRight", 0},
    TextIdentifier{"Controls_Throttle", 0},
    TextIdentifier{"Controls_Pause", 0},
    TextIdentifier{"Controls_Back", 0},
    TextIdentifier{"Controls_Confirm", 0},
    TextIdentifier{"Controls_MenuUp", 0},
    TextIdentifier{"Controls_MenuDown", 0},
    TextIdentifier{"Controls_MenuLeft", 0},
    TextIdentifier{"Controls_MenuRight", 0},
    // Replays and the ghost of the best lap
    TextIdentifier{"Replay_Title", 0},
    TextIdentifier{"Replay_Paused", 0},
    TextIdentifier{"Replay_End", 0},
    TextIdentifier{"Replay_Speed", 1},
    TextIdentifier{"Replay_Lap", 2},
    TextIdentifier{"Replay_Pause", 0},
    TextIdentifier{"Replay_Play", 0},
    TextIdentifier{"Replay_Slower", 0},
    TextIdentifier{"Replay_Faster", 0},
    TextIdentifier{"Replay_PreviousLap", 0},
    TextIdentifier{"Replay_NextLap", 0},
    TextIdentifier{"Replay_Camera", 0},
    TextIdentifier{"Replay_Watch", 0},
    TextIdentifier{"Replay_WatchShort", 0},
    TextIdentifier{"Ghost_Split", 1},
    // Marks that tell a state by a word where colour also tells it
    TextIdentifier{"Tachometer_Low", 0},
    TextIdentifier{"Tachometer_Perfect", 0},
    TextIdentifier{"Tachometer_High", 0},
});

// Compares only the identifiers, so two rows with the same `id` count as a duplicate even if their
// argument numbers differ. The work is done during compilation and costs nothing at run time, but
// it grows with the square of the table: 300 rows would need 44850 comparisons. Compilers limit
// the steps of a constant evaluation, which matters if the table grows many times over.
consteval bool HasNoDuplicates() {
    // The inner loop starts one past the outer index. That visits each pair once and keeps a row
    // from being compared with itself, which would report a duplicate for any table.
    for (std::size_t i = 0; i < All.size(); ++i)
        for (std::size_t j = i + 1; j < All.size(); ++j)
            if (All[i].id == All[j].id) return false;
    // Reached only after the last pair has been compared, since the first match leaves the
    // function at once.
    return true;
}
// Id stops at the first match, so a second row with the same identifier would never be found by
// it, and its argument number could contradict the first one unnoticed. The message does not say
// which identifier is repeated; search the table for the row just added.
static_assert(HasNoDuplicates(), "a text identifier is listed twice");

// The identifier itself; a compile error when `id` is not in All.
consteval std::string_view Id(std::string_view id) {
    // A linear search is enough because it runs in the compiler. Id("Race_Lap") yields the view
    // stored in the table, while Id("Race_lap") matches no row and goes on to the throw below. The
    // argument number is not part of the result, so a caller that passes values has to match the
    // table itself.
    for (const TextIdentifier& t : All)
        if (t.id == id) return t.id;
    // No exception is thrown while the game runs. A consteval call must be a constant expression,
    // and reaching a throw makes it none, so the compiler rejects the call and usually shows this
    // line. For the same reason the argument must be known at compile time: a name put together at
    // run time, such as "Place_" followed by a number, cannot go through Id.
    throw "text identifier missing from TextIdentifiers::All";
}

// Sends all four names through Id, so a set with even one unlisted name does not compile. What it
// cannot notice is a swap: the parameters have the same type, and singular and genitive in each
// other's place would both be found in the table. Keep the order main, singular, nominative,
// genitive in every call.
consteval PluralTextSections Plural(std::string_view main, std::string_view singular,
                                    std::string_view nominative, std::string_view genitive) {
    // Fills PluralTextSections by position, so this order must stay that of its members. The
    // result holds the table's views and therefore stays valid for the whole run.
    return {Id(main), Id(singular), Id(nominative), Id(genitive)};
}

// The main identifier is named after the plural, "Stars", and the word forms after the singular,
// "Star". The names are written out in full instead of being assembled from a common stem, so each
// can be found by a plain text search.
inline constexpr PluralTextSections Stars =
    Plural("Plural_Stars_Main", "Plural_Star_Singular", "Plural_Star_PluralNominative",
           "Plural_Star_PluralGenitive");
// Separate from "BossPanel_Laps" and "Race_Lap", which are single texts in the table with no word
// forms attached. This set is for a number of laps whose word has to change with the number.
inline constexpr PluralTextSections Laps =
    Plural("Plural_Laps_Main", "Plural_Lap_Singular", "Plural_Lap_PluralNominative",
           "Plural_Lap_PluralGenitive");
// Only the main identifier carries "Left"; the forms are listed under "Plural_Card". The wording
// about what remains thus belongs in the main text, and the forms supply just the counted word.
inline constexpr PluralTextSections CardsLeft =
    Plural("Plural_CardsLeft_Main", "Plural_Card_Singular", "Plural_Card_PluralNominative",
           "Plural_Card_PluralGenitive");
// Built like CardsLeft: "Gained" appears in the main identifier alone, and the forms are listed
// under "Plural_Level".
inline constexpr PluralTextSections LevelsGained =
    Plural("Plural_LevelsGained_Main", "Plural_Level_Singular", "Plural_Level_PluralNominative",
           "Plural_Level_PluralGenitive");
// The forms have rows of their own under "Plural_Chest" and do not reuse the "Lootbox_" texts, so
// a change to one group in the language files leaves the other as it is.
inline constexpr PluralTextSections Chests =
    Plural("Plural_Chests_Main", "Plural_Chest_Singular", "Plural_Chest_PluralNominative",
           "Plural_Chest_PluralGenitive");

// Lets code go through the sets in a loop. Nothing ties this list to the constants above: a new
// set that is not added here compiles without complaint and is missed by such a loop. The size is
// written out, so raise it together with the list. A sixth entry with the size left at 5 is a
// compile error, but a size larger than the list compiles and leaves sets with empty identifiers
// at the end.
inline constexpr std::array<PluralTextSections, 5> AllPlurals = {Stars, Laps, CardsLeft,
                                                                 LevelsGained, Chests};

}  // namespace TextIdentifiers
