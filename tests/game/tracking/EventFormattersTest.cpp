/*
 * Checks the text the four event formatters make from a float, and how one is built from JSON. The
 * number formatters are tested with tables of exact strings, so rounding rule, separator and the
 * sign of small negatives are all fixed. One formatter wraps another and puts the inner text into
 * a template, which is why reading it from JSON recurses. Tests whose result depends on the locale
 * build a World and set the system locale before they format.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "engine/platform/Application.h"
#include "engine/testing/World.h"
#include "game/core/CultureInfo.h"
#include "game/tracking/FloatEventFormatter.h"
#include "game/tracking/FormatEventFormatter.h"
#include "game/tracking/GameplayEvent.h"
#include "game/tracking/IntEventFormatter.h"
#include "game/tracking/TimePlayedEventFormatter.h"

namespace {

using namespace Trackers;

TEST(EventFormattersTest, FloatHasOneDecimalRoundedAwayFromZeroAfterSevenDigits) {
    // 12.25 and 0.25 are exact in binary and therefore true ties; rounding halves to even would
    // give 12.2 and 0.2 instead.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0.0"},       {12.25f, "12.3"},  {0.25f, "0.3"},   {0.04f, "0.0"},
        {0.05f, "0.1"},      {1.45f, "1.5"},    {2.449f, "2.4"},  {99.96f, "100.0"},
        {-1.25f, "-1.3"},    {-0.04f, "0.0"},   {123456789.0f, "123456800.0"},
        {0.1f + 0.2f, "0.3"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(FloatEventFormatter::Format(value, '.'), expected) << value;
    EXPECT_EQ(FloatEventFormatter::Format(12.25f, ','), "12,3");
}

// The "PT-br" row shows that neither letter case nor a region suffix hides the language.
TEST(EventFormattersTest, FloatUsesTheDeviceCulturesSeparator) {
    const std::pair<const char*, const char*> cases[] = {
        {"pl", "3,1"}, {"de", "3,1"}, {"en", "3.1"}, {"ja", "3.1"}, {"PT-br", "3,1"},
    };
    for (const auto& [code, expected] : cases) {
        engine::testing::World world;
        engine::Application::SetSystemLocale(code, "");
        EXPECT_EQ(FloatEventFormatter().Format(3.14f), expected) << code;
    }
}

// 0.5 and 2.5 go down to 0 and 2, while 1.5 and 3.5 go up to 2 and 4. This differs from the float
// formatter, which rounds ties away from zero.
TEST(EventFormattersTest, IntRoundsHalvesToEven) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"}, {0.5f, "0"}, {1.5f, "2"}, {2.5f, "2"}, {3.5f, "4"}, {1.4999f, "1"},
        {-0.5f, "0"}, {-1.5f, "-2"}, {7.0f, "7"}, {1000000.0f, "1000000"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(IntEventFormatter().Format(value), expected) << value;
}

// 59.9 must stay "59s" and not round up to a minute. 3725 is 3600 + 2 * 60 + 5, and once hours
// appear the 5 seconds are left out.
TEST(EventFormattersTest, TimePlayedDropsTheFractionAndUsesFormatSeconds) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0s"}, {59.9f, "59s"}, {60.0f, "1min 0s"}, {3725.0f, "1h 2min"}, {-3.0f, "0s"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(TimePlayedEventFormatter().Format(value), expected) << value;
}

TEST(EventFormattersTest, FormatWrapsItsInnerFormatter) {
    const FormatEventFormatter km(std::make_shared<FloatEventFormatter>(), "{0} km");
    EXPECT_EQ(km.Format(12.25f), "12.3 km");
    // The inner formatter is a copy of km, so zero passes through three steps: "0.0", then "0.0
    // km", then "[0.0 km]".
    const FormatEventFormatter nested(std::make_shared<FormatEventFormatter>(km), "[{0}]");
    EXPECT_EQ(nested.Format(0.0f), "[0.0 km]");
    // A null inner formatter falls back to one-decimal text; integer formatting would have given
    // "2 x".
    EXPECT_EQ(FormatEventFormatter(nullptr, "{0} x").Format(2.5f), "2.5 x");
}

TEST(EventFormattersTest, ReadFormatterKnowsTheFourKindsAndSaysWhatIsWrong) {
    struct Case {
        const char* json;
        const char* formatsZeroAs;  // nullptr: cannot be read
        // Empty when reading succeeds. A fault inside the nested formatter carries the
        // "basicFormatter: " prefix, which tells where it lies.
        const char* problem;
    };
    const Case cases[] = {
        {R"({"formatter": "FloatEventFormatter"})", "0.0", ""},
        {R"({"formatter": "IntEventFormatter"})", "0", ""},
        {R"({"formatter": "TimePlayedEventFormatter"})", "0s", ""},
        {R"({"formatter": "FormatEventFormatter", "formatString": "{0} $",
             "basicFormatter": {"formatter": "IntEventFormatter"}})", "0 $", ""},
        {R"({"formatter": "Fancy"})", nullptr, "unknown formatter \"Fancy\""},
        {R"("IntEventFormatter")", nullptr, "a formatter must be an object with a \"formatter\" name"},
        {R"({"formatter": "FormatEventFormatter", "basicFormatter": {"formatter": "IntEventFormatter"}})",
         nullptr, "FormatEventFormatter needs a \"formatString\""},
        {R"({"formatter": "FormatEventFormatter", "formatString": "{0}", "basicFormatter": {}})", nullptr,
         "basicFormatter: the formatter has no \"formatter\" name"},
    };
    engine::testing::World world;
    // The first row expects a point in "0.0", so the culture is fixed.
    engine::Application::SetSystemLocale("en", "US");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Fresh for each row, so a message from an earlier row cannot satisfy this one.
        std::string problem;
        auto formatter = GameplayEvent::ReadFormatter(nlohmann::json::parse(c.json), problem);
        EXPECT_EQ(problem, c.problem);
        if (!c.formatsZeroAs) {
            EXPECT_EQ(formatter, nullptr);
            continue;
        }
        ASSERT_NE(formatter, nullptr);
        EXPECT_EQ(formatter->Format(0.0f), c.formatsZeroAs);
    }
}

}  // namespace
