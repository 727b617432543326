/*
 * Runs the race simulator's command-line entry point in process, with string streams in place of
 * the console, and judges it by its exit code and text. Simulate builds the argument list and
 * hands back the code with both streams, and Lines cuts the output up so that each line can be
 * parsed as a JSON document of its own. One test repeats a seeded command and compares the races,
 * the other passes arguments that must be refused.
 */
#include "content/sim/RaceSimulator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

struct SimRun {
    int code = 0;
    std::string out, err;
};

// The argv pointers lead into the strings of args, so args must be complete before the first
// pointer is taken and must live until Main returns. The program name goes in front, where a
// C-style argument list has it.
SimRun Simulate(std::vector<std::string> args) {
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
    // Two race lines and one summary line.
    ASSERT_EQ(lines.size(), 3u);
    for (int race = 0; race < 2; ++race) {
        const nlohmann::json line = nlohmann::json::parse(lines[static_cast<size_t>(race)]);
        EXPECT_EQ(line["race"], race + 1);
        EXPECT_EQ(line["laps"], 2);
        ASSERT_EQ(line["riders"].size(), 4u);
        int place = 0;
        for (const nlohmann::json& rider : line["riders"]) {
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
    // One rider wins each race, so the wins of all bots together must equal the 2 races.
    int wins = 0;
    for (const auto& [bot, count] : summary["wins"].items()) wins += count.get<int>();
    EXPECT_EQ(wins, 2);
    EXPECT_GT(summary["meanLapTime"].get<double>(), 0.0);
    EXPECT_GT(summary["simulatedSecondsPerWallSecond"].get<double>(), 0.0);

    const SimRun again = Simulate({"--races", "2", "--seed", "7", "--laps", "2", "--json"});
    const std::vector<std::string> againLines = Lines(again.out);
    ASSERT_EQ(againLines.size(), 3u);
    // Only the race lines are compared. The summary holds simulated seconds per wall second, which
    // changes with the speed of the machine.
    EXPECT_EQ(againLines[0], lines[0]);
    EXPECT_EQ(againLines[1], lines[1]);
}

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
