// The tables of all skill types, in the order of the skill-type enumeration.
#pragma once
#include <vector>

#include "game/economy/SkillInfo.h"

struct SkillsInfo {
    std::vector<SkillInfo> skills;

    const std::vector<SkillInfo>& GetAllSkills() const { return skills; }
    // The table of that type, or nullptr.
    const SkillInfo* GetSkill(SkillTypes type) const {
        for (const SkillInfo& s : skills)
            if (s.skillType == type) return &s;
        return nullptr;
    }
};
