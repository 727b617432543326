// The connectivity watch on a system that opens no ICMP socket to the game (an ordinary user
// where net.ipv4.ping_group_range is "1 0"): its checks connect to the game's own server on
// loopback, so the device is online while that server runs and offline once it stops.
#include <gtest/gtest.h>

#include <optional>

#include "content/server/GameServer.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Ping.h"
#include "game/core/GameSettings.h"
#include "game/net/ConnectionTracker.h"
#include "game/net/ConnectionValidator.h"
#include "tests/engine/net/NetTestSupport.h"

namespace {

class ConnectivityWithoutIcmpTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Install(http.server());
        ASSERT_TRUE(http.Start());
        GameSettings::ResetForTests();
        GameSettings::Override(GameSettings::ServerUrlKey, http.Url("/"));
        // An address nothing answers: only the server connect can make the device online.
        GameSettings::Override(GameSettings::PingAddressKey, "192.0.2.1");
        engine::Runtime::current().GetSystem<engine::Ping>().SetSource(
            engine::MakeIcmpPingSource(/*useIcmp=*/false));
    }
    void TearDown() override { GameSettings::ResetForTests(); }

    std::optional<bool> CheckOnce() {
        std::optional<bool> result;
        ConnectionValidator::Validate([&](bool r) { result = r; }, 2.0f);
        testnet::RunFramesUntil(world, [&] { return result.has_value(); }, 5.0);
        return result;
    }

    GameServer game;
    testnet::LoopbackServer http;
    engine::testing::World world;
};

TEST_F(ConnectivityWithoutIcmpTest, ChecksFollowTheGameServer) {
    EXPECT_EQ(CheckOnce(), std::optional<bool>(true));
    EXPECT_TRUE(world.log().ContainsSubstring("checking reachability by a TCP connect to 127.0.0.1:" +
                                              std::to_string(http.port())));
    http.Stop();
    EXPECT_EQ(CheckOnce(), std::optional<bool>(false));
}

TEST_F(ConnectivityWithoutIcmpTest, TrackerGoesOnlineAndOfflineWithTheServer) {
    ConnectionTracker* tracker = ConnectionTracker::instance();
    ASSERT_TRUE(testnet::RunFramesUntil(world, [&] { return tracker->IsConnected(); }, 10.0))
        << "online while the game server accepts connections";
    http.Stop();
    EXPECT_TRUE(testnet::RunFramesUntil(world, [&] { return !tracker->IsConnected(); }, 10.0))
        << "offline after two failed checks";
}

}  // namespace
