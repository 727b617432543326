#include "game/replay/GhostLap.h"

#include <gtest/gtest.h>

#include <string>

// A ghost-lap file from the data folder is read whole or refused, never thrown on: members of
// the wrong type included.
TEST(GhostLapFileTest, DamagedFilesAreRefusedWithAReason) {
    const char* damaged[] = {
        R"({"format": 2, "poses": [100, 200, 900]})",
        R"({"format": "speedway-ghost", "version": "1"})",
        R"({"format": "speedway-ghost", "version": 1, "levelID": 1, "lap": 1, "lapTime": "fast",)"
        R"( "bendTimes": [], "poses": [1, 2, 3]})",
        R"([1, 2, 3])",
    };
    for (const char* text : damaged) {
        std::string why;
        EXPECT_FALSE(GhostLap::FromJson(text, &why).has_value()) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}
