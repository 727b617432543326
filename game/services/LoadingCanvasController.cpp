/*
 * Changes scenes behind a screen that outlives them, driven by coroutines and one engine event.
 * LoadScene finds or creates the screen, Show prepares it and starts FadeInAndLoad, and the
 * activeSceneChanged event, not the end of that routine, starts WaitAndFadeOut. state_ decides
 * whether a request is accepted: during the fade-in and the load it is dropped, while during the
 * wait or the fade-out it takes over. Time is unscaled throughout.
 */
#include "game/services/LoadingCanvasController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/core/LanguageController.h"
#include "game/core/SceneNames.h"
#include "game/services/AudioController.h"

namespace {

// Lives in the current Runtime's state rather than in a static variable, so the reference belongs
// to one run.
struct LoadingScreenSlot {
    engine::Ref<LoadingCanvasController> instance;
};

LoadingScreenSlot& Slot() {
    return engine::Runtime::current().RunState<LoadingScreenSlot>();
}

using SceneChanged = engine::Event<const std::string&, engine::Scene&>::Handler;

void SetMenuFilter(bool on) {
    if (AudioController* audio = AudioController::Instance()) audio->SetMenuFilterEnabled(on);
}

}  // namespace

LoadingCanvasController* LoadingCanvasController::Instance() {
    return Slot().instance.get();
}

void LoadingCanvasController::LoadScene(const std::string& requested) {
    // Both forms are kept: the plain name is what gets checked and loaded, the text as requested
    // is what Show compares with the silent scenes.
    const std::string name = SceneReference::SceneName(requested);
    if (!engine::SceneManager::HasScene(name)) {
        engine::Debug::LogError("Scene '" + requested + "' couldn't be loaded because it is not registered; staying in '" +
                                engine::SceneManager::GetActiveScene().name() + "'");
        return;
    }
    if (!Instance()) {
        if (const engine::Template* screen = engine::Templates::Find(kTemplatePath); screen && *screen)
            engine::Instantiate(*screen);
    }
    // Asked again because a new screen enters itself into the slot in its Awake; Instantiate's
    // result is not used.
    LoadingCanvasController* screen = Instance();
    if (!screen) {
        // With no screen there is no OnActiveSceneChanged to lift the menu filter, so it is lifted
        // here.
        SetMenuFilter(false);
        engine::Debug::Log("Loading scene '" + name + "' without a loading screen");
        engine::SceneManager::LoadScene(name);
        return;
    }
    if (screen->IsChangingScene()) {
        engine::Debug::LogWarning("Scene '" + requested + "' not loaded: '" + screen->sceneName +
                                  "' is loading already");
        return;
    }
    screen->Show(requested, name);
}

void LoadingCanvasController::ReloadCurrentSecene() {
    LoadScene(engine::SceneManager::GetActiveScene().name());
}

void LoadingCanvasController::Awake() {
    LoadingScreenSlot& slot = Slot();
    // A duplicate leaves before it subscribes or touches the slot, so the first screen stays in
    // charge.
    if (slot.instance && slot.instance.get() != this) {
        duplicate_ = true;
        engine::Debug::LogWarning("A second loading screen ('" + gameObject().name + "') destroys itself");
        engine::Object::Destroy(&gameObject());
        return;
    }
    slot.instance = this;
    if (!canvas) canvas = GetComponent<engine::Canvas>();
    // 0.5 s per step gives 2 steps per second. A zero or negative interval gives speed 0, and the
    // text stays at its first step.
    textAnimationSpeed = textAnimationInterval > 0.0f ? 1.0f / textAnimationInterval : 0.0f;

    const LanguageController* language = LanguageController::instance();
    const std::string text = language ? language->GetStringWithNewLinesAndSpaces("Loading_Text") : "";
    // Step i carries i dots, from none up to three; a missing LanguageController leaves just the
    // dots.
    for (int i = 0; i < kLoadingTextSteps; ++i)
        loadingTexts[static_cast<size_t>(i)] = text + std::string(static_cast<size_t>(i), '.');

    // Subscribed for the object's whole life, as the event arrives while the old scene is being
    // replaced; OnDestroy must remove the same binding.
    engine::SceneManager::activeSceneChanged() +=
        SceneChanged::Bind<&LoadingCanvasController::OnActiveSceneChanged>(this);
    listening_ = true;
    engine::DontDestroyOnLoad(gameObject());

    if (canvas) canvas->SetEnabled(false);
    SetAlpha(0.0f);
}

void LoadingCanvasController::OnDestroy() {
    if (listening_)
        engine::SceneManager::activeSceneChanged() -=
            SceneChanged::Bind<&LoadingCanvasController::OnActiveSceneChanged>(this);
    listening_ = false;
    // Clears the slot only if it still refers to this screen, so a duplicate's end does not
    // unregister the live one.
    if (!duplicate_ && Slot().instance.get() == this) Slot().instance.Reset(nullptr);
}

