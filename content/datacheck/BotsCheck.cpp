/*
 * Checks the bot data files against each other and reports what does not fit to the context, going
 * on after a fault so that one run lists many. The checks feed forward: skill tables give the
 * level limits for bots, bots give the mean levels for bot lists, and the lists' strengths are
 * compared along the career levels. Wardrobes are matched to the skins catalogue before the lists
 * that name them are read. CheckBots fixes that order and returns a one-line summary.
 */
#include "content/datacheck/BotsCheck.h"

#include <INIReader.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "content/datacheck/ReadAsset.h"
#include "game/core/PlayerSkills.h"
#include "game/core/SkinType.h"
#include "game/economy/SkinsLibrary.h"
#include "game/opponents/AIData.h"
#include "game/opponents/StringsList.h"

namespace DataCheck {
namespace {

using nlohmann::json;

// Sets the least number of usable bots in a list and, with one added for the player, the least
// number of pieces in a wardrobe.
constexpr int kBotsPerRace = 3;
constexpr size_t kMinNames = 20;

// Gives nullopt both for a file that could not be read and for text that did not parse. Passing
// false for reportMissing lets a caller try a file whose absence is not its concern.
std::optional<json> ReadJson(const Context& context, const std::string& file,
                             bool reportMissing = true) {
    const std::optional<std::string> text = context.ReadFile(file, reportMissing);
    if (!text) return std::nullopt;
    return ParseAsset(context, file, *text);
}

// Resource paths ("Bots/Bot_01") of the .json files directly in `folder`, sorted.
std::vector<std::string> AssetsIn(const Context& context, const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code ec;
    // The error code overload turns a folder that does not open into an empty result. Subfolders
    // are not entered, so asking for "Bots" does not return the files of "Bots/Lists".
    for (const auto& entry : std::filesystem::directory_iterator(context.root() / folder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        paths.push_back(folder + "/" + entry.path().stem().string());
    }
    // Directory order is unspecified; sorting keeps the reports in the same order from run to run,
    // and with them which of two files is named as the duplicate.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Levels of each skill table that exists ("Skills/Engine.ini": price_1, price_2, ...).
std::map<SkillTypes, int> SkillLevelCounts(const Context& context) {
    std::map<SkillTypes, int> counts;
    for (const SkillTypeName& skill : kAllSkillTypes) {
        const std::optional<std::string> text =
            context.ReadFile("Skills/" + std::string(skill.name) + ".ini", false);
        if (!text) continue;
        INIReader reader(text->data(), text->size());
        if (reader.ParseError() != 0) continue;  // the skills check reports it
        // Counts up from price_1 and stops at the first gap, so price_1, price_2 and price_4 give
        // 2 levels.
        int levels = 0;
        while (reader.HasValue("info", fmt::format("price_{}", levels + 1))) ++levels;
        // A skill whose table is missing or unreadable gets no entry at all, which CheckBotFiles
        // treats as an unknown limit and not as zero levels.
        counts[skill.type] = levels;
    }
    return counts;
}

struct Bot {
    int32_t id = -1;
    // Averaged over all skill types, so a skill that the bot does not list counts as level 0.
    double meanLevel = 0;
};

// Returns the bots by resource path, the same text by which bot lists name them.
std::map<std::string, Bot> CheckBotFiles(const Context& context,
                                         const std::map<SkillTypes, int>& levelCounts) {
    std::map<std::string, Bot> bots;
    std::map<int32_t, std::string> ids;
    for (const std::string& path : AssetsIn(context, "Bots")) {
        const std::string file = path + ".json";
        const std::optional<json> doc = ReadJson(context, file);
        if (!doc) continue;
        const std::optional<AIData> read = AsRecord<AIData>(context, file, *doc);
        if (!read) continue;
        const AIData& data = *read;
        // The document itself is asked for the key, because the record alone would not show
        // whether the id was written in the file or is a default.
        if (!doc->contains("aiID") || data.aiID < 1)
            context.Report(file, "aiID",
                           "a bot needs a positive id (racing lines list bots by it)");
        else if (auto [it, fresh] = ids.emplace(data.aiID, file); !fresh)
            context.Report(file, "aiID",
                           fmt::format("{} is also the id of {}", data.aiID, it->second));
        // Written as a negated range so that a NaN, which fails both comparisons, is reported as
        // well.
        if (!(data.boostChance >= 0.0f && data.boostChance <= 1.0f))
            context.Report(file, "boostChance", "a chance from 0 to 1");
        std::set<SkillTypes> seen;
        long total = 0;
        for (size_t i = 0; i < data.aiSkills.playerSkills.size(); ++i) {
            const Skill& skill = data.aiSkills.playerSkills[i];
            const std::string key = fmt::format("aiSkills.playerSkills[{}]", i);
            if (SkillTypesName(skill.skillType).empty()) {
                context.Report(
                    file, key + ".skillType",
                    fmt::format("{} is no skill type", static_cast<int>(skill.skillType)));
                // An unknown skill is left out of the total, while a repeated one is reported
                // below and still added.
                continue;
            }
            if (!seen.insert(skill.skillType).second)
                context.Report(file, key,
                               fmt::format("{} is listed twice", SkillTypesName(skill.skillType)));
            const auto table = levelCounts.find(skill.skillType);
            // -1 stands for no known limit; then only a negative level is reported.
            const int max = table != levelCounts.end() ? table->second : -1;
            if (skill.currentLevel < 0 || (max >= 0 && skill.currentLevel > max))
                context.Report(
                    file, key + ".currentLevel",
                    fmt::format("level {} of {}, which has levels 0 to {}", skill.currentLevel,
                                SkillTypesName(skill.skillType), max));
            total += skill.currentLevel;
        }
        // A bot with reported faults is kept too, so the lists naming it do not draw a second
        // report. The divisor is the number of skill types: a total of 12 over six types would
        // give 2.0.
        bots[path] = {data.aiID,
                      static_cast<double>(total) / static_cast<double>(kAllSkillTypes.size())};
    }
    if (ids.empty()) context.Report("Bots", "", "the roster has no bots");
    return bots;
}

// Skin names of the catalogue by kind, and its set names.
struct Catalogue {
    std::map<std::string, SkinType> skins;
    std::set<std::string> sets;
};

// Without a catalogue the result is nullopt, which makes CheckWardrobe skip the lookups instead of
// reporting each name as unknown.
std::optional<Catalogue> ReadCatalogue(const Context& context) {
    const std::optional<json> doc =
        ReadJson(context, std::string(SkinsLibrary::kResourcePath) + ".json", false);
    if (!doc) return std::nullopt;
    Catalogue catalogue;
    for (const json& skin : doc->value("skins", json::array())) {
        // Entries without a usable name are passed over here without a report.
        if (!skin.is_object() || !skin.contains("name") || !skin["name"].is_string()) continue;
        // The kind may be written as a name or as a number from 0 to 3. A skin whose kind is
        // neither is left out, so a wardrobe using it is told that it is not in the catalogue.
        std::optional<SkinType> type;
        if (const json& t = skin.value("skinType", json()); t.is_string())
            type = SkinTypeFromName(t.get<std::string>());
        else if (t.is_number_integer() && t.get<int>() >= 0 && t.get<int>() < 4)
            type = static_cast<SkinType>(t.get<int>());
        if (type) catalogue.skins[skin["name"].get<std::string>()] = *type;
    }
    for (const json& set : doc->value("skinSets", json::array()))
        if (set.is_object() && set.contains("name") && set["name"].is_string())
            catalogue.sets.insert(set["name"].get<std::string>());
    return catalogue;
}

void CheckWardrobe(const Context& context, const std::string& path,
                   const std::optional<Catalogue>& catalogue) {
    const std::string file = path + ".json";
    const std::optional<json> doc = ReadJson(context, file);
    if (!doc) return;
    // A missing probability falls back to 50 and passes; only a value that is present can be
    // reported.
    const json& p = doc->value("setsProbability", json(50.0));
    if (!p.is_number() || p.get<double>() < 0.0 || p.get<double>() > 100.0)
        context.Report(file, "setsProbability", "a percentage from 0 to 100");
    struct Kind {
        const char* key;
        SkinType type;
        size_t needed;  // the bots of a race and the player each wear their own
    };
    // Three bots and the player make four pieces for helmets, bodies and bikes. Traces need none,
    // so an empty or absent list of them passes.
    const Kind kinds[] = {{"headsSkins", SkinType::Helmet, kBotsPerRace + 1},
                          {"bodySkins", SkinType::Body, kBotsPerRace + 1},
                          {"bikeSkins", SkinType::Bike, kBotsPerRace + 1},
                          {"traceSkins", SkinType::Trace, 0}};
    for (const Kind& kind : kinds) {
        // An absent key is treated as an empty list, so it fails on the number of pieces rather
        // than on its type.
        const json& list = doc->value(kind.key, json::array());
        if (!list.is_array()) {
            context.Report(file, kind.key, "a list of skin names");
            continue;
        }
        std::set<std::string> names;
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string key = fmt::format("{}[{}]", kind.key, i);
            if (!list[i].is_string()) {
                context.Report(file, key, "a skin name");
                continue;
            }
            const std::string name = list[i].get<std::string>();
            // The set also serves as the count of different pieces: "A", "A", "B", "C" is reported
            // once as a repeat and again below as 3 pieces where 4 are needed.
            if (!names.insert(name).second)
                context.Report(file, key, fmt::format("\"{}\" is listed twice", name));
            if (!catalogue) continue;
            const auto it = catalogue->skins.find(name);
            if (it == catalogue->skins.end())
                context.Report(file, key,
                               fmt::format("\"{}\" is not in the skins catalogue", name));
            else if (it->second != kind.type)
                context.Report(file, key,
                               fmt::format("\"{}\" is a {} skin, not a {} skin", name,
                                           SkinTypeName(it->second), SkinTypeName(kind.type)));
        }
        if (names.size() < kind.needed)
            context.Report(file, kind.key,
                           fmt::format("{} pieces; {} bots beside the player need {}", names.size(),
                                       kBotsPerRace, kind.needed));
    }
    const json& sets = doc->value("sets", json::array());
    // The type is tested inside the loop condition, so a value that is not a list is skipped
    // without indexing it.
    for (size_t i = 0; sets.is_array() && i < sets.size(); ++i) {
        const std::string key = fmt::format("sets[{}]", i);
        if (!sets[i].is_string())
            context.Report(file, key, "a set name");
        else if (catalogue && !catalogue->sets.count(sets[i].get<std::string>()))
            context.Report(
                file, key,
                fmt::format("\"{}\" is not a set of the catalogue", sets[i].get<std::string>()));
    }
}

// Mean skill level of each list's bots; nullopt for a list that cannot be used.
std::map<std::string, double> CheckLists(const Context& context,
                                         const std::map<std::string, Bot>& bots,
                                         const std::set<std::string>& wardrobes) {
    std::map<std::string, double> strength;
    for (const std::string& path : AssetsIn(context, "Bots/Lists")) {
        const std::string file = path + ".json";
        const std::optional<json> doc = ReadJson(context, file);
        if (!doc) continue;
        const json& skins = doc->value("aiSkins", json());
        // The value must be the full resource path, such as "Bots/Wardrobes/" and the file's name,
        // since that is how CheckBots collects the wardrobes.
        if (!skins.is_string() || !wardrobes.count(skins.get<std::string>()))
            context.Report(file, "aiSkins", "names no wardrobe of Bots/Wardrobes");
        const json& list = doc->value("aiList", json());
        if (!list.is_array()) {
            context.Report(file, "aiList", "a list of bots");
            continue;
        }
        double total = 0;
        int known = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string key = fmt::format("aiList[{}]", i);
            // An entry that is not a string and one that names no bot both end up at bots.end(),
            // so a single report covers them.
            const auto bot =
                list[i].is_string() ? bots.find(list[i].get<std::string>()) : bots.end();
            if (bot == bots.end()) {
                context.Report(file, key, "names no bot of Bots/");
                continue;
            }
            total += bot->second.meanLevel;
            ++known;
        }
        // A short list is reported but still gets a strength if it has one known bot, so levels
        // using it are not told that the list is unusable.
        if (known < kBotsPerRace)
            context.Report(
                file, "aiList",
                fmt::format("{} bots; a race deals {} and the list keeps at least as many", known,
                            kBotsPerRace));
        // Leaves a list without known bots out of the result, which also avoids a division by
        // zero. Bots with means 2, 3 and 4 give 3.0.
        if (known > 0) strength[path] = total / known;
    }
    return strength;
}

// Bot lists named by career levels (in levelID order) and modes.
void CheckListUse(const Context& context, const std::map<std::string, double>& strength) {
    // A std::map sorts by levelID, which gives the career order whatever the order in the files.
    // If an id occurs twice, the later level replaces the earlier one.
    std::map<int, std::pair<std::string, std::string>> career;  // levelID -> (file, list)
    // True only for a list that has a strength. A missing, empty or non-string value gives false
    // without a report; a name that is not found is reported.
    auto named = [&](const std::string& file, const std::string& key, const json& value) {
        if (!value.is_string() || value.get<std::string>().empty()) return false;
        if (!strength.count(value.get<std::string>())) {
            context.Report(file, key,
                           fmt::format("bot list \"{}\" is not a usable list of Bots/Lists",
                                       value.get<std::string>()));
            return false;
        }
        return true;
    };
    for (const char* file : {"Levels/WorldsData.json", "Levels/TutorialWorld.json"}) {
        const std::optional<json> doc = ReadJson(context, file, false);
        if (!doc) continue;
        // A file holding a single world is wrapped in an array of one, so both files go through
        // the same loops and its keys begin with "worlds[0]".
        const json& worlds = doc->contains("worlds") ? (*doc)["worlds"] : json::array({*doc});
        for (size_t w = 0; worlds.is_array() && w < worlds.size(); ++w) {
            const json& levels = worlds[w].value("levelsData", json::array());
            for (size_t l = 0; levels.is_array() && l < levels.size(); ++l) {
                const json& level = levels[l];
                const std::string key = fmt::format("worlds[{}].levelsData[{}].aiData", w, l);
                // Only levels that pass this test enter the career map, and that is what lets
                // strength.at() below find its key.
                if (!level.is_object() || !named(file, key, level.value("aiData", json())))
                    continue;
                // A level without a whole-number id has its list checked but takes no part in the
                // comparison of strengths.
                if (level.value("levelID", json()).is_number_integer())
                    career[level["levelID"].get<int>()] = {file,
                                                           level["aiData"].get<std::string>()};
            }
        }
    }
    for (const std::string& path : AssetsIn(context, "Modes")) {
        const std::optional<json> doc = ReadJson(context, path + ".json", false);
        // Modes have no place in the career order, so only the list's name is checked and the
        // result is not needed.
        if (doc) named(path + ".json", "aiData", doc->value("aiData", json()));
    }
    // Points into the career map, which is no longer changed at this stage, so the pointer stays
    // valid from one step to the next.
    const std::pair<const int, std::pair<std::string, std::string>>* previous = nullptr;
    for (const auto& entry : career) {
        // Each level is compared with the one just before it, and equal strength is allowed; the
        // small margin absorbs rounding in the means. For strengths 3.0, 2.0, 2.5 only the second
        // level is reported, as the third is measured against 2.0.
        if (previous &&
            strength.at(entry.second.second) + 1e-9 < strength.at(previous->second.second))
            context.Report(
                entry.second.first, fmt::format("level {}", entry.first),
                fmt::format("bots of \"{}\" are weaker than level {}'s (\"{}\"); skills rise "
                            "through the career",
                            entry.second.second, previous->first, previous->second.second));
        previous = &entry;
    }
}

size_t CheckNames(const Context& context, const std::string& file) {
    const std::optional<json> doc = ReadJson(context, file);
    if (!doc) return 0;
    StringsList list;
    // The conversion throws when the JSON does not have the expected form. Catching it here turns
    // that into a report on this file and lets the other checks go on.
    try {
        list = doc->get<StringsList>();
    } catch (const std::exception& e) {
        context.Report(file, "strings", std::string("the game cannot read it: ") + e.what());
        return 0;
    }
    std::set<std::string> seen;
    for (size_t i = 0; i < list.strings.size(); ++i) {
        const std::string& name = list.strings[i];
        const std::string key = fmt::format("strings[{}]", i);
        // Finds no character other than a space or tab, which is the case for an empty string as
        // well. Such names are not put in the set, so several of them are not also reported as
        // repeats.
        if (name.find_first_not_of(" \t") == std::string::npos)
            context.Report(file, key, "empty name");
        else if (!seen.insert(name).second)
            context.Report(file, key, fmt::format("\"{}\" is listed twice", name));
    }
    // Counts the entries as the game would load them, with blank and repeated ones included.
    if (list.strings.size() < kMinNames)
        context.Report(
            file, "strings",
            fmt::format("{} names; a list keeps at least {}", list.strings.size(), kMinNames));
    return list.strings.size();
}

}  // namespace

// The order of the calls matters: the level counts are needed by the bot check, the bots and
// wardrobes by the list check, and the strengths by the last comparison.
std::string CheckBots(const Context& context) {
    const std::map<SkillTypes, int> levelCounts = SkillLevelCounts(context);
    const std::map<std::string, Bot> bots = CheckBotFiles(context, levelCounts);
    const std::optional<Catalogue> catalogue = ReadCatalogue(context);
    std::set<std::string> wardrobes;
    for (const std::string& path : AssetsIn(context, "Bots/Wardrobes")) {
        CheckWardrobe(context, path, catalogue);
        // Added whatever CheckWardrobe found, so a list naming a faulty wardrobe is not reported
        // for it again.
        wardrobes.insert(path);
    }
    const std::map<std::string, double> strength = CheckLists(context, bots, wardrobes);
    CheckListUse(context, strength);
    const size_t names = CheckNames(context, "Bots/Names/Story.json") +
                         CheckNames(context, "Bots/Names/Rivalry.json");
    // The number of lists is that of the lists with at least one known bot, while wardrobes are
    // counted as files found.
    return fmt::format("{} bots, {} bot lists, {} wardrobes, {} names", bots.size(),
                       strength.size(), wardrobes.size(), names);
}

}  // namespace DataCheck
