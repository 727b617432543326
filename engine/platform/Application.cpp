/*
 * Keeps one process-wide record of application state, which most of the static calls read or
 * change. The data folder and the locale are worked out at the first request and then kept, so a
 * value set by hand earlier wins over the environment and SDL. A pause notice goes to the current
 * Runtime first and then into the focus state, whose event is raised only when the value flips.
 * Web addresses are checked and recorded before SDL is asked to open them.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <array>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FileUtil.h"

namespace engine {

namespace {

struct AppState {
    std::string dataPath;
    std::string tidiedPath;  // the data folder whose leftovers were last removed
    std::string langCode, region;
    // Set by detection and by SetSystemLocale alike; while it is true, DetectLocale leaves the
    // language and region as they are.
    bool localeSet = false;
    std::vector<std::string> opened;
    bool openUrlEnabled = false;
    bool paused = false;
    bool focused = true;
    bool quitting = false;
    int targetFps = 60;
    int vSyncCount = -1;
    Event<bool> focus;
};

// The record is built on the first call, so it is ready even for code that runs during static
// initialisation elsewhere.
AppState& S() {
    static AppState s;
    return s;
}

struct LangCode {
    const char* code;
    SystemLanguage lang;
};
// Codes must be lower case, because ParseLocale lowers the language before it is compared with
// them.
constexpr std::array<LangCode, 40> kCodes = {{
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},    {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},   {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},    {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},   {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},   {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},    {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},     {"he", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian}, {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},  {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},   {"lt", SystemLanguage::Lithuanian},
    {"nb", SystemLanguage::Norwegian}, {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},   {"sh", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},    {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},   {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},      {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian}, {"vi", SystemLanguage::Vietnamese},
}};

// Indexed by the numeric value of SystemLanguage, so the order here must match the enum exactly. A
// language added to one has to be added at the same place in the other, and the array size raised
// with it.
constexpr std::array<const char*, 43> kNames = {
    "Afrikaans", "Arabic",    "Basque",    "Belarusian", "Bulgarian", "Catalan",
    "Chinese",   "Czech",     "Danish",    "Dutch",      "English",   "Estonian",
    "Faroese",   "Finnish",   "French",    "German",     "Greek",     "Hebrew",
    "Hungarian", "Icelandic", "Indonesian", "Italian",   "Japanese",  "Korean",
    "Latvian",   "Lithuanian", "Norwegian", "Polish",    "Portuguese", "Romanian",
    "Russian",   "SerboCroatian", "Slovak", "Slovenian", "Spanish",   "Swedish",
    "Thai",      "Turkish",   "Ukrainian", "Vietnamese", "ChineseSimplified",
    "ChineseTraditional", "Unknown"};

// Parses "pl_PL.UTF-8" / "en-GB" into ("pl", "PL").
void ParseLocale(const std::string& s, std::string& lang, std::string& region) {
    // Drops the encoding or modifier: "de_DE@euro" becomes "de_DE". Without either mark the search
    // gives npos and the whole text is kept.
    std::string base = s.substr(0, s.find_first_of(".@"));
    size_t sep = base.find_first_of("_-");
    // With no separator sep is npos, so "pl" becomes the language in full and the region is empty.
    lang = base.substr(0, sep);
    region = sep == std::string::npos ? "" : base.substr(sep + 1);
    // Fixed case lets callers compare directly: "EN-gb" ends up as "en" and "GB".
    std::transform(lang.begin(), lang.end(), lang.begin(), ::tolower);
    std::transform(region.begin(), region.end(), region.begin(), ::toupper);
}

void DetectLocale() {
    AppState& s = S();
    if (s.localeSet) return;
    // Marked before looking, so the search runs once even when it finds nothing.
    s.localeSet = true;
    // LC_ALL is tried before LANG. An empty value, "C" or "POSIX" names no language, so the next
    // source gets its turn.
    for (const char* var : {"LC_ALL", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") {
            ParseLocale(v, s.langCode, s.region);
            return;
        }
    }
    // Only the first entry, the most preferred one, is used. Its country may be null, which is
    // stored as an empty region.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            s.langCode = locales[0].language;
            s.region = locales[0].country ? locales[0].country : "";
        }
        // The list is ours to free, and SDL allocates it as one block. The strings above were
        // copied out first.
        SDL_free(locales);
    }
    if (s.langCode.empty()) s.langCode = "en";
}

}  // namespace

const char* SystemLanguageName(SystemLanguage l) {
    // A negative value turns into a huge size_t, so the single bounds check below covers both
    // ends.
    auto i = static_cast<size_t>(l);
    return i < kNames.size() ? kNames[i] : "Unknown";
}

SystemLanguage SystemLanguageFromCode(const std::string& code) {
    std::string lang, region;
    ParseLocale(code, lang, region);
    // Chinese is settled before the table because the region picks the script: "zh_TW.UTF-8" gives
    // Traditional, while "zh" and "zh_CN" give Simplified.
    if (lang == "zh") {
        if (region == "TW" || region == "HK") return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    // The table lists Norwegian only as "nb"; these two codes lead to the same language.
    if (lang == "no" || lang == "nn") return SystemLanguage::Norwegian;
    for (auto& c : kCodes)
        if (lang == c.code) return c.lang;
    return SystemLanguage::Unknown;
}

std::string Application::persistentDataPath() {
    AppState& s = S();
    // An empty path means none is chosen yet. Trailing slashes are trimmed only from a path picked
    // here, so "/data//" becomes "/data", and the size check keeps a bare "/" whole.
    if (s.dataPath.empty()) {
        if (const char* env = std::getenv("SPEEDWAY_DATA_DIR"); env && *env) {
            s.dataPath = env;
        } else if (char* pref = SDL_GetPrefPath("Speedway", "Speedway")) {
            s.dataPath = pref;
            SDL_free(pref);
        } else {
            s.dataPath = (std::filesystem::temp_directory_path() / "speedway").string();
        }
        while (s.dataPath.size() > 1 && s.dataPath.back() == '/') s.dataPath.pop_back();
    }
    // Runs on every call, so a folder deleted during the run comes back. A failure lands in ec
    // instead of being thrown, and the path is returned all the same.
    std::error_code ec;
    std::filesystem::create_directories(s.dataPath, ec);
    // At start (the first time a folder is asked for): what writes killed half-way left.
    if (s.tidiedPath != s.dataPath) {
        // Recorded before the clean-up, so a request for the path from inside it would not start
        // it again. Switching to another folder triggers a new clean-up.
        s.tidiedPath = s.dataPath;
        FileUtil::RemoveStaleTemporaries(s.dataPath);
    }
    return s.dataPath;
}

// The folder is not created until the path is next asked for. An empty string makes that request
// choose the default again.
void Application::SetPersistentDataPath(const std::string& path) { S().dataPath = path; }

SystemLanguage Application::systemLanguage() {
    DetectLocale();
    // Rejoins the two parts so that the region still counts: "zh" and "TW" become "zh_TW", which
    // is Traditional Chinese.
    return SystemLanguageFromCode(S().langCode + (S().region.empty() ? "" : "_" + S().region));
}

std::string Application::systemLanguageCode() {
    DetectLocale();
    return S().langCode;
}

std::string Application::regionCode() {
    DetectLocale();
    return S().region;
}

// Values are stored as given. "PL" is still recognised as Polish, but systemLanguageCode returns
// it in capitals.
void Application::SetSystemLocale(const std::string& languageCode, const std::string& region) {
    S().localeSet = true;
    S().langCode = languageCode;
    S().region = region;
}

bool Application::hasDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
    // A variable that is set but empty counts as absent.
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var); v && *v) return true;
    return false;
#else
    return true;
#endif
}

RuntimePlatform Application::platform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

bool Application::isMobilePlatform() {
    auto p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

int Application::androidApiLevel() { return 0; }

bool Application::IsWebAddress(const std::string& url) {
    auto starts = [&](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    // Nothing a handler could read as a second argument or a command.
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, a UTF-8 byte such as 0xC5 would be negative where char is signed, and
        // would be refused as a control character.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

void Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Debug::LogWarning("Not opening '" + url + "': only http and https web addresses are opened");
        return;
    }
    // Recorded even while opening is switched off, which is the initial state; refused addresses
    // are not recorded.
    S().opened.push_back(url);
    Debug::Log("Opening URL: " + url);
    if (S().openUrlEnabled && SDL_OpenURL(url.c_str()) != 0)
        Debug::LogWarning(std::string("Could not open URL: ") + SDL_GetError());
}

const std::vector<std::string>& Application::openedURLs() { return S().opened; }
void Application::SetOpenURLEnabled(bool on) { S().openUrlEnabled = on; }

void Application::Quit() {
    S().quitting = true;
    // Without a Runtime only the flag is set, and isQuitting still reports it.
    if (auto* rt = Runtime::currentOrNull()) rt->Quit();
}

bool Application::isQuitting() { return S().quitting; }
int Application::targetFrameRate() { return S().targetFps; }
void Application::SetTargetFrameRate(int fps) { S().targetFps = fps; }
int Application::vSyncCount() { return S().vSyncCount; }
void Application::SetVSyncCount(int count) { S().vSyncCount = count < 0 ? -1 : count; }

void Application::NotifyPause(bool paused) {
    if (S().paused == paused) return;
    // Stored before the behaviours are told, so isPaused already gives the new value inside their
    // handlers.
    S().paused = paused;
    if (auto* rt = Runtime::currentOrNull()) rt->SendApplicationPause(paused);
    NotifyFocus(!paused);
}

bool Application::isPaused() { return S().paused; }

void Application::NotifyFocus(bool focused) {
    if (S().focused == focused) return;
    // Stored before the event, so handlers see the new value, and a nested notice with the same
    // value stops at the check above.
    S().focused = focused;
    S().focus.Invoke(focused);
}

bool Application::isFocused() { return S().focused; }
Event<bool>& Application::focusChanged() { return S().focus; }
std::string Application::version() { return "1.0.0"; }

// Clearing both paths and localeSet makes the next requests read the environment afresh and clean
// the data folder again.
void Application::ResetForTests() {
    AppState& s = S();
    s.dataPath.clear();
    s.tidiedPath.clear();
    s.localeSet = false;
    s.langCode.clear();
    s.region.clear();
    s.opened.clear();
    s.paused = false;
    s.focused = true;
    s.quitting = false;
    s.vSyncCount = -1;
    s.focus.Clear();
}

}  // namespace engine
