/*
 * Creates one table per entry of kAllSkillTypes, then fills each from its text resource, handing
 * every Read the same list of statistic mapping names.
 */
#include "game/economy/SkillsInfoManager.h"

#include <optional>

#include "engine/core/Resources.h"
#include "game/core/IniText.h"

namespace {

std::vector<std::string_view> MappingNames() {
    std::vector<std::string_view> names;
    for (const auto& field : PlayerStatistics::Fields())
        if (!field.mappingName.empty()) names.push_back(field.mappingName);
    return names;
}

}  // namespace

SkillsInfo SkillsInfoManager::LoadSkillsInfo() {
    const std::vector<std::string_view> names = MappingNames();
    SkillsInfo info;
    for (const SkillTypeName& type : kAllSkillTypes)
        info.skills.emplace_back(type.type, std::string(basePathToFile) + std::string(type.name));
    for (SkillInfo& table : info.skills) {
        // LoadText logs a missing table; the table then has no levels.
        const std::optional<std::string> text = engine::Resources::LoadText(table.pathToFile);
        // A table whose resource is missing is still read, from empty text, and stays in the list,
        // so positions keep following kAllSkillTypes.
        table.Read(*IniText::Open(text ? *text : std::string()), names);
    }
    return info;
}

void SkillsInfoManager::Awake() {
    const auto all = PlayerStatistics::Fields();
    fields.assign(all.begin(), all.end());
    skillsInfo = LoadSkillsInfo();
}
