/*
 * Checks how JSON text becomes C++ values and what happens to data that does not fit. Parse turns
 * text into a json value or refuses it, Number converts one value or gives nullopt, and Field and
 * ListField fill the members of an object, down through a type's own from_json. A refused member
 * leaves its default standing and is reported under the live Source's file and the key path.
 * Reports reach the log unless a ReportCapture collects them.
 */
#include "engine/core/DataRead.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace {

using engine::DataRead::Number;
using nlohmann::json;

// In the table nullopt means the conversion must be refused. Exactness binds the integers, not the
// floats: 2147483647 needs more than the 24 bits of precision a float has, so it rounds to
// 2147483648 and is still accepted. A number is refused as a float once it lies beyond the finite
// range, as 1e39 does.
TEST(DataReadTest, NumbersConvertOnlyWhenTheMemberHoldsThemExactly) {
    const struct {
        const char* text;
        std::optional<int32_t> asInt;
        std::optional<uint32_t> asUnsigned;
        std::optional<float> asFloat;
    } cases[] = {
        {"4", 4, 4u, 4.0f},
        {"4.0", 4, 4u, 4.0f},  // a whole float reads as a whole number
        {"1e2", 100, 100u, 100.0f},
        {"-1", -1, std::nullopt, -1.0f},
        {"2.5", std::nullopt, std::nullopt, 2.5f},
        {"1e11", std::nullopt, std::nullopt, 1e11f},  // once 9.5 GB of band pieces
        {"2147483647", 2147483647, 2147483647u, 2147483648.0f},
        {"2147483648", std::nullopt, 2147483648u, 2147483648.0f},
        {"2147483648.0", std::nullopt, 2147483648u, 2147483648.0f},
        {"-2147483648.0", std::numeric_limits<int32_t>::min(), std::nullopt, -2147483648.0f},
        {"-2147483649.0", std::nullopt, std::nullopt, -2147483649.0f},
        {"18446744073709551615", std::nullopt, std::nullopt, 1.8446744e19f},
        {"1e39", std::nullopt, std::nullopt, std::nullopt},  // beyond float: infinity
        {"-1e300", std::nullopt, std::nullopt, std::nullopt},
        {"\"7\"", std::nullopt, std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const json v = json::parse(c.text);
        EXPECT_EQ(Number<int32_t>(v), c.asInt);
        EXPECT_EQ(Number<uint32_t>(v), c.asUnsigned);
        EXPECT_EQ(Number<float>(v), c.asFloat);
    }
    // The largest int64_t is about 9.223e18, so 9.3e18 must be refused; casting such a double
    // would be undefined behaviour.
    EXPECT_EQ(Number<int64_t>(json::parse("9.3e18")), std::nullopt);
    EXPECT_EQ(Number<int64_t>(json::parse("9.2e18")), int64_t(9200000000000000000));
}

TEST(DataReadTest, ParsingStopsAtTheNestingLimitWhereverTheBracketsAre) {
    std::string why;
    const auto nested = [](int depth) {
        return std::string(depth, '[') + std::string(depth, ']');
    };
    EXPECT_TRUE(engine::DataRead::Parse(nested(64)));
    EXPECT_FALSE(engine::DataRead::Parse(nested(65), &why));
    EXPECT_EQ(why, "the JSON nests deeper than 64 levels");
    // The brackets start behind a key here, so the depth has to be counted through the text and
    // not just at its start.
    EXPECT_FALSE(engine::DataRead::Parse("{\"a\":" + nested(100000) + "}"));
    // Brackets inside strings and comments do not count; escaped quotes stay in the string.
    const std::string inString = "[\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"]";
    // If the escaped quote were taken for the end of the string, the 100 braces after it would
    // count and exceed 64 levels.
    EXPECT_TRUE(engine::DataRead::Parse(inString));
    const std::string inComment = "// " + std::string(100, '[') + "\n/* " +
                                  std::string(100, '{') + " */ [1]";
    EXPECT_TRUE(engine::DataRead::Parse(inComment, nullptr, /*comments=*/true));
    EXPECT_FALSE(engine::DataRead::Parse("[1e400]"));  // the parser refuses it, never throws
    EXPECT_FALSE(engine::DataRead::Parse("[1,", &why));
    EXPECT_NE(why.find("the text is not valid JSON"), std::string::npos) << why;
}

struct Band {
    int segments = 4;
    float height = 1.0f;
    std::vector<int> ids{1};
};

