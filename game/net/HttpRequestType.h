// The server's operations and the endpoint path of each. A request goes to the server's base
// address (GameSettings::ServerUrl) followed by its type's path; Error and any value outside
// the table go to the base address alone. The path numbers do not follow the enumeration's
// order (SaveUserPreferences = 3 posts to t=4).
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

enum class HttpRequestType {
    Error = 0,
    Register = 1,
    Login = 2,
    SaveUserPreferences = 3,
    SaveProgress = 4,
    SetFacebookId = 5,
    UpdateUserName = 6,
    RegisterDevice = 7,
    GetRanksRanges = 8,
    GetPlayerRankScore = 9,
    GetGlobalRanking = 10,
    GetFriendsRanking = 11,
    GetServerTime = 12,
    SetFacebookFriends = 13,
    RankGameStarted = 14,
    RankGameWon = 15,
    GameFriendInvite = 16,
    FriendGameRejected = 17,
    SetUserMoney = 18,
    GetFriendsMoney = 19,
};

struct HttpEndpoint {
    HttpRequestType type;
    std::string_view name;
    std::string_view path;
};

// Indexed by the enumeration's value.
inline constexpr std::array<HttpEndpoint, 20> kHttpEndpoints = {{
    {HttpRequestType::Error, "Error", ""},
    {HttpRequestType::Register, "Register", "UserRequests.php?t=1"},
    {HttpRequestType::Login, "Login", "UserRequests.php?t=2"},
    {HttpRequestType::SaveUserPreferences, "SaveUserPreferences", "UserRequests.php?t=4"},
    {HttpRequestType::SaveProgress, "SaveProgress", "UserRequests.php?t=6"},
    {HttpRequestType::SetFacebookId, "SetFacebookId", "UserRequests.php?t=3"},
    {HttpRequestType::UpdateUserName, "UpdateUserName", "UserRequests.php?t=5"},
    {HttpRequestType::RegisterDevice, "RegisterDevice", "UserRequests.php?t=13"},
    {HttpRequestType::GetRanksRanges, "GetRanksRanges", "UserRequests.php?t=14"},
    {HttpRequestType::GetPlayerRankScore, "GetPlayerRankScore", "UserRequests.php?t=15"},
    {HttpRequestType::GetGlobalRanking, "GetGlobalRanking", "UserRequests.php?t=17"},
    {HttpRequestType::GetFriendsRanking, "GetFriendsRanking", "UserRequests.php?t=18"},
    {HttpRequestType::GetServerTime, "GetServerTime", "UserRequests.php?t=19"},
    {HttpRequestType::SetFacebookFriends, "SetFacebookFriends", "UserRequests.php?t=7"},
    {HttpRequestType::RankGameStarted, "RankGameStarted", "GameRequest.php?t=1"},
    {HttpRequestType::RankGameWon, "RankGameWon", "GameRequest.php?t=2"},
    {HttpRequestType::GameFriendInvite, "GameFriendInvite", "GameRequest.php?t=4"},
    {HttpRequestType::FriendGameRejected, "FriendGameRejected", "GameRequest.php?t=5"},
    {HttpRequestType::SetUserMoney, "SetUserMoney", "UserRequests.php?t=8"},
    {HttpRequestType::GetFriendsMoney, "GetFriendsMoney", "UserRequests.php?t=20"},
}};

constexpr bool HttpEndpointsInEnumOrder() {
    for (size_t i = 0; i < kHttpEndpoints.size(); ++i)
        if (static_cast<size_t>(kHttpEndpoints[i].type) != i) return false;
    return true;
}
static_assert(HttpEndpointsInEnumOrder(),
              "kHttpEndpoints must list every HttpRequestType in order");
static_assert(static_cast<size_t>(HttpRequestType::GetFriendsMoney) + 1 == kHttpEndpoints.size(),
              "a new HttpRequestType needs its endpoint in kHttpEndpoints");

// The type's path; "" for Error and values outside the table.
constexpr std::string_view HttpEndpointPath(HttpRequestType type) {
    const auto i = static_cast<size_t>(type);
    return i < kHttpEndpoints.size() ? kHttpEndpoints[i].path : std::string_view{};
}
