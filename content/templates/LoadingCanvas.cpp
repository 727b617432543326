/*
 * Describes the loading screen as a template: a build function lays out the canvas, pictures,
 * label and sound on a root object, then hands the fade, text and sound to the controller
 * component. Register files that template under the controller's own path, so it has to run before
 * the controller looks the path up.
 */
#include "content/templates/LoadingCanvas.h"

#include "content/sound/Sounds.h"
#include "content/templates/StartUpWidgets.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextSizeFitter.h"
#include "game/core/SceneNames.h"
#include "game/frontend/LoadingIndicatorController.h"
#include "game/services/LoadingCanvasController.h"

namespace content {

using namespace startup;

engine::Template LoadingCanvas::Template() {
    engine::Template made;
    made.name = "LoadingCanvas";
    made.build = [](engine::GameObject& root) {
        MakeScreenCanvas(root, kSortingOrder);
        auto& fade = root.AddComponent<engine::CanvasGroup>();

        // Made before the other pictures so that the stadium, the ring and the label lie over it.
        engine::Image& backdrop = AddImage(Stretched("Backdrop", root.transform()), "startup_backdrop");
        backdrop.raycastTarget = true;  // nothing below reacts while the screen shows
        AddImage(Centred("Stadium", root.transform(), {0, 110}, {1000, 562}), "startup_stadium").preserveAspect = true;

        engine::RectTransform& indicator = Centred("Indicator", root.transform(), {0, -280}, {150, 150});
        AddImage(indicator, "startup_loading_ring");
        // The wheel is a child of the ring, so it also inherits the ring's turning; the spinner
        // sits on the ring and gets the wheel separately to turn it on its own.
        engine::RectTransform& wheel = Centred("Wheel", indicator.transform(), {0, 0}, {104, 104});
        AddImage(wheel, "startup_loading_wheel");
        auto& spinner = indicator.gameObject().AddComponent<LoadingIndicatorController>();
        spinner.snowflake = &wheel.transform();

        engine::RectTransform& label = Centred("LoadingText", root.transform(), {0, -420}, {1000, 110});
        engine::Text& text = AddLabel(label, 72, engine::TextAnchor::MiddleCenter, {1.0f, 0.9f, 0.7f, 1});
        // Taller with the text size; a long word in a narrow window shrinks rather than breaks.
        engine::TextSizeFitter::Add(label, false, true);
        text.resizeTextForBestFit = true;
        text.resizeTextMinSize = 48;
        text.resizeTextMaxSize = 72;

        auto& sound = root.AddComponent<engine::AudioSource>();
        sound.clip = Sounds::Get("loading");
        // Kept from starting by itself, because the controller holds the source and has a list of
        // scenes that load in silence.
        sound.playOnAwake = false;
        sound.outputAudioMixerGroup = engine::AudioMixer::Default()->FindGroup("Effects");

        auto& controller = root.AddComponent<LoadingCanvasController>();
        controller.alphaFade = fade;
        controller.loadingText = text;
        controller.loadingAudio = sound;
        // The first start opens on the quiet nickname screen.
        controller.loadingAudioDisabledScenes = {{std::string(SceneNames::SelectAvatarAndNicknameScene)}};
    };
    return made;
}

void LoadingCanvas::Register() {
    engine::Templates::Register(LoadingCanvasController::kTemplatePath, Template());
}

}  // namespace content
