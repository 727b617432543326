/*
 * Checks how a statistic turns its base value and a list of shared modifiers into the value the
 * game reads. The factors are multiplied together, the product is rounded to two decimals, and the
 * base is multiplied by the result. Modifiers are held by shared pointer, so their owners can
 * change a factor in place or take them out again, by pointer or by owner id. FloatVariable,
 * tested last, keeps a stored value apart from a working copy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/stats/FloatVariable.h"
#include "game/stats/NamedModifier.h"
#include "game/stats/Statistic.h"

namespace {

// Compared exactly: 30.123 is not cut to 30.12, since the rounding applies to the product of
// factors and not to the base.
TEST(StatisticTest, WithoutModifiersReadsExactlyItsBase) {
    Statistic s(30.123f);
    EXPECT_EQ(s.Value(), 30.123f);
    EXPECT_EQ(Statistic().Value(), 0.0f);
    s.SetBaseValue(12.5f);
    EXPECT_EQ(s.Value(), 12.5f);
}

// With 2 and 0.004 the product 0.008 becomes 0.01 before the base comes in, giving 0.1; rounding
// after multiplying by 10 would give 0.08. The halves 0.125 and 0.375 go to 0.12 and 0.38, the
// even digits.
TEST(StatisticTest, ProductIsRoundedToTwoDecimalsHalfToEven) {
    struct Case {
        std::vector<float> factors;
        float base;
        float expected;
    };
    const Case cases[] = {
        {{0.555f}, 30.0f, 30.0f * 0.56f},  // 0.555f lies just above the half
        {{0.5f, 0.5f}, 30.0f, 7.5f},      {{0.333f, 1.0f}, 1.0f, 0.33f},
        {{0.125f, 1.0f}, 1.0f, 0.12f},  // an exact half goes to the even digit
        {{0.375f}, 1.0f, 0.38f},          {{2.0f, 0.004f}, 10.0f, 10.0f * 0.01f},
    };
    for (const Case& c : cases) {
        Statistic s(c.base);
        for (float f : c.factors) s.AddModifier(std::make_shared<Modifier>(f));
        EXPECT_FLOAT_EQ(s.Value(), c.expected) << c.factors.front();
    }
}

// The modifier is changed without telling the statistic, so Value() must not rely on a product
// worked out at an earlier read.
TEST(StatisticTest, FactorChangedInPlaceCountsAtTheNextRead) {
    Statistic s(20.0f);
    auto m = std::make_shared<Modifier>(1.0f);
    s.AddModifier(m);
    EXPECT_FLOAT_EQ(s.Value(), 20.0f);
    m->SetModifierValue(0.5f);
    EXPECT_FLOAT_EQ(s.Value(), 10.0f);
    m->SetModifierValue(0.25f);
    EXPECT_FLOAT_EQ(s.Value(), 5.0f);
}

TEST(StatisticTest, RemovingModifiers) {
    Statistic s(10.0f);
    auto half = std::make_shared<Modifier>(0.5f);
    s.AddModifier(half);
    // The same object counts twice: 10 * 0.5 * 0.5 = 2.5. A removal takes out one entry, so it
    // needs two calls to go.
    s.AddModifier(half);
    EXPECT_FLOAT_EQ(s.Value(), 2.5f);
    s.RemoveModifier(half.get());  // first occurrence only
    EXPECT_TRUE(s.Contain(half.get()));
    EXPECT_FLOAT_EQ(s.Value(), 5.0f);
    s.RemoveModifier(half.get());
    EXPECT_FALSE(s.Contain(half.get()));
    EXPECT_FLOAT_EQ(s.Value(), 10.0f);  // product back to 1
    s.RemoveModifier(half.get());       // absent: nothing happens
    EXPECT_FLOAT_EQ(s.Value(), 10.0f);
}

TEST(StatisticTest, NamedModifiersAreFoundAndRemovedByTheirOwnersId) {
    Statistic s(100.0f);
    auto penaltyA = std::make_shared<NamedModifier>(0.5f, 7);
    auto penaltyB = std::make_shared<NamedModifier>(0.8f, 7);
    auto other = std::make_shared<NamedModifier>(0.9f, 8);
    auto plain = std::make_shared<Modifier>(0.5f);
    // The two modifiers with id 7 stand at both ends of the list, so removal has to go on past the
    // first match and step over the plain one, which has no id.
    for (const std::shared_ptr<Modifier>& m :
         std::vector<std::shared_ptr<Modifier>>{penaltyA, other, plain, penaltyB})
        s.AddModifier(m);
    EXPECT_TRUE(s.Contain(7));
    EXPECT_TRUE(s.Contain(8));
    EXPECT_FALSE(s.Contain(9));
    EXPECT_EQ(penaltyA->InstanceID(), 7);

    s.RemoveNamedModifiers(7);
    EXPECT_FALSE(s.Contain(7));
    EXPECT_TRUE(s.Contain(other.get()));
    EXPECT_TRUE(s.Contain(plain.get()));
    EXPECT_EQ(s.Modifiers().size(), 2u);
    // The factors left are 0.9 and 0.5, so the product is 0.45.
    EXPECT_FLOAT_EQ(s.Value(), 100.0f * 0.45f);
}

TEST(FloatVariableTest, WorkingCopyStartsAtTheStoredValueAndNeverWritesIt) {
    FloatVariable v = nlohmann::json::parse(R"({"value": 3.5})").get<FloatVariable>();
    EXPECT_FLOAT_EQ(v.Value(), 3.5f);
    v.SetValue(1.0f);
    EXPECT_FLOAT_EQ(v.Value(), 1.0f);
    EXPECT_FLOAT_EQ(v.value, 3.5f);
    // Writing to JSON uses the stored 3.5 although the working copy is 1, so changes made during
    // play do not reach the data.
    EXPECT_EQ(nlohmann::json(v), nlohmann::json::parse(R"({"value": 3.5})"));
    // OnLoaded starts the working copy afresh from the stored value.
    v.OnLoaded();
    EXPECT_FLOAT_EQ(v.Value(), 3.5f);
    // Text in place of a number is read as 0 and does not throw.
    EXPECT_FLOAT_EQ(nlohmann::json::parse(R"({"value": "x"})").get<FloatVariable>().Value(), 0.0f);
}

}  // namespace
