// One participant's race record: lap times as they are completed, the final place and the
// looks shown on the result screens.
#pragma once
#include <cstdint>
#include <vector>

#include "game/economy/RaceParticipantSkinData.h"

class RaceParticipantData {
public:
    std::vector<float> lapsTimes;  // seconds per completed lap, in order
    int32_t place = 0;             // final place, 1 = winner; set by RaceParticipants
    int32_t participantIndex = 0;  // equal to the bike's participantID
    bool isOwner = false;          // the local player, whose result this device keeps
    RaceParticipantSkinData skin;

    RaceParticipantData(int32_t participantIndex, bool isOwner, RaceParticipantSkinData skin);

    // The last lap's time; 0 before the first lap.
    float LastLapTime() const { return lapsTimes.empty() ? 0.0f : lapsTimes.back(); }
    // Sum of the lap times: the race clock at the last completed lap.
    float TotalRaceTime() const;
    int32_t Place() const { return place; }
    int32_t ParticipantIndex() const { return participantIndex; }
    bool IsOwner() const { return isOwner; }
    void SetIsOwner(bool owner) { isOwner = owner; }
    const RaceParticipantSkinData& Skin() const { return skin; }
    void SetSkin(RaceParticipantSkinData s) { skin = std::move(s); }

    // Appends raceTime minus the laps so far: the time of the lap just completed.
    void OnLapFinished(float raceTime);
    void SetPlace(int32_t newPlace) { place = newPlace; }
    // Completes the times of a rider still riding when the race ends (totalTimes = lap
    // limit): pads with the slowest lap so far, then, unless that already passes raceTime,
    // stretches the last lap so the total lands beyond raceTime and every finisher ranks
    // ahead. A rider with totalTimes laps or more is left as is.
    void FillTimes(float raceTime, int totalTimes);
};
