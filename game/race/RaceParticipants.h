// Every participant of one race by participant id, enumerated in the order they were added
// (the game modes add the local player first), with the end-of-race times and places.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "game/race/RaceParticipantData.h"

class RaceParticipants {
public:
    // (participant id, record) in insertion order.
    std::vector<std::pair<int32_t, RaceParticipantData>> participants;

    int Count() const { return static_cast<int>(participants.size()); }
    // The record of that id; the id must be present (see Find).
    RaceParticipantData& operator[](int32_t participantId);
    const RaceParticipantData& operator[](int32_t participantId) const;
    // nullptr for an id that is not in the race.
    RaceParticipantData* Find(int32_t participantId);
    const RaceParticipantData* Find(int32_t participantId) const;

    // Lap records are reserved for this many laps when a participant is added, so that a
    // finished lap allocates nothing in a physics step (the game's races have up to 4 laps).
    static constexpr int kReservedLaps = 16;

    // Ids are the bikes' distinct participant ids; adding one twice is a caller's error.
    void AddParticipant(int32_t participantId, bool isOwner, RaceParticipantSkinData skin);
    // Lap records for `laps` laps for every participant, present and added later: a longer
    // race reserves its lap limit once, before the start.
    void ReserveLaps(int laps);
    // A lap completed at race clock raceTime; an unknown id is ignored.
    void OnLapFinishedByPlayer(int32_t participantId, float raceTime);
    // FillTimes on every participant when the race ends (totalTimes = lap limit).
    void FillLackingTimes(float raceTime, int totalTimes);
    // Places by total race time, smallest first; equal totals keep insertion order.
    void SetPlaces();
    // After the local player's disqualification: insertion order with the first owner moved
    // to the end; the others are not ranked by time.
    void SetPlayerDisqualificationPlaces();
    // That participant's place; 0 for an id that is not in the race.
    int32_t GetPlayerPosition(int32_t participantIndex) const;

    auto begin() { return participants.begin(); }
    auto end() { return participants.end(); }
    auto begin() const { return participants.begin(); }
    auto end() const { return participants.end(); }

private:
    int reservedLaps_ = kReservedLaps;
};
