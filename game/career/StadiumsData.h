// An ordered list of stadiums, a data asset ("Stadiums/StadiumsData").
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/DataRead.h"

#include <vector>

#include "game/career/StadiumData.h"

struct StadiumsData {
    std::vector<StadiumData> stadiums;

    int Count() const { return static_cast<int>(stadiums.size()); }
    const StadiumData& operator[](int index) const {
        return stadiums.at(static_cast<size_t>(index));
    }
    // An entry drawn uniformly with the shared random generator; nullptr when empty.
    const StadiumData* GetRandom() const;
};

DATAREAD_RECORD(StadiumsData, stadiums)
