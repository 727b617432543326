// The replay file: what it keeps survives the trip through its text; another version, and a
// file that does not hold together, are refused with the reason; the kept files are the last
// race, the best of each level and the fastest lap.
#include "game/replay/RaceReplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/FileUtil.h"
#include "engine/testing/World.h"
#include "game/replay/ReplayFiles.h"

namespace {

// The valid replay that the tests here compare with, damage or keep. Its parts have to agree, or
// the reader would refuse it before a test reaches its own point: the frames must last long enough
// for the steps in inputs, the lap frames must rise and stay within the frames, and a story race
// needs bots.
RaceReplay SmallReplay() {
    RaceReplay r;
    r.gameMode = GameMode::StoryMode;
    r.levelID = 3;
    // Above 2147483647, the largest signed 32-bit number, so a seed that passed through a signed
    // int would come back changed.
    r.seed = 4000000000u;
    r.playerSlot = 2;
    r.steeringAssisted = true;
    r.playerSkills.playerSkills.emplace_back(SkillTypes::Turbo, 4);
    r.playerSkins = {"Helmet_Rookie", "Suit_Rookie", "Bike_Classic", ""};
    ReplayBot bot;
    bot.aiData.aiID = 7;
    bot.aiData.boostChance = 0.35f;
    bot.aiName = "Jack Hollins";
    bot.skins = {"Helmet_Dragon", "Suit_Chrome", "Bike_Blue", "Trace_Lightning"};
    r.bots = {bot, bot, bot};
    // More digits than a float holds, so a clock narrowed to float on its way through the text
    // would fail the exact comparison.
    r.clock = {12.345678901234, 12.34, 0.0066666666666, 20.000000001};
    // Ticks for each frame. The two-second case further down writes 2400, so 1200 ticks make a
    // second and 20 are a frame of 1/60 s.
    r.frameTicks = {20, 20, 20, 19, 21, 20, 20};
    r.inputs = {4, 4, 0, 1, 1, 3};
    // The last lap ends at 7, equal to the number of frames, which is still accepted; 9 is refused
    // below.
    r.lapFrames = {2, 5, 7};
    r.finished = true;
    r.raceTime = 61.2345f;
    r.place = 2;
    r.bestLapTime = 29.87f;
    r.riders = {{0, 1, 60.1f, 1.5f, -2.25f}, {2, 2, 61.2345f, 0.1f, 3.0f}};
    return r;
}

// The replay's text with one change made to its JSON.
std::string Changed(const std::function<void(nlohmann::json&)>& change) {
    // Starting from the writer's own text means each case differs from a good file by its one
    // edit, so a refusal can be put down to that edit.
    nlohmann::json j = nlohmann::json::parse(SmallReplay().ToJson());
    change(j);
    return j.dump();
}

TEST(RaceReplayFileTest, AReplayReadsBackAsItWasWritten) {
    const RaceReplay written = SmallReplay();
    const ReplayReadResult read = RaceReplayReader::FromJson(written.ToJson());
    ASSERT_TRUE(read.replay) << read.error;
    const RaceReplay& r = *read.replay;
    // Equal text alone would not notice a field that the writer leaves out, since it would be
    // missing from both sides; that is why single fields are compared as well.
    EXPECT_EQ(r.ToJson(), written.ToJson());
    EXPECT_EQ(r.seed, written.seed);
    EXPECT_TRUE(r.steeringAssisted);
    EXPECT_EQ(r.clock.time, written.clock.time);  // exact: the race starts on these clocks
    EXPECT_EQ(r.clock.accumulator, written.clock.accumulator);
    EXPECT_EQ(r.frameTicks, written.frameTicks);
    EXPECT_EQ(r.inputs, written.inputs);
    EXPECT_EQ(r.riders, written.riders);
    EXPECT_EQ(r.bots.at(0).aiData.aiID, 7);
    EXPECT_EQ(r.playerSkills.playerSkills.at(0).currentLevel, 4);
}

TEST(RaceReplayFileTest, RunsOfSmallNumbersTakeLittleRoomAndRefuseBadText) {
    // A run is written as value x count and a single value without a count: three 20s become 20x3,
    // the lone 21 stays 21.
    EXPECT_EQ(RaceReplayReader::EncodeRuns({20, 20, 20, 21, 19, 19}), "20x3 21 19x2");
    EXPECT_EQ(RaceReplayReader::EncodeRuns({}), "");
    // The numbers after the text are the lowest and highest value allowed and the most values the
    // list may hold, as the refused 0, 101 and 20x11 show.
    EXPECT_EQ(RaceReplayReader::DecodeRuns("20x3 21 19x2", 1, 100, 10), (std::vector<uint16_t>{20, 20, 20, 21, 19, 19}));
    // 20x1 and 20x0 are refused although they could be understood, which leaves a single value one
    // spelling. The count in the last entry does not fit in 64 bits and must fail instead of
    // wrapping round to a small number.
    for (const char* bad : {"20x", "x3", "20 ", " 20", "20  21", "20x1", "20x0", "0", "101", "20x11", "-1", "20,21", "20x99999999999999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(RaceReplayReader::DecodeRuns(bad, 1, 100, 10));
    }
}

TEST(RaceReplayFileTest, AReplayOfAnotherVersionIsRefusedAndSaysSo) {
    // Version 1 had no steering assist: such a race may have ridden with it and cannot be
    // told from one that did not.
    const std::string version1 = Changed([](nlohmann::json& j) {
        j["version"] = 1;
        j.erase("steeringAssisted");
    });
    // The newer case is counted from kVersion, so it stays one ahead when that constant is raised.
    const std::pair<std::string, const char*> cases[] = {
        {version1, "an older version of the game (replay version 1)"},
        {Changed([](nlohmann::json& j) { j["version"] = 0; }), "an older version of the game (replay version 0)"},
        {Changed([](nlohmann::json& j) { j["version"] = RaceReplay::kVersion + 1; }), "a newer version of the game"},
    };
    for (const auto& [text, said] : cases) {
        const ReplayReadResult read = RaceReplayReader::FromJson(text);
        EXPECT_FALSE(read.replay);
        // Sets this refusal apart from damage: the next test expects the flag to be false for a
        // broken file.
        EXPECT_TRUE(read.otherVersion);
        EXPECT_NE(read.error.find(said), std::string::npos) << read.error;
    }
}

TEST(RaceReplayFileTest, ADamagedReplayIsRefusedWithTheReason) {
    using Json = nlohmann::json;
    // An absent version is damage, not another version, and the missing steering flag is damage
    // because the file still claims the current version. In the case of too many steps, 0x1000
    // stands for a thousand steps of input 0, while the seven frames last 140 ticks in all, about
    // 0.12 s.
    const std::pair<const char*, std::function<void(Json&)>> cases[] = {
        {"not a replay", [](Json& j) { j["format"] = "speedway-save"; }},
        {"no version", [](Json& j) { j.erase("version"); }},
        {"no steering assist", [](Json& j) { j.erase("steeringAssisted"); }},
        {"a practice race", [](Json& j) { j["mode"] = static_cast<int>(GameMode::Testing); }},
        {"seed out of range", [](Json& j) { j["seed"] = -1; }},
        {"a frame of no time", [](Json& j) { j["frameTicks"] = "20 0 20"; }},
        {"a frame of two seconds", [](Json& j) { j["frameTicks"] = "2400"; }},
        {"no frames", [](Json& j) { j["frameTicks"] = ""; }},
        {"an input that is no input", [](Json& j) { j["inputs"] = "4 8"; }},
        {"more steps than time", [](Json& j) { j["inputs"] = "0x1000"; }},
        {"laps out of order", [](Json& j) { j["lapFrames"] = {5, 2}; }},
        {"a lap after the last frame", [](Json& j) { j["lapFrames"] = {2, 9}; }},
        {"too many bots", [](Json& j) { j["bots"] = Json::array({j["bots"][0], j["bots"][0], j["bots"][0], j["bots"][0],
                                                                  j["bots"][0], j["bots"][0], j["bots"][0], j["bots"][0]}); }},
        {"a career race without bots", [](Json& j) { j["bots"] = Json::array(); }},
        {"a bot without skins", [](Json& j) { j["bots"][0].erase("skins"); }},
        {"skills of the wrong kind", [](Json& j) { j["playerSkills"] = 3; }},
        {"no clock", [](Json& j) { j.erase("clock"); }},
        {"a clock that runs backwards", [](Json& j) { j["clock"]["time"] = -5.0; }},
        {"a rider far away", [](Json& j) { j["result"]["riders"][0]["x"] = 1e30; }},
        {"no result", [](Json& j) { j.erase("result"); }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        const ReplayReadResult read = RaceReplayReader::FromJson(Changed(change));
        EXPECT_FALSE(read.replay);
        EXPECT_FALSE(read.otherVersion);
        EXPECT_FALSE(read.error.empty());
    }
    const std::string text = SmallReplay().ToJson();
    // The cuts leave nothing, one character, half the text and all but the final character. Even
    // the last must be refused, so a write that broke off is not taken for a race.
    for (size_t cut : {size_t{0}, size_t{1}, text.size() / 2, text.size() - 1}) {
        const ReplayReadResult read = RaceReplayReader::FromJson(text.substr(0, cut));
        EXPECT_FALSE(read.replay) << cut;
    }
}

// A ghost of the same level as SmallReplay, with the lap time as its one variable. The coordinates
// and bend times are exact in binary, so they can be compared closely after a trip through a file.
GhostLap Lap(float seconds) {
    GhostLap lap;
    lap.levelID = 3;
    lap.lapTime = seconds;
    lap.poses = {{1.0f, 2.0f, 90.0f}, {1.25f, 2.5f, 91.5f}};
    lap.bendTimes = {3.5f, 14.25f};
    lap.lap = 2;
    return lap;
}

// The steps build on each other: each Keep after the first is judged against the files the earlier
// ones left, so their order matters.
TEST(RaceReplayFileTest, TheLastRaceIsAlwaysKeptTheBestOnlyWhenBetterAndTheFastestLap) {
    engine::testing::World world;
    RaceReplay first = SmallReplay();
    GhostLap firstLap = Lap(29.87f);
    ReplayFiles::Keep(first, &firstLap);
    ASSERT_TRUE(ReplayFiles::Read(ReplayFiles::LastRace()).replay);
    ASSERT_TRUE(ReplayFiles::Read(ReplayFiles::BestRace(3, GameMode::StoryMode)).replay);
    ASSERT_TRUE(ReplayFiles::ReadGhost(3));

    // A worse race: the last one changes, the best stays; its slower lap leaves the ghost.
    RaceReplay worse = first;
    // Third place but with the shorter time, 50 s against 61.2345 s, so the best stays only if
    // place counts before time.
    worse.place = 3;
    worse.raceTime = 50.0f;
    GhostLap slower = Lap(31.0f);
    ReplayFiles::Keep(worse, &slower);
    EXPECT_EQ(ReplayFiles::Read(ReplayFiles::LastRace()).replay->place, 3);
    EXPECT_EQ(ReplayFiles::Read(ReplayFiles::BestRace(3, GameMode::StoryMode)).replay->place, 2);
    EXPECT_FLOAT_EQ(ReplayFiles::ReadGhost(3)->lapTime, 29.87f);
    // Best races are filed by level and mode: two story races on level 3 leave no file for
    // training there.
    EXPECT_FALSE(std::filesystem::exists(ReplayFiles::BestRace(3, GameMode::Training)));

    // A damaged best is set aside, not lost, and the new race takes its place.
    ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(ReplayFiles::BestRace(3, GameMode::StoryMode), "{\"format\":"));
    GhostLap faster = Lap(28.5f);
    // The same race that lost to the best above. With that file unreadable there is nothing to
    // lose to, so third place becomes the best, and the lap of 28.5 s beats the ghost's 29.87 s.
    ReplayFiles::Keep(worse, &faster);
    EXPECT_EQ(ReplayFiles::Read(ReplayFiles::BestRace(3, GameMode::StoryMode)).replay->place, 3);
    EXPECT_TRUE(std::filesystem::exists(engine::FileUtil::BadCopyPath(ReplayFiles::BestRace(3, GameMode::StoryMode))));
    const std::optional<GhostLap> ghost = ReplayFiles::ReadGhost(3);
    ASSERT_TRUE(ghost);
    EXPECT_FLOAT_EQ(ghost->lapTime, 28.5f);
    // Looks at the second pose, so a repeated first pose would show.
    EXPECT_FLOAT_EQ(ghost->poses[1].yaw, 91.5f);
    EXPECT_FLOAT_EQ(ghost->poses[1].x, 1.25f);
    EXPECT_EQ(ghost->bendTimes, (std::vector<float>{3.5f, 14.25f}));
}

}  // namespace
