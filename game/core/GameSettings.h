// The game's deployment settings: cipher keys, the server's address, the pinged address and
// the web pages the game opens. Each has a compiled-in default equal to data/Settings.ini, so
// a missing file still works (it is logged). Later layers win:
//
//   default  <  data/Settings.ini  <  environment  <  command line (--set key=value)
//
// Environment: SPEEDWAY_SETTING_<KEY> with the key upper-cased and '.' as '_'
// ("server.url" -> SPEEDWAY_SETTING_SERVER_URL); a few keys also have a short name
// (SPEEDWAY_SERVER_URL, SPEEDWAY_PING_ADDRESS).
//
//   const std::string url = GameSettings::ServerUrl();
//   GameSettings::Override("server.url", "http://127.0.0.1:9000/");  // from --set
//
// Process-wide, main thread only. The file is read on first use; Reload reads it again.
// This does not validate what a consumer needs (a cipher key's length is the cipher's
// business); it only stores texts.
#pragma once
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct GameSettings {
    // Setting keys: "<section>.<name>" of the INI file.
    static constexpr std::string_view SaveKey = "cipher.save_key";
    static constexpr std::string_view EncryptedFileKey = "cipher.encrypted_file_key";
    static constexpr std::string_view RecordsKey = "cipher.records_key";
    static constexpr std::string_view ServerUrlKey = "server.url";
    static constexpr std::string_view PingAddressKey = "server.ping_address";
    static constexpr std::string_view PackageIdKey = "app.package_id";
    // "{0}" in it is replaced by the package identifier.
    static constexpr std::string_view StorePageKey = "links.store_page";
    static constexpr std::string_view StorePageIosKey = "links.store_page_ios";
    static constexpr std::string_view MakerPageKey = "links.maker_page";
    static constexpr std::string_view SocialPageKey = "links.social_page";
    static constexpr std::string_view PrivacyPolicyKey = "links.privacy_policy";

    enum class Source { Default, File, Environment, CommandLine };

    // The value of a known setting; an unknown key asserts in debug builds and gives "".
    static std::string Get(std::string_view key);
    static std::optional<Source> SourceOf(std::string_view key);
    static std::optional<std::string_view> Default(std::string_view key);
    static bool IsKnown(std::string_view key);
    static std::span<const std::string_view> Keys();

    // Command-line layer. False (and logged) for an unknown key; the value is kept as given.
    static bool Override(std::string_view key, std::string_view value);
    // "key=value" as given to --set; false (and logged) when malformed or unknown.
    static bool OverrideFromArgument(std::string_view keyEqualsValue);

    // Reads the file (data/Settings.ini through Resources, or `file` when given) and the
    // environment again; command-line overrides are kept.
    static void Reload(const std::optional<std::filesystem::path>& file = std::nullopt);
    // Back to the state before first use: overrides dropped, file read again on next use.
    static void ResetForTests();

    // Typed accessors.
    static std::string ServerUrl();  // always ends with '/'
    static std::string PingAddress();
    // The store page of the game with "{0}" replaced by the package identifier.
    static std::string StorePageUrl();
    static std::string StorePageIosUrl();
    static std::string MakerPageUrl();
    static std::string SocialPageUrl();
    static std::string PrivacyPolicyUrl();
};
