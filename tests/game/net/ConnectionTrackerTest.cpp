/*
 * Drives the connection check and the tracker built on it with scripted ping answers, so no real
 * network is needed. The fixture hands the scripted source to the runtime's Ping system, and the
 * tests switch its mode and advance time through the world. ConnectionValidator runs one check and
 * reports it through a callback; ConnectionTracker starts a check every 2 s and turns the results
 * into a flag that needs two failures in a row to drop.
 */
#include "game/net/ConnectionTracker.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Ping.h"
#include "engine/testing/World.h"
#include "game/core/GameSettings.h"
#include "game/net/ConnectionValidator.h"

namespace {

// Answers every echo on the next poll as the test says: online (a round trip), offline (a
// failure) or silent. Records the addresses it was asked to ping.
class ScriptedPingSource : public engine::PingSource {
public:
    enum class Mode { Online, Offline, Silent };
    Mode mode = Mode::Online;
    std::vector<std::string> addresses;

    void Start(engine::PingId id, const std::string& address) override {
        addresses.push_back(address);
        pending_.push_back(id);
    }
    void Poll(std::vector<engine::PingAnswer>& finished) override {
        // Silent keeps the ids pending, so they can still be cancelled, or answered once the mode
        // changes.
        if (mode == Mode::Silent) return;
        for (engine::PingId id : pending_) {
            engine::PingResult r;
            r.success = mode == Mode::Online;
            r.roundTripMs = r.success ? 12.5f : 0.0f;
            if (!r.success) r.error = "network unreachable";
            finished.push_back({id, r});
        }
        // Each id is answered once; left in the list it would be reported again on the next poll.
        pending_.clear();
    }
    void Cancel(engine::PingId id) override { std::erase(pending_, id); }

private:
    std::vector<engine::PingId> pending_;
};

class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSettings::ResetForTests();
        auto owned = std::make_unique<ScriptedPingSource>();
        // Ownership moves to the Ping system on the next line, so the fixture keeps a plain
        // pointer for changing the mode and reading the addresses.
        source = owned.get();
        engine::Runtime::current().GetSystem<engine::Ping>().SetSource(std::move(owned));
    }
    void TearDown() override {
        // Checked after every test of the fixture: with the settings reset, each echo must go to
        // the loopback address.
        for (const std::string& a : source->addresses) EXPECT_EQ(a, "127.0.0.1");
        GameSettings::ResetForTests();
    }

    engine::testing::World world;
    ScriptedPingSource* source = nullptr;
};

TEST_F(ConnectionTest, ValidatorReportsOnceAndRemovesItsObject) {
    std::vector<bool> results;
    ConnectionValidator::Validate([&](bool r) { results.push_back(r); }, 4.0f);
    EXPECT_NE(engine::GameObject::Find("ConnectionValidator"), nullptr);
    world.RunSeconds(0.2);
    EXPECT_EQ(results, std::vector<bool>{true}) << "answered at the first 0.1 s poll";
    world.RunSeconds(10);  // past the watchdog
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(engine::GameObject::Find("ConnectionValidator"), nullptr);
    EXPECT_EQ(engine::Runtime::current().GetSystem<engine::Ping>().pendingCount(), 0u);
}

TEST_F(ConnectionTest, ValidatorWithoutAnswerReportsFalseAtItsLimit) {
    // Without an answer only the 2 s limit can end the check.
    source->mode = ScriptedPingSource::Mode::Silent;
    std::optional<bool> result;
    double reportedAt = -1;
    ConnectionValidator::Validate(
        [&](bool r) {
            result = r;
            reportedAt = engine::Time::realtimeSinceStartup();
        },
        2.0f);
    const double start = engine::Time::realtimeSinceStartup();
    world.RunSeconds(3);
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
    EXPECT_NEAR(reportedAt - start, 2.0, 0.05);
}

TEST_F(ConnectionTest, FailedPingReportsFalseAtOnce) {
    source->mode = ScriptedPingSource::Mode::Offline;
    std::optional<bool> result;
    ConnectionValidator::Validate([&](bool r) { result = r; }, 4.0f);
    // 0.2 s is far below the 4 s limit, so the report must come from the failed answer and not
    // from the watchdog.
    world.RunSeconds(0.2);
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
}

TEST_F(ConnectionTest, ValidatorWaitsInRealTimeWhileTheGameIsPaused) {
    // At scale 0 game time stands still, so a wait counted in game time would never end.
    engine::Time::SetTimeScale(0);
    std::optional<bool> result;
    ConnectionValidator::Validate([&](bool r) { result = r; }, 2.0f);
    world.RunSeconds(0.5);
    EXPECT_EQ(result, std::optional<bool>(true));
}

TEST_F(ConnectionTest, TrackerFlagHasHysteresis) {
    auto* tracker = ConnectionTracker::instance();
    std::vector<bool> changes;
    tracker->onConnectionStateChanged += [&](bool state) { changes.push_back(state); };
    EXPECT_FALSE(tracker->IsConnected()) << "off until the first check succeeds";

    // The first check goes out at 0 s. Stopping at 0.5 s puts each later reading half a second
    // after a check: the run to 2.5 s covers the check at 2 s, the run to 4.5 s the one at 4 s.
    world.RunSeconds(0.5);
    EXPECT_TRUE(tracker->IsConnected());
    EXPECT_EQ(changes, std::vector<bool>{true});

    // One failed check between good ones leaves the flag on.
    source->mode = ScriptedPingSource::Mode::Offline;
    world.RunSeconds(2.0);
    EXPECT_EQ(tracker->failedPings, 1);
    EXPECT_TRUE(tracker->IsConnected());
    source->mode = ScriptedPingSource::Mode::Online;
    world.RunSeconds(2.0);
    EXPECT_EQ(tracker->failedPings, 0);
    EXPECT_EQ(changes, std::vector<bool>{true});

    // Two in a row turn it off, announced once however long it stays off.
    source->mode = ScriptedPingSource::Mode::Offline;
    world.RunSeconds(2.0);
    EXPECT_TRUE(tracker->IsConnected());
    world.RunSeconds(2.0);
    EXPECT_FALSE(tracker->IsConnected());
    // The checks at 10, 12 and 14 s fail as well, but the flag is already off and no further
    // change is announced.
    world.RunSeconds(6.0);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    // A single good check, the one at 16 s, is enough to turn the flag on again.
    source->mode = ScriptedPingSource::Mode::Online;
    world.RunSeconds(2.0);
    EXPECT_TRUE(tracker->IsConnected());
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
    // One check every 2 s: 0, 2, 4, ... 16 s.
    EXPECT_EQ(source->addresses.size(), 9u);
}

TEST_F(ConnectionTest, TrackerChecksOverlapWhenPingsAreSlow) {
    source->mode = ScriptedPingSource::Mode::Silent;
    auto* tracker = ConnectionTracker::instance();
    world.RunSeconds(5.0);
    // Checks at 0, 2 and 4 s; the first ended at its 4 s limit, the others still run.
    EXPECT_EQ(source->addresses.size(), 3u);
    EXPECT_EQ(engine::Runtime::current().GetSystem<engine::Ping>().pendingCount(), 2u);
    EXPECT_EQ(tracker->failedPings, 1);
    // One failure alone would not drop the flag; it is off because no check has succeeded yet.
    EXPECT_FALSE(tracker->IsConnected());
}

}  // namespace
