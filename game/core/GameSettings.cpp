/*
 * Answers setting lookups from layered texts. The first lookup of a value fills one slot per table
 * entry with its default, then lets the file and after it the environment overwrite the slot.
 * Command-line values sit in a separate array that is consulted first, which is how they outlast a
 * reload. All arrays share the index of the settings table, and IndexOf is the one way from a key
 * to that index.
 */
#include "game/core/GameSettings.h"

#include <INIReader.h>

#include <array>
#include <cassert>
#include <cctype>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/platform/FileUtil.h"

namespace {

// The views point at string literals, so they stay valid for the whole program.
struct SettingDef {
    std::string_view key;
    std::string_view defaultValue;
    std::string_view shortEnv;  // extra environment name; empty for none
};

// Keep in step with data/Settings.ini.
constexpr SettingDef kSettings[] = {
    {GameSettings::SaveKey, "qr7t2wz9", ""},
    {GameSettings::EncryptedFileKey, "vme3Hd8u", ""},
    {GameSettings::RecordsKey, "gxp6o2cj", ""},
    {GameSettings::ServerUrlKey, "http://127.0.0.1:8080/", "SPEEDWAY_SERVER_URL"},
    {GameSettings::PingAddressKey, "127.0.0.1", "SPEEDWAY_PING_ADDRESS"},
    {GameSettings::PackageIdKey, "com.speedwaygame.speedway", ""},
    {GameSettings::StorePageKey, "https://speedwaygame.example/store/{0}", ""},
    {GameSettings::StorePageIosKey, "", ""},
    {GameSettings::MakerPageKey, "https://speedwaygame.example/games", ""},
    {GameSettings::SocialPageKey, "https://speedwaygame.example/community", ""},
    {GameSettings::PrivacyPolicyKey, "https://speedwaygame.example/privacy", ""},
};
// Sizes every per-setting array, so a new table row needs no other change in this file.
constexpr size_t kCount = std::size(kSettings);

// Copies the keys out at compile time so that Keys() can hand out a span over permanent storage,
// in table order.
constexpr std::array<std::string_view, kCount> MakeKeys() {
    std::array<std::string_view, kCount> keys{};
    for (size_t i = 0; i < kCount; ++i) keys[i] = kSettings[i].key;
    return keys;
}
constexpr std::array<std::string_view, kCount> kKeys = MakeKeys();

// Text and source are always assigned together, so SourceOf names the layer that the text came
// from.
struct Value {
    std::string text;
    GameSettings::Source source = GameSettings::Source::Default;
};

struct State {
    bool loaded = false;
    std::array<Value, kCount> values;                    // default, file and environment
    std::array<std::optional<std::string>, kCount> cli;  // command line, kept over reloads
};

// Built on the first call, so it does not depend on the initialization order of other globals.
State& state() {
    static State s;
    return s;
}

std::optional<size_t> IndexOf(std::string_view key) {
    for (size_t i = 0; i < kCount; ++i)
        if (kSettings[i].key == key) return i;
    return std::nullopt;
}

// "links.store_page" gives SPEEDWAY_SETTING_LINKS_STORE_PAGE.
std::string EnvName(std::string_view key) {
    std::string name = "SPEEDWAY_SETTING_";
    for (char c : key)
        name += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// Overwrites only what the file contains. Both early returns leave the defaults in place, which is
// why Load must fill them in beforehand.
void ReadFile(State& s, const std::optional<std::filesystem::path>& given) {
    std::optional<std::filesystem::path> file = given;
    if (!file) file = engine::Resources::Find("Settings", {".ini"});
    if (!file) {
        engine::Debug::LogWarning("Settings file 'Settings.ini' not found in '" +
                                  engine::Resources::root().string() +
                                  "'; using the built-in settings");
        return;
    }
    const std::optional<std::string> text = engine::FileUtil::ReadFile(*file);
    if (!text) {
        engine::Debug::LogWarning("Settings file '" + file->string() +
                                  "' could not be read; using the built-in settings");
        return;
    }
    INIReader reader(text->data(), text->size());
    if (reader.ParseError() != 0) {
        // inih goes on after a bad line; what it did read is still used.
        engine::Debug::LogWarning("Settings file '" + file->string() + "': line " +
                                  std::to_string(reader.ParseError()) + " could not be read");
    }
    for (size_t i = 0; i < kCount; ++i) {
        const std::string_view key = kSettings[i].key;
        // Splits at the first dot: "server.ping_address" is name "ping_address" in section
        // "server". Each key in the table has a dot.
        const size_t dot = key.find('.');
        const std::string section(key.substr(0, dot));
        const std::string name(key.substr(dot + 1));
        if (!reader.HasValue(section, name)) continue;
        s.values[i] = {reader.Get(section, name, ""), GameSettings::Source::File};
    }
}

void ReadEnvironment(State& s) {
    for (size_t i = 0; i < kCount; ++i) {
        const char* value = nullptr;
        if (!kSettings[i].shortEnv.empty())
            value = std::getenv(std::string(kSettings[i].shortEnv).c_str());
        // The short name wins when both are set. Only a missing variable gives null, so one that
        // is set but empty still replaces the text with "".
        if (!value) value = std::getenv(EnvName(kSettings[i].key).c_str());
        if (value) s.values[i] = {value, GameSettings::Source::Environment};
    }
}

// The order is the precedence: each step overwrites the one before. Starting from the defaults
// also means that a key deleted from the file goes back to its default on reload. s.cli is left
// alone.
void Load(State& s, const std::optional<std::filesystem::path>& file) {
    for (size_t i = 0; i < kCount; ++i)
        s.values[i] = {std::string(kSettings[i].defaultValue), GameSettings::Source::Default};
    ReadFile(s, file);
    ReadEnvironment(s);
    s.loaded = true;
}

State& Loaded() {
    State& s = state();
    if (!s.loaded) Load(s, std::nullopt);
    return s;
}

// `what` must not be empty, or find would match at every position and the loop would not end. The
// search resumes after the inserted text, so a replacement that itself contains `what` is not
// expanded again.
std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

std::string GameSettings::Get(std::string_view key) {
    const std::optional<size_t> i = IndexOf(key);
    assert(i && "unknown setting: add it to the table in GameSettings.cpp and to Settings.ini");
    if (!i) {
        engine::Debug::LogError("Unknown setting '" + std::string(key) + "'");
        // Reached only where assert is compiled out.
        return {};
    }
    State& s = Loaded();
    if (s.cli[*i]) return *s.cli[*i];
    return s.values[*i].text;
}

std::optional<GameSettings::Source> GameSettings::SourceOf(std::string_view key) {
    const std::optional<size_t> i = IndexOf(key);
    if (!i) return std::nullopt;
    State& s = Loaded();
    if (s.cli[*i]) return Source::CommandLine;
    return s.values[*i].source;
}

// Reads the table alone, so it neither loads the file nor sees any override.
std::optional<std::string_view> GameSettings::Default(std::string_view key) {
    const std::optional<size_t> i = IndexOf(key);
    if (!i) return std::nullopt;
    return kSettings[*i].defaultValue;
}

bool GameSettings::IsKnown(std::string_view key) {
    return IndexOf(key).has_value();
}

std::span<const std::string_view> GameSettings::Keys() {
    return kKeys;
}

bool GameSettings::Override(std::string_view key, std::string_view value) {
    const std::optional<size_t> i = IndexOf(key);
    if (!i) {
        engine::Debug::LogError("Unknown setting '" + std::string(key) + "' cannot be set");
        return false;
    }
    // Uses state() and not Loaded(), so an override can be set before the first lookup without
    // causing the file to be read. The later load does not clear it.
    state().cli[*i] = std::string(value);
    return true;
}

bool GameSettings::OverrideFromArgument(std::string_view keyEqualsValue) {
    // The first '=' splits, so the value may contain more of them: "links.store_page=x?id={0}"
    // sets "x?id={0}". An empty value is accepted, an empty key is not.
    const size_t eq = keyEqualsValue.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        engine::Debug::LogError("Setting '" + std::string(keyEqualsValue) +
                                "' is not of the form key=value");
        return false;
    }
    return Override(keyEqualsValue.substr(0, eq), keyEqualsValue.substr(eq + 1));
}

void GameSettings::Reload(const std::optional<std::filesystem::path>& file) {
    // Loads at once, even if nothing has been looked up yet; that first lookup then finds the
    // settings loaded.
    Load(state(), file);
}

void GameSettings::ResetForTests() {
    state() = State{};
}

std::string GameSettings::ServerUrl() {
    std::string url = Get(ServerUrlKey);
    if (!url.empty() && url.back() != '/') url += '/';
    return url;
}

std::string GameSettings::PingAddress() {
    return Get(PingAddressKey);
}

std::string GameSettings::StorePageUrl() {
    // The package identifier is itself a setting, so overriding it changes this address too.
    return ReplaceAll(Get(StorePageKey), "{0}", Get(PackageIdKey));
}

std::string GameSettings::StorePageIosUrl() {
    return Get(StorePageIosKey);
}
std::string GameSettings::MakerPageUrl() {
    return Get(MakerPageKey);
}
std::string GameSettings::SocialPageUrl() {
    return Get(SocialPageKey);
}
std::string GameSettings::PrivacyPolicyUrl() {
    return Get(PrivacyPolicyKey);
}
