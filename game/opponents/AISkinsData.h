// The wardrobe of a bot list, a data asset ("Bots/Wardrobes/Story"): the pieces the bots of a
// race are dressed in, named as in the skins catalogue ("Skins Library"):
//
//   {"setsProbability": 40, "skinsProbability": 0,
//    "sets": ["Set_Flames", ...], "headsSkins": ["Helmet_Stripes", ...],
//    "bodySkins": ["Suit_Stripes", ...], "bikeSkins": ["Bike_Red", ...],
//    "traceSkins": ["Trace_Smoke", ...]}
//
// Reading resolves the names against the runtime's shared catalogue; a name it lacks, or one
// of the wrong kind, is logged and left out.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <vector>

#include "game/economy/RaceParticipantSkinData.h"
#include "game/economy/SkinData.h"
#include "game/economy/SkinsSet.h"

class AISkinsData {
public:
    // A percentage: a bot is dressed piece by piece when a draw from [0, 100] is at most this,
    // otherwise from a set. 100 never uses sets; 0 nearly always does.
    float setsProbability = 50.0f;
    float skinsProbability = 0.0f;  // not read
    std::vector<std::shared_ptr<SkinsSet>> sets;
    std::vector<std::shared_ptr<BodySkinData>> headsSkins;
    std::vector<std::shared_ptr<BodySkinData>> bodySkins;
    std::vector<std::shared_ptr<BikeSkinData>> bikeSkins;
    std::vector<std::shared_ptr<TraceSkinData>> traceSkins;

    // One outfit per bot, in order. No bot wears the player's head, body, bike or trace piece
    // (pieces are the same when their names are), and no two bots share a head, body or bike
    // piece; a set's trace is worn even when taken already. A piece the working lists have run
    // out of stays absent, as do head, body and trace when no usable set is left.
    std::vector<RaceParticipantSkinData> GetRaceSkins(const RaceParticipantSkinData& playerSkin,
                                                      int count) const;
};

void from_json(const nlohmann::json& j, AISkinsData& data);
