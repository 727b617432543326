#include "content/sim/SimplePlayerModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/sim/RaceSimulator.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "game/core/StadiumEquation.h"

namespace {

using engine::Vector3;

StadiumEquation& Equation(const char* name, float radius) {
    engine::GameObject& go = engine::GameObject::Create(name);
    auto& equation = go.AddComponent<StadiumEquation>();
    equation.radius = radius;
    equation.length = 44.0f;
    equation.ResetBendCircleCenters();
    return equation;
}

// A point of the right bend `progress` of the way round, `out` world units out from the
// infield of radius 13 (the road is 10 wide).
Vector3 RightBend(float progress, float out) {
    const float angle = progress * 3.14159265f;
    const float r = 13.0f + out;
    return {r * std::cos(angle), 0.0f, 22.0f + r * std::sin(angle)};
}

TEST(SimplePlayerModelTest, HoldsLeftInTheBendsAndLetsGoNearTheEndLaterWhenWide) {
    engine::testing::World world;
    engine::GameObject& bike = engine::GameObject::Create("Player");
    auto& model = bike.AddComponent<content::SimplePlayerModel>();
    model.insideEquation = &Equation("INSIDE_EQUATION", 13.0f);
    model.outsideEquation = &Equation("OUSTIDE_EQUATION", 23.0f);

    // Let go at 0.85 of the bend in the road's 0.55 (5.5 units out), 0.02 later per unit wider.
    struct Case {
        const char* what;
        Vector3 position;
        bool left;
    } cases[] = {
        {"lower straight", {18.0f, 0.0f, 0.0f}, false},
        {"upper straight", {-18.0f, 0.0f, 10.0f}, false},
        {"bend start", RightBend(0.02f, 5.0f), true},
        {"bend middle, inside", RightBend(0.5f, 1.0f), true},
        {"bend middle, wide", RightBend(0.5f, 9.0f), true},
        {"past the release, middle of the road", RightBend(0.88f, 5.5f), false},
        {"same point, wide: holds on", RightBend(0.88f, 9.0f), true},
        {"earlier, tight: already let go", RightBend(0.8f, 1.0f), false},
        {"left bend, past the release", Vector3(-RightBend(0.9f, 5.5f).x, 0.0f, -RightBend(0.9f, 5.5f).z), false},
        {"left bend, early", Vector3(-RightBend(0.3f, 5.5f).x, 0.0f, -RightBend(0.3f, 5.5f).z), true},
    };
    for (const Case& c : cases) EXPECT_EQ(model.HoldsLeft(c.position), c.left) << c.what;

    // Without the outer edge the road's middle is unknown: the reference is the infield's edge.
    model.outsideEquation = nullptr;
    EXPECT_TRUE(model.HoldsLeft(RightBend(0.87f, 2.0f)));
    EXPECT_FALSE(model.HoldsLeft(RightBend(0.87f, 0.5f)));
    model.insideEquation = nullptr;
    EXPECT_FALSE(model.HoldsLeft(RightBend(0.5f, 5.0f)));
}

// On a straight it points at the straight's end in its lane (0.15 of the road out from the
// infield): a bike pointing into the infield or running wide is steered back with short
// presses; one already on its way needs none. Pointing into the infield is a right press on
// either straight.
TEST(SimplePlayerModelTest, OnAStraightItPointsAtTheStraightsEndInItsLane) {
    engine::testing::World world;
    engine::GameObject& bike = engine::GameObject::Create("Player");
    auto& model = bike.AddComponent<content::SimplePlayerModel>();
    model.insideEquation = &Equation("INSIDE_EQUATION", 13.0f);
    model.outsideEquation = &Equation("OUSTIDE_EQUATION", 23.0f);
    using Steer = content::SimplePlayerModel::Steer;
    auto heading = [](float degrees) {  // yaw: 0 along +z, positive turning towards +x
        const float r = degrees * 3.14159265f / 180.0f;
        return Vector3(std::sin(r), 0.0f, std::cos(r));
    };
    struct Case {
        const char* what;
        Vector3 position, forward;
        Steer steer;
    } cases[] = {
        {"lower straight, in its lane, straight on", {14.5f, 0.0f, -10.0f}, heading(0.0f), Steer::None},
        {"lower straight, a degree off", {14.5f, 0.0f, -10.0f}, heading(-1.0f), Steer::None},
        {"lower straight, into the infield", {14.5f, 0.0f, -10.0f}, heading(-6.0f), Steer::Right},
        {"lower straight, towards the band", {14.5f, 0.0f, -10.0f}, heading(6.0f), Steer::Left},
        {"lower straight, wide, straight on", {21.0f, 0.0f, -10.0f}, heading(0.0f), Steer::Left},
        {"lower straight, wide, already coming back", {21.0f, 0.0f, -10.0f}, heading(-12.4f), Steer::None},
        {"upper straight, in its lane", {-14.5f, 0.0f, 10.0f}, heading(180.0f), Steer::None},
        {"upper straight, into the infield", {-14.5f, 0.0f, 10.0f}, heading(174.0f), Steer::Right},
        {"upper straight, towards the band", {-14.5f, 0.0f, 10.0f}, heading(186.0f), Steer::Left},
        {"bend: left whatever the heading", RightBend(0.5f, 5.0f), heading(90.0f), Steer::Left},
        {"bend past the release", RightBend(0.9f, 5.5f), heading(180.0f), Steer::None},
    };
    for (const Case& c : cases) EXPECT_EQ(model.Steering(c.position, c.forward), c.steer) << c.what;
}

struct Series {
    int disqualified = 0;
    double meanPlace = 0.0;
    double playerLap = 0.0;  // mean of the laps after the first, undisqualified
    double botLap = 0.0;
};

Series PlayerSeries(int level, int races) {
    std::vector<std::string> args = {"speedway-sim",   "--level", std::to_string(level), "--player-model",
                                     "simple",         "--races", std::to_string(races), "--seed",
                                     "3",              "--json"};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    std::ostringstream out, err;
    EXPECT_EQ(content::RaceSimulator::Main(static_cast<int>(argv.size()), argv.data(), out, err), 0) << err.str();
    Series series;
    double playerLaps = 0.0, botLaps = 0.0;
    int playerCount = 0, botCount = 0;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json json = nlohmann::json::parse(line);
        if (json.contains("summary")) {
            series.meanPlace = json["summary"]["playerMeanPlace"].get<double>();
            continue;
        }
        for (const nlohmann::json& rider : json["riders"]) {
            const bool player = rider.contains("player");
            if (!rider["disqualified"].is_null()) {
                series.disqualified += player ? 1 : 0;
                continue;
            }
            const nlohmann::json& laps = rider["lapTimes"];
            for (size_t lap = 1; lap < laps.size(); ++lap) {
                (player ? playerLaps : botLaps) += laps[lap].get<double>();
                ++(player ? playerCount : botCount);
            }
        }
    }
    series.playerLap = playerCount ? playerLaps / playerCount : 0.0;
    series.botLap = botCount ? botLaps / botCount : 0.0;
    return series;
}

// The career's data with the scripted player: it stays on the track on the first levels'
// stadiums (all four), riding its laps once under way no slower than the level's bots on the
// same base statistics (a long straight ridden a few degrees off ends in the infield or on
// the band), and the last level is clearly harder than the first.
TEST(SimplePlayerModelTest, TheScriptedPlayerFinishesTheFirstLevelsAndTheCareerGetsHarder) {
    int disqualified = 0;
    double firstPlace = 0.0;
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        const Series series = PlayerSeries(level, 8);
        disqualified += series.disqualified;
        if (level == 1) firstPlace = series.meanPlace;
        ASSERT_GT(series.botLap, 0.0);
        EXPECT_LE(series.playerLap, series.botLap);
    }
    EXPECT_LE(disqualified, 1) << "of 32 races";
    const Series last = PlayerSeries(20, 8);
    EXPECT_LE(last.disqualified, 1);
    EXPECT_LT(firstPlace + 1.0, last.meanPlace);
}

}  // namespace
