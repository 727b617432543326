// Builds one rider's race statistics: a fresh copy of the base values (no modifiers) plus the
// amounts of the rider's skills at their levels. Works on any statistics record that lists its
// fields (StatisticField).
#pragma once
#include <algorithm>

#include "game/core/PlayerSkills.h"
#include "game/economy/SkillsInfo.h"
#include "game/stats/StatisticField.h"

template <class TStatistics>
class CalculateStatistics {
public:
    using Field = StatisticField<TStatistics>;
    virtual ~CalculateStatistics() = default;

    // Completes `skills` with a level-0 entry for every skill type it lacks (in enumeration
    // order; this changes the caller's list, for the player the save in memory), then adds each
    // entry's amounts. Names that match no statistic and types without a table add nothing.
    TStatistics Calculate(const TStatistics& stats, PlayerSkills& skills,
                          const SkillsInfo& skillsInfo) const {
        const auto fields = TStatistics::Fields();
        TStatistics result;
        for (const Field& field : fields) SetFieldValue(result, field, GetFieldValue(stats, field));

        for (const SkillTypeName& type : kAllSkillTypes) {
            bool present = false;
            for (const Skill& s : skills.GetAllSkills())
                present = present || s.skillType == type.type;
            if (!present) skills.CreateSkill(type.type, 0);
        }

        for (const Skill& skill : skills.GetAllSkills()) {
            const SkillInfo* info = skillsInfo.GetSkill(skill.skillType);
            if (!info) continue;
            for (const auto& [name, amount] : info->GetValues(skill.currentLevel)) {
                for (const Field& field : fields) {
                    if (field.mappingName != name) continue;
                    SetFieldValue(result, field, GetFieldValue(result, field) + amount);
                    break;
                }
            }
        }
        // Skill amounts never carry a statistic beyond what a data file may give it.
        for (const Field& field : fields)
            if (field.minValue < field.maxValue)
                SetFieldValue(result, field,
                              std::clamp(GetFieldValue(result, field), field.minValue,
                                         field.maxValue));
        return result;
    }

protected:
    virtual void SetFieldValue(TStatistics& record, const Field& field, float value) const = 0;
    virtual float GetFieldValue(const TStatistics& record, const Field& field) const = 0;
};
