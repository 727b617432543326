// The application's place in the system: data folder, language and region, URLs, quitting,
// and the background/foreground notices.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
    English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
    Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
    Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish,
    Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown
};

// The English name of a language ("Polish"), as language files are named.
const char* SystemLanguageName(SystemLanguage l);
// From an ISO 639-1 code ("pl", "en-GB"); Unknown when not listed.
SystemLanguage SystemLanguageFromCode(const std::string& code);

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

struct Application {
    // Folder for saves and settings: --data-dir / SPEEDWAY_DATA_DIR, else SDL's pref path.
    // Created on first use, when the temporary files of interrupted writes are also removed.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(const std::string& path);

    // The device's language: LANG / LC_ALL override SDL's preferred locales.
    static SystemLanguage systemLanguage();
    static std::string systemLanguageCode();  // "pl", "en", …
    static std::string regionCode();          // "PL", "GB", … or "" when unknown
    // Tests and --lang set these explicitly.
    static void SetSystemLocale(const std::string& languageCode, const std::string& region);

    // A window can be opened: on Linux, DISPLAY or WAYLAND_DISPLAY is set.
    static bool hasDisplay();

    static RuntimePlatform platform();
    static bool isMobilePlatform();
    static int androidApiLevel();  // 0 off Android

    // Opens a web address with the desktop's handler (SDL_OpenURL; never a shell, never in
    // headless runs); remembered for tests. Only http and https addresses without spaces or
    // control characters are opened: anything else is logged and refused.
    static void OpenURL(const std::string& url);
    static bool IsWebAddress(const std::string& url);
    static const std::vector<std::string>& openedURLs();
    static void SetOpenURLEnabled(bool on);

    // Ends the run after this frame (OnApplicationQuit first).
    static void Quit();
    static bool isQuitting();

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Swap interval the game asks of the window: 0 off, 1 every vertical blank; -1 (the
    // default) keeps the window's own choice. The window applies it at its next event poll.
    static int vSyncCount();
    static void SetVSyncCount(int count);

    // Background and foreground: sends OnApplicationPause(paused) to active behaviours, then
    // NotifyFocus(!paused).
    static void NotifyPause(bool paused);
    static bool isPaused();
    // The window gained or lost the player's focus: raises focusChanged when it changes.
    static void NotifyFocus(bool focused);
    static bool isFocused();
    static Event<bool>& focusChanged();

    static std::string version();
    static void ResetForTests();
};

}  // namespace engine
