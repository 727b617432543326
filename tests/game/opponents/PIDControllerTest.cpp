#include <gtest/gtest.h>

#include <cmath>

#include "game/opponents/PIDController.h"

namespace {

struct PidStep {
    float error;
    float dt;
    float expected;  // worked out by hand from the default gains 0.2, 0.05, 1
};

// One controller fed a run of errors: proportional, growing integral, derivative of a rise and
// of a fall, and clamping at both ends.
TEST(PIDControllerTest, OutputFollowsTheThreeTermsAndIsClampedToZeroOne) {
    PIDController pid;
    const PidStep steps[] = {
        // 0.2·0.1 + 0.05·0.002 + (0.1 - 0)/0.02 = 5.0201 -> clamped
        {0.1f, 0.02f, 1.0f},
        // unchanged error: 0.02 + 0.05·0.004 = 0.0202
        {0.1f, 0.02f, 0.0202f},
        // a slow fall: 0.2·0.09 + 0.05·0.0058 + (0.09 - 0.1)/0.02 < 0 -> clamped
        {0.09f, 0.02f, 0.0f},
        // steady again: 0.018 + 0.05·0.0076
        {0.09f, 0.02f, 0.01838f},
        // a longer step: integral + 0.09·0.5 = 0.0526
        {0.09f, 0.5f, 0.2f * 0.09f + 0.05f * 0.0526f},
    };
    for (const PidStep& s : steps) {
        SCOPED_TRACE(testing::Message() << "error " << s.error << " dt " << s.dt);
        const float out = pid.Update(s.error, s.dt);
        EXPECT_NEAR(out, s.expected, 1e-5f);
        EXPECT_EQ(pid.value, out);
        EXPECT_EQ(pid.lastError, s.error);
    }
    EXPECT_NEAR(pid.integral, 0.0526f, 1e-6f);
}

// A step with error 0 after a step with error e gives Ki·integral - Kd·e/dt: the rider lets go
// unless the integral outweighs the fall.
TEST(PIDControllerTest, ZeroErrorAfterAnErrorSubtractsTheFallFromTheIntegralTerm) {
    PIDController pid;
    pid.integral = 10.0f;  // a long race of accumulated error
    pid.lastError = 0.004f;
    EXPECT_NEAR(pid.Update(0.0f, 0.02f), 0.05f * 10.0f - 0.004f / 0.02f, 1e-5f);  // 0.3

    pid.lastError = 0.02f;  // a fast fall: 0.5 - 1.0 -> clamped to 0
    EXPECT_EQ(pid.Update(0.0f, 0.02f), 0.0f);

    // The integral only grows: a non-negative error never takes it back.
    EXPECT_FLOAT_EQ(pid.integral, 10.0f);
}

TEST(PIDControllerTest, AStepOfNoTimeNeitherIntegratesNorDividesByZero) {
    PIDController pid;
    pid.Update(0.2f, 0.02f);
    const float integral = pid.integral;
    const float out = pid.Update(0.5f, 0.0f);
    EXPECT_FALSE(std::isnan(out));
    EXPECT_FLOAT_EQ(out, 0.2f * 0.5f + 0.05f * integral);
    EXPECT_FLOAT_EQ(pid.integral, integral);
    EXPECT_EQ(pid.lastError, 0.5f);
}

TEST(PIDControllerTest, GainsComeFromTheSceneAndMissingOnesKeepTheirDefaults) {
    const auto pid = nlohmann::json::parse(R"({"Kp": 0.5, "Kd": "high"})").get<PIDController>();
    EXPECT_EQ(pid.Kp, 0.5f);
    EXPECT_EQ(pid.Ki, 0.05f);
    EXPECT_EQ(pid.Kd, 1.0f);  // mistyped
    EXPECT_EQ(pid.integral, 0.0f);
}

}  // namespace