void LoadingCanvasController::Show(const std::string& requested, const std::string& name) {
    StopCoroutine(routine_);  // a fade-out under way gives way to the new change
    if (canvas) canvas->SetEnabled(true);
    // Blocks pointers from the start of the fade, so a second click cannot reach the old scene;
    // OnActiveSceneChanged lets them through again.
    if (alphaFade) alphaFade->blocksRaycasts = true;
    sceneName = name;
    loadingTimer = 0.0f;
    if (loadingText) loadingText->text = loadingTexts[0];
    const bool silent = std::any_of(loadingAudioDisabledScenes.begin(), loadingAudioDisabledScenes.end(),
                                    [&](const SceneReference& scene) { return scene.ScenePath == requested; });
    if (loadingAudio && !silent) loadingAudio->Play();
    SetMenuFilter(true);
    engine::Debug::Log("Loading scene '" + name + "'");
    routine_ = StartCoroutine(FadeInAndLoad(name));
}

void LoadingCanvasController::SetAlpha(float alpha) {
    if (alphaFade) alphaFade->alpha = alpha;
}

engine::Coroutine LoadingCanvasController::Fade(float from, float to) {
    // A whole fade takes fadeAnimationTime; one from part of the way takes its part of it.
    const float duration = fadeAnimationTime * std::abs(to - from);
    // At the default 0.6 s, a fade from 0.5 to 1 takes 0.3 s.
    SetAlpha(from);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Waits before adding time, so the frame that starts the fade does not count towards it.
        co_await engine::NextFrame();
        elapsed += engine::Time::unscaledDeltaTime();
        SetAlpha(engine::Mathf::Lerp(from, to, elapsed / duration));
    }
    // Lands on the exact end value, also when the duration is 0 and the loop never runs.
    SetAlpha(to);
}

// The name is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle after the first wait.
engine::Coroutine LoadingCanvasController::FadeInAndLoad(std::string name) {
    // From where a fade-out left the screen, so a quick second change does not flicker; in
    // the start scene there is nothing to fade from, so the screen is up at once.
    float from = state_ == LoadingState::Hidden || !alphaFade ? 0.0f : alphaFade->alpha;
    if (engine::SceneManager::GetActiveScene().name() == SceneNames::LoadingScene) from = 1.0f;
    // Set after the starting alpha is chosen, since that choice reads the previous state. From
    // here new requests are dropped.
    state_ = LoadingState::FadingIn;
    co_await Fade(from, 1.0f);
    state_ = LoadingState::Loading;
    isLoading = true;
    loadOperation = engine::SceneManager::LoadSceneAsync(name);
    // A later change may put its own operation into loadOperation before this routine ends. The
    // local copy keeps this load alive to wait on, and the comparison at the end avoids clearing
    // the newer one.
    const std::shared_ptr<engine::AsyncOperation> load = loadOperation;
    while (!load->isDone) co_await engine::NextFrame();
    isLoading = false;
    if (loadOperation == load) loadOperation.reset();
}

void LoadingCanvasController::Update() {
    if (!isLoading) return;
    loadingTimer += engine::Time::unscaledDeltaTime() * textAnimationSpeed;
    // The timer counts steps, not seconds: at 2 steps per second, 1.3 s gives 2.6 and so two dots,
    // and after 2 s it starts over.
    if (loadingTimer >= static_cast<float>(kLoadingTextSteps)) loadingTimer = 0.0f;
    const int step = std::clamp(static_cast<int>(std::floor(loadingTimer)), 0, kLoadingTextSteps - 1);
    if (loadingText) loadingText->text = loadingTexts[static_cast<size_t>(step)];
}

void LoadingCanvasController::OnActiveSceneChanged(const std::string&, engine::Scene& scene) {
    if (scene.name() == SceneNames::LoadingScene && canvas && canvas->enabled()) {
        // The start scene changes on by itself: the screen stays up for that change.
        isLoading = false;
        // Waiting does not count as changing, so the start scene's own LoadScene call is accepted.
        state_ = LoadingState::Waiting;
    } else if (canvas && canvas->enabled()) {
        // The load's own routine ends by itself on its next frame; only the fade is ours now.
        // The new scene takes input at once, under the fading screen.
        isLoading = false;
        if (alphaFade) alphaFade->blocksRaycasts = false;
        // This handle replaces the load routine's, so a later Show stops the fade-out.
        routine_ = StartCoroutine(WaitAndFadeOut());
    }
    // Lifted as soon as the new scene is active, before the screen has faded.
    SetMenuFilter(false);
}

engine::Coroutine LoadingCanvasController::WaitAndFadeOut() {
    state_ = LoadingState::Waiting;
    co_await engine::WaitForSecondsRealtime(fadeOutDelay);
    state_ = LoadingState::FadingOut;
    // Starts from the alpha now showing, so the screen does not jump.
    co_await Fade(alphaFade ? alphaFade->alpha : 1.0f, 0.0f);
    // Switched off after the fade, so an invisible canvas does not stay enabled.
    if (canvas) canvas->SetEnabled(false);
    state_ = LoadingState::Hidden;
}
