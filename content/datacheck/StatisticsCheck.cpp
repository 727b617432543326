/*
 * Checks the statistics and skill INI files, reports findings through the Context and returns a
 * one-line tally. A file's text is gone through twice: ReadSections walks the raw lines to find
 * what the INI reader would merge or drop unnoticed, then an INIReader supplies the values.
 * kRanges is the shared yardstick, applied first to a base value alone and then to the base value
 * plus the skill tables. For those sums CheckSkillTables first loads the tables it can read, then
 * fetches the base values through CheckStatisticsFile, the helper CheckPlayerStatistics uses too.
 */
#include "content/datacheck/StatisticsCheck.h"

#include <INIReader.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>

#include "game/core/IniText.h"
#include "game/core/PlayerSkills.h"
#include "game/economy/SkillInfo.h"
#include "game/economy/SkillsInfoManager.h"
#include "game/core/IniNumbers.h"
#include "game/stats/PlayerStatistics.h"

namespace DataCheck {

namespace {

// Both checks walk this list: the first tests each file alone, the second takes each as a base for
// the skill tables. A file added here is covered by both.
constexpr std::array<std::string_view, 2> kStatisticsFiles = {"BasePlayerStatistics.ini",
                                                              "TutorialPlayerStatistics.ini"};

// What a statistic's final value (base plus skills) must satisfy for the race to work.
struct Range {
    // Compared with the mapping name letter by letter. A statistic without a row here is accepted
    // at whatever value parses.
    std::string_view name;
    double min, max;
    // Whether min itself passes; max passes in either case. Controll at 0 is refused and at 1
    // accepted, while BoostAcceleration is accepted at 0.
    bool minInclusive;
    // Printed in brackets at the end of the finding.
    std::string_view why;
};
// The tachometer's scale is 3000 with the band's upper edge at 2500.
constexpr std::array<Range, 11> kRanges = {{
    {"MaximalVelocity", 0, 100, false, "top speed in units per second"},
    {"TurningRadius", 0, 360, false, "degrees of heading per second"},
    {"Acceleration", 0, 200, false, "units per second squared"},
    {"Controll", 0, 1, false, "the share of speed kept after a rear-end hit"},
    {"EngineRotationLoss", 0, 10000, false, "the needle must fall when released"},
    {"BoostAcceleration", 0, 200, true, "extra acceleration of a perfect start"},
    {"ViewRange", 10, 120, true, "a camera field of view in degrees"},
    {"Negotiation", 0, 10, false, "the multiplier of prize money"},
    {"BoostRange", 0, 2500, false, "the perfect band must lie on the needle's scale"},
    {"TurningResistance", 0, 10, true, "a slide may not raise the speed cap"},
    {"MaxVelocityDampeningAngle", 0, 180, false, "the slide angle divides the speed cap"},
}};

// Null means the statistic has no limits, so callers test the pointer before comparing. Otherwise
// the result points into kRanges and stays valid.
const Range* RangeOf(std::string_view name) {
    for (const Range& r : kRanges)
        if (r.name == name) return &r;
    return nullptr;
}

// A NaN fails the comparisons and so counts as out of range.
bool InRange(const Range& r, double v) {
    return (r.minInclusive ? v >= r.min : v > r.min) && v <= r.max;
}

// Interval notation: a round bracket excludes the lower bound, a square one includes it. The
// closing bracket is fixed because InRange accepts max itself for every row.
std::string RangeText(const Range& r) {
    return fmt::format("{}{} .. {}]", r.minInclusive ? "[" : "(", r.min, r.max);
}

// An exact match, so a section name in different letter case counts as no statistic.
bool IsStatistic(std::string_view name) {
    for (const auto& f : PlayerStatistics::Fields())
        if (f.mappingName == name) return true;
    return false;
}

std::vector<std::string_view> StatisticNames() {
    std::vector<std::string_view> names;
    for (const auto& f : PlayerStatistics::Fields()) names.push_back(f.mappingName);
    return names;
}

// Also strips the carriage return that Windows line ends leave behind after a split at the line
// feed. Blanks alone give an empty view; otherwise the result points into the argument's text,
// which must outlive it.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Sections and their keys as written, in file order, with what inih would merge or drop.
struct RawSection {
    // A repeated section gets an entry of its own, so the same name may occur more than once in
    // the list and the keys of both are checked.
    std::string name;
    std::vector<std::string> keys;
};

// Splits the text by hand because INIReader answers only after repeated sections and keys have
// been merged. Names alone are collected here; the values come from the reader later.
std::vector<RawSection> ReadSections(const Context& context, const std::string& file,
                                     std::string_view text) {
    std::vector<RawSection> sections;
    int lineNumber = 0;
    size_t start = 0;
    // The comparison lets an empty text, or the piece after a final line break, pass once as an
    // empty line. When no break is left, end becomes text.size() and start one more, which ends
    // the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        const std::string where = "line " + std::to_string(lineNumber);
        if (line.front() == '[') {
            const auto close = line.find(']');
            if (close == std::string_view::npos) {
                context.Report(file, where, "section name without \"]\"");
                // Keys that follow are then filed under the section before this line, or reported
                // as outside any section if there was none.
                continue;
            }
            std::string name(Trim(line.substr(1, close - 1)));
            for (const RawSection& s : sections)
                if (s.name == name)
                    context.Report(file, "[" + name + "]",
                                   "section appears twice; the reader merges them");
            sections.push_back({std::move(name), {}});
            continue;
        }
        // Either sign ends a key, as in inih, and the first one found counts: "a = b:c" gives the
        // key "a".
        const auto eq = line.find_first_of("=:");
        if (eq == std::string_view::npos) {
            context.Report(file, where, "neither a section nor \"key = value\"");
            continue;
        }
        if (sections.empty()) {
            context.Report(file, where, "key outside any section is never read");
            continue;
        }
        std::string key(Trim(line.substr(0, eq)));
        RawSection& s = sections.back();
        if (std::find(s.keys.begin(), s.keys.end(), key) != s.keys.end())
            context.Report(file, "[" + s.name + "] " + key,
                           "key appears twice; the reader joins the values");
        s.keys.push_back(std::move(key));
    }
    return sections;
}

// Both failures are reported in here, so a caller just skips on nullopt. Ranges are left to the
// caller.
std::optional<double> ReadNumber(const Context& context, const INIReader& reader,
                                 const std::string& file, const std::string& section,
                                 const std::string& key) {
    if (!reader.HasValue(section, key)) {
        context.Report(file, "[" + section + "] " + key, "missing");
        return std::nullopt;
    }
    const std::string text = reader.Get(section, key, "");
    const auto value = IniNumbers::ParseDouble(text);
    if (!value)
        context.Report(file, "[" + section + "] " + key,
                       "\"" + text + "\" is not a plain decimal number");
    return value;
}

using Values = std::map<std::string, double, std::less<>>;

// The base values of one statistics file; a statistic the file lacks is absent.
Values CheckStatisticsFile(const Context& context, const std::string& file) {
    Values values;
    const std::optional<std::string> text = context.ReadFile(file);
    // An empty map tells CheckSkillTables to leave this base file out.
    if (!text) return values;
    // The first pass goes over the names as written and finds what is superfluous. The second goes
    // over Fields() and finds what is missing, unreadable or out of range.
    for (const RawSection& s : ReadSections(context, file, *text)) {
        if (!IsStatistic(s.name))
            context.Report(file, "[" + s.name + "]", "names no statistic; the game ignores it");
        for (const std::string& key : s.keys)
            if (key != "value")
                context.Report(file, "[" + s.name + "] " + key,
                               "unknown key; only \"value\" is read");
    }
    const auto reader = IniText::Open(*text);
    for (const auto& field : PlayerStatistics::Fields()) {
        const std::string section(field.mappingName);
        if (!reader->HasSection(section)) {
            context.Report(file, "[" + section + "]", "missing; the statistic would be 0");
            continue;
        }
        const auto value = ReadNumber(context, *reader, file, section, "value");
        if (!value) continue;
        // Stored ahead of the range test, so a value out of range still takes part in the skill
        // sums.
        values[section] = *value;
        const Range* range = RangeOf(section);
        if (range && !InRange(*range, *value))
            context.Report(
                file, "[" + section + "] value",
                fmt::format("{} is outside {} ({})", *value, RangeText(*range), range->why));
    }
    return values;
}

}  // namespace

