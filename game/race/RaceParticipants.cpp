/*
 * Holds the riders in a small vector searched linearly by id, and works out their places at the
 * end of a race. Laps are recorded as they finish; for a normal finish FillLackingTimes has to run
 * before SetPlaces, since a rider with missing laps would otherwise have a smaller total and rank
 * too high. Both ranking methods sort or rotate pointers, so the stored order stays as it was.
 */
#include "game/race/RaceParticipants.h"

#include <algorithm>
#include <cassert>

RaceParticipantData& RaceParticipants::operator[](int32_t participantId) {
    RaceParticipantData* data = Find(participantId);
    assert(data && "No participant with this id: add it with AddParticipant first, or use Find");
    return *data;
}

const RaceParticipantData& RaceParticipants::operator[](int32_t participantId) const {
    const RaceParticipantData* data = Find(participantId);
    assert(data && "No participant with this id: add it with AddParticipant first, or use Find");
    return *data;
}

RaceParticipantData* RaceParticipants::Find(int32_t participantId) {
    for (auto& [id, data] : participants)
        if (id == participantId) return &data;
    return nullptr;
}

const RaceParticipantData* RaceParticipants::Find(int32_t participantId) const {
    // The cast only reuses the search above, which changes nothing.
    return const_cast<RaceParticipants*>(this)->Find(participantId);
}

void RaceParticipants::AddParticipant(int32_t participantId, bool isOwner,
                                      RaceParticipantSkinData skin) {
    assert(!Find(participantId) && "Participant ids are the bikes' distinct participantIDs");
    participants.emplace_back(participantId,
                              RaceParticipantData(participantId, isOwner, std::move(skin)));
    participants.back().second.lapsTimes.reserve(static_cast<size_t>(reservedLaps_));
}

void RaceParticipants::ReserveLaps(int laps) {
    // The reservation only grows: asking for 4 laps keeps 16, asking for 20 raises it to 20, also
    // for riders added later.
    reservedLaps_ = std::max(reservedLaps_, laps);
    for (auto& entry : participants)
        entry.second.lapsTimes.reserve(static_cast<size_t>(reservedLaps_));
}

void RaceParticipants::OnLapFinishedByPlayer(int32_t participantId, float raceTime) {
    if (RaceParticipantData* data = Find(participantId)) data->OnLapFinished(raceTime);
}

void RaceParticipants::FillLackingTimes(float raceTime, int totalTimes) {
    for (auto& entry : participants) entry.second.FillTimes(raceTime, totalTimes);
}

void RaceParticipants::SetPlaces() {
    std::vector<RaceParticipantData*> order;
    order.reserve(participants.size());
    for (auto& entry : participants) order.push_back(&entry.second);
    // Totals of 62, 60 and 62 give places 2, 1 and 3: the stable sort keeps the earlier of two
    // equal riders ahead.
    std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
        return a->TotalRaceTime() < b->TotalRaceTime();
    });
    for (size_t i = 0; i < order.size(); ++i) order[i]->SetPlace(static_cast<int32_t>(i + 1));
}

void RaceParticipants::SetPlayerDisqualificationPlaces() {
    std::vector<RaceParticipantData*> order;
    order.reserve(participants.size());
    for (auto& entry : participants) order.push_back(&entry.second);
    auto owner =
        std::find_if(order.begin(), order.end(), [](const auto* p) { return p->IsOwner(); });
    // Moves the owner last and shifts up those behind: owner, B, C, D becomes B, C, D, owner, with
    // places 1 to 4. Without an owner the order is simply numbered.
    if (owner != order.end()) std::rotate(owner, owner + 1, order.end());
    for (size_t i = 0; i < order.size(); ++i) order[i]->SetPlace(static_cast<int32_t>(i + 1));
}

int32_t RaceParticipants::GetPlayerPosition(int32_t participantIndex) const {
    const RaceParticipantData* data = Find(participantIndex);
    return data ? data->Place() : 0;
}
