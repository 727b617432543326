// The one loading screen and the only way scenes change in play: LoadScene fades the screen in
// (real time, so a paused game still fades), loads the next scene in the background while the
// "Loading_Text" steps through its dots, and fades out 0.25 s after the new scene is active.
// The screen is the template "Prefabs/UI/LoadingCanvas", made on first use and kept for the
// run; a second loading screen (one placed in a scene) destroys itself at once. While it shows,
// the menu music is muffled and pointers do not reach the scene below.
//
// Without the template scenes change directly, without a screen.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/SceneReference.h"

class LoadingCanvasController : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/LoadingCanvas";
    static constexpr int kLoadingTextSteps = 4;

    enum class LoadingState {
        Hidden,     // canvas disabled
        FadingIn,
        Loading,    // the scene loads in the background, the text animates
        Waiting,    // the new scene is active; a short real-time wait
        FadingOut,
    };

    engine::Ref<engine::CanvasGroup> alphaFade;  // whose alpha fades the screen
    engine::Ref<engine::Text> loadingText;
    float textAnimationInterval = 0.5f;  // real seconds per text step
    float fadeAnimationTime = 0.6f;      // real seconds per fade
    std::string sceneName;               // scene being loaded
    // The background load is running (the text animates only then, the first time as every
    // time after, so it starts false).
    bool isLoading = false;
    engine::Ref<engine::Canvas> canvas;  // its own; enabled while the screen shows
    std::array<std::string, kLoadingTextSteps> loadingTexts;
    float loadingTimer = 0.0f;
    float textAnimationSpeed = 2.0f;     // steps per second: 1 / textAnimationInterval
    engine::Ref<engine::AudioSource> loadingAudio;
    // No loading sound before these scenes (exact comparison with the name or path loaded).
    std::vector<SceneReference> loadingAudioDisabledScenes;
    float fadeOutDelay = 0.25f;  // real seconds between the new scene and the fade-out
    std::shared_ptr<engine::AsyncOperation> loadOperation;  // the background load under way, or empty

    // The live loading screen, or nullptr.
    static LoadingCanvasController* Instance();

    // Changes to a registered scene (a name or a path) behind the loading screen. An unknown
    // scene is logged and nothing changes; a request while a change is under way is dropped.
    static void LoadScene(const std::string& sceneName);
    // LoadScene with the active scene's name (restart buttons).
    static void ReloadCurrentSecene();

    LoadingState state() const { return state_; }
    bool IsChangingScene() const { return state_ == LoadingState::FadingIn || state_ == LoadingState::Loading; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(const std::string& requested, const std::string& name);
    void SetAlpha(float alpha);
    void OnActiveSceneChanged(const std::string& previous, engine::Scene& scene);
    engine::Coroutine FadeInAndLoad(std::string name);
    engine::Coroutine WaitAndFadeOut();
    engine::Coroutine Fade(float from, float to);

    LoadingState state_ = LoadingState::Hidden;
    bool duplicate_ = false;
    bool listening_ = false;
    engine::CoroutineHandle routine_;
};
