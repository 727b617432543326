#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/testing/World.h"
#include "game/opponents/AISkinsData.h"
#include "tests/game/opponents/RosterTestSupport.h"

namespace {

using namespace roster_test;

// Eight of every piece; the sets pair head i with body i and wear set-only traces, so a bot's
// trace tells whether it was dressed from a set.
struct Wardrobe {
    AISkinsData data;
    RaceParticipantSkinData player;

    Wardrobe() {
        for (int i = 0; i < 8; ++i) {
            const std::string n = std::to_string(i);
            data.headsSkins.push_back(Head("Helmet_" + n));
            data.bodySkins.push_back(Body("Suit_" + n));
            data.bikeSkins.push_back(Bike("Bike_" + n));
            data.traceSkins.push_back(Trace("Trace_" + n));
        }
        for (int i = 0; i < 8; ++i)
            data.sets.push_back(Set(data.headsSkins[static_cast<size_t>(i)],
                                    data.bodySkins[static_cast<size_t>(i)],
                                    Trace("SetTrace_" + std::to_string(i))));
        // The player wears pieces equal by name to those of the first set.
        player = RaceParticipantSkinData(Head("Helmet_0"), Body("Suit_0"), Bike("Bike_0"),
                                         Trace("Trace_0"));
    }
};

bool FromSet(const RaceParticipantSkinData& outfit) {
    return outfit.TraceSkin() && outfit.TraceSkin()->name.rfind("SetTrace_", 0) == 0;
}

struct DressCase {
    float setsProbability;
    int minSetOutfits;  // of 3 bots x 50 races
    int maxSetOutfits;
};

class DressingTest : public testing::TestWithParam<DressCase> {};

TEST_P(DressingTest, BotsNeverWearThePlayersPiecesOrEachOthers) {
    engine::testing::World world;
    Wardrobe w;
    w.data.setsProbability = GetParam().setsProbability;
    int setOutfits = 0;
    for (int race = 0; race < 50; ++race) {
        const auto outfits = w.data.GetRaceSkins(w.player, 3);
        ASSERT_EQ(outfits.size(), 3u);
        std::set<std::string> heads, bodies, bikes;
        for (const RaceParticipantSkinData& o : outfits) {
            ASSERT_TRUE(o.HeadSkin() && o.BodySkin() && o.BikeSkin() && o.TraceSkin());
            EXPECT_NE(o.HeadSkin()->name, "Helmet_0");
            EXPECT_NE(o.BodySkin()->name, "Suit_0");
            EXPECT_NE(o.BikeSkin()->name, "Bike_0");
            EXPECT_NE(o.TraceSkin()->name, "Trace_0");
            heads.insert(o.HeadSkin()->name);
            bodies.insert(o.BodySkin()->name);
            bikes.insert(o.BikeSkin()->name);
            if (FromSet(o)) {
                ++setOutfits;
                EXPECT_EQ(o.HeadSkin()->name.substr(7), o.BodySkin()->name.substr(5))
                    << "a set is worn whole";
            }
        }
        EXPECT_EQ(heads.size(), 3u);
        EXPECT_EQ(bodies.size(), 3u);
        EXPECT_EQ(bikes.size(), 3u);
    }
    EXPECT_GE(setOutfits, GetParam().minSetOutfits);
    EXPECT_LE(setOutfits, GetParam().maxSetOutfits);
}

INSTANTIATE_TEST_SUITE_P(SetsProbability, DressingTest,
                         testing::Values(DressCase{100.0f, 0, 0},      // never from sets
                                         DressCase{0.0f, 150, 150},    // always (r = 0 aside)
                                         DressCase{50.0f, 45, 105}));  // about half

// A set is usable only while its head and body are free: the set of the player's helmet is
// passed over, and when no usable set is left the bot goes without head, body and trace. Its
// bike is still dealt.
TEST(AISkinsDataTest, SetsWhosePiecesAreTakenAreSkippedUntilNoneIsLeft) {
    engine::testing::World world;
    AISkinsData data;
    auto h1 = Head("Helmet_1"), b1 = Body("Suit_1"), h2 = Head("Helmet_2"), b2 = Body("Suit_2");
    data.headsSkins = {h1, h2};
    data.bodySkins = {b1, b2};
    data.bikeSkins = {Bike("Bike_1"), Bike("Bike_2")};
    data.sets = {Set(h1, b1, Trace("Trace_Set1")), Set(h2, b2, Trace("Trace_Set2"))};
    data.setsProbability = 0.0f;
    const RaceParticipantSkinData player(Head("Helmet_1"), nullptr, nullptr, nullptr);

    for (int i = 0; i < 20; ++i) {
        const auto outfits = data.GetRaceSkins(player, 2);
        EXPECT_EQ(outfits[0].HeadSkin(), h2);
        EXPECT_EQ(outfits[0].BodySkin(), b2);
        EXPECT_EQ(outfits[0].TraceSkin()->name, "Trace_Set2");
        EXPECT_FALSE(outfits[1].HeadSkin() || outfits[1].BodySkin() || outfits[1].TraceSkin());
        EXPECT_TRUE(outfits[1].BikeSkin());
        EXPECT_NE(outfits[0].BikeSkin(), outfits[1].BikeSkin());
    }
}

// Two sets sharing a trace may dress two bots of one race: the set's trace is taken whether
// or not it is still free. A wardrobe short of bikes leaves the last bot without one.
TEST(AISkinsDataTest, ASetsTraceMayRepeatAndShortListsLeavePiecesOut) {
    engine::testing::World world;
    AISkinsData data;
    auto shared = Trace("Trace_Shared");
    auto h1 = Head("Helmet_1"), h2 = Head("Helmet_2"), b1 = Body("Suit_1"), b2 = Body("Suit_2");
    data.headsSkins = {h1, h2};
    data.bodySkins = {b1, b2};
    data.traceSkins = {shared};
    data.bikeSkins = {Bike("Bike_1")};
    data.sets = {Set(h1, b1, shared), Set(h2, b2, shared)};
    data.setsProbability = 0.0f;
    const auto outfits = data.GetRaceSkins({}, 2);
    EXPECT_EQ(outfits[0].TraceSkin(), shared);
    EXPECT_EQ(outfits[1].TraceSkin(), shared);
    EXPECT_NE(outfits[0].HeadSkin(), outfits[1].HeadSkin());
    EXPECT_TRUE(outfits[0].BikeSkin());
    EXPECT_FALSE(outfits[1].BikeSkin());
}

}  // namespace
