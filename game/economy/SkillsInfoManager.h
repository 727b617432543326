// Loads the twelve skill tables ("Skills/" + type name) once, when created. A missing table
// is logged and has no levels.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Singleton.h"
#include "game/economy/SkillsInfo.h"
#include "game/stats/PlayerStatistics.h"

class SkillsInfoManager : public Singleton<SkillsInfoManager> {
public:
    static constexpr std::string_view basePathToFile = "Skills/";
    static constexpr std::string_view sectionInfo = "info";
    static constexpr std::string_view keyPricePrefix = "price_";
    static constexpr std::string_view keyStartValue = "start_value";
    static constexpr std::string_view keyEndValue = "end_value";

    std::vector<StatisticField<PlayerStatistics>> fields;  // PlayerStatistics, in order
    SkillsInfo skillsInfo;

    const SkillsInfo& GetSkillsInfo() const { return skillsInfo; }

    // The tables of every skill type read from the resources (what Awake loads).
    static SkillsInfo LoadSkillsInfo();

protected:
    void Awake() override;
};
