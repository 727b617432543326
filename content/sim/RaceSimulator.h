// Headless races of computer riders (speedway-sim): races on a stadium scene in the Testing
// mode, 2 to 8 riders to the lap limit, or career races through the career's own controller,
// reporting the riders' lap times, totals, places and disqualifications. The stadium is built
// once and kept while the next race rides on it: between races the bikes and the race's state
// go and the race controller sets up again. Races are repeatable: the same options and seed
// give the same races.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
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
    // "simple": a scripted local player (slot 0 in bot testing); "computer": the computer
    // riders' steering on the player's bike; empty: no player.
    std::string playerModel;
    int riders = 4;            // bikes in a bot-testing race, 2 to 8
    bool story = false;        // career races of the level through its career controller
    bool keepSave = false;     // the player's save carries over from race to race (a career)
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
    explicit RaceSimulator(SimOptions options);
    ~RaceSimulator();
    RaceSimulator(const RaceSimulator&) = delete;
    RaceSimulator& operator=(const RaceSimulator&) = delete;

    // The stadium scenes the simulator can race on.
    static std::vector<std::string> KnownStadiums();
    // Race number `race` (1-based) of this simulator's series.
    SimRace RunRace(int race);
    // The stadium of race number `race`.
    std::string StadiumOfRace(int race) const;

    static std::string RaceJson(const SimRace& race);
    static std::string RaceText(const SimRace& race);

    // The whole program: parses the arguments, runs the races, prints them and a summary.
    // Exit codes: 0 done, 2 bad arguments or an unknown stadium.
    static int Main(int argc, char** argv, std::ostream& out, std::ostream& err);

    // Removes the player's save from the simulator's data folder: the next engine starts a
    // new player.
    static void ResetSave();
    // Ends the kept stadium's engine (a caller that makes an engine of its own first).
    void Release();

private:
    struct Session;
    // The engine holding `stadium` with no race on it: the kept one after clearing its last
    // race, or a fresh one.
    Session& Prepare(const std::string& stadium);

    SimOptions options_;
    std::unique_ptr<Session> session_;
};

}  // namespace content