// The tally counts the files listed, whether or not they passed; findings travel through the
// context alone.
std::string CheckPlayerStatistics(const Context& context) {
    for (std::string_view file : kStatisticsFiles) CheckStatisticsFile(context, std::string(file));
    return fmt::format("{} statistics files, {} statistics each", kStatisticsFiles.size(),
                       PlayerStatistics::Fields().size());
}

// Checks each table by itself, then adds them all to the base values. A table whose file could not
// be read is missing from the sums and from the returned count.
std::string CheckSkillTables(const Context& context) {
    const std::vector<std::string_view> names = StatisticNames();
    std::vector<SkillInfo> tables;
    int levels = 0;
    for (const SkillTypeName& type : kAllSkillTypes) {
        const std::string file =
            std::string(SkillsInfoManager::basePathToFile) + std::string(type.name) + ".ini";
        const std::optional<std::string> text = context.ReadFile(file);
        if (!text) continue;
        const std::vector<RawSection> sections = ReadSections(context, file, *text);
        const auto reader = IniText::Open(*text);
        SkillInfo table(type.type, file);
        // Fills prices and skillTargets, which the steps below hold against the file as written.
        table.Read(*reader, names);

        const std::string info(SkillsInfoManager::sectionInfo);
        if (table.prices.empty())
            context.Report(file, "[info] price_1", "missing; the skill would have no levels");
        // prices[i] belongs to the key numbered i + 1. The chain gives at most one finding per
        // price: text first, then sign, then order. With 100, 300, 200 the third is reported as
        // cheaper; equal neighbours pass.
        for (size_t i = 0; i < table.prices.size(); ++i) {
            const std::string key =
                std::string(SkillsInfoManager::keyPricePrefix) + std::to_string(i + 1);
            const std::string raw = reader->Get(info, key, "");
            if (!IniNumbers::ParseInt32(raw))
                context.Report(file, "[info] " + key, "\"" + raw + "\" is not a whole number");
            else if (table.prices[i] <= 0)
                context.Report(file, "[info] " + key, "a price must be above 0");
            else if (i > 0 && table.prices[i] < table.prices[i - 1])
                context.Report(file, "[info] " + key, "cheaper than the level before");
        }
        for (const RawSection& s : sections) {
            if (s.name == info) {
                for (const std::string& key : s.keys) {
                    // A key with another prefix ends up as nullopt and shares the unknown-key
                    // finding with price_0. With two levels read, price_4 is reported as never
                    // read.
                    const bool isPrice = key.starts_with(SkillsInfoManager::keyPricePrefix);
                    const auto n = isPrice ? IniNumbers::ParseInt32(std::string_view(key).substr(
                                                 SkillsInfoManager::keyPricePrefix.size()))
                                           : std::nullopt;
                    if (!n || *n < 1)
                        context.Report(file, "[info] " + key,
                                       "unknown key; only price_1, price_2, ... are read");
                    else if (*n > table.GetLevelsCount())
                        context.Report(file, "[info] " + key,
                                       fmt::format("never read: the prices end at price_{}",
                                                   table.GetLevelsCount()));
                }
                // The info section names no statistic and would be reported for that below.
                continue;
            }
            if (!IsStatistic(s.name)) {
                context.Report(file, "[" + s.name + "]", "names no statistic; the game ignores it");
                continue;
            }
            // Called for the findings alone; the sums further down take their numbers from the
            // table.
            for (const char* key : {"start_value", "end_value"})
                ReadNumber(context, *reader, file, s.name, key);
            for (const std::string& key : s.keys)
                if (key != SkillsInfoManager::keyStartValue &&
                    key != SkillsInfoManager::keyEndValue)
                    context.Report(file, "[" + s.name + "] " + key,
                                   "unknown key; the game ignores it");
        }
        if (table.skillTargets.empty()) context.Report(file, "", "touches no statistic");
        levels += table.GetLevelsCount();
        tables.push_back(std::move(table));
    }

    // Every statistic of every statistics file plus all skills at level 0, and at their top.
    for (std::string_view statisticsFile : kStatisticsFiles) {
        // CheckPlayerStatistics reports on the same files, so this second reading gets a context
        // of its own, dropped at the end of the pass, and the caller's context does not receive
        // the findings twice.
        Context quiet(context.root());
        const Values base = CheckStatisticsFile(quiet, std::string(statisticsFile));
        if (base.empty()) continue;
        // All tables stand at level 0 in one pass and at their top in the other. A base Controll
        // of 0.7 passes alone, yet two tables adding 0.2 each at the top bring it to 1.1, above
        // the 1 allowed.
        for (bool top : {false, true}) {
            for (const auto& field : PlayerStatistics::Fields()) {
                const auto it = base.find(field.mappingName);
                if (it == base.end()) continue;
                double value = it->second;
                for (const SkillInfo& table : tables)
                    value += table.GetValueForTarget(field.mappingName,
                                                     top ? table.GetLevelsCount() : 0);
                const Range* range = RangeOf(field.mappingName);
                if (range && !InRange(*range, value))
                    context.Report(
                        std::string(statisticsFile), "[" + std::string(field.mappingName) + "]",
                        fmt::format("{} with every skill at its {} level is outside {} ({})", value,
                                    top ? "top" : "first", RangeText(*range), range->why));
            }
        }
    }
    return fmt::format("{} skill tables, {} levels", tables.size(), levels);
}

}  // namespace DataCheck
