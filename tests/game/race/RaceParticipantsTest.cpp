/*
 * Checks how lap times become finishing places. Riders are keyed by id in a RaceParticipants; each
 * lap arrives as a race-clock reading and is stored as a duration, FillLackingTimes completes the
 * lists of riders who have not finished, and SetPlaces ranks by total. That order matters: places
 * taken from incomplete lists would favour whoever rode fewest laps. The first two tests drive a
 * single RaceParticipantData directly, the later ones go through the container.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/race/RaceParticipants.h"

namespace {

struct FillCase {
    const char* name;
    std::vector<float> laps;
    float raceTime;
    int totalTimes;
    std::vector<float> expected;
};

// Missing laps are first padded with the slowest lap. If the padded total does not exceed the
// clock, the last entry becomes three times the clock minus twice that total: {40} pads to 40 + 40
// = 80, so the last lap is 300 - 160 = 140. A total equal to the clock still counts as short,
// which is why {50} ends as {50, 100} and not {50, 50}.
TEST(RaceParticipantDataTest, FillTimesPadsWithTheSlowestLapAndPushesUnfinishedRidersPastTheClock) {
    const FillCase cases[] = {
        {"one lap of two, short of the clock", {40}, 100, 2, {40, 140}},
        {"no laps at all", {}, 100, 4, {0, 0, 0, 300}},
        {"padding already passes the clock", {60}, 100, 2, {60, 60}},
        {"pads with the slowest, not the last", {30, 50, 20}, 200, 4, {30, 50, 20, 300}},
        {"finished rider is left alone", {30, 31}, 100, 2, {30, 31}},
        {"more laps than the limit are kept", {30, 31, 32}, 100, 2, {30, 31, 32}},
        {"padding lands exactly on the clock", {50}, 100, 2, {50, 100}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        RaceParticipantData rider(0, false, {});
        // Assigned directly, bypassing the clock-to-duration conversion of OnLapFinished, so the
        // rows above state durations.
        rider.lapsTimes = c.laps;
        rider.FillTimes(c.raceTime, c.totalTimes);
        EXPECT_EQ(rider.lapsTimes, c.expected);
    }
}

// OnLapFinished takes a clock reading and stores the gap since the previous one: 28 - 14.5 = 13.5,
// then 43.25 - 28 = 15.25. These values are exact in binary, which lets the vector be compared
// with plain equality.
TEST(RaceParticipantDataTest, LapTimesAreTheDifferencesOfTheRaceClock) {
    RaceParticipantData rider(2, true, {});
    // Asking before the first lap is valid and gives 0.
    EXPECT_EQ(rider.LastLapTime(), 0.0f);
    rider.OnLapFinished(14.5f);
    rider.OnLapFinished(28.0f);
    rider.OnLapFinished(43.25f);
    EXPECT_EQ(rider.lapsTimes, (std::vector<float>{14.5f, 13.5f, 15.25f}));
    EXPECT_FLOAT_EQ(rider.TotalRaceTime(), 43.25f);
    EXPECT_FLOAT_EQ(rider.LastLapTime(), 15.25f);
    EXPECT_EQ(rider.ParticipantIndex(), 2);
    EXPECT_TRUE(rider.IsOwner());
}

// The player (id 2) is added first, then three computer riders, as the game modes do.
RaceParticipants FourRiders() {
    RaceParticipants race;
    race.AddParticipant(2, true, {});
    race.AddParticipant(0, false, {});
    race.AddParticipant(1, false, {});
    race.AddParticipant(3, false, {});
    return race;
}

TEST(RaceParticipantsTest, LapsAreForwardedByIdAndUnknownIdsIgnored) {
    RaceParticipants race = FourRiders();
    race.OnLapFinishedByPlayer(1, 20.0f);
    race.OnLapFinishedByPlayer(1, 41.0f);
    race.OnLapFinishedByPlayer(7, 30.0f);
    // The brackets take a rider id, not a position: position 1 in insertion order would be rider
    // 0.
    EXPECT_EQ(race[1].lapsTimes, (std::vector<float>{20.0f, 21.0f}));
    EXPECT_TRUE(race[2].lapsTimes.empty());
    EXPECT_EQ(race.Find(7), nullptr);
    EXPECT_EQ(race.Count(), 4);
    std::vector<int> order;
    for (const auto& [id, data] : race) order.push_back(id);
    EXPECT_EQ(order, (std::vector<int>{2, 0, 1, 3})) << "enumerated in insertion order";
}

// Lap times are written during a physics step: within the reserved laps they must not move
// to new storage (an allocation per lap), for riders added before and after a reservation.
TEST(RaceParticipantsTest, LapsWithinTheReservationKeepTheirStorage) {
    RaceParticipants race = FourRiders();
    race.ReserveLaps(40);
    race.AddParticipant(5, false, {});
    for (int id : {1, 5}) {
        SCOPED_TRACE(id);
        race.OnLapFinishedByPlayer(id, 10.0f);
        // Taken after the first lap, when the vector surely holds an element; a later push that
        // reallocated would change this address.
        const float* storage = race[id].lapsTimes.data();
        for (int lap = 2; lap <= 40; ++lap)
            race.OnLapFinishedByPlayer(id, 10.0f * static_cast<float>(lap));
        EXPECT_EQ(race[id].lapsTimes.data(), storage);
        EXPECT_EQ(race[id].lapsTimes.size(), 40u);
    }
    RaceParticipants plain = FourRiders();
    plain.OnLapFinishedByPlayer(0, 10.0f);
    const float* storage = plain[0].lapsTimes.data();
    for (int lap = 2; lap <= RaceParticipants::kReservedLaps; ++lap)
        plain.OnLapFinishedByPlayer(0, 10.0f * static_cast<float>(lap));
    EXPECT_EQ(plain[0].lapsTimes.data(), storage) << "a race of the usual length";
}

TEST(RaceParticipantsTest, PlacesFollowTotalTimesAndEqualTotalsKeepInsertionOrder) {
    RaceParticipants race = FourRiders();
    // Two laps: rider 0 wins, the player and rider 3 tie on 50, rider 1 is still riding.
    race.OnLapFinishedByPlayer(0, 22.0f);
    race.OnLapFinishedByPlayer(0, 45.0f);
    race.OnLapFinishedByPlayer(3, 24.0f);
    race.OnLapFinishedByPlayer(2, 26.0f);
    race.OnLapFinishedByPlayer(3, 50.0f);
    race.OnLapFinishedByPlayer(2, 50.0f);
    race.OnLapFinishedByPlayer(1, 30.0f);

    // Riders 0, 2 and 3 already have two laps and keep them, so the totals are 45, 50, 50 and 60.
    // Rider 3 reported 50 before the player did, but the tie goes by insertion order, not by who
    // called first.
    race.FillLackingTimes(50.0f, 2);
    EXPECT_EQ(race[1].lapsTimes, (std::vector<float>{30.0f, 30.0f})) << "60 already passes 50";
    race.SetPlaces();
    EXPECT_EQ(race.GetPlayerPosition(0), 1);
    EXPECT_EQ(race.GetPlayerPosition(2), 2) << "the player, added first, ahead of the tie";
    EXPECT_EQ(race.GetPlayerPosition(3), 3);
    EXPECT_EQ(race.GetPlayerPosition(1), 4);
    // Places count from 1, so 0 is free to mean an unknown id.
    EXPECT_EQ(race.GetPlayerPosition(9), 0);
}

TEST(RaceParticipantsTest, UnfinishedRidersRankBehindEveryFinisher) {
    RaceParticipants race = FourRiders();
    race.OnLapFinishedByPlayer(2, 40.0f);
    race.OnLapFinishedByPlayer(2, 100.0f);  // the player finishes two laps at 100
    race.OnLapFinishedByPlayer(0, 10.0f);   // one very fast lap, then nothing
    race.FillLackingTimes(100.0f, 2);
    race.SetPlaces();
    // One lap of 10 pads to 20, so the last lap becomes 300 - 40 = 260 and the total 270. Riders
    // without a lap total 300 and fall behind rider 0.
    EXPECT_EQ(race[0].lapsTimes, (std::vector<float>{10.0f, 260.0f}));
    EXPECT_EQ(race[1].TotalRaceTime(), 300.0f);
    EXPECT_EQ(race.GetPlayerPosition(2), 1) << "a fast first lap does not beat a finisher";
    EXPECT_EQ(race.GetPlayerPosition(0), 2);
    EXPECT_EQ(race.GetPlayerPosition(1), 3);
    EXPECT_EQ(race.GetPlayerPosition(3), 4);
}

TEST(RaceParticipantsTest, DisqualifiedPlayerIsPlacedLastAndTheOthersInInsertionOrder) {
    RaceParticipants race = FourRiders();
    race.OnLapFinishedByPlayer(3, 10.0f);  // times play no part
    race.SetPlayerDisqualificationPlaces();
    EXPECT_EQ(race.GetPlayerPosition(0), 1);
    EXPECT_EQ(race.GetPlayerPosition(1), 2);
    EXPECT_EQ(race.GetPlayerPosition(3), 3);
    EXPECT_EQ(race.GetPlayerPosition(2), 4);

    // With no owner to move to the end, insertion order stands, so 5 precedes 4.
    RaceParticipants noOwner;
    noOwner.AddParticipant(5, false, {});
    noOwner.AddParticipant(4, false, {});
    noOwner.SetPlayerDisqualificationPlaces();
    EXPECT_EQ(noOwner.GetPlayerPosition(5), 1);
    EXPECT_EQ(noOwner.GetPlayerPosition(4), 2);
}

}  // namespace
