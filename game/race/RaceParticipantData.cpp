/*
 * Keeps lap lengths rather than clock readings; the clock at the last lap is rebuilt by summing
 * them.
 */
#include "game/race/RaceParticipantData.h"

#include <algorithm>
#include <cmath>
#include <numeric>

RaceParticipantData::RaceParticipantData(int32_t index, bool owner, RaceParticipantSkinData looks)
    : participantIndex(index), isOwner(owner), skin(std::move(looks)) {}

float RaceParticipantData::TotalRaceTime() const {
    return std::accumulate(lapsTimes.begin(), lapsTimes.end(), 0.0f);
}

void RaceParticipantData::OnLapFinished(float raceTime) {
    // With laps of 20 and 21 s, a clock of 63 gives 22.
    lapsTimes.push_back(raceTime - TotalRaceTime());
}

void RaceParticipantData::FillTimes(float raceTime, int totalTimes) {
    if (static_cast<int>(lapsTimes.size()) >= totalTimes) return;
    const float slowest =
        lapsTimes.empty() ? 0.0f : *std::max_element(lapsTimes.begin(), lapsTimes.end());
    while (static_cast<int>(lapsTimes.size()) < totalTimes) lapsTimes.push_back(slowest);
    const float sum = TotalRaceTime();
    // One lap of 15 s, three laps due and a clock of 50: padding gives 45, so the last lap becomes
    // 5 * 2 + 50 = 60 and the total 90.
    if (raceTime >= sum) lapsTimes.back() = std::fabs(sum - raceTime) * 2.0f + raceTime;
}
