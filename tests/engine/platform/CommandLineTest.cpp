/*
 * Feeds argument lists to the command line parser and compares the error text, option values and
 * positionals with a table of expected results. The same three option specs serve the parse tests
 * and the usage text, so a change to them affects both. Integer parsing is checked separately, as
 * it needs no specs.
 */
#include "engine/platform/CommandLine.h"

#include <gtest/gtest.h>

#include <array>

using engine::CommandLine;
using engine::OptionSpec;

namespace {

// One spec of each shape: a plain flag, an option with a value (it has a valueName) and a flag
// with a short letter.
constexpr std::array<OptionSpec, 3> kSpecs{{
    {.name = "headless", .help = "no window"},
    {.name = "scene", .valueName = "NAME", .help = "scene to load"},
    {.name = "help", .help = "show this", .shortName = 'h'},
}};

struct ParseCase {
    std::vector<std::string_view> args;
    std::string error;  // empty when the parse succeeds
    std::string scene;  // expected --scene value when it succeeds ("" = absent)
    bool headless = false;
    std::vector<std::string> positionals = {};
};

TEST(CommandLineTest, ParsesOrNamesTheProblem) {
    const std::vector<ParseCase> cases = {
        {{}, "", ""},
        {{"--headless", "--scene", "Sandbox"}, "", "Sandbox", true},
        {{"--scene=Stadium_001"}, "", "Stadium_001"},
        {{"--scene=a", "--scene", "b"}, "", "b"},           // the last one wins
        {{"--scene", "-"}, "", "-"},
        {{"--scene="}, "", ""},
        {{"show", "--", "--headless"}, "", "", false, {"show", "--headless"}},
        {{"--sceen", "x"}, "unknown option '--sceen'", ""},
        {{"-x"}, "unknown option '-x'", ""},
        {{"--scene"}, "option '--scene' needs a value (NAME)", ""},
        {{"--scene", "--headless"}, "option '--scene' needs a value (NAME)", ""},
        {{"--headless=yes"}, "option '--headless' takes no value", ""},
    };
    for (const ParseCase& c : cases) {
        std::string shown;
        for (auto a : c.args) shown += std::string(a) + " ";
        SCOPED_TRACE(shown);
        CommandLine cl = CommandLine::Parse(kSpecs, c.args);
        EXPECT_EQ(cl.error(), c.error);
        // After an error only the message is compared; the other expected fields of such a row are
        // mere fillers.
        if (!c.error.empty()) continue;
        EXPECT_EQ(cl.Value("scene").value_or(""), c.scene);
        EXPECT_EQ(cl.Has("headless"), c.headless);
        EXPECT_EQ(cl.positionals(), c.positionals);
    }
    EXPECT_TRUE(CommandLine::Parse(kSpecs, std::vector<std::string_view>{"-h"}).Has("help"));
    // The table folds an absent value and an empty one into "", so this line proves that
    // "--scene=" yields a present, empty value.
    EXPECT_EQ(CommandLine::Parse(kSpecs, std::vector<std::string_view>{"--scene="}).Value("scene"),
              "");
}

TEST(CommandLineTest, IntegersMustBeWholeAndInRange) {
    EXPECT_EQ(CommandLine::ParseInteger("600", 0, 1000), 600);
    EXPECT_EQ(CommandLine::ParseInteger("-5", -10, 10), -5);
    EXPECT_EQ(CommandLine::ParseInteger("0", 0, 0), 0);
    // For the range 0 to 1000, "-1" and "1001" lie just outside, and the twenty nines overflow
    // even 64 bits.
    for (const char* bad : {"", "abc", "12x", " 12", "1.5", "-1", "1001", "99999999999999999999"})
        EXPECT_EQ(CommandLine::ParseInteger(bad, 0, 1000), std::nullopt) << bad;
}

TEST(CommandLineTest, UsageListsEveryOptionAligned) {
    // The longest left part, "--scene NAME", has 12 characters, so the help texts start two spaces
    // after it.
    EXPECT_EQ(CommandLine::Usage("speedway", kSpecs),
              "usage: speedway [options]\n"
              "      --headless    no window\n"
              "      --scene NAME  scene to load\n"
              "  -h, --help        show this\n");
}

}  // namespace
