// Lootbox tables written into a resources folder of the test's own, so each test sets the
// prizes, prices and unlock rows it is about; and a game server that is down.
#pragma once
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Resources.h"
#include "engine/testing/World.h"
#include "game/services/UserPreferences.h"
#include "game/core/LootBoxType.h"
#include "game/economy/LootBoxesLoader.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace lootboxtest {

using nlohmann::json;

// Unlock rows (0-4: 600 s, 50), (5-9: 1800 s, 80), (10-99: 3600 s, 120).
inline json ThreeRows() {
    return json::array({{{"min", 0}, {"max", 4}, {"timeToOpen", 600}, {"openPrice", 50}},
                        {{"min", 5}, {"max", 9}, {"timeToOpen", 1800}, {"openPrice", 80}},
                        {{"min", 10}, {"max", 99}, {"timeToOpen", 3600}, {"openPrice", 120}}});
}

inline json Item(const char* kind, int chance, int value) {
    return {{"itemType", kind}, {"chanceToDrop", chance}, {"value", value}};
}

// A table whose one prize is `value` money.
inline json MoneyTable(const char* type, int value = 10) {
    return {{"type", type},
            {"moneyBuyPrice", 300},
            {"itemsInfo", json::array({Item("MONEY", 10000, value)})},
            {"unboxingRanges", ThreeRows()}};
}

class TablesFolder {
public:
    // Uses a fresh folder under the world's data folder as the resources root.
    explicit TablesFolder(engine::testing::World& world) : root_(world.dataDir() / "resources") {
        std::filesystem::create_directories(root_ / "LootboxData");
        engine::Resources::SetRoot(root_);
    }
    void Write(LootBoxType type, const json& table) const { WriteText(type, table.dump(2)); }
    void WriteText(LootBoxType type, const std::string& text) const {
        std::ofstream(root_ / (LootBoxesLoader::ResourcePath(type) + ".json"), std::ios::trunc)
            << text;
    }
    // One money table per type.
    void WriteMoneyTables() const {
        for (const LootBoxTypeName& e : kAllLootBoxTypes)
            Write(e.type, MoneyTable(std::string(e.name).c_str()));
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

// The record as the save file holds it now. Read from the file: the live record, and any
// reference a test holds into it, stays as it is.
inline PlayerData SavedRecord(const engine::testing::World& world) {
    std::optional<PlayerData> saved = economy_test::ReadSave(world);
    EXPECT_TRUE(saved) << "no readable save in " << world.dataDir();
    return saved.value_or(PlayerData{});
}

// A game server that is down: a loopback port that is bound but never listens, so every
// connection is refused at once, and no other program can take the port meanwhile.
class ClosedLoopbackPort {
public:
    ClosedLoopbackPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof(addr);
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            ADD_FAILURE() << "no loopback port";
        port_ = ntohs(addr.sin_port);
    }
    ~ClosedLoopbackPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    ClosedLoopbackPort(const ClosedLoopbackPort&) = delete;
    ClosedLoopbackPort& operator=(const ClosedLoopbackPort&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace lootboxtest
