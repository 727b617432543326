/*
 * Holds the settings as one JSON object in the current runtime's run state, reached through
 * State(), which loads the file on first use. Getters look a key up with Find() and check its
 * kind; setters pass through Store(), and both stores and deletes end in Write(). Write() notes in
 * the dirty flag whether the file lags behind memory, and Save() acts on that flag.
 */
#include "engine/core/DataRead.h"
#include "engine/core/PlayerPrefs.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct PrefsState {
    bool loaded = false;
    fs::path path;
    json values = json::object();  // values of kinds we do not read are kept as they are
    bool dirty = false;
};

// Marks the state loaded before reading, so a missing or bad file is tried once per runtime and
// the path is set for later writes. symlink_status looks at the link itself: a link whose target
// is gone goes on to the error report instead of passing for a first run.
void Load(PrefsState& s) {
    s.loaded = true;
    s.path = fs::path(Application::persistentDataPath()) / PlayerPrefs::kFileName;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(s.path, ec))) return;

    std::string problem;
    if (auto text = FileUtil::ReadFile(s.path)) {
        std::optional<json> parsed = DataRead::Parse(*text);
        if (parsed && parsed->is_object()) {
            s.values = std::move(*parsed);
            return;
        }
        problem = !parsed ? "not valid JSON" : "not a JSON object";
    } else {
        problem = "cannot be read";
    }
    Debug::LogError("PlayerPrefs: '" + s.path.string() + "' is " + problem +
                    "; using default settings");
    FileUtil::KeepBadCopy(s.path);
}

PrefsState& State() {
    auto& s = Runtime::current().RunState<PrefsState>();
    if (!s.loaded) Load(s);
    return s;
}

// Writes the whole object, not one key. After a failure memory keeps the new value and dirty stays
// set, so the next successful write brings the file up to date.
bool Write(PrefsState& s) {
    s.dirty = !FileUtil::WriteFileAtomic(s.path, s.values.dump(2) + "\n");
    return !s.dirty;
}

void Store(std::string_view key, json value) {
    PrefsState& s = State();
    auto it = s.values.find(key);
    // The type is compared too because json counts 1 and 1.0 as equal: storing the float 1.0 over
    // the integer 1 must still change the file.
    if (it != s.values.end() && *it == value && it->type() == value.type()) return;
    s.values[std::string(key)] = std::move(value);
    Write(s);
}

// The pointer leads into the stored object, so use it before the next store or delete.
const json* Find(std::string_view key) {
    PrefsState& s = State();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : &*it;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const json* v = Find(key);
    // A stored 2.0 is a float, not an integer, and gives the default.
    if (!v || !v->is_number_integer()) return defaultValue;
    return DataRead::Number<int>(*v).value_or(defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const json* v = Find(key);
    if (!v) return defaultValue;
    // 1e39 in the file would be infinity as a float: the default instead.
    return DataRead::Number<float>(*v).value_or(defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const json* v = Find(key);
    if (!v || !v->is_string()) return std::string(defaultValue);
    return v->get<std::string>();
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Store(key, json(value)); }

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Debug::LogError(fmt::format("PlayerPrefs: '{}' cannot store {}", key, value));
        return;
    }
    // The shortest text that reads back as this float, so the file says 0.1, not
    // 0.10000000149011612.
    double stored = std::strtod(fmt::format("{}", value).c_str(), nullptr);
    Store(key, json(stored));
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store(key, json(std::string(value)));
}

bool PlayerPrefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

void PlayerPrefs::DeleteKey(std::string_view key) {
    PrefsState& s = State();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    Write(s);
}

void PlayerPrefs::DeleteAll() {
    PrefsState& s = State();
    s.values = json::object();
    Write(s);
}

bool PlayerPrefs::Save() {
    PrefsState& s = State();
    return s.dirty ? Write(s) : true;
}

// Does not trigger a load, and works without a runtime. Once loaded, the answer is the path fixed
// at that time.
fs::path PlayerPrefs::filePath() {
    if (Runtime* rt = Runtime::currentOrNull(); rt && rt->RunState<PrefsState>().loaded)
        return rt->RunState<PrefsState>().path;
    return fs::path(Application::persistentDataPath()) / kFileName;
}

}  // namespace engine
