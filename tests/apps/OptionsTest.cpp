/*
 * Checks how the game's command line becomes an Options value or an error text. A table of
 * argument lists goes through ParseOptions in one loop, which compares the error first and the
 * parsed options only for valid lines. A second test covers the argc/argv form, which has the
 * program name in front.
 */
#include "apps/speedway/Options.h"

#include <gtest/gtest.h>

namespace {

using speedway::Options;
using speedway::ParseOptions;

// A case for a refused line gives only args and error; expected then keeps its defaults and is not
// compared.
struct OptionsCase {
    std::vector<std::string_view> args;
    std::string error;   // empty when the line is valid
    Options expected{};  // checked when valid
};

TEST(SpeedwayOptionsTest, ParsesTheCommandLineOrNamesTheProblem) {
    // The seed is tried on both sides of its limit: 4294967295, the largest 32-bit unsigned value,
    // parses, and 4294967296 is refused. A value may follow as its own argument or after '='. With
    // --set=KEY=VALUE only the first '=' ends the option name, and the second stays in the
    // setting.
    const std::vector<OptionsCase> cases = {
        {{}, "", {}},
        {{"--headless", "--scene", "Stadium_001", "--frames", "120", "--seed", "4294967295",
          "--data-dir", "/tmp/sw", "--screenshot", "shot.png"},
         "",
         {.headless = true, .scene = "Stadium_001", .frames = 120, .framesGiven = true, .dataDir = "/tmp/sw",
          .seed = 4294967295u, .screenshot = "shot.png"}},
        {{"--frames=0", "--seed=0"}, "", {.frames = 0, .framesGiven = true, .seed = 0u}},
        {{"-h"}, "", {.help = true}},
        {{"--autopilot", "--scene", "Stadium_002"}, "", {.scene = "Stadium_002", .autopilot = true}},
        {{"--fast"}, "unknown option '--fast'"},
        {{"--scene"}, "option '--scene' needs a value (NAME)"},
        {{"--scene="}, "option '--scene' needs a scene name"},
        {{"--frames", "ten"}, "option '--frames' needs a whole number of frames, not 'ten'"},
        {{"--frames", "-1"}, "option '--frames' needs a whole number of frames, not '-1'"},
        {{"--frames", "2.5"}, "option '--frames' needs a whole number of frames, not '2.5'"},
        {{"--seed", "4294967296"},
         "option '--seed' needs a number from 0 to 4294967295, not '4294967296'"},
        {{"Sandbox"}, "unexpected argument 'Sandbox'"},
        {{"--set", "server.url=http://127.0.0.1:9000/", "--set=ping.address=127.0.0.2"},
         "",
         {.settings = {"server.url=http://127.0.0.1:9000/", "ping.address=127.0.0.2"}}},
        {{"--set", "server.url"}, "option '--set' needs KEY=VALUE, not 'server.url'"},
        {{"--set", "=x"}, "option '--set' needs KEY=VALUE, not '=x'"},
    };
    for (const OptionsCase& c : cases) {
        // The joined arguments label a failure, since all cases share the same assertions.
        std::string shown;
        for (auto a : c.args) shown += std::string(a) + " ";
        SCOPED_TRACE(shown);
        const auto parsed = ParseOptions(c.args);
        EXPECT_EQ(parsed.error, c.error);
        if (!c.error.empty()) continue;
        const Options& o = parsed.options;
        // Fields are compared one by one, so a field added to Options goes unchecked until it gets
        // a line here.
        EXPECT_EQ(o.headless, c.expected.headless);
        EXPECT_EQ(o.scene, c.expected.scene);
        EXPECT_EQ(o.frames, c.expected.frames);
        EXPECT_EQ(o.framesGiven, c.expected.framesGiven);
        EXPECT_EQ(o.dataDir, c.expected.dataDir);
        EXPECT_EQ(o.seed, c.expected.seed);
        EXPECT_EQ(o.screenshot, c.expected.screenshot);
        EXPECT_EQ(o.help, c.expected.help);
        EXPECT_EQ(o.autopilot, c.expected.autopilot);
        EXPECT_EQ(o.settings, c.expected.settings);
    }
}

TEST(SpeedwayOptionsTest, ArgvSkipsTheProgramName) {
    const char* argv[] = {"speedway", "--scene", "Sandbox", "--frames", "3"};
    const auto parsed = ParseOptions(5, argv);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options.frames, 3);
    // An argc of 1 hides the rest of the same array, leaving an empty command line, which is
    // valid.
    EXPECT_TRUE(ParseOptions(1, argv).ok());
}

}  // namespace
