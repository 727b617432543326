/*
 * Runs the race simulator's command line inside the test process and checks its exit code, its
 * JSON lines and its error text. Simulate turns a list of arguments into an argv and captures both
 * streams, Lines cuts the output up, and the tests parse one object per race followed by a summary
 * object. Repeatability is checked by running the same arguments again and comparing race lines as
 * plain text, so even a changed digit counts as a different race.
 */
#include "content/sim/RaceSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

struct SimRun {
    int code = 0;
    std::string out, err;
};

// Takes the arguments by value because argv needs writable characters: the pointers handed to Main
// point into this copy, which lives until the function returns.
SimRun Simulate(std::vector<std::string> args) {
    // The program name has to go in before the pointers are collected, since inserting moves the
    // strings and would leave pointers taken earlier dangling.
    args.insert(args.begin(), "speedway-sim");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    std::ostringstream out, err;
    SimRun run;
    run.code = content::RaceSimulator::Main(static_cast<int>(argv.size()), argv.data(), out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// getline drops the line break and adds no empty entry after a final one, so two races and a
// summary count as three lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(RaceSimulatorTest, JsonLinesPerRaceThenASummaryAndTheSameSeedGivesTheSameRaces) {
    const SimRun first = Simulate({"--races", "2", "--seed", "7", "--laps", "2", "--json"});
    ASSERT_EQ(first.code, 0) << first.err;
    const std::vector<std::string> lines = Lines(first.out);
    ASSERT_EQ(lines.size(), 3u);
    for (int race = 0; race < 2; ++race) {
        const nlohmann::json line = nlohmann::json::parse(lines[static_cast<size_t>(race)]);
        EXPECT_EQ(line["race"], race + 1);
        EXPECT_EQ(line["laps"], 2);
        ASSERT_EQ(line["riders"].size(), 4u);
        int place = 0;
        for (const nlohmann::json& rider : line["riders"]) {
            // Riders are listed in finishing order: the counter goes up before each comparison, so
            // the four entries must read 1, 2, 3, 4.
            EXPECT_EQ(rider["place"], ++place);
            EXPECT_TRUE(rider["bot"].is_number_integer());
            EXPECT_EQ(rider["lapTimes"].size(), 2u);
            EXPECT_TRUE(rider["disqualified"].is_null() || rider["disqualified"].is_string());
        }
    }
    // Without a stadium the races rotate.
    EXPECT_NE(nlohmann::json::parse(lines[0])["stadium"], nlohmann::json::parse(lines[1])["stadium"]);
    const nlohmann::json summary = nlohmann::json::parse(lines[2])["summary"];
    EXPECT_EQ(summary["races"], 2);
    // Wins are counted per bot, so their sum must equal the number of races: 2 whether one bot won
    // both or two bots won one each.
    int wins = 0;
    for (const auto& [bot, count] : summary["wins"].items()) wins += count.get<int>();
    EXPECT_EQ(wins, 2);
    EXPECT_GT(summary["meanLapTime"].get<double>(), 0.0);
    EXPECT_GT(summary["simulatedSecondsPerWallSecond"].get<double>(), 0.0);

    const SimRun again = Simulate({"--races", "2", "--seed", "7", "--laps", "2", "--json"});
    const std::vector<std::string> againLines = Lines(again.out);
    ASSERT_EQ(againLines.size(), 3u);
    // Only the race lines are compared. The summary holds a speed measured against the wall clock,
    // which differs from run to run.
    EXPECT_EQ(againLines[0], lines[0]);
    EXPECT_EQ(againLines[1], lines[1]);
}

// The grid holds 2 to 8 bikes: every rider gets a place of their own and a start slot apart
// from the others (second row behind the first), the bots are distinct, and a race on the kept
// stadium is the same race in a second run.
TEST(RaceSimulatorTest, TheRiderCountIsARunTimeChoiceFromTwoToEight) {
    for (const int riders : {2, 5, 8}) {
        SCOPED_TRACE(riders);
        const std::vector<std::string> args = {"--races", "2", "--seed", "3", "--laps", "1", "--json",
                                               "--stadium", "Stadium_001", "--riders", std::to_string(riders)};
        const SimRun run = Simulate(args);
        ASSERT_EQ(run.code, 0) << run.err;
        const std::vector<std::string> lines = Lines(run.out);
        ASSERT_EQ(lines.size(), 3u);
        for (int race = 0; race < 2; ++race) {
            const nlohmann::json line = nlohmann::json::parse(lines[static_cast<size_t>(race)]);
            ASSERT_EQ(line["riders"].size(), static_cast<size_t>(riders));
            std::vector<int> bots, places;
            int completed = 0;
            for (const nlohmann::json& rider : line["riders"]) {
                bots.push_back(rider["bot"].get<int>());
                places.push_back(rider["place"].get<int>());
                // A disqualified rider is listed too, so a completed lap needs both a null
                // disqualification and exactly one lap time.
                if (rider["disqualified"].is_null() && rider["lapTimes"].size() == 1u) ++completed;
            }
            // adjacent_find sees only neighbours, so the ids are sorted first: 3, 1, 3 becomes 1,
            // 3, 3 and the repeat is found. The places stay unsorted, as their listed order is
            // itself checked below.
            std::sort(bots.begin(), bots.end());
            EXPECT_EQ(std::adjacent_find(bots.begin(), bots.end()), bots.end());
            for (int place = 1; place <= riders; ++place) EXPECT_EQ(places[static_cast<size_t>(place - 1)], place);
            // Riders from the back row ride the lap too, not only the front row.
            EXPECT_EQ(completed, riders);
        }
        // Comparing the second race also covers whatever the first one leaves behind in the same
        // process.
        EXPECT_EQ(Lines(Simulate(args).out)[1], lines[1]);
    }
    // 9 and 1 lie just outside the accepted range of 2 to 8, and refused arguments give exit code
    // 2.
    EXPECT_EQ(Simulate({"--riders", "9"}).code, 2);
    EXPECT_EQ(Simulate({"--riders", "1"}).code, 2);
}

// Career races through the career's controller: four riders, the player's bike among them at
// the level's own lap count (a boss level rides four), repeatable with the seed.
TEST(RaceSimulatorTest, CareerRacesOfALevelRunThroughTheCareerController) {
    for (const char* model : {"simple", "computer"}) {
        SCOPED_TRACE(model);
        // Neither a stadium nor a lap count is passed, so the Stadium_004 and the four laps
        // expected below must come from the level.
        const std::vector<std::string> args = {"--races", "2", "--seed", "4", "--level", "4", "--story",
                                               "--json", "--player-model", model};
        const SimRun run = Simulate(args);
        ASSERT_EQ(run.code, 0) << run.err;
        const std::vector<std::string> lines = Lines(run.out);
        ASSERT_EQ(lines.size(), 3u);
        for (int race = 0; race < 2; ++race) {
            const nlohmann::json line = nlohmann::json::parse(lines[static_cast<size_t>(race)]);
            EXPECT_EQ(line["stadium"], "Stadium_004");
            EXPECT_EQ(line["laps"], 4);
            ASSERT_EQ(line["riders"].size(), 4u);
            int players = 0;
            for (const nlohmann::json& rider : line["riders"]) {
                // Only the player's entry has a "player" key; the others must name their bot by
                // number. The lap count is checked only for a player still in the race, since a
                // disqualified one may have ridden fewer laps.
                if (rider.contains("player")) {
                    ++players;
                    if (rider["disqualified"].is_null()) {
                        EXPECT_EQ(rider["lapTimes"].size(), 4u);
                    }
                } else {
                    EXPECT_TRUE(rider["bot"].is_number_integer());
                }
            }
            EXPECT_EQ(players, 1);
        }
        const nlohmann::json summary = nlohmann::json::parse(lines[2])["summary"];
        EXPECT_TRUE(summary.contains("playerWinRate"));
        const std::vector<std::string> again = Lines(Simulate(args).out);
        ASSERT_EQ(again.size(), 3u);
        EXPECT_EQ(again[0], lines[0]);
        EXPECT_EQ(again[1], lines[1]);
    }
    EXPECT_EQ(Simulate({"--story"}).code, 2);  // a career race needs its level
}

// --model names who rides the player's bike (--player-model is the same option): the two
// models ride differently, each the same under either spelling.
TEST(RaceSimulatorTest, ModelChoosesWhoRidesThePlayersBike) {
    // Returns the race line alone, leaving out the summary with its wall clock figure, so results
    // can be compared as text. With no output at(0) throws, which fails the test instead of
    // reading past the end.
    auto race = [](const std::string& option, const char* model) {
        const SimRun run = Simulate({"--races", "1", "--seed", "2", "--level", "4", "--story", "--json", option, model});
        EXPECT_EQ(run.code, 0) << run.err;
        return Lines(run.out).at(0);
    };
    const std::string computer = race("--model", "computer");
    EXPECT_EQ(race("--player-model", "computer"), computer);
    EXPECT_NE(race("--model", "simple"), computer);
    EXPECT_EQ(race("--model", "simple"), race("--player-model", "simple"));
    EXPECT_EQ(Simulate({"--model", "fast"}).code, 2);
}

// The error text must name the rejected stadium and each known one, while standard output stays
// empty so that a reader of the JSON lines gets nothing to parse. The known names come from the
// simulator itself, so a new stadium is covered without a change here.
TEST(RaceSimulatorTest, AnUnknownStadiumListsTheKnownOnesAndExitsWithTwo) {
    const SimRun run = Simulate({"--stadium", "Stadium_999"});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("Stadium_999"), std::string::npos);
    for (const std::string& known : content::RaceSimulator::KnownStadiums())
        EXPECT_NE(run.err.find(known), std::string::npos) << known;
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(Simulate({"--races", "zero"}).code, 2);
}

}  // namespace
