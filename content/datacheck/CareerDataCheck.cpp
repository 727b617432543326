/*
 * Checks the career's data files against the rules the game relies on: countries, worlds with
 * their levels and rewards, stadiums and the rivalry mode. Each public check loads its files
 * through the Context, reports a problem under a file and a key, carries on where it can, and
 * returns a short summary for display. The checks keep no state between them, so each one loads
 * again whatever it needs and they can run in any order. The country table links the files: its
 * names must match the worlds' names by position, and its multipliers scale the base rewards that
 * the worlds must repeat.
 */
#include "content/datacheck/CareerDataCheck.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <vector>

#include "content/datacheck/LanguageFilesCheck.h"
#include "content/datacheck/ReadAsset.h"
#include "content/scenes/StadiumDescription.h"
#include "game/career/CareerRaceRewards.h"
#include "game/career/CountryDataParser.h"
#include "game/career/DataManager.h"
#include "game/career/StadiumsData.h"
#include "game/career/WorldsData.h"
#include "game/core/IniText.h"
#include "game/rules/GameModeData.h"
#include "game/scenery/EnvironmentData.h"
#include "game/scenery/LightningPreset.h"

namespace DataCheck {
namespace {

using nlohmann::json;

constexpr const char* kCountriesFile = "Levels/CountriesData.ini";

// Stops at the JSON tree instead of a finished record, for callers that need the raw keys or do
// their own conversion. The result is empty when the file cannot be read or parsed, and callers
// then skip the work that depends on it.
std::optional<json> ReadJson(const Context& context, const std::string& file) {
    const std::optional<std::string> text = context.ReadFile(file);
    if (!text) return std::nullopt;
    return ParseAsset(context, file, *text);
}

// A resource path that must name a readable data asset of type T.
template <class T>
void CheckAssetPath(const Context& context, const std::string& file, const std::string& key,
                    const std::string& path, const char* what) {
    // Tested first because an empty path would otherwise turn into the file name ".json" and be
    // reported as a missing file rather than a missing entry.
    if (path.empty()) {
        context.Report(file, key, fmt::format("names no {}", what));
        return;
    }
    // Paths in the data carry no extension, so "A/B" is looked up as "A/B.json".
    const std::string target = path + ".json";
    const std::optional<std::string> text = context.ReadFile(target, false);
    if (!text) {
        context.Report(file, key,
                       fmt::format("{} \"{}\" does not exist ({} is missing)", what, path, target));
        return;
    }
    // Receives the parser's explanation, so that the report can name the cause next to the key
    // that refers to the asset.
    std::string why;
    const std::optional<json> doc = engine::DataRead::Parse(*text, &why, /*comments=*/true);
    if (!doc) {
        context.Report(file, key, fmt::format("{} \"{}\" cannot be read: {}", what, path, why));
        return;
    }
    // Its own problems are reported under its own name.
    const engine::DataRead::ReportCapture quiet;
    // Only whether the conversion throws matters; the converted value is dropped. A file can be
    // valid JSON and still fail here, for example when a field has the wrong type.
    try {
        (void)doc->get<T>();
    } catch (const std::exception& e) {
        context.Report(file, key,
                       fmt::format("{} \"{}\" cannot be read: {}", what, path, e.what()));
    }
}

// The section must be present in every loaded language, and each language that lacks it gets its
// own report: a text absent from two languages gives two. With no languages loaded, only an empty
// section name is reported.
void CheckText(const Context& context, const std::vector<LanguageFile>& languages,
               const std::string& file, const std::string& key, const std::string& section) {
    if (section.empty()) {
        context.Report(file, key, "names no text");
        return;
    }
    for (const LanguageFile& language : languages)
        if (!language.HasText(section))
            context.Report(file, key,
                           fmt::format("text \"{}\" is not in {}", section, language.file));
}

// The name must match an entry of the built-in scene table exactly, including upper and lower
// case.
bool IsStadiumScene(const std::string& name) {
    for (const content::StadiumSceneEntry& entry : content::kStadiumScenes)
        if (name == entry.sceneName) return true;
    return false;
}

// One row of the country table, reduced to what the checks compare: the name doubles as a text
// section and as the expected worldNameSection of the world at the same position.
struct Country {
    int id;
    std::string name;
    int multiplier;
};

// The table as the game reads it, with problems of the form reported.
std::vector<Country> ReadCountries(const Context& context, bool report) {
    // The report flag lets one function serve two callers: CheckCountries passes true and owns the
    // messages, while CheckWorlds passes false so that the same problems are not listed twice.
    const std::optional<std::string> text = context.ReadFile(kCountriesFile, report);
    if (!text) return {};
    // The text is opened a second time beside the game's parser because the form of a value can
    // only be judged from its raw text, which the parsed record no longer shows.
    const std::unique_ptr<INIReader> reader = IniText::Open(*text);
    if (report && reader->ParseError() != 0)
        context.Report(kCountriesFile, fmt::format("line {}", reader->ParseError()),
                       "cannot be read as INI");
    std::vector<Country> countries;
    const std::string prefix(CountryDataParser::DEFAULT_SECION_KEY);
    for (const CountryData& c : CountryDataParser::ParseCountryDataText(*text)) {
        const std::string section = prefix + std::to_string(c.CountryID);
        const std::string multiplier =
            reader->Get(section, std::string(CountryDataParser::REWARD_MULTIPLIER_KEY), "");
        char* end = nullptr;
        const long value = std::strtol(multiplier.c_str(), &end, 10);
        // The whole text must be a number: "3" passes, while "3x" leaves end at the "x" and fails.
        // The test for empty text is needed because strtol leaves end at the terminator there too,
        // which would look like a complete number.
        const bool whole = !multiplier.empty() && end && *end == '\0';
        if (report && (!whole || value < 1))
            context.Report(
                kCountriesFile, "[" + section + "]",
                fmt::format("RewardMultiplier \"{}\" is not a whole number of at least 1",
                            multiplier));
        const std::string scheme =
            reader->Get(section, std::string(CountryDataParser::COLOR_SCHEME_ID_KEY), "");
        // The same end pointer is reused, since strtol sets it again on each call. Unlike the
        // multiplier, 0 is accepted here.
        const long schemeValue = std::strtol(scheme.c_str(), &end, 10);
        if (report && (scheme.empty() || *end != '\0' || schemeValue < 0))
            context.Report(
                kCountriesFile, "[" + section + "]",
                fmt::format("ColorSchemeID \"{}\" is not a whole number of at least 0", scheme));
        // Text that is not a whole number falls back to a multiplier of 1, so the row stays in the
        // list. Dropping it would shift the later countries, which CheckWorlds matches to worlds
        // by position.
        countries.push_back({c.CountryID, c.CountryName, whole ? static_cast<int>(value) : 1});
    }
    if (report) {
        // Sections the parser never reaches: after a gap, or after a section with a missing key.
        for (int n = static_cast<int>(countries.size()) + 1;
             n <= static_cast<int>(countries.size()) + 50; ++n) {
            // Probes the 50 section numbers after the last country read: with 3 countries these
            // are 4 to 53. If section 4 exists, the parser stopped at it for a missing key; if
            // only a later one such as 6 exists, the numbering broke before it.
            const std::string section = prefix + std::to_string(n);
            if (reader->HasSection(section))
                context.Report(kCountriesFile, "[" + section + "]",
                               n == static_cast<int>(countries.size()) + 1
                                   ? "lacks ColorSchemeID, CountryName or RewardMultiplier: the "
                                     "table ends before it"
                                   : "never read: the numbering has a gap before it");
        }
    }
    return countries;
}

// Compares one reward list of a world with the shared base list, place by place. It takes the
// world as raw JSON, so a list that is absent or not an array can be reported as missing under its
// own key.
void CheckRewardList(const Context& context, const std::string& file, const std::string& key,
                     const json& world, const char* listKey,
                     const std::vector<RaceReward>& expected, int multiplier) {
    const std::string at = key + "." + listKey;
    const auto it = world.find(listKey);
    if (it == world.end() || !it->is_array()) {
        context.Report(file, at, "missing");
        return;
    }
    // A wrong length ends the check, because comparing places in a list that is too short or too
    // long would only add follow-up messages.
    if (it->size() != WorldData::RewardPlaces) {
        context.Report(
            file, at,
            fmt::format("{} entries, not {} (one per place)", it->size(), WorldData::RewardPlaces));
        return;
    }
    // The second bound keeps the index inside the base list when that is shorter; places beyond it
    // are not compared.
    for (size_t place = 0; place < it->size() && place < expected.size(); ++place) {
        RaceReward want = expected[place];
        // Only money and experience grow with the country. With a multiplier of 3, a base of 100
        // money and 20 experience must appear as 300 and 60, while lootbox counts and chances must
        // equal the base.
        want.money *= multiplier;
        want.experience *= multiplier;
        RaceReward got;
        try {
            got = (*it)[place].get<RaceReward>();
        } catch (const json::exception&) {
            continue;  // the whole-file read reports it
        }
        if (!(got == want))
            context.Report(
                file, fmt::format("{}[{}]", at, place),
                fmt::format("differs from Rewards/CareerRaceRewards times RewardMultiplier {} "
                            "(money {}, experience {}, {} lootboxes {}/{}/{})",
                            multiplier, want.money, want.experience, want.chestsCount,
                            want.commonChestChance, want.epicChestChance,
                            want.legendaryChestChance));
    }
}

// Applies the rules shared by career and tutorial levels. The career flag adds one demand, a bot
// list, which a tutorial level may leave empty. Level ids are left to the caller, since they
// depend on the neighbouring levels.
void CheckLevel(const Context& context, const std::vector<LanguageFile>& languages,
                const std::string& file, const std::string& key, const LevelData& level,
                bool career) {
    // A type whose name is merely its own number has no real name, so a value outside the known
    // types is rejected along with DEFAULT.
    if (level.levelType == LevelType::DEFAULT ||
        LevelTypeName(level.levelType) == std::to_string(static_cast<int>(level.levelType)))
        context.Report(file, key + ".levelType", "must be BASIC, SEMIBOSS or BOSS");
    if (!IsStadiumScene(level.stadium))
        context.Report(file, key + ".stadium",
                       fmt::format("\"{}\" is no stadium scene", level.stadium));
    CheckText(context, languages, file, key + ".levelNameSection", level.levelNameSection);
    CheckAssetPath<LightningPreset>(context, file, key + ".lightingPreset", level.lightingPreset,
                                    "lighting preset");
    CheckAssetPath<EnvironmentData>(context, file, key + ".environmentData", level.environmentData,
                                    "environment");
    if (career && level.aiData.empty())
        context.Report(file, key + ".aiData", "a career level needs a bot list");
    // Equal ends are allowed: [2, 2] passes, while [3, 2] and [-1, 2] are reported. The condition
    // is written as a negated "is valid", so a NaN on either side is reported too.
    if (!(level.botsDelay.x >= 0 && level.botsDelay.x <= level.botsDelay.y))
        context.Report(file, key + ".botsDelay",
                       fmt::format("[{}, {}] is no range of seconds (0 <= min <= max)",
                                   level.botsDelay.x, level.botsDelay.y));
}

}  // namespace

std::string CheckCountries(const Context& context) {
    // This is the call that reports problems in the table's form; what follows adds the checks on
    // the names and on an empty table.
    const std::vector<Country> countries = ReadCountries(context, true);
    const std::vector<LanguageFile> languages = LoadLanguageFiles(context, false);
    for (const Country& c : countries)
        CheckText(context, languages, kCountriesFile, fmt::format("[Country_{}]", c.id), c.name);
    if (countries.empty()) context.Report(kCountriesFile, "", "holds no country");
    return fmt::format("{} countries", countries.size());
}

std::string CheckWorlds(const Context& context) {
    const std::string file = std::string(WorldsData::ResourcePath) + ".json";
    const std::vector<LanguageFile> languages = LoadLanguageFiles(context, false);
    // Read silently, as CheckCountries reports the table's own problems. If it cannot be read the
    // list is empty, and the worlds are then checked without country names and with a multiplier
    // of 1.
    const std::vector<Country> countries = ReadCountries(context, false);
    const std::optional<CareerRaceRewards> rewards = ReadAsset<CareerRaceRewards>(
        context, std::string(CareerRaceRewards::kResourcePath) + ".json");

    size_t levels = 0, worldsCount = 0;
    if (const std::optional<json> doc = ReadJson(context, file)) {
        const std::optional<WorldsData> worlds = AsRecord<WorldsData>(context, file, *doc);
        // Points into doc, so it is valid only while doc is in scope. The raw array is kept beside
        // the parsed worlds for CheckRewardList, and both are indexed by the same w. Without an
        // array the walk over the worlds is skipped.
        const json* rawWorlds =
            doc->contains("worlds") && (*doc)["worlds"].is_array() ? &(*doc)["worlds"] : nullptr;
        if (worlds && rawWorlds) {
            worldsCount = worlds->worlds.size();
            if (worlds->worlds.size() != countries.size())
                context.Report(
                    file, "worlds",
                    fmt::format("{} worlds for {} countries in {}", worlds->worlds.size(),
                                countries.size(), kCountriesFile));
            // Declared outside the loop over worlds because level ids run on from one world to the
            // next instead of starting again at 1.
            int nextLevel = 1;
            std::set<int> levelIds;
            for (size_t w = 0; w < worlds->worlds.size(); ++w) {
                const WorldData& world = worlds->worlds[w];
                const std::string key = fmt::format("worlds[{}]", w);
                if (world.worldID != static_cast<int>(w) + 1)
                    context.Report(file, key + ".worldID",
                                   fmt::format("is {}, not {}", world.worldID, w + 1));
                if (world.isTutorialWorld)
                    context.Report(file, key + ".isTutorialWorld",
                                   "the career holds no tutorial world");
                CheckText(context, languages, file, key + ".worldNameSection",
                          world.worldNameSection);
                if (w < countries.size() && world.worldNameSection != countries[w].name)
                    context.Report(file, key + ".worldNameSection",
                                   fmt::format("\"{}\" is not Country_{}'s name \"{}\"",
                                               world.worldNameSection, w + 1, countries[w].name));
                if (world.levelsData.size() != static_cast<size_t>(DataManager::LevelsPerCountry))
                    context.Report(
                        file, key + ".levelsData",
                        fmt::format("{} levels, not {} (one country's levels)",
                                    world.levelsData.size(), DataManager::LevelsPerCountry));
                for (size_t l = 0; l < world.levelsData.size(); ++l) {
                    const LevelData& level = world.levelsData[l];
                    const std::string levelKey = fmt::format("{}.levelsData[{}]", key, l);
                    // The country is tested only when the id is the expected one, so a wrong id is
                    // not also reported as belonging to the wrong country.
                    if (level.levelID != nextLevel)
                        context.Report(file, levelKey + ".levelID",
                                       fmt::format("is {}, not {}", level.levelID, nextLevel));
                    else if (DataManager::CountryOfLevel(level.levelID) != static_cast<int>(w) + 1)
                        context.Report(
                            file, levelKey + ".levelID",
                            fmt::format("falls into country {}, not world {}",
                                        DataManager::CountryOfLevel(level.levelID), w + 1));
                    // The sequence test alone can miss repeats. For ids 1, 2, 3, 1, 2 the second 1
                    // breaks the sequence, but the 2 after it is what the sequence then expects,
                    // and only this set notices it.
                    if (!levelIds.insert(level.levelID).second)
                        context.Report(file, levelKey + ".levelID",
                                       fmt::format("{} is used twice", level.levelID));
                    // Continues from the id found, not from the one expected, so a single jump
                    // gives a single sequence report: in 1, 2, 5, 6 only the 5 is reported.
                    nextLevel = level.levelID + 1;
                    CheckLevel(context, languages, file, levelKey, level, true);
                    ++levels;
                }
                const json& raw = (*rawWorlds)[w];
                // Worlds beyond the end of the country table are compared with the unscaled base
                // rewards; the difference in counts has already been reported above.
                const int multiplier = w < countries.size() ? countries[w].multiplier : 1;
                if (rewards) {
                    CheckRewardList(context, file, key, raw, "basicRaceRewads",
                                    rewards->basicRaceRewads, multiplier);
                    CheckRewardList(context, file, key, raw, "minibossRaceRewads",
                                    rewards->minibossRaceRewads, multiplier);
                    CheckRewardList(context, file, key, raw, "bossRaceRewads",
                                    rewards->bossRaceRewads, multiplier);
                    // The reward for disqualification is a single record without places, so it is
                    // compared directly, with the same scaling of money and experience as the
                    // lists.
                    RaceReward want = rewards->disqualifiedReward;
                    want.money *= multiplier;
                    want.experience *= multiplier;
                    if (!(world.disqualifiedReward == want))
                        context.Report(
                            file, key + ".disqualifiedReward",
                            fmt::format(
                                "differs from Rewards/CareerRaceRewards times RewardMultiplier {}",
                                multiplier));
                }
            }
        }
    }

    // The tutorial world lives in its own file. Its levels pass through CheckLevel only: ids,
    // level count and rewards are not compared with the career's.
    const std::string tutorialFile = std::string(WorldsData::TutorialWorldPath) + ".json";
    if (const std::optional<WorldData> tutorial = ReadAsset<WorldData>(context, tutorialFile)) {
        if (!tutorial->isTutorialWorld)
            context.Report(tutorialFile, "isTutorialWorld", "must be true");
        if (tutorial->levelsData.empty())
            context.Report(tutorialFile, "levelsData", "holds no level");
        for (size_t l = 0; l < tutorial->levelsData.size(); ++l)
            CheckLevel(context, languages, tutorialFile, fmt::format("levelsData[{}]", l),
                       tutorial->levelsData[l], false);
    }
    return fmt::format("{} worlds, {} levels", worldsCount, levels);
}

std::string CheckStadiums(const Context& context) {
    const std::vector<LanguageFile> languages = LoadLanguageFiles(context, false);
    size_t lines = 0, count = 0;
    // Holds the distinct pairs of radius to straight half-length ratio and road width. Stadiums
    // that differ only in scale share a ratio: radius 20 with half-length 40 and radius 30 with
    // half-length 60 both give 0.5, so at equal width they count once.
    std::set<std::pair<float, float>> proportions;
    for (const content::StadiumSceneEntry& entry : content::kStadiumScenes) {
        const std::string file = std::string(entry.resourcePath) + ".json";
        const std::optional<content::StadiumDescription> d =
            ReadAsset<content::StadiumDescription>(context, file);
        // An unreadable stadium is left out of the totals and adds no proportions, so it can also
        // bring the number of different proportions below the minimum tested after the loop.
        if (!d) continue;
        ++count;
        CheckText(context, languages, file, "nameSection", d->nameSection);
        // All three conditions are reported under trackRadius. An infield radius of exactly 4
        // passes.
        if (!(d->trackWidth > 0) || !(d->straightHalfLength > 0) ||
            !(d->InsideEdgeRadius() >= 4.0f))
            context.Report(
                file, "trackRadius",
                fmt::format("radius {} with width {} leaves an infield radius of {}, below 4",
                            d->trackRadius, d->trackWidth, d->InsideEdgeRadius()));
        // Both bounds are strict: on a road 8 wide, a line of 7.9 passes and one of 8 does not.
        if (!(d->startingLineLength > 0 && d->startingLineLength < d->trackWidth))
            context.Report(file, "startingLineLength",
                           fmt::format("{} does not fit across a road {} wide",
                                       d->startingLineLength, d->trackWidth));
        if (!(d->band.height > 0 && d->band.thickness > 0 && d->band.pieceLength > 0 &&
              d->band.segments >= 1))
            context.Report(
                file, "band",
                "height, thickness and piece length must be positive, segments at least 1");
        // The field is lightningPreset in stadium data but lightingPreset in a level; the reported
        // key follows the spelling of the record it belongs to.
        CheckAssetPath<LightningPreset>(context, file, "lightningPreset", d->lightningPreset,
                                        "lighting preset");
        CheckAssetPath<EnvironmentData>(context, file, "environmentData", d->environmentData,
                                        "environment");
        // The tutorial stadium is left out because the minimum applies to career stadiums.
        if (std::string(entry.sceneName) != "Stadium_Tutorial")
            proportions.insert({d->trackRadius / d->straightHalfLength, d->trackWidth});

        if (d->racingLines.size() < 3)
            context.Report(
                file, "racingLines",
                fmt::format("{} racing lines, at least 3 are needed", d->racingLines.size()));
        // A line must stay half a unit inside the road's edge. A width of 8 gives a limit of 3.5,
        // so offsets from -3.5 to 3.5 pass and 3.6 is reported.
        const float limit = d->trackWidth * 0.5f - 0.5f;
        for (size_t i = 0; i < d->racingLines.size(); ++i) {
            const content::RacingLineDescription& line = d->racingLines[i];
            const std::string key = fmt::format("racingLines[{}]", i);
            if (!(std::fabs(line.offset) <= limit))
                context.Report(
                    file, key + ".offset",
                    fmt::format("{} leaves the road (at most {} either side of the centre)",
                                line.offset, limit));
            if (line.botsIds.empty()) context.Report(file, key + ".botsIds", "lists no bot");
            // Only the range of an id is tested here, not whether a bot with that id exists.
            for (int id : line.botsIds)
                if (id < 1)
                    context.Report(file, key + ".botsIds", fmt::format("{} is no bot id", id));
            ++lines;
        }
    }
    if (proportions.size() < 4)
        context.Report(
            "Stadiums", "",
            fmt::format("{} career stadium proportions, at least 4 different ones are needed",
                        proportions.size()));

    const std::string listFile = "Stadiums/StadiumsData.json";
    // These entries carry their own preset and environment, separate from those in the stadium
    // files, so the paths are checked again here.
    if (const std::optional<StadiumsData> list = ReadAsset<StadiumsData>(context, listFile)) {
        if (list->stadiums.empty()) context.Report(listFile, "stadiums", "empty");
        for (size_t i = 0; i < list->stadiums.size(); ++i) {
            const StadiumData& s = list->stadiums[i];
            const std::string key = fmt::format("stadiums[{}]", i);
            if (!IsStadiumScene(s.stadium))
                context.Report(listFile, key + ".stadium",
                               fmt::format("\"{}\" is no stadium scene", s.stadium));
            CheckAssetPath<LightningPreset>(context, listFile, key + ".lightningPreset",
                                            s.lightningPreset, "lighting preset");
            CheckAssetPath<EnvironmentData>(context, listFile, key + ".environmentData",
                                            s.environmentData, "environment");
        }
    }
    return fmt::format("{} stadiums, {} racing lines", count, lines);
}

std::string CheckGameModes(const Context& context) {
    const std::string file = std::string(GameModeData::RivalryResourcePath) + ".json";
    const std::optional<GameModeData> mode = ReadAsset<GameModeData>(context, file);
    // Everything below needs the mode's fields, so the check ends here when the file cannot be
    // read.
    if (!mode) return "not checked";
    // Stays 0 if the worlds cannot be read or hold no level; the mode id must then merely be
    // positive.
    int lastLevel = 0;
    if (const std::optional<json> doc =
            ReadJson(context, std::string(WorldsData::ResourcePath) + ".json"))
        try {
            // The loop keeps the temporary WorldsData alive until it ends, because its range is
            // bound to a member of that temporary.
            for (const WorldData& world : doc->get<WorldsData>().worlds)
                for (const LevelData& level : world.levelsData)
                    lastLevel = std::max(lastLevel, level.levelID);
        } catch (const json::exception&) {
            // reported by the worlds check
        }
    // An id equal to a level's would make the mode and that level share a bot counter. If the
    // highest level id is 30, the mode needs 31 or more.
    if (mode->modeID <= lastLevel)
        context.Report(
            file, "modeID",
            fmt::format(
                "{} shares the bot counters' key space with the levels: it must be above {}",
                mode->modeID, lastLevel));
    if (mode->aiData.empty()) context.Report(file, "aiData", "names no bot list");
    CheckAssetPath<StadiumsData>(context, file, "stadiums", mode->stadiums, "stadium list");
    CheckAssetPath<RaceRewards>(context, file, "raceRewards", mode->raceRewards, "race rewards");
    return "1 mode";
}

}  // namespace DataCheck
