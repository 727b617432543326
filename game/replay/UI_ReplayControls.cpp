/*
 * Drives the replay's on-screen controls: keys and the public methods pass their wishes to
 * ReplaySession, and Refresh reads the session back into the texts. Pause, speed and lap live in
 * the session alone, so the labels follow it whoever changed it. Update handles the keys first,
 * then the return at the end, and refreshes last, so a key press shows in the same frame.
 */
#include "game/replay/UI_ReplayControls.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bike/BikeController.h"
#include "game/core/LanguageController.h"
#include "game/core/TextIdentifiers.h"
#include "game/race/UI_Input.h"
#include "game/replay/ReplayOrbitCamera.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplaySession.h"

namespace {

std::string Text(std::string_view id) {
    const LanguageController* language = LanguageController::instance();
    // Without a language controller the label is left empty rather than showing the identifier.
    return language ? language->GetStringWithNewLinesAndSpaces(id) : std::string();
}

template <class... Args>
std::string Formatted(std::string_view id, const Args&... values) {
    const LanguageController* language = LanguageController::instance();
    return language ? language->GetFormatedString(id, values...) : std::string();
}

}  // namespace

void UI_ReplayControls::Start() {
    // The inputs of a replay come from the recording, so the steering controls are taken off the
    // screen.
    for (UI_Input* steering : engine::FindObjectsOfType<UI_Input>()) steering->gameObject().SetActive(false);
    if (engine::Camera* camera = engine::Camera::main()) {
        ReplayOrbitCamera* camera_orbit = camera->GetComponent<ReplayOrbitCamera>();
        // Added only when the camera has none, so that it never carries two after this.
        if (!camera_orbit) camera_orbit = &camera->gameObject().AddComponent<ReplayOrbitCamera>();
        orbit = camera_orbit;
    }
    Refresh();
}

void UI_ReplayControls::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::P)) TogglePause();
    if (Input::GetKeyDown(KeyCode::Equals) || Input::GetKeyDown(KeyCode::KeypadPlus)) Faster();
    if (Input::GetKeyDown(KeyCode::Minus) || Input::GetKeyDown(KeyCode::KeypadMinus)) Slower();
    if (Input::GetKeyDown(KeyCode::C)) ToggleCamera();
    if (Input::GetKeyDown(KeyCode::Home)) JumpToLap(1);
    // Relies on the digit keys having consecutive codes: lap 3 is Alpha1 + 2. A digit beyond the
    // laps ridden is turned down by the session.
    for (int lap = 1; lap <= 9; ++lap)
        if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + lap - 1))) JumpToLap(lap);
    ReplaySession& session = ReplaySession::Current();
    if (session.HasReturn() && session.SecondsAtEnd() >= ReplaySession::kBackAfterSeconds) {
        session.GoBack();
        // GoBack has ended the session and asked for another scene, so there is no replay state
        // left to show.
        return;
    }
    Refresh();
}

void UI_ReplayControls::TogglePause() { ReplaySession::Current().TogglePaused(); }
void UI_ReplayControls::Faster() { ReplaySession::Current().Faster(); }
void UI_ReplayControls::Slower() { ReplaySession::Current().Slower(); }

void UI_ReplayControls::ToggleCamera() {
    ReplayOrbitCamera* camera = orbit.get();
    if (!camera) return;
    // Looked up at each switch, as the player's bike may not have been there when Start ran.
    // Without one the camera keeps the target it has.
    if (const ReplayPlayer* player = ReplaySession::Current().Player())
        if (BikeController* bike = player->PlayerBike()) camera->target = &bike->transform();
    camera->SetOrbiting(!camera->Orbiting());
}

void UI_ReplayControls::PreviousLap() {
    const ReplaySession& session = ReplaySession::Current();
    // From anywhere in lap 3 this goes to the start of lap 2; in lap 1 or before the start it goes
    // to lap 1.
    JumpToLap(std::max(1, session.CurrentLap() - 1));
}

void UI_ReplayControls::NextLap() {
    const ReplaySession& session = ReplaySession::Current();
    // On the last lap the limit makes this the start of that same lap. With no laps recorded the
    // result is 0, which the session refuses.
    JumpToLap(std::min(session.LapCount(), session.CurrentLap() + 1));
}

void UI_ReplayControls::JumpToLap(int lap) { ReplaySession::Current().JumpToLap(lap); }

std::string UI_ReplayControls::StateText() const {
    const ReplaySession& session = ReplaySession::Current();
    // The end is asked first, so a replay paused at its last frame reads as ended.
    if (session.Ended()) return Text(TextIdentifiers::Id("Replay_End"));
    return Text(session.Paused() ? TextIdentifiers::Id("Replay_Paused") : TextIdentifiers::Id("Replay_Title"));
}

std::string UI_ReplayControls::SpeedText() const {
    char speed[16];
    // `%g` drops needless zeros: 1.0 is written "1" and 0.25 stays "0.25".
    std::snprintf(speed, sizeof speed, "%g", static_cast<double>(ReplaySession::Current().Speed()));
    // Written as the game's language writes numbers: "0.25" in English, "0,25" in Polish.
    const LanguageController* language = LanguageController::instance();
    if (language && language->gameLanguage == engine::SystemLanguage::Polish)
        for (char* c = speed; *c; ++c)
            if (*c == '.') *c = ',';
    return Formatted(TextIdentifiers::Id("Replay_Speed"), std::string(speed));
}

std::string UI_ReplayControls::LapText() const {
    const ReplaySession& session = ReplaySession::Current();
    // Before the start the session counts lap 0, which is shown as lap 1.
    return Formatted(TextIdentifiers::Id("Replay_Lap"), std::max(1, session.CurrentLap()), std::max(1, session.LapCount()));
}

float UI_ReplayControls::OrientationScale() {
    // A square screen counts as lying, with scale 1.
    return engine::Screen::height() > engine::Screen::width() ? kPortraitScale : 1.0f;
}

void UI_ReplayControls::Refresh() {
    // Worked out on each refresh, so turning the device while watching is followed in the next
    // Update.
    const float scale = OrientationScale();
    for (engine::RectTransform* rect : {banner.get(), buttonRow.get()})
        if (rect) rect->transform().SetLocalScale({scale, scale, 1.0f});
    if (engine::RectTransform* rect = banner.get())
        rect->SetAnchoredPosition({0.0f, -(scale > 1.0f ? kPortraitBannerTop : kBannerTop)});
    if (engine::Text* t = stateText.get()) t->text = StateText();
    if (engine::Text* t = speedText.get()) t->text = SpeedText();
    if (engine::Text* t = lapText.get()) t->text = LapText();
    // The button names what a press will do, not the present state: "Replay_Play" while paused.
    if (engine::Text* t = pauseLabel.get())
        t->text = Text(ReplaySession::Current().Paused() ? TextIdentifiers::Id("Replay_Play") : TextIdentifiers::Id("Replay_Pause"));
}
