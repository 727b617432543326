// A stadium with the lighting and scenery it is raced under, for modes that draw a stadium
// rather than take a level's (local multiplayer). Assets are named by resource path; the
// fields are public (the preset and environment have no accessor pairs, whose names would
// be those of their asset types).
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/DataRead.h"

#include <string>

struct StadiumData {
    std::string stadium;          // scene name, "Stadium_003"
    std::string lightningPreset;  // resource path of a LightningPreset
    std::string environmentData;  // resource path of an EnvironmentData

    const std::string& Stadium() const { return stadium; }
    void SetStadium(std::string scene) { stadium = std::move(scene); }

    bool operator==(const StadiumData&) const = default;
};

DATAREAD_RECORD(StadiumData, stadium, lightningPreset, environmentData)
