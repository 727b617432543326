// Stored settings: a few keys of int, float or string kept in "PlayerPrefs.json" in the
// persistent data folder. Read lazily from the folder current at first use (per runtime).
// Every change is written at once, atomically, so a crash never loses a setting that was
// reported set; Save() only retries a write that failed. A corrupt file is kept as
// "PlayerPrefs.json.bad", logged, and the defaults are used. Main thread only.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct PlayerPrefs {
    static constexpr std::string_view kFileName = "PlayerPrefs.json";

    // Each getter gives its default when the key is missing or holds another kind of
    // value; GetFloat also reads a whole number.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    // Not-a-number and infinities cannot be stored (logged, ignored).
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes unsaved changes (left by a failed write); true when the file is up to date.
    static bool Save();

    // The file in use (after first use) or that would be used.
    static std::filesystem::path filePath();
};

}  // namespace engine