// Sits in Band's namespace because nlohmann::json finds it by argument-dependent lookup.
// RequireObject comes first so that a value such as 3 fails as a whole, instead of passing as a
// Band made of defaults.
void from_json(const json& j, Band& b) {
    engine::DataRead::RequireObject(j);
    engine::DataRead::Field(j, "segments", b.segments, {1, 64});
    engine::DataRead::Field(j, "height", b.height, {0.1f, 10.0f});
    engine::DataRead::ListField(j, "ids", b.ids, {0, 100}, engine::DataRead::MaxCount{3});
}

TEST(DataReadTest, AMemberOutOfItsRangeKeepsItsDefaultAndIsLoggedWithFileAndKey) {
    engine::LogCapture log;
    const engine::DataRead::Source source("Stadiums/Stadium_001");
    json doc = json::parse(R"({"band":{"segments":1e11,"height":-5,"ids":[5,500,-1,7,8,9]},
                               "bands":[{"segments":2},{"segments":"many"},3]})");
    Band band;
    EXPECT_FALSE(engine::DataRead::Field(doc, "missing", band));
    EXPECT_TRUE(log.entries().empty());  // a missing key is no problem
    // True although members inside were refused: the result does not promise that the values in
    // the Band were accepted. The list is cut to three before the range check, so 5, 500, -1 leave
    // just 5, and the 7, 8, 9 behind them are dropped though in range.
    EXPECT_TRUE(engine::DataRead::Field(doc, "band", band));
    EXPECT_EQ(band.segments, 4);
    EXPECT_EQ(band.height, 1.0f);
    EXPECT_EQ(band.ids, (std::vector<int>{5}));  // of the first three, those in range
    for (const char* line : {
             "'Stadiums/Stadium_001', key 'band.segments': 100000000000.0 is not a whole number "
             "that fits; the default 4 is used",
             "'Stadiums/Stadium_001', key 'band.height': -5 is outside 0.1 to 10; the default 1 "
             "is used",
             "'Stadiums/Stadium_001', key 'band.ids': a list of 6 is longer than 3; the first 3 "
             "are used",
             "'Stadiums/Stadium_001', key 'band.ids[1]': 500 is outside 0 to 100; the entry is "
             "skipped",
         })
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, line)) << line;

    std::vector<Band> bands;
    EXPECT_TRUE(engine::DataRead::Field(doc, "bands", bands));
    ASSERT_EQ(bands.size(), 2u);  // the number is no band; "many" keeps the default
    EXPECT_EQ(bands[0].segments, 2);
    EXPECT_EQ(bands[1].segments, 4);
    EXPECT_TRUE(log.ContainsSubstring("key 'bands[2]': 3 is not of the expected form; the entry "
                                      "is skipped"));
}

TEST(DataReadTest, ACaptureCollectsTheReportsInsteadOfTheLog) {
    engine::LogCapture log;
    engine::DataRead::ReportCapture capture;
    {
        const engine::DataRead::Source source("PlayerLevels");
        int32_t money = 0;
        engine::DataRead::Field(json::parse(R"({"money":2.5})"), "money", money);
    }
    // The Source has ended by now, so the entry must still hold the file name without it.
    ASSERT_EQ(capture.entries().size(), 1u);
    EXPECT_EQ(capture.entries()[0].file, "PlayerLevels");
    EXPECT_EQ(capture.entries()[0].key, "money");
    EXPECT_TRUE(log.entries().empty());
}

TEST(DataReadTest, SaturatingArithmeticStopsAtTheLimits) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    using engine::DataRead::SaturatingAdd;
    using engine::DataRead::SaturatingSub;
    EXPECT_EQ(SaturatingAdd(kMax, 1), kMax);
    EXPECT_EQ(SaturatingAdd(kMin, -1), kMin);
    // The limits are one apart in size, 2147483647 - 2147483648 = -1, so nothing saturates.
    EXPECT_EQ(SaturatingAdd(kMax, kMin), -1);
    EXPECT_EQ(SaturatingSub(kMin, 1), kMin);
    EXPECT_EQ(SaturatingSub(kMax, -1), kMax);
    EXPECT_EQ(SaturatingSub(5, 7), -2);
    EXPECT_EQ(engine::DataRead::ClampToInt<int32_t>(1e300), kMax);
    EXPECT_EQ(engine::DataRead::ClampToInt<int32_t>(-1e300), kMin);
    // NaN compares false with both limits, so a plain clamp would let it through to the cast; it
    // needs a result of its own.
    EXPECT_EQ(engine::DataRead::ClampToInt<int32_t>(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(engine::DataRead::ClampToInt<int32_t>(2.5), 2);  // half to even
}

}  // namespace
