// Headless races of computer riders (speedway-sim): each race runs in a fresh engine on a
// stadium scene in the Testing mode, four riders to the lap limit, and reports the riders'
// lap times, totals, places and disqualifications. Races are repeatable: the same options and
// seed give the same races.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/core/DisqualificationType.h"

namespace content {

struct SimOptions {
    int races = 1;
    uint32_t seed = 1;
    std::string stadium;      // empty: the races rotate over every stadium
    int laps = 0;              // 0: 4, or the level's lap limit with --level
    bool json = false;
    std::optional<int> level;  // a career level: its stadium, its bots and their start delays
    std::string playerModel;   // "simple": a scripted local player in slot 0
    float perfectStartChance = 0.5f;
    double frameSeconds = 0.02;  // real time per engine frame: one physics step
    double raceTimeLimit = 600.0;
};

struct SimRider {
    int bot = -1;  // the bot's id; -1 for the scripted player
    std::string name;
    int place = 0;
    std::vector<float> lapTimes;
    float total = 0.0f;
    std::optional<DisqualificationType> disqualified;
    bool player = false;
    engine::Vector3 position;  // where the rider was when the race ended
};

struct SimRace {
    int race = 0;  // 1-based
    std::string stadium;
    int laps = 0;
    std::vector<SimRider> riders;  // by place
    double simulatedSeconds = 0.0;
    bool completed = false;  // ended by the rules, not by the time limit
};

class RaceSimulator {
public:
    explicit RaceSimulator(SimOptions options) : options_(std::move(options)) {}

    // The stadium scenes the simulator can race on.
    static std::vector<std::string> KnownStadiums();
    // Race number `race` (1-based) of this simulator's series.
    SimRace RunRace(int race) const;
    // The stadium of race number `race`.
    std::string StadiumOfRace(int race) const;

    static std::string RaceJson(const SimRace& race);
    static std::string RaceText(const SimRace& race);

    // The whole program: parses the arguments, runs the races, prints them and a summary.
    // Exit codes: 0 done, 2 bad arguments or an unknown stadium.
    static int Main(int argc, char** argv, std::ostream& out, std::ostream& err);

private:
    SimOptions options_;
};

}  // namespace content
