// The INI tables (statistics, skills, countries, settings) through the game's readers, and
// the checked number reads on every value; statistics and skill amounts must come out finite. Input: the resource path on the first line
// ("Skills/Body"), the text after. Seeds: the shipped tables.
#include <INIReader.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/data/DataTables.h"
#include "game/core/IniNumbers.h"
#include "game/core/IniText.h"
#include "game/economy/SkillsInfoManager.h"
#include "game/stats/PlayerBaseStatisticsManager.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Every "key = value" of every "[section]" as the reader sees it, read as the tables read
// numbers.
void ReadEveryValue(std::string_view text) {
    const auto reader = IniText::Open(text);
    std::string section;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.size() > 1 && line.front() == '[') {
            section = std::string(line.substr(1, line.find(']') - 1));
        } else if (auto eq = line.find('='); eq != std::string_view::npos) {
            std::string key(line.substr(0, eq));
            while (!key.empty() && key.back() == ' ') key.pop_back();
            (void)IniNumbers::GetFloat(*reader, section, key, 0.0f, {-1e6f, 1e6f});
            (void)IniNumbers::GetInt32(*reader, section, key, 0, {-1000000, 1000000});
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Init();
    const auto [resource, text] = fuzz::SplitFirstLine(data, size);
    const std::string file = resource + ".ini";
    if (resource.starts_with("Languages/") || !fuzz::IsShippedFile(file)) return -1;
    const content::DataTables::Table* table = content::DataTables::Find(resource);
    if (!table) return -1;
    ReadEveryValue(text);
    const fuzz::ReplacedFile replaced(file, text);
    table->read(resource);
    // What the tables feed the bike's motion must be finite: an infinite speed once turned
    // into NaN positions and path reads outside their arrays.
    if (resource.starts_with("Skills/")) {
        const SkillsInfo skills = SkillsInfoManager::LoadSkillsInfo();
        for (const SkillTypeName& type : kAllSkillTypes)
            if (const SkillInfo* info = skills.GetSkill(type.type))
                for (const AttributeTarget& target : info->skillTargets)
                    fuzz::Check(std::isfinite(target.startValue) && std::isfinite(target.endValue),
                                "a skill amount is not finite");
    } else if (resource.ends_with("PlayerStatistics")) {
        const PlayerStatistics& stats = PlayerBaseStatisticsManager::instance()->GetStatistics();
        for (const auto& field : PlayerStatistics::Fields())
            fuzz::Check(std::isfinite(field.Of(stats).BaseValue()), "a statistic is not finite");
    }
    return 0;
}
